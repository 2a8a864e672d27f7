#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "runtime/expr/ExprContext.h"
#include "runtime/expr/ExprError.h"
#include "runtime/expr/ExprLimits.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kl {

namespace detail {
struct Program;
struct Binding;
} // namespace detail

// A field an expression reads: `alias->NAME`, or a bare NAME (empty alias),
// which may also turn out to be a variable. Upper-cased.
struct KL_EXPORT FieldRef {
    QString alias;
    QString name;
    bool operator==(const FieldRef &) const = default;
};

struct CompileResult;
struct EvalResult;

// A stored xBase expression, compiled once and evaluated many times. It can
// read fields and variables of its context, call the functions of the context
// and of the FunctionRegistry, and assign only its own parameters and the
// parameters of its blocks: nothing it does reaches files, processes, the
// network or the data of a table.
//
// For evaluation per record, bind() once against the table's context: field
// names and function names are then resolved to indexes and function objects,
// and evaluate() with that context (or one of the same layout) asks only by
// index. An unbound expression is bound for each evaluation.
class KL_EXPORT Expression {
public:
    Expression();
    ~Expression();
    Expression(const Expression &);
    Expression &operator=(const Expression &);

    // `params` name the values evaluate() passes in, usable (and assignable)
    // in the text like the parameters of a block.
    static CompileResult compile(const QString &text, const QStringList &params = {});

    bool isValid() const { return m_program != nullptr; }
    QString source() const;
    // The field names it may read, each once, in the order of the text.
    const std::vector<FieldRef> &fields() const;

    // Resolves fields and functions against ctx. Fails for a function that
    // neither ctx nor the registry knows and for an `alias->field` that ctx
    // lacks; the expression then stays unbound.
    std::optional<ExprError> bind(const ExprContext &ctx);
    bool isBound() const { return m_binding != nullptr; }

    EvalResult evaluate(const ExprContext &ctx = ExprContext::none(), const ValueList &args = {},
                        const ExprLimits &limits = {}) const;

private:
    friend struct ExpressionAccess;
    std::shared_ptr<const detail::Program> m_program;
    std::shared_ptr<const detail::Binding> m_binding;
};

struct KL_EXPORT CompileResult {
    Expression expression;
    std::optional<ExprError> error;
    bool ok() const { return !error; }
};

struct KL_EXPORT EvalResult {
    Value value;
    std::optional<ExprError> error;
    bool ok() const { return !error; }
};

struct KL_EXPORT BlockResult {
    BlockRef block;
    std::optional<ExprError> error;
    bool ok() const { return !error; }
};

// A block from a stored text: a block literal "{|a, b| ...}" as it stands, or
// any other expression list as a block without parameters. Bound at once
// (against ctx, or no context), so an unknown function fails here. The block
// keeps its source text. Called outside an evaluation, a failing block throws
// ExprException.
KL_EXPORT BlockResult compileBlock(const QString &text, const ExprContext *ctx = nullptr);

// Compiles and evaluates a text once.
KL_EXPORT EvalResult evaluateText(const QString &text, const ExprContext &ctx = ExprContext::none());

// Calls a block with its failure as a result instead of an exception.
KL_EXPORT EvalResult evaluateBlock(const Value &block, const ValueList &args = {},
                                   const ExprLimits &limits = {});

} // namespace kl
