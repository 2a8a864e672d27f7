#pragma once

#include "runtime/expr/ExprLimits.h"

namespace kl::detail {

// The running evaluation of this thread: what is left of its step budget and
// how deep it is. The outermost evaluation (or block call) makes it; nested
// ones share it.
struct EvalState {
    ExprLimits limits;
    qint64 stepsLeft = 0;
    int depth = 0;
};

class EvalScope {
public:
    explicit EvalScope(const ExprLimits &limits);
    ~EvalScope();
    EvalScope(const EvalScope &) = delete;
    EvalScope &operator=(const EvalScope &) = delete;
    EvalState &state() { return *m_state; }

private:
    EvalState m_own;
    EvalState *m_state;
    bool m_outermost;
};

// One step deeper for as long as it lives; throws when a bound is crossed.
class StepGuard {
public:
    explicit StepGuard(EvalState &s) : m_s(s)
    {
        if (--m_s.stepsLeft < 0)
            budgetExhausted();
        if (++m_s.depth > m_s.limits.maxDepth)
            tooDeep();
    }
    ~StepGuard() { --m_s.depth; }
    StepGuard(const StepGuard &) = delete;
    StepGuard &operator=(const StepGuard &) = delete;

private:
    [[noreturn]] void budgetExhausted();
    [[noreturn]] void tooDeep();
    EvalState &m_s;
};

// The running evaluation of this thread, null outside any.
EvalState *currentEvalState();
// The longest text allowed now (the running evaluation's, else the default).
qsizetype textLimit();
// Throws when a text of `length` characters is over the limit; a long text
// costs steps in proportion, so repeating big texts also ends the budget.
void checkTextLength(qsizetype length);
// Only the limit, for a text still growing (its cost is taken once it is made).
void checkTextFits(qsizetype length);
[[noreturn]] void textTooLong();

} // namespace kl::detail
