/*
 * Shows the library's messages and questions to a user, or prints them when there is no window
 * system to show them in. The presenter's overrides go through present(), which chooses between
 * console, a hop to the GUI thread and a direct call of showBox(). The answer travels back as an
 * int that ask() and askWithCancel() turn into their own results. Nothing is kept between calls.
 */
#include "suite/functions/MessageBoxPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <cstdio>

namespace kl
{

namespace
{

bool widgetsAvailable()
{
    // The cast gives null both without an application object and for a plain QCoreApplication, so
    // neither reaches widget code.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void writeToConsole(DialogKind kind, const QString &text, const QString &caption)
{
    QString out;
    if (!caption.isEmpty())
        out += caption + QLatin1String(": ");
    out += text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out += QLatin1Char('\n');
    if (kind == DialogKind::Question)
        out += QStringLiteral("[Tak/Nie] Nie\n");
    std::fputs(out.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// A question's answer: 1 yes, 0 no, -1 cancel (offered only with withCancel).
int showBox(DialogKind kind, const QString &text, const QString &caption, bool defaultNo, bool *hide = nullptr,
            bool withCancel = false)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical};
    // An open modal dialog comes before the active window as parent, so the box stacks above it;
    // with neither, the parent is null and the box stands alone.
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    // The icon table is indexed by the kind's number, so its order must follow DialogKind:
    // question, notice, failure, fatal.
    QMessageBox box(icons[int(kind)], caption.isEmpty() ? QGuiApplication::applicationDisplayName() : caption,
                    QString(), QMessageBox::NoButton, parent);
    // Messages are built from data; a "<" in a name must not turn them into markup.
    box.setTextFormat(Qt::PlainText);
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    box.setText(shown);
    if (hide)
        box.setCheckBox(new QCheckBox(QStringLiteral("Nie pokazuj więcej tego komunikatu"), &box));
    if (kind != DialogKind::Question) {
        // OK doubles as the escape button, so Esc closes a notice too; the tick of the check box
        // counts whichever way it was closed.
        box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        box.exec();
        if (hide)
            *hide = box.checkBox()->isChecked();
        return 0;
    }
    QPushButton *yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(defaultNo ? no : yes);
    QPushButton *cancel = withCancel ? box.addButton(QStringLiteral("Anuluj"), QMessageBox::RejectRole) : nullptr;
    // Esc or closing the window must never mean yes: it is cancel where that is offered, otherwise
    // no.
    box.setEscapeButton(cancel ? cancel : no);
    box.exec();
    if (box.clickedButton() == yes)
        return 1;
    return cancel && box.clickedButton() == cancel ? -1 : 0;
}

// Without widgets *hide is left untouched, so the caller must set it beforehand.
int present(DialogKind kind, const QString &text, const QString &caption, bool defaultNo = false,
            bool *hide = nullptr, bool withCancel = false)
{
    if (!widgetsAvailable()) {
        writeToConsole(kind, text, caption);
        // Nobody is there to answer: a question with cancel keeps things as they are.
        return withCancel ? -1 : 0;
    }
    // Widgets live on the GUI thread; a rule running on a worker waits there
    // for the user's answer.
    if (QThread::currentThread() != qApp->thread()) {
        int answer = 0;
        // Capturing by reference works because the call blocks until the lambda has run. On the
        // GUI thread itself a blocking queued call would deadlock, hence the thread check; from a
        // worker it needs the GUI thread to be handling events.
        QMetaObject::invokeMethod(
            qApp, [&] { answer = showBox(kind, text, caption, defaultNo, hide, withCancel); },
            Qt::BlockingQueuedConnection);
        return answer;
    }
    return showBox(kind, text, caption, defaultNo, hide, withCancel);
}

} // namespace

bool MessageBoxPresenter::ask(const QString &text, const QString &caption, bool defaultNo)
{
    return present(DialogKind::Question, text, caption, defaultNo) == 1;
}

std::optional<bool> MessageBoxPresenter::askWithCancel(const QString &text, const QString &caption)
{
    const int answer = present(DialogKind::Question, text, caption, false, nullptr, true);
    if (answer < 0)
        return std::nullopt;
    return answer == 1;
}

void MessageBoxPresenter::notice(const QString &text, const QString &caption)
{
    present(DialogKind::Notice, text, caption);
}

bool MessageBoxPresenter::hideableNotice(const QString &text, const QString &caption)
{
    // Starts as false, so a notice printed to the console is not reported as hidden.
    bool hide = false;
    present(DialogKind::Notice, text, caption, false, &hide);
    return hide;
}

void MessageBoxPresenter::failure(const QString &text, const QString &caption)
{
    present(DialogKind::Failure, text, caption);
}

void MessageBoxPresenter::fatal(const QString &text, const QString &caption)
{
    // Returns once the message is closed or printed; it does not end the program itself.
    present(DialogKind::Fatal, text, caption);
}

} // namespace kl
