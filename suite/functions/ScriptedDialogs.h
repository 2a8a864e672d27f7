#pragma once

#include "runtime/Export.h"
#include "suite/functions/DialogPresenter.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <initializer_list>
#include <iosfwd>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kl
{

// One dialog as the user would have seen it.
struct KL_EXPORT ShownDialog {
    DialogKind kind;
    QString text;
    QString caption;
    bool defaultNo = false;
    bool operator==(const ShownDialog &) const = default;
};
// Lets test failures name the dialog instead of dumping bytes.
KL_EXPORT void PrintTo(const ShownDialog &d, std::ostream *os);

// Thrown where a real run would end the process after a fatal message. It is
// no std::exception, so code under test that catches those cannot carry on
// past the end of the program.
struct KL_EXPORT FatalExit {
    int exitCode;
    QString text;
};

// A question came with no answer scripted for it: the test did not expect it.
class KL_EXPORT UnscriptedQuestion : public std::logic_error
{
public:
    explicit UnscriptedQuestion(const QString &text);
    QString text;
};

// A presenter for tests: questions take the queued answers in order, every
// dialog is recorded. It installs itself for its lifetime and then gives
// back the presenter that was there before.
class KL_EXPORT ScriptedDialogs : public DialogPresenter
{
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    void answer(bool yes);
    void answer(std::initializer_list<bool> answers);
    // Cancel for the next question that offers it.
    void answerCancel();

    std::vector<ShownDialog> shown() const;
    // The texts of the dialogs of one kind, in the order shown.
    QStringList texts(DialogKind kind) const;
    // Questions that found no queued answer (each also threw UnscriptedQuestion).
    QStringList unanswered() const;
    // Answers queued and not yet taken.
    size_t pendingAnswers() const;

    bool ask(const QString &text, const QString &caption, bool defaultNo) override;
    std::optional<bool> askWithCancel(const QString &text, const QString &caption) override;
    void notice(const QString &text, const QString &caption) override;
    void failure(const QString &text, const QString &caption) override;
    void fatal(const QString &text, const QString &caption) override;
    // Throws FatalExit carrying the fatal message's text.
    void endProgram(int exitCode) override;

private:
    void record(DialogKind kind, const QString &text, const QString &caption, bool defaultNo = false);

    mutable std::mutex m_mutex;
    std::deque<std::optional<bool>> m_answers;
    std::vector<ShownDialog> m_shown;
    QStringList m_unanswered;
    DialogPresenter *m_previous;
};

} // namespace kl
