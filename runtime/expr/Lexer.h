#pragma once

#include "runtime/Decimal.h"
#include "runtime/expr/Program.h"

#include <QString>

#include <vector>

namespace kl::detail {

enum class Tok : uint8_t {
    End,
    Number,
    String,
    True,
    False,
    Nil,
    Ident,
    LParen,
    RParen,
    LBracket,
    RBracket,
    LBrace,
    RBrace,
    Pipe,
    Comma,
    Colon,
    Arrow,
    Assign,
    // Binary operators by precedence; the token's op says which one.
    Or,
    And,
    Not,
    Relation,
    Plus,
    Minus,
    Product,
    Power,
};

struct Token {
    Tok kind = Tok::End;
    int pos = 0;
    int end = 0;
    QString text; // String: the content; Ident: the name upper-cased
    Decimal number;
    Op op = Op::Literal; // operators: the node they make
};

// Splits an expression text into tokens; throws ExprException (Syntax, or
// Macro for '&') with the offset of the offending character.
std::vector<Token> tokenize(const QString &text);

} // namespace kl::detail
