#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace kl {

// Why a stored expression could not be compiled or evaluated. The message is
// the user's text; the code lets callers (and tests) tell the cases apart.
struct KL_EXPORT ExprError {
    enum class Code {
        Syntax,          // the text is no expression
        Macro,           // the & operator: never compiled
        UnknownFunction, // a name neither the context nor the registry knows
        UnknownName,     // a field or variable that does not exist
        Assignment,      // := to anything but a block parameter or local variable
        Argument,        // a value of the wrong kind for an operator or function
        DivisionByZero,
        Bound,       // an array index outside the array
        TooDeep,     // nesting of the text or of the calls beyond the limit
        StepBudget,  // evaluation took more steps than allowed
        TextTooLong, // a text would grow beyond the limit
        Overflow,    // a number beyond the exact range
        Failed,      // a called function failed for a reason of its own
    };

    Code code = Code::Failed;
    QString message;
    int position = -1; // offset in the expression text, -1 when not known

    // The message with the position, for showing to the user.
    QString toString() const;
};

// Thrown inside the evaluator and by the functions it calls (a registered
// function reports a wrong argument by throwing this); evaluate() turns it
// into its result. A block made by the evaluator throws it when it is called
// outside any evaluation and fails.
class KL_EXPORT ExprException : public std::exception {
public:
    explicit ExprException(ExprError error);
    ExprException(ExprError::Code code, QString message, int position = -1);
    const ExprError &error() const { return m_error; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    ExprError m_error;
    QByteArray m_what;
};

} // namespace kl
