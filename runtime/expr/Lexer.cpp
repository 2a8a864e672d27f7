/*
 * Turns an expression text into a flat list of tokens in one pass from left to right. Each round
 * of the loop skips a blank or reads one token, trying numbers, quoted texts, names and dotted
 * words before the table of operator spellings. The tokens already read matter too, since they
 * decide whether a '[' opens a text or an index. Errors leave as ExprException with the offset
 * where the bad token starts.
 */
#include "runtime/expr/Lexer.h"

#include "runtime/expr/ExprError.h"

namespace kl::detail {

namespace {

// Compares with ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool isIdentStart(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
}
bool isIdentChar(QChar c)
{
    return isIdentStart(c) || isDigit(c);
}

// Whether a '[' here closes an operand (an index) rather than opening a text.
bool endsOperand(const std::vector<Token> &tokens)
{
    // Nothing stands before the bracket, so there is nothing to index and it opens a text.
    if (tokens.empty())
        return false;
    // In A[1] the bracket follows a name and is an index; in A + [x] it follows an operator and
    // opens the text x.
    switch (tokens.back().kind) {
    case Tok::Ident:
    case Tok::Number:
    case Tok::String:
    case Tok::True:
    case Tok::False:
    case Tok::Nil:
    case Tok::RParen:
    case Tok::RBracket:
    case Tok::RBrace:
        return true;
    default:
        return false;
    }
}

// One operator or punctuation mark of one or two characters, with the token kind the parser sees
// and the node it makes; punctuation carries Op::Literal as a filler.
struct Spelling {
    const char *text;
    Tok kind;
    Op op;
};

// Two-character spellings first, so that "<=" is not read as "<".
const Spelling kSpellings[] = {
    {":=", Tok::Assign, Op::Assign},    {"->", Tok::Arrow, Op::Literal},   {"==", Tok::Relation, Op::ExactEq},
    {"!=", Tok::Relation, Op::Ne},      {"<>", Tok::Relation, Op::Ne},     {"<=", Tok::Relation, Op::Le},
    {">=", Tok::Relation, Op::Ge},      {"**", Tok::Power, Op::Pow},       {"(", Tok::LParen, Op::Literal},
    {")", Tok::RParen, Op::Literal},    {"[", Tok::LBracket, Op::Literal}, {"]", Tok::RBracket, Op::Literal},
    {"{", Tok::LBrace, Op::Literal},    {"}", Tok::RBrace, Op::Literal},   {"|", Tok::Pipe, Op::Literal},
    {",", Tok::Comma, Op::Literal},     {":", Tok::Colon, Op::Literal},    {"+", Tok::Plus, Op::Add},
    {"-", Tok::Minus, Op::Sub},         {"*", Tok::Product, Op::Mul},      {"/", Tok::Product, Op::Div},
    {"%", Tok::Product, Op::Mod},       {"^", Tok::Power, Op::Pow},        {"=", Tok::Relation, Op::Eq},
    {"#", Tok::Relation, Op::Ne},       {"<", Tok::Relation, Op::Lt},      {">", Tok::Relation, Op::Gt},
    {"$", Tok::Relation, Op::Contains}, {"!", Tok::Not, Op::Not},
};

[[noreturn]] void syntax(const QString &message, int pos)
{
    throw ExprException(ExprError::Code::Syntax, QStringLiteral("Błąd składni: ") + message, pos);
}

} // namespace

