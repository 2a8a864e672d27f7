// The session windows and the PDF rendering, on the offscreen platform.
#include "einvoice/OknaSesjiKSeF.h"
#include "einvoice/KSEF.h"
#include "einvoice/OpcjeKSeF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "einvoice/tests/SerwerKSeF.h"
#include "suite/company/Firma.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/functions/ScriptedDialogs.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

// Runs the step once the modal window is up, then again until it closes.
void gdyOknoOtwarte(std::function<void(QWidget *)> krok)
{
    // The windows are modal and block the call that opens them, so a test arms this first and the
    // timer then fires inside the window's own event loop. The step is copied into the timer's
    // function, so it outlives this call.
    QTimer::singleShot(50, [krok] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == QStringLiteral("Rozpoczynanie sesji interaktywnej")) {
                // After the step has run nothing is armed again, so one call serves one window.
                // Only a tick that finds no visible window with this title sets up the next try,
                // 50 ms later.
                krok(w);
                return;
            }
        gdyOknoOtwarte(krok);
    });
}

// Compares the whole caption, so a changed button text gives null here rather than a near match.
// With equal captions the first one found wins.
QPushButton *przycisk(QWidget *okno, const QString &tekst)
{
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        if (b->text() == tekst)
            return b;
    return nullptr;
}

// The links on the page (the link class has no meta-object of its own, so
// they are told by their addresses).
QStringList lacza(const QWidget &okno)
{
    QStringList adresy;
    for (QLabel *l : okno.findChildren<QLabel *>())
        if (l->text().startsWith(QLatin1String("https://")))
            adresy.append(l->text());
    return adresy;
}

// Puts a company and its settings in the global slots for the length of a test and empties them
// afterwards, so the next test starts without either. Tests declare it first: locals are destroyed
// in reverse order, so the company outlives the server and the API object made after it.
struct Firmy {
    Firmy()
    {
        auto f = std::make_shared<Firma>();
        f->NIP = QStringLiteral("1234567890");
        setOFirma(f);
        setOUstawieniaFirmy(std::make_shared<UstawieniaFirmy>());
    }
    ~Firmy()
    {
        setOFirma(nullptr);
        setOUstawieniaFirmy(nullptr);
    }
};

} // namespace

TEST(OknaSesjiKSeFTest, TheChoiceWindowAnswersTheWayChosen)
{
    gdyOknoOtwarte([](QWidget *okno) { przycisk(okno, QStringLiteral("Token"))->click(); });
    EXPECT_EQ(wybierzSposobSesji(), QStringLiteral("InitToken"));
    gdyOknoOtwarte([](QWidget *okno) { przycisk(okno, QStringLiteral("Podpis kwalifikowany"))->click(); });
    EXPECT_EQ(wybierzSposobSesji(), QStringLiteral("InitSigned"));
    // Closing the window without a choice counts as no answer. A null and an empty QString compare
    // equal, so the check below accepts both.
    gdyOknoOtwarte([](QWidget *okno) { okno->close(); });
    EXPECT_EQ(wybierzSposobSesji(), QString());
}

