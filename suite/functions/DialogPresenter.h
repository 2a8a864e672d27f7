#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl
{

enum class DialogKind { Question, Notice, Failure, Fatal };

// The process's exit code after a fatal message.
inline constexpr int FatalExitCode = 1;

// What the dialog functions show the user through. The program uses the
// message boxes; tests install a presenter that answers from a script.
class KL_EXPORT DialogPresenter
{
public:
    virtual ~DialogPresenter();

    // A yes/no question; true for yes. With defaultNo the safe answer is the
    // one a hurried Enter gives.
    virtual bool ask(const QString &text, const QString &caption, bool defaultNo) = 0;
    // A question with Yes, No and Cancel; none for Cancel. A presenter
    // without a cancel button asks yes/no.
    virtual std::optional<bool> askWithCancel(const QString &text, const QString &caption);
    virtual void notice(const QString &text, const QString &caption) = 0;
    // A notice with a choice not to see it again; true when the user made
    // it. A presenter without that choice shows a plain notice.
    virtual bool hideableNotice(const QString &text, const QString &caption);
    virtual void failure(const QString &text, const QString &caption) = 0;
    // Shows the fatal message; ending the program is endProgram's job.
    virtual void fatal(const QString &text, const QString &caption) = 0;

    // Called after the fatal message is closed; must not return normally. The
    // program ends the process, a test presenter throws instead.
    virtual void endProgram(int exitCode);
};

// The presenter the dialog functions use now: the installed one, else the
// message-box presenter.
KL_EXPORT DialogPresenter &dialogPresenter();
// Installs a presenter (nullptr gives back the message boxes) and returns the
// one installed before, for the caller to restore.
KL_EXPORT DialogPresenter *setDialogPresenter(DialogPresenter *presenter);

// Installs a presenter for a scope and restores the previous one on leaving it.
class KL_EXPORT DialogPresenterGuard
{
public:
    explicit DialogPresenterGuard(DialogPresenter &presenter) : m_previous(setDialogPresenter(&presenter)) {}
    ~DialogPresenterGuard() { setDialogPresenter(m_previous); }
    DialogPresenterGuard(const DialogPresenterGuard &) = delete;
    DialogPresenterGuard &operator=(const DialogPresenterGuard &) = delete;

private:
    DialogPresenter *m_previous;
};

} // namespace kl
