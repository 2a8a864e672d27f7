/*
 * Keeps one account of steps, depth and text length for the evaluation running on a thread. The
 * outermost EvalScope publishes its own state through t_state and clears it at the end; StepGuard
 * and checkTextLength() draw on that state.
 */
#include "runtime/expr/EvalState.h"

#include "runtime/expr/ExprError.h"

namespace kl::detail {

namespace {
thread_local EvalState *t_state = nullptr;

// Characters of made text that cost one step.
constexpr qsizetype kCharsPerStep = 256;
} // namespace

// A nested scope ignores the limits passed to it and keeps the running state, so a block cannot
// win a fresh budget.
EvalScope::EvalScope(const ExprLimits &limits) : m_state(t_state), m_outermost(t_state == nullptr)
{
    if (m_outermost) {
        m_own.limits = limits;
        m_own.stepsLeft = limits.maxSteps;
        m_state = &m_own;
        t_state = m_state;
    }
}

EvalScope::~EvalScope()
{
    if (m_outermost)
        t_state = nullptr;
}

[[noreturn]] static void throwBudgetExhausted(EvalState &s)
{
    s.stepsLeft = 0; // stays exhausted for whatever still runs above
    throw ExprException(ExprError::Code::StepBudget,
                        QStringLiteral("Przekroczono dopuszczalną liczbę kroków obliczenia wyrażenia"));
}

// Reached before the constructor raises depth, so unlike tooDeep() it has nothing to undo.
void StepGuard::budgetExhausted()
{
    throwBudgetExhausted(m_s);
}

void StepGuard::tooDeep()
{
    --m_s.depth; // the destructor will not run
    throw ExprException(ExprError::Code::TooDeep, QStringLiteral("Zbyt głębokie zagnieżdżenie wywołań"));
}

EvalState *currentEvalState()
{
    return t_state;
}

qsizetype textLimit()
{
    return t_state ? t_state->limits.maxTextLength : ExprLimits().maxTextLength;
}

void textTooLong()
{
    throw ExprException(ExprError::Code::TextTooLong,
                        QStringLiteral("Tekst dłuższy niż dopuszczalne %1 znaków").arg(textLimit()));
}

void checkTextFits(qsizetype length)
{
    if (length > textLimit())
        textTooLong();
}

void checkTextLength(qsizetype length)
{
    checkTextFits(length);
    if (t_state && length >= kCharsPerStep) {
        // The division rounds down: 1000 characters cost 1000 / 256 = 3 steps.
        t_state->stepsLeft -= length / kCharsPerStep;
        if (t_state->stepsLeft < 0)
            throwBudgetExhausted(*t_state);
    }
}

} // namespace kl::detail
