/*
 * Stands in for the user in tests: dialogs are recorded and questions take their answers from a
 * queue, first in, first out. An empty queue makes a question throw instead of guessing. The mutex
 * guards the queue and both records, so dialogs may come from worker threads while the test reads.
 */
#include "suite/functions/ScriptedDialogs.h"

#include <ostream>

namespace kl
{

void PrintTo(const ShownDialog &d, std::ostream *os)
{
    // Indexed by the kind's number, so the order must follow DialogKind.
    static const char *const kinds[] = {"question", "notice", "failure", "fatal"};
    *os << kinds[int(d.kind)] << " \"" << d.text.toStdString() << '"';
    if (!d.caption.isEmpty())
        *os << " caption \"" << d.caption.toStdString() << '"';
    if (d.defaultNo)
        *os << " default no";
}

UnscriptedQuestion::UnscriptedQuestion(const QString &text)
    : std::logic_error("question asked with no scripted answer: " + text.toStdString()), text(text)
{
}

// m_previous is the last member declared, so the mutex and the lists already exist when this
// object becomes the presenter.
ScriptedDialogs::ScriptedDialogs() : m_previous(setDialogPresenter(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    // Nested objects must go in reverse order of creation, or a presenter already destroyed could
    // be put back.
    setDialogPresenter(m_previous);
}

void ScriptedDialogs::answer(bool yes)
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(yes);
}

void ScriptedDialogs::answerCancel()
{
    std::lock_guard lock(m_mutex);
    m_answers.push_back(std::nullopt);
}

void ScriptedDialogs::answer(std::initializer_list<bool> answers)
{
    std::lock_guard lock(m_mutex);
    for (bool a : answers)
        m_answers.push_back(a);
}

std::vector<ShownDialog> ScriptedDialogs::shown() const
{
    // The copy is made under the lock, so the caller's list does not change as more dialogs
    // arrive.
    std::lock_guard lock(m_mutex);
    return m_shown;
}

QStringList ScriptedDialogs::texts(DialogKind kind) const
{
    std::lock_guard lock(m_mutex);
    QStringList out;
    for (const ShownDialog &d : m_shown)
        if (d.kind == kind)
            out << d.text;
    return out;
}

QStringList ScriptedDialogs::unanswered() const
{
    std::lock_guard lock(m_mutex);
    return m_unanswered;
}

size_t ScriptedDialogs::pendingAnswers() const
{
    std::lock_guard lock(m_mutex);
    return m_answers.size();
}

void ScriptedDialogs::record(DialogKind kind, const QString &text, const QString &caption, bool defaultNo)
{
    std::lock_guard lock(m_mutex);
    m_shown.push_back({kind, text, caption, defaultNo});
}

bool ScriptedDialogs::ask(const QString &text, const QString &caption, bool defaultNo)
{
    record(DialogKind::Question, text, caption, defaultNo);
    // record() has released the mutex by now. It is not recursive, so calling record() under this
    // lock would deadlock.
    std::lock_guard lock(m_mutex);
    if (m_answers.empty()) {
        // Noted before the throw, so the question can still be found if the tested code swallows
        // the exception.
        m_unanswered << text;
        throw UnscriptedQuestion(text);
    }
    const std::optional<bool> yes = m_answers.front();
    m_answers.pop_front();
    // The cancel has already left the queue, so a later question takes the entry after it.
    if (!yes)
        throw std::logic_error("cancel scripted for a question without cancel: " + text.toStdString());
    return *yes;
}

std::optional<bool> ScriptedDialogs::askWithCancel(const QString &text, const QString &caption)
{
    record(DialogKind::Question, text, caption, false);
    std::lock_guard lock(m_mutex);
    if (m_answers.empty()) {
        m_unanswered << text;
        throw UnscriptedQuestion(text);
    }
    const std::optional<bool> odpowiedz = m_answers.front();
    m_answers.pop_front();
    return odpowiedz;
}

void ScriptedDialogs::notice(const QString &text, const QString &caption)
{
    record(DialogKind::Notice, text, caption);
}

void ScriptedDialogs::failure(const QString &text, const QString &caption)
{
    record(DialogKind::Failure, text, caption);
}

void ScriptedDialogs::fatal(const QString &text, const QString &caption)
{
    record(DialogKind::Fatal, text, caption);
}

void ScriptedDialogs::endProgram(int exitCode)
{
    std::lock_guard lock(m_mutex);
    QString text;
    // Searched from the newest back, so the last fatal message gives the text; with none recorded
    // it stays empty.
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
        if (it->kind == DialogKind::Fatal) {
            text = it->text;
            break;
        }
    throw FatalExit{exitCode, text};
}

} // namespace kl
