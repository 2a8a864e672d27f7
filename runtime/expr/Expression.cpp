/*
 * Compiles expression texts, binds them to a context and runs them, handing failures back as
 * results. A text becomes a shared program in parseProgram, bindProgram resolves it against a
 * context, and runProgram evaluates both under an EvalScope that carries the limits. compile() has
 * to succeed first, because an Expression without a program gives only an error. bind() is
 * optional, since evaluate() makes a temporary binding when there is none.
 */
#include "runtime/expr/Expression.h"

#include "runtime/expr/EvalState.h"
#include "runtime/expr/Evaluator.h"
#include "runtime/expr/Parser.h"

#include <stdexcept>

namespace kl {

namespace {

// Whatever a called function throws ends as an ExprError, never as a crash.
template <typename F> std::optional<ExprError> trapped(F f)
{
    try {
        f();
        return std::nullopt;
    } catch (const ExprException &e) {
        // ExprException is itself a std::exception, so it has to be caught before the general
        // handler, which would reduce its code and position to a plain Failed at -1.
        return e.error();
    } catch (const std::overflow_error &) {
        return ExprError{ExprError::Code::Overflow, QStringLiteral("Liczba poza zakresem"), -1};
    } catch (const std::exception &e) {
        return ExprError{ExprError::Code::Failed, QString::fromUtf8(e.what()), -1};
    } catch (...) {
        return ExprError{ExprError::Code::Failed, QStringLiteral("Nieznany błąd obliczenia wyrażenia"), -1};
    }
}

// fields() returns a reference, so an expression without a program needs an empty list that
// outlives the call.
const std::vector<FieldRef> kNoFields;

} // namespace

// The friend through which compile() puts a parsed program into an Expression; the public
// interface offers no way to set one.
struct ExpressionAccess {
    static Expression make(std::shared_ptr<const detail::Program> program)
    {
        Expression e;
        e.m_program = std::move(program);
        return e;
    }
};

Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(const Expression &) = default;
Expression &Expression::operator=(const Expression &) = default;

CompileResult Expression::compile(const QString &text, const QStringList &params)
{
    CompileResult result;
    std::shared_ptr<const detail::Program> program;
    result.error = trapped([&] { program = detail::parseProgram(text, params, false); });
    if (!result.error)
        result.expression = ExpressionAccess::make(std::move(program));
    return result;
}

QString Expression::source() const
{
    return m_program ? m_program->source : QString();
}

const std::vector<FieldRef> &Expression::fields() const
{
    return m_program ? m_program->fields : kNoFields;
}

std::optional<ExprError> Expression::bind(const ExprContext &ctx)
{
    if (!m_program)
        return ExprError{ExprError::Code::Syntax, QStringLiteral("Puste wyrażenie"), -1};
    std::shared_ptr<const detail::Binding> binding;
    auto error = trapped([&] { binding = detail::bindProgram(*m_program, ctx); });
    // A failed bind also drops the binding of an earlier successful one, so the expression never
    // stays tied to an old context.
    m_binding = error ? nullptr : std::move(binding);
    return error;
}

EvalResult Expression::evaluate(const ExprContext &ctx, const ValueList &args, const ExprLimits &limits) const
{
    EvalResult result;
    if (!m_program) {
        result.error = ExprError{ExprError::Code::Syntax, QStringLiteral("Puste wyrażenie"), -1};
        return result;
    }
    result.error = trapped([&] {
        detail::EvalScope scope(limits);
        // A temporary binding is made inside the trap, so an unknown function is reported like any
        // other failure. It is not stored: evaluate() is const, and the next call may bring
        // another context.
        const auto binding = m_binding ? m_binding : detail::bindProgram(*m_program, ctx);
        result.value = detail::runProgram(m_program, binding, ctx, args, scope.state());
    });
    if (result.error)
        result.value = Value();
    return result;
}

BlockResult compileBlock(const QString &text, const ExprContext *ctx)
{
    BlockResult result;
    const ExprContext &context = ctx ? *ctx : ExprContext::none();
    result.error = trapped([&] {
        std::shared_ptr<const detail::Program> program = detail::parseProgram(text, {}, true);
        const auto binding = detail::bindProgram(*program, context);
        detail::EvalScope scope{ExprLimits()};
        // The value of a program parsed this way is the block itself, so running it once here is
        // what creates the block.
        result.block = detail::runProgram(program, binding, context, {}, scope.state()).blockRef();
    });
    return result;
}

EvalResult evaluateText(const QString &text, const ExprContext &ctx)
{
    CompileResult compiled = Expression::compile(text);
    if (!compiled.ok())
        return EvalResult{Value(), compiled.error};
    return compiled.expression.evaluate(ctx);
}

EvalResult evaluateBlock(const Value &block, const ValueList &args, const ExprLimits &limits)
{
    EvalResult result;
    // A value can be of the block kind and still hold no block, so both are tested before the
    // call.
    if (!block.isBlock() || !block.blockRef()) {
        result.error =
            ExprError{ExprError::Code::Argument, QStringLiteral("Wartość nie jest blokiem kodu"), -1};
        return result;
    }
    result.error = trapped([&] {
        // eval() takes no limits, so the scope has to be open before the block is called.
        detail::EvalScope scope(limits);
        result.value = block.eval(args);
    });
    if (result.error)
        result.value = Value();
    return result;
}

} // namespace kl
