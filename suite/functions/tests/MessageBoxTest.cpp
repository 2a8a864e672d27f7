#include "suite/functions/Dialogs.h"
#include "testsupport/Snapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace kl;

namespace
{

QMessageBox *shownBox()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

// Runs `act` on the message box once it is up; the box's own event loop
// delivers the timer while the dialog function waits for the user.
void whenBoxShows(std::function<void(QMessageBox *)> act)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (QMessageBox *box = shownBox()) {
            timer->deleteLater();
            timer->stop();
            act(box);
        } else if (++*tries > 500) {
            timer->deleteLater();
            timer->stop();
            ADD_FAILURE() << "no message box was shown";
        }
    });
    timer->start(10);
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList out;
    for (QAbstractButton *b : box->buttons())
        out << b->text();
    out.sort();
    return out;
}

QAbstractButton *button(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *b : box->buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(MessageBoxPresenter, QuestionBoxAnsweredTak)
{
    QString snapshot;
    QString shownText, title;
    QStringList buttons;
    QString defaultButton;
    whenBoxShows([&](QMessageBox *box) {
        shownText = box->text();
        title = box->windowTitle();
        buttons = buttonTexts(box);
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        snapshot = test::saveSnapshot(box, QStringLiteral("functions/pytanie"));
        button(box, QStringLiteral("Tak"))->click();
    });
    bool yes =
        PYTANIE(QStringLiteral("Należy zamknąć wszystkie okna, aby dokonać indeksowania bazy danych.\r\n"
                               "Czy chcesz to zrobić teraz?"),
                QStringLiteral("Indeksowanie"));
    EXPECT_TRUE(yes);
    EXPECT_EQ(title, QStringLiteral("Indeksowanie"));
    EXPECT_EQ(shownText,
              QStringLiteral("Należy zamknąć wszystkie okna, aby dokonać indeksowania bazy danych.\n"
                             "Czy chcesz to zrobić teraz?"));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Nie"), QStringLiteral("Tak")}));
    EXPECT_EQ(defaultButton, QStringLiteral("Tak"));
    ASSERT_FALSE(snapshot.isEmpty());
    EXPECT_TRUE(QFileInfo(snapshot).size() > 0);
}

TEST(MessageBoxPresenter, CautiousQuestionDefaultsToNieAndClosingIsNo)
{
    QString defaultButton;
    whenBoxShows([&](QMessageBox *box) {
        defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        box->defaultButton()->click();
    });
    EXPECT_FALSE(PYTANIE(QStringLiteral("Zmienić formę opodatkowania?"), {}, true));
    EXPECT_EQ(defaultButton, QStringLiteral("Nie"));

    // Closing the window is the escape button: no.
    whenBoxShows([](QMessageBox *box) { box->reject(); });
    EXPECT_FALSE(PYTANIE(QStringLiteral("Czy chcesz kontynuować?")));
}

TEST(MessageBoxPresenter, NoticeHasOkAndKeepsMarkupAsText)
{
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    whenBoxShows([&](QMessageBox *box) {
        buttons = buttonTexts(box);
        format = box->textFormat();
        test::saveSnapshot(box, QStringLiteral("functions/powiadomienie"));
        button(box, QStringLiteral("OK"))->click();
    });
    POWIADOMIENIE(QStringLiteral("Firma <b>Zażółć</b> sp. z o.o."));
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(format, Qt::PlainText);
}

TEST(MessageBoxPresenter, QuestionFromAWorkerThreadIsShownOnTheGuiThread)
{
    // Shared with the worker, which is let go if it hangs.
    struct State {
        std::atomic<bool> done{false};
        bool yes = false;
    };
    auto state = std::make_shared<State>();
    bool onGuiThread = false;
    whenBoxShows([&](QMessageBox *box) {
        onGuiThread = box->thread() == qApp->thread();
        button(box, QStringLiteral("Tak"))->click();
    });
    std::thread worker([state] {
        state->yes =
            PYTANIE(QStringLiteral("Faktura nie została jeszcze przetworzona. Czy chcesz czekać dalej?"));
        state->done = true;
    });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (state->done)
            loop.quit();
    });
    poll.start(10);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    if (!state->done) {
        worker.detach();
        FAIL() << "the question from the worker thread was never answered";
    }
    worker.join();
    EXPECT_TRUE(state->yes);
    EXPECT_TRUE(onGuiThread);
}