TEST(OknaSesjiKSeFTest, TheTokenWindowChecksTheTokenAndRemembersItWhenTicked)
{
    Firmy firmy;
    ScriptedDialogs dialogi;
    const QString token(64, QLatin1Char('A'));

    // Empty first: the message, the window stays; then a short token, a
    // "no" and still open; then the whole token with the box ticked.
    dialogi.answer(false);
    // Capturing by reference works because podajTokenSesji blocks until the window closes, while
    // the locals named here are still alive.
    gdyOknoOtwarte([&](QWidget *okno) {
        QLineEdit *pole = okno->findChild<QLineEdit *>();
        ASSERT_TRUE(pole);
        EXPECT_EQ(pole->echoMode(), QLineEdit::Password);
        EXPECT_EQ(pole->maxLength(), 64);
        przycisk(okno, QStringLiteral("OK"))->click();
        // Three characters instead of 64 bring up the question, which takes the scripted "no". The
        // window must therefore still be visible two lines down.
        pole->setText(QStringLiteral("ABC"));
        przycisk(okno, QStringLiteral("OK"))->click();
        EXPECT_TRUE(okno->isVisible());
        pole->setText(token);
        okno->findChild<QCheckBox *>()->setChecked(true);
        przycisk(okno, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(podajTokenSesji(QStringLiteral("ksef.example")), token);
    // One failure in the list means that only the empty field was refused outright. The short
    // token goes through the question instead, and the full one raises neither.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{QStringLiteral("Proszę wprowadzić token")});
    EXPECT_EQ(
        dialogi.texts(DialogKind::Question),
        QStringList{QStringLiteral("Token powinien zawierać 64 znaki. Czy mimo to chcesz kontynuować?")});
    EXPECT_EQ(KSEF::token(), token);

    // The stored token starts the field, the box ticked; "Anuluj" gives none.
    gdyOknoOtwarte([&](QWidget *okno) {
        EXPECT_EQ(okno->findChild<QLineEdit *>()->text(), token);
        EXPECT_TRUE(okno->findChild<QCheckBox *>()->isChecked());
        przycisk(okno, QStringLiteral("Anuluj"))->click();
    });
    // The cancelled window gives a result that tests false, although the field held a complete
    // token.
    EXPECT_FALSE(podajTokenSesji(QStringLiteral("ksef.example")));

    // A short token answered "yes" is taken as it is, not stored unticked.
    dialogi.answer(true);
    gdyOknoOtwarte([&](QWidget *okno) {
        okno->findChild<QLineEdit *>()->setText(QStringLiteral("ABC"));
        okno->findChild<QCheckBox *>()->setChecked(false);
        przycisk(okno, QStringLiteral("OK"))->click();
    });
    EXPECT_EQ(podajTokenSesji(QStringLiteral("ksef.example")), QStringLiteral("ABC"));
    // The token kept earlier is still the one of 64 letters: an unticked box neither stores "ABC"
    // nor erases what was there.
    EXPECT_EQ(KSEF::token(), token);
}

TEST(OknaSesjiKSeFTest, AnInvoiceIsPrintedToPdf)
{
    Firmy firmy;
    ScriptedDialogs dialogi;
    kl::test::SerwerKSeF serwer;
    // The settings are global and are changed in place through the returned reference, so a copy
    // is kept to put back at the end.
    const UstawieniaKSeF poprzednie = ustawieniaKSeF();
    ustawieniaKSeF().hostProdukcyjny = serwer.host();
    // The server's folder stands in for the program folder, since the links to the component
    // libraries were made there.
    KSEFAPI api(serwer.katalogProgramu());
    ASSERT_TRUE(api.ensureInitialized());
    QTemporaryDir katalog;
    const QString pdf = katalog.filePath(QStringLiteral("faktura.pdf"));
    EXPECT_TRUE(api.GetInvoicePdfFile(
        QStringLiteral("1234567890-20240305-0123456789AB-CD"),
        QStringLiteral(KL_SHARED_DIR "/protocols/ksef/examples/FA_2_Przyklad_1.xml"), pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the five-byte signature at the start of the file is compared; the layout of the page is
    // not examined.
    EXPECT_TRUE(f.read(5) == "%PDF-");
    api.destroy();
    ustawieniaKSeF() = poprzednie;
}

TEST(OpcjeKSeFStronaTest, ThePageShowsTheEnvironmentsTheSessionAndTheLink)
{
    Firmy firmy;
    ScriptedDialogs dialogi;
    const UstawieniaKSeF poprzednie = ustawieniaKSeF();
    ustawieniaKSeF().hostProdukcyjny = QStringLiteral("ksef.example");
    ustawieniaKSeF().hostTestowy = QStringLiteral("ksef-test.example");
    QTemporaryDir katalog;
    // The folders have to exist before the links are made, because QFile::link does not create
    // missing parents.
    QDir(katalog.path()).mkpath(QStringLiteral("Biblioteki/Faktel"));
    QFile::link(QStringLiteral(KL_BINARY_DIR "/bin/libSorbinek.so"),
                katalog.filePath(QStringLiteral("libSorbinek.so")));
    QFile::link(QStringLiteral(KL_BINARY_DIR "/bin/sztuczny/libSorbital.so"),
                katalog.filePath(QStringLiteral("Biblioteki/Faktel/libSorbital.so")));
    KSEF::inicjalizujZmienne(katalog.path());
    {
        // The inner scope destroys the page and its window before the shared API object is shut
        // down and released below.
        QWidget okno;
        okno.resize(600, 400);
        OpcjeKSeF strona(&okno);
        double y = 370;
        strona.tworzPola(y);
        strona.wczytaj();
        okno.show();

        QComboBox *wybor = okno.findChild<QComboBox *>();
        ASSERT_TRUE(wybor);
        ASSERT_EQ(wybor->count(), 3);
        EXPECT_EQ(wybor->itemText(0), QStringLiteral("Produkcja"));
        EXPECT_EQ(wybor->itemText(1), QStringLiteral("Przedprodukcja (demo)"));
        EXPECT_EQ(wybor->itemText(2), QStringLiteral("Test"));
        const auto pola = okno.findChildren<QLineEdit *>();
        ASSERT_EQ(pola.size(), 5);
        // Exactly one of the five fields stays open to editing.
        EXPECT_EQ(std::count_if(pola.begin(), pola.end(), [](QLineEdit *p) { return !p->isEnabled(); }), 4);
        EXPECT_EQ(strona.pole(1).widget->text(), QStringLiteral("ksef.example"));
        EXPECT_EQ(strona.pole(5).widget->echoMode(), QLineEdit::Password);
        EXPECT_EQ(lacza(okno), QStringList{QStringLiteral("https://ksef.example/web")});
        kl::test::saveSnapshot(&okno, QStringLiteral("OpcjeKSeF"));

        // The user picks "Test": the session part follows at once, the link
        // is replaced.
        wybor->setCurrentIndex(2);
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the test sends the signal itself.
        Q_EMIT wybor->activated(2);
        EXPECT_EQ(strona.pole(1).widget->text(), QStringLiteral("ksef-test.example"));
        QApplication::processEvents();
        // processEvents leaves deferred deletions waiting here. Without this call a label dropped
        // with deleteLater would still be a child of the window and lacza would list it beside the
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(lacza(okno), QStringList{QStringLiteral("https://ksef-test.example/web")});
        EXPECT_EQ(dialogi.texts(DialogKind::Notice).size(), 1);
    }
    oKSeFApi()->destroy();
    oKSeFApi().reset();
    ustawieniaKSeF() = poprzednie;
}

TEST(OknaSesjiKSeFTest, TheUserOpensASessionWithATokenThroughBothWindows)
{
    Firmy firmy;
    ScriptedDialogs dialogi;
    kl::test::SerwerKSeF serwer;
    const UstawieniaKSeF poprzednie = ustawieniaKSeF();
    ustawieniaKSeF().hostProdukcyjny = serwer.host();
    // Replaces the waiting function with one that returns at once, so pauses made through it cost
    // the test no time.
    ustawieniaKSeF().czekaj = [](std::chrono::milliseconds) {};
    KSEFAPI api(serwer.katalogProgramu());

    // A named std::function rather than auto, because the step has to pass itself on for another
    // try. It is captured by reference and lives until the test ends.
    std::function<void(QWidget *)> podajToken = [&](QWidget *okno) {
        QLineEdit *pole = okno->findChild<QLineEdit *>();
        // Both windows carry the same title, so the timer may still meet the choice window. Having
        // no text field is what tells it apart.
        if (!pole) { // still the first window, closing
            gdyOknoOtwarte(podajToken);
            return;
        }
        pole->setText(serwer.tokenPrawidlowy);
        przycisk(okno, QStringLiteral("OK"))->click();
    };
    gdyOknoOtwarte([&](QWidget *wybor) {
        przycisk(wybor, QStringLiteral("Token"))->click();
        gdyOknoOtwarte(podajToken);
    });
    EXPECT_TRUE(api.ensureSession());
    // The number is the challenge time in milliseconds since 1970: 2024-03-05T10:00:00.000Z is
    // 1709632800 seconds, times 1000. The client joins it to the token with a bar before
    // encrypting.
    EXPECT_EQ(serwer.odebranyToken, serwer.tokenPrawidlowy + QStringLiteral("|1709632800000"));
    // Not ticked: the token was not stored.
    EXPECT_FALSE(KSEF::token());
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty());
    api.destroy();
    ustawieniaKSeF() = poprzednie;
}

TEST(OpcjeKSeFStronaTest, TheProgramsOptionsWindowShowsThePage)
{
    ScriptedDialogs dialogi;
    EXPECT_TRUE(OKNOEDYCJIOPCJI::strony().contains(QStringLiteral("KSeF")));
    OKNOEDYCJIOPCJI::Stworz(QStringLiteral("KSeF"));
    QWidget *okno = OKNOEDYCJIOPCJI::otwarte();
    ASSERT_TRUE(okno);
    auto *strony = okno->findChild<QTabWidget *>();
    ASSERT_TRUE(strony);
    EXPECT_EQ(strony->tabText(strony->currentIndex()), QStringLiteral("KSeF"));
    QComboBox *wybor = strony->currentWidget()->findChild<QComboBox *>();
    ASSERT_TRUE(wybor);
    EXPECT_EQ(wybor->count(), 3);
    okno->close();
    // No event loop runs after the test body, so deletions queued by closing the window are
    // delivered here and do not reach into a later test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