std::vector<Token> tokenize(const QString &text)
{
    std::vector<Token> out;
    const int n = int(text.size());
    int i = 0;
    auto push = [&](Tok kind, Op op, int pos, int end) {
        Token t;
        t.kind = kind;
        t.op = op;
        t.pos = pos;
        t.end = end;
        out.push_back(std::move(t));
    };
    while (i < n) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n')) {
            ++i;
            continue;
        }
        const int start = i;
        // At the end of the text this is a null character, which matches neither a digit nor the
        // second character of a spelling, so the tests below need no bounds check.
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (isDigit(c) || (c == QLatin1Char('.') && isDigit(next))) {
            while (i < n && isDigit(text[i]))
                ++i;
            // The point belongs to the number only when a digit follows. In 1.AND.2 the number
            // ends at 1 and the point is left to open .AND., while .5 enters here with no digits
            // read yet.
            if (i + 1 < n && text[i] == QLatin1Char('.') && isDigit(text[i + 1])) {
                ++i;
                while (i < n && isDigit(text[i]))
                    ++i;
            }
            auto d = Decimal::parse(QStringView(text).mid(start, i - start));
            if (!d)
                syntax(QStringLiteral("liczba zbyt duża"), start);
            Token t;
            t.kind = Tok::Number;
            t.pos = start;
            t.end = i;
            t.number = *d;
            out.push_back(std::move(t));
            continue;
        }
        // Reached before the test for '&' and the operator table, so whatever stands inside quotes
        // is plain content.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'') || (c == QLatin1Char('[') && !endsOperand(out))) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            // There are no escapes: the text ends at the first closing character, and a '[' inside
            // brackets does not nest.
            const int closeAt = int(text.indexOf(close, i + 1));
            if (closeAt < 0)
                syntax(QStringLiteral("niezakończony tekst"), start);
            Token t;
            t.kind = Tok::String;
            t.pos = start;
            t.end = closeAt + 1;
            // Takes the content without its quotes: for "ab" at offset 0 closeAt is 3, so two
            // characters are taken from offset 1.
            t.text = text.mid(i + 1, closeAt - i - 1);
            out.push_back(std::move(t));
            i = closeAt + 1;
            continue;
        }
        if (isIdentStart(c)) {
            while (i < n && isIdentChar(text[i]))
                ++i;
            Token t;
            t.text = text.mid(start, i - start).toUpper();
            // The name is already upper-cased, so nil and Nil count as NIL too.
            t.kind = t.text == QLatin1String("NIL") ? Tok::Nil : Tok::Ident;
            t.pos = start;
            t.end = i;
            out.push_back(std::move(t));
            continue;
        }
        if (c == QLatin1Char('.')) {
            int j = i + 1;
            while (j < n && isIdentStart(text[j]))
                ++j;
            // A dotted word needs at least one letter or underscore and a closing point, so a lone
            // point and ".." are refused here. For .T. at offset 0, j stops at 2, the word is T
            // and reading goes on at 3.
            if (j >= n || text[j] != QLatin1Char('.') || j == i + 1)
                syntax(QStringLiteral("nieoczekiwany znak '.'"), start);
            const QString word = text.mid(i + 1, j - i - 1).toUpper();
            i = j + 1;
            if (word == QLatin1String("T") || word == QLatin1String("Y"))
                push(Tok::True, Op::Literal, start, i);
            else if (word == QLatin1String("F") || word == QLatin1String("N"))
                push(Tok::False, Op::Literal, start, i);
            else if (word == QLatin1String("AND"))
                push(Tok::And, Op::And, start, i);
            else if (word == QLatin1String("OR"))
                push(Tok::Or, Op::Or, start, i);
            else if (word == QLatin1String("NOT"))
                push(Tok::Not, Op::Not, start, i);
            else
                syntax(QStringLiteral("nieznany operator .%1.").arg(word), start);
            continue;
        }
        // Refused here already, so a text with a macro never reaches the parser.
        if (c == QLatin1Char('&'))
            throw ExprException(ExprError::Code::Macro,
                                QStringLiteral("Operator makra & jest w wyrażeniach niedozwolony"), start);
        const Spelling *match = nullptr;
        for (const Spelling &sp : kSpellings) {
            // A one-character spelling has its terminating zero in the second place.
            const int len = sp.text[1] ? 2 : 1;
            if (c == QLatin1Char(sp.text[0]) && (len == 1 || next == QLatin1Char(sp.text[1]))) {
                match = &sp;
                // The first match wins, so the order of the table decides: ** is found before *
                // and := before a single colon.
                break;
            }
        }
        if (!match)
            syntax(QStringLiteral("nieoczekiwany znak '%1'").arg(c), start);
        i += match->text[1] ? 2 : 1;
        push(match->kind, match->op, start, i);
    }
    // The list always closes with End, placed just behind the last character, so it is never empty
    // and an error at the end has a position.
    push(Tok::End, Op::Literal, n, n);
    return out;
}

} // namespace kl::detail
