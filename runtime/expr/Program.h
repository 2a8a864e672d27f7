#pragma once

#include "runtime/FunctionRegistry.h"
#include "runtime/Value.h"
#include "runtime/expr/Expression.h"

#include <QString>

#include <vector>

namespace kl::detail {

// The compiled form of an expression: a tree of nodes in one vector, children
// referred to by index (-1: absent, e.g. a left-out argument).
enum class Op : uint8_t {
    Literal,
    Local,    // a parameter of the expression or of an enclosing block
    Field,    // a field slot; a bare name falls back to a variable
    Variable, // MEMVAR->name
    Call,     // a function by call slot, args in kids
    Iif,      // a ? b : c, only the taken branch evaluated
    Block,    // a block literal: params, body in kids
    Array,    // {a, b, c}
    List,     // a, b, c: all evaluated, the last one's value
    And,
    Or,
    Not,
    Neg,
    Pos,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,
    Eq,
    ExactEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Contains,
    Index,  // a[b]
    Member, // a:name
    Method, // a:name(kids)
    Assign, // a := b
};

struct Node {
    Op op = Op::Literal;
    int pos = 0; // offset in the source, for error messages
    int a = -1, b = -1, c = -1;
    int slot = -1; // Local: variable index; Field: field slot; Call: call slot; Block: parameter count
    int up = 0;    // Local: how many frames out; Block: end offset of its source
    std::vector<int> kids;
    Value literal;
    QString name; // Variable, Member and Method names; the field or function name for messages
};

struct FieldSlot {
    FieldRef ref;
    bool fieldOnly = false; // alias-> or FIELD->: never a variable
    int pos = 0;
};

struct CallSlot {
    QString name;
    int pos = 0;
};

struct Program {
    QString source;
    std::vector<Node> nodes;
    int root = -1;
    int params = 0; // parameters of the expression itself
    std::vector<FieldSlot> fieldSlots;
    std::vector<FieldRef> fields;
    std::vector<CallSlot> callSlots;
};

struct CallTarget {
    int contextIndex = -1; // >= 0: the context's function
    Function fn;
};

// What a bind resolved: per field slot the context's index (-1 none), per
// call slot its target.
struct Binding {
    std::vector<int> fields;
    std::vector<CallTarget> calls;
};

} // namespace kl::detail
