/*
 * Builds the surroundings a main window needs and takes them down again after each test. SetUp
 * fills process-wide state (options, firm, public variables, module callbacks, registered
 * functions), and the tests then add commands, store a toolbar list and call okno() for a window.
 * The handlers installed here hold a pointer to the fixture and write into its recording members,
 * so TearDown must remove them before the object ends. TearDown also destroys the window first,
 * while the state it relies on still exists.
 */
#include "OknoFixture.h"

#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/okno/UstawieniaPaska.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/OpenWeb.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QApplication>
#include <QDir>

namespace kl::wertola::test {

void OknoFixture::SetUp()
{
    ASSERT_TRUE(katalog.isValid());
    // Set before the options and toolbar settings are used, so that a settings folder looked up
    // through this variable lies inside the temporary folder.
    qputenv("XDG_CONFIG_HOME", katalog.filePath(QStringLiteral("config")).toUtf8());
    QDir().mkpath(katalog.filePath(QStringLiteral("program")));
    QDir().mkpath(katalog.filePath(QStringLiteral("firma/2025")));
    // A fixed scale keeps sizes and snapshots independent of the screen.
    DPISCALE::ustawNScale(1.0);
    Opcje() = std::make_shared<OPCJERDZENIA>(katalog.filePath(QStringLiteral("config/Opcje.ini")));
    FirmContext::Settings ustawienia;
    ustawienia.root = katalog.filePath(QStringLiteral("firma"));
    ustawienia.year = 2025;
    firma = std::make_unique<FirmContext>(ustawienia);
    FirmContext::setCurrent(firma.get());
    dialogi = std::make_unique<ScriptedDialogs>();

    ZmiennePubliczne &p = publiczne();
    p.KatalogProgramu = katalog.filePath(QStringLiteral("program"));
    // The closing slash is needed, because tests add a file name directly to this path.
    p.KatalogKorzenia = katalog.filePath(QStringLiteral("firma")) + QLatin1Char('/');
    // The spaces around the name are deliberate: the window title must show it trimmed.
    p.FirmaPelna = QStringLiteral("  Przedsiębiorstwo ACME  ");
    p.MiesiacE = {QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
                  QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
                  QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
                  QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    // Months count from 1 while the list of names starts at 0, so 4 is "Kwiecień" at index 3.
    p.MiesiacKsiegowy = 4;
    p.RokKsiegowy = 2025;
    p.wersjaSieciowa = false;
    modulyOkna() = ModulyOkna{};

    ustawAPPQUIT([this](int kod) { zakonczenia.push_back(kod); });
    ustawOtwieraczStron([this](const QString &adres) {
        otwarteStrony.append(adres);
        return true;
    });
    // A call without arguments is recorded as an empty string, so it still counts as one call.
    FunctionRegistry::instance().add(QStringLiteral("TEST_POLECENIE"), [this](const ValueList &a) {
        wywolania.append(a.empty() ? QString() : a.front().toDisplay());
        return Value(true);
    });
    // The member is read when the condition is evaluated, so a test can change warunek after the
    // window is made.
    FunctionRegistry::instance().add(QStringLiteral("TEST_WARUNEK"),
                                     [this](const ValueList &) { return warunek; });
}

void OknoFixture::TearDown()
{
    // The window goes first, and the events run next carry out the deletions it has left pending,
    // while the firm, options and dialogs are still there.
    glowne.reset();
    przetworz();
    ZmiennePubliczne &p = publiczne();
    p.GOkno = nullptr;
    p.obszarRoboczy = nullptr;
    p.KatalogProgramu.clear();
    p.KatalogKorzenia.clear();
    p.wersjaSieciowa = false;
    modulyOkna() = ModulyOkna{};
    ustawAPPQUIT({});
    ustawOtwieraczStron({});
    FunctionRegistry::instance().remove(QStringLiteral("TEST_POLECENIE"));
    FunctionRegistry::instance().remove(QStringLiteral("TEST_WARUNEK"));
    dialogi.reset();
    // The current context is a plain pointer to firma, so it is cleared before the object is
    // destroyed.
    FirmContext::setCurrent(nullptr);
    firma.reset();
    Opcje().reset();
    DPISCALE::ustawNScale(std::nullopt);
}

void OknoFixture::dodajPolecenia(const std::vector<Polecenie> &polecenia)
{
    const int n = TabelaFunkcji::otworz();
    ASSERT_GT(n, 0) << firma->lastError().toStdString();
    WorkArea *a = firma->areas().area(n);
    for (const Polecenie &p : polecenia) {
        // A failed ASSERT leaves only this helper, not the calling test; the failure is recorded
        // and the test runs on. The appended row stays locked until unlock below, after its four
        // fields are set.
        ASSERT_TRUE(a->appendLocked());
        a->put(u"FUNKCJA", Value(p.funkcja));
        a->put(u"MAKRO", Value(p.makro));
        a->put(u"IMAGE", Value(p.image));
        a->put(u"WARUNEK", Value(p.warunek));
        a->unlock();
    }
    a->flush();
    // The table is closed so that the code under test opens it by itself.
    ASSERT_TRUE(ZAMKNIJZBIOR());
}

void OknoFixture::zapiszListe(const QStringList &lista)
{
    UstawieniaPaska u;
    for (int i = 0; i < lista.size(); ++i)
        u.update(i + 1, lista.at(i));
    ASSERT_TRUE(u.save());
}

QStringList OknoFixture::zapisanaLista(int n) const
{
    UstawieniaPaska u;
    QStringList wynik;
    // Reads each position by itself and does not stop at an empty one, so gaps and leftovers
    // behind them show up.
    for (int i = 1; i <= n; ++i)
        wynik.append(u.get(i));
    return wynik;
}

Okno &OknoFixture::okno(const QString &cKolor)
{
    // The assignment destroys an earlier window before Create runs on the new one, so the public
    // pointers set by Create belong to the new window. References from an earlier call are no
    // longer valid.
    glowne = std::make_unique<Okno>(false, cKolor);
    glowne->Create();
    glowne->resize(1000, 600);
    glowne->Show();
    przetworz();
    return *glowne;
}

QStringList OknoFixture::opisPaska() const
{
    QStringList opis;
    if (!glowne || !glowne->oToolbar)
        return opis;
    bool status = false;
    for (const XBPTOOLBAR::Element &e : glowne->oToolbar->elementy()) {
        // The mark is added once, before the first status element, even when that element is a
        // separator.
        if (e.umieszczenie == XBPTOOLBAR::Status && !status) {
            opis.append(QStringLiteral("#"));
            status = true;
        }
        if (e.separator)
            opis.append(QStringLiteral("|"));
        else if (e.kontrolka == glowne->oToolbarEditButton)
            opis.append(QStringLiteral("+"));
        else if (auto *b = dynamic_cast<XBPTOOLBARPUSHBUTTON *>(e.kontrolka.data()))
            opis.append(b->helpLink());
        else if (auto *t = dynamic_cast<XBPTOOLBARSTATIC *>(e.kontrolka.data()))
            opis.append(QLatin1Char('[') + t->caption() + QLatin1Char(']'));
    }
    return opis;
}

std::vector<XBPTOOLBARPUSHBUTTON *> OknoFixture::przyciskiPolecen() const
{
    std::vector<XBPTOOLBARPUSHBUTTON *> wynik;
    if (!glowne || !glowne->oToolbar)
        return wynik;
    for (const XBPTOOLBAR::Element &e : glowne->oToolbar->elementy())
        if (e.umieszczenie == XBPTOOLBAR::Polecenia && !e.separator &&
            e.kontrolka != glowne->oToolbarEditButton)
            if (auto *b = dynamic_cast<XBPTOOLBARPUSHBUTTON *>(e.kontrolka.data()))
                wynik.push_back(b);
    return wynik;
}

void OknoFixture::przetworz()
{
    // processEvents does not carry out deferred deletions by itself when no event loop is running,
    // so they are sent explicitly. Handling one round can post new events, hence three rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

} // namespace kl::wertola::test
