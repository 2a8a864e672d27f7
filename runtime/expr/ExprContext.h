#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>
#include <optional>

namespace kl {

// What an expression can see beyond its own values: the fields of a table or
// work area, the program's variables (read only) and a few functions of the
// context itself (RECNO(), DELETED()). A table, a work area or a query row
// implements it. Names reach it upper-cased.
//
// Fields and context functions are resolved once, when an expression is bound
// (Expression::bind), to an index of the context's choosing; evaluation then
// asks only by index, so a key evaluated per record pays no name look-up.
class KL_EXPORT ExprContext {
public:
    ExprContext();
    ExprContext(const ExprContext &);
    ExprContext &operator=(const ExprContext &);
    virtual ~ExprContext();

    // The index of a field, -1 when there is none. An empty alias means the
    // context's own (current) table.
    virtual int fieldIndex(const QString &alias, const QString &name) const;
    // The value of the field bound to `index`; throws ExprException when it
    // cannot be read.
    virtual Value fieldValue(int index) const;
    // A variable of the program (MEMVAR->name, or a bare name that is no
    // field); nullopt when there is none.
    virtual std::optional<Value> variable(const QString &name) const;
    // Functions of the context, looked up before the function registry.
    virtual int functionIndex(const QString &name) const;
    virtual Value callFunction(int index, const ValueList &args) const;

    // A context with no fields, variables or functions of its own.
    static const ExprContext &none();

    // Blocks made while evaluating in this context keep this handle; once the
    // context is gone they evaluate as in none() instead of reaching freed
    // memory.
    std::weak_ptr<const ExprContext *const> handle() const { return m_self; }

private:
    std::shared_ptr<const ExprContext *const> m_self;
};

} // namespace kl
