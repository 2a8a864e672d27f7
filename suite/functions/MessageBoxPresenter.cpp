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

bool showBox(DialogKind kind, const QString &text, const QString &caption, bool defaultNo, bool *hide = nullptr)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Question, QMessageBox::Information,
                                              QMessageBox::Warning, QMessageBox::Critical};
    QWidget *parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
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
        box.setEscapeButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
        box.exec();
        if (hide)
            *hide = box.checkBox()->isChecked();
        return false;
    }
    QPushButton *yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    box.setDefaultButton(defaultNo ? no : yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

bool present(DialogKind kind, const QString &text, const QString &caption, bool defaultNo = false,
             bool *hide = nullptr)
{
    if (!widgetsAvailable()) {
        writeToConsole(kind, text, caption);
        return false;
    }
    // Widgets live on the GUI thread; a rule running on a worker waits there
    // for the user's answer.
    if (QThread::currentThread() != qApp->thread()) {
        bool answer = false;
        QMetaObject::invokeMethod(
            qApp, [&] { answer = showBox(kind, text, caption, defaultNo, hide); }, Qt::BlockingQueuedConnection);
        return answer;
    }
    return showBox(kind, text, caption, defaultNo, hide);
}

} // namespace

bool MessageBoxPresenter::ask(const QString &text, const QString &caption, bool defaultNo)
{
    return present(DialogKind::Question, text, caption, defaultNo);
}

void MessageBoxPresenter::notice(const QString &text, const QString &caption)
{
    present(DialogKind::Notice, text, caption);
}

bool MessageBoxPresenter::hideableNotice(const QString &text, const QString &caption)
{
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
    present(DialogKind::Fatal, text, caption);
}

} // namespace kl
