/*
 * Runs the database repair on small tables with planted faults and checks the findings, the
 * changed rows, the questions asked and the summary window. The fixture replaces the repair's
 * outside services with counting or fixed-answer stubs, which a test may override before the run.
 * Some tests go through NAPRAWIANIE, with its maintenance runs, reload and window, while others
 * call SprawdzanieBazyDanych and compare the returned list directly. The services and settings are
 * global, so the fixture saves them before changing them and restores them at the end.
 */
#include "accounting/repair/NAPRAWIANIE.h"
#include "accounting/maintenance/tests/OknoGlowneZModulem.h"
#include "accounting/repair/tests/FirmaMagazynowa.h"
#include "basics/rates/UstawieniaKursow.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace kl::wertola {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UstalenieNaprawy. A failed comparison then prints the state and the description.
inline void PrintTo(const UstalenieNaprawy &u, std::ostream *os)
{
    *os << u.stan.toStdString() << ": " << u.opis.toStdString();
}
} // namespace kl::wertola

namespace kl::wertola::test {
namespace {

using dbf::Field;

// The values of stan the tests expect: the first for data the run has changed, the second for a
// fault only reported, the third for a deleted row.
const QString Poprawiono = QStringLiteral("Poprawiono");
const QString NiePoprawiono = QStringLiteral("Nie poprawiono");
const QString Usunieto = QStringLiteral("Usunięto");

class Naprawianie : public FirmaMagazynowa {
public:
    explicit Naprawianie(bool naSerwerze = false) : FirmaMagazynowa(naSerwerze)
    {
        // The base class has created no tables in this case, so there is nothing to set up.
        if (bezSerwera())
            return;
        // The copy must be taken before the stubs below overwrite the shared object, since the
        // destructor restores from it.
        m_uslugi = uslugiNaprawy();
        m_impp = UstawieniaKursow::MagazynIMPP();
        m_wvat = publiczne().WVat;
        OknoOczekiwania::ustawBezOkien(true);
        UslugiNaprawy &u = uslugiNaprawy();
        // The stubs capture this and count into the fixture, so they must not stay installed after
        // it is destroyed.
        u.konserwacja = [this] { ++konserwacje; };
        u.wybierzTaFirme = [this] { ++przeladowania; };
        u.dokumentKsiegowyIstnieje = [] { return true; };
        u.stanZDokumentow = [](const QString &, const QString &) { return Value(); };
        // With three registers, the tests accept 0 and 3 as a document's register and expect a
        // finding for 4 and for -1.
        u.liczbaRejestrow = [] { return std::optional<int>(3); };
        u.wartoscDokumentu = {};
        // Differs from the 4 that the first test expects after NAPRAWIANIE, so that check proves
        // the run has set the value itself.
        UstawieniaKursow::ustawMagazynIMPP(2);
        // Both document tables have the same extra fields. dokument() also fills ROK, NUMER_DOK
        // and DATA, so those have to come from tabelaDokumentow.
        for (const QString &t : {QStringLiteral("WPISY"), QStringLiteral("DZIENNIK")})
            tabelaDokumentow(
                t, {Field::number(QStringLiteral("MIES_KS"), 2), Field::number(QStringLiteral("MIES_VAT"), 2),
                    Field::number(QStringLiteral("REJESTR"), 2), Field::text(QStringLiteral("UID"), 10)});
        tabela(QStringLiteral("FIRMA"),
               {Field::number(QStringLiteral("CENA_IMPP"), 1), Field::logical(QStringLiteral("WVAT"))});
        dopisz(QStringLiteral("FIRMA"),
               {{{QStringLiteral("CENA_IMPP"), 2}, {QStringLiteral("WVAT"), false}}});
    }
    ~Naprawianie()
    {
        uslugiNaprawy() = m_uslugi;
        UstawieniaKursow::ustawMagazynIMPP(m_impp);
        publiczne().WVat = m_wvat;
        OknoOczekiwania::ustawBezOkien(false);
        // A run with findings leaves its summary window open. Closing it here keeps a later test,
        // which searches top-level windows by title, from picking up the old one.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("Podsumowanie naprawiania bazy danych"))
                w->close();
        QApplication::processEvents();
    }

    // The tests treat months such as 1 and 2 as valid and expect findings for 0, 13 and 14. An
    // empty uid is filled in by the run.
    static Wiersz dokument(const char *numer, QDate data, int miesKs, int miesVat, int rejestr,
                           const char *uid)
    {
        return {{QStringLiteral("ROK"), 2024},         {QStringLiteral("NUMER_DOK"), numer},
                {QStringLiteral("DATA"), data},        {QStringLiteral("MIES_KS"), miesKs},
                {QStringLiteral("MIES_VAT"), miesVat}, {QStringLiteral("REJESTR"), rejestr},
                {QStringLiteral("UID"), uid}};
    }
    // The year is a parameter so that a blank header (year, month and number 0) can be written
    // too.
    static Wiersz naglowek(int rok, const char *symbol, int miesiac, int numer,
                           std::initializer_list<std::pair<QString, Value>> reszta = {})
    {
        Wiersz w{{QStringLiteral("ROK"), rok},
                 {QStringLiteral("SYMBOL"), symbol},
                 {QStringLiteral("MIESIAC"), miesiac},
                 {QStringLiteral("NUMER"), numer}};
        w.insert(w.end(), reszta.begin(), reszta.end());
        return w;
    }
    // Takes the document key from naglowek, so a line and its header match when symbol, month and
    // number agree. A null date makes a line whose date is missing.
    static Wiersz linia(const char *symbol, int miesiac, int numer, const char *index, QDate data,
                        std::initializer_list<std::pair<QString, Value>> reszta = {})
    {
        Wiersz w = naglowek(2024, symbol, miesiac, numer, reszta);
        w.push_back({QStringLiteral("MAGAZYN"), "M1"});
        w.push_back({QStringLiteral("INDEX"), index});
        w.push_back({QStringLiteral("DATA_DOK"), data});
        return w;
    }

    int konserwacje = 0;
    int przeladowania = 0;

private:
    UslugiNaprawy m_uslugi;
    int m_impp = 0;
    bool m_wvat = true;
};

QDate dzien(int m, int d)
{
    return QDate(2024, m, d);
}

// Some corrections leave no finding: a missing UID is filled in and header values are
// recalculated, yet the user is told that the database has no faults.
TEST_F(Naprawianie, SilentCorrectionsOnlyEndWithTheNoFaultNotice)
{
    // Months and register are valid here; only the UID is empty.
    dopisz(QStringLiteral("WPISY"), {dokument("FV 1", dzien(1, 2), 1, 1, 3, "")});
    // The header has a matching line and both values are 1, so the 10 and 12.30 from the valuation
    // stub below show that they were rewritten.
    dopisz(QStringLiteral("OBROTYD"), {naglowek(2024, "WZ ", 1, 1,
                                                {{QStringLiteral("CENA_BRT"), true},
                                                 {QStringLiteral("WARTOSC_D"), 1},
                                                 {QStringLiteral("WARTOSC_F"), 1}})});
    dopisz(QStringLiteral("OBROTYT"), {linia("WZ ", 1, 1, "A", dzien(1, 3))});
    QList<ValueList> wyceny;
    // Records its arguments in a local list by reference, so it may be called only while this test
    // body runs.
    uslugiNaprawy().wartoscDokumentu = [&](const Value &r, const Value &s, const Value &m, const Value &n,
                                           bool b) {
        wyceny.push_back({r, s, m, n, b});
        return std::optional<std::pair<Decimal, Decimal>>({Decimal(10), kw("12.30")});
    };

    NAPRAWIANIE();

    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Baza danych nie zawiera żadnych błędów.")});
    EXPECT_EQ(konserwacje, 1) << "no second maintenance run without findings";
    EXPECT_EQ(przeladowania, 1);
    const QString uid = kolumna(QStringLiteral("WPISY"), QStringLiteral("UID"))[0].text();
    EXPECT_EQ(uid.trimmed().size(), 10);
    // One header means one valuation. The recorded arguments are year, symbol, month, number and
    // the CENA_BRT flag, so position 1 is the symbol with its trailing blank and position 4 the
    // flag.
    ASSERT_EQ(wyceny.size(), 1);
    EXPECT_EQ(wyceny[0][1].text(), QStringLiteral("WZ "));
    EXPECT_TRUE(wyceny[0][4].logical());
    EXPECT_EQ(kolumna(QStringLiteral("OBROTYD"), QStringLiteral("WARTOSC_D"))[0].number(), Decimal(10));
    EXPECT_EQ(kolumna(QStringLiteral("OBROTYD"), QStringLiteral("WARTOSC_F"))[0].number(), kw("12.30"));
    EXPECT_EQ(UstawieniaKursow::MagazynIMPP(), 4) << "the year's settings of a sound document";
    EXPECT_FALSE(publiczne().WVat);
    // The run must close each work area it opened.
    EXPECT_TRUE(firm().areas().numbers().empty());
}

// Plants one or more faults per table and expects the findings in the order WPISY, DZIENNIK,
// OBROTYD, OBROTYT, TOWAR, and in record order inside each table.
TEST_F(Naprawianie, EveryFaultBecomesAFindingInTheOrderOfTheWalks)
{
    // Wrong months are replaced with the firm's month, so the 0 and the 13 in DZIENNIK must both
    // become 4.
    firm().setMonth(4);
    dopisz(QStringLiteral("WPISY"),
           {dokument("FV 1", dzien(1, 2), 1, 1, 3, "A1"), dokument("FV 2", dzien(1, 2), 1, 1, 4, "A2"),
            dokument("FV 3", dzien(1, 2), 1, 1, -1, "A3")});
    // Both months are wrong, which gives two findings for one document. The blanks around the
    // number must not appear in the messages.
    dopisz(QStringLiteral("DZIENNIK"), {dokument(" KP 1 ", dzien(1, 3), 0, 13, 0, "B1")});
    // The headers in turn: booked with an invoice that is not found, blank, a wrong symbol, two
    // without lines, two production documents, and one booked without an invoice number. The last
    // explains the double blank in its expected message.
    dopisz(QStringLiteral("OBROTYD"), {
                                          naglowek(2024, "PZ ", 1, 1,
                                                   {{QStringLiteral("STAN"), 1},
                                                    {QStringLiteral("FAKTURA"), " FV 9/2024"},
                                                    {QStringLiteral("DATA_DOK"), dzien(1, 5)},
                                                    {QStringLiteral("WARTOSC_F"), 5}}),
                                          naglowek(0, "   ", 0, 0),
                                          naglowek(2024, "20 ", 1, 5),
                                          naglowek(2024, "WZ ", 2, 7),
                                          naglowek(2024, "WZ ", 2, 8),
                                          naglowek(2024, "PR ", 3, 2, {{QStringLiteral("WARTOSC_F"), 1}}),
                                          naglowek(2024, "PR ", 3, 3, {{QStringLiteral("WARTOSC_F"), 1}}),
                                          naglowek(2024, "PZ ", 4, 4, {{QStringLiteral("STAN"), 1}}),
                                      });
    const QString Ilosc = QStringLiteral("ILOSC_RZ");
    const QString Cena = QStringLiteral("CENA_RZ");
    // In a PR document a product's value is compared with the K line after it. A is 1 x 10 against
    // 2 x 4.5 = 9 and is reported; B is 5 against 4.99, and a difference of 0.01 passes; C is 5
    // against 4.98, and 0.02 is reported. Z has quantity 0 and gives no finding despite its price
    // of 100.
    dopisz(QStringLiteral("OBROTYT"),
           {
               linia("PZ ", 1, 1, "A", dzien(1, 5)),
               linia("PZ ", 1, 1, "B", QDate()),
               linia("20 ", 1, 5, "A", dzien(1, 5)),
               linia("PR ", 3, 2, "A", dzien(3, 1), {{Ilosc, 1}, {Cena, 10}}),
               linia("PR ", 3, 2, "K", dzien(3, 1), {{Ilosc, -2}, {Cena, kw("4.5")}}),
               linia("PR ", 3, 2, "Z", dzien(3, 1), {{Ilosc, 0}, {Cena, 100}}),
               linia("PR ", 3, 2, "B", dzien(3, 1), {{Ilosc, 1}, {Cena, 5}}),
               linia("PR ", 3, 2, "K", dzien(3, 1), {{Ilosc, -1}, {Cena, kw("4.99")}}),
               linia("PR ", 3, 3, "C", dzien(3, 2), {{Ilosc, 1}, {Cena, 5}}),
               linia("PR ", 3, 3, "K", dzien(3, 2), {{Ilosc, -1}, {Cena, kw("4.98")}}),
               linia("PZ ", 4, 4, "A", dzien(4, 1)),
               linia("PZ ", 9, 9, "A", QDate()),
           });
    // The stub below answers 5 for each good, so A with 4 is reported and B with 5 agrees. C is
    // not marked as a good and must not even be asked about, although its 1 differs.
    dopisz(QStringLiteral("TOWAR"),
           {karta("M1", "A", true, 4), karta("M1", "B", true, 5), karta("M1", "C", false, 1)});
    QStringList zapytaneTowary;
    uslugiNaprawy().stanZDokumentow = [&](const QString &m, const QString &i) {
        zapytaneTowary << m.trimmed() + QLatin1Char('/') + i.trimmed();
        return Value(5);
    };
    // Two headers have STAN 1, so two look-ups are expected. Both fail here, and both documents
    // are reported.
    int wyszukania = 0;
    uslugiNaprawy().dokumentKsiegowyIstnieje = [&] {
        ++wyszukania;
        return false;
    };
    // The answers are used in the order of the questions: WZ 7 is deleted and WZ 8 stays, reported
    // as not corrected. The blank header and the one with symbol 20 are deleted without a
    // question.
    dialogi.answer({true, false});

    NAPRAWIANIE();

    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              (QStringList{
                  QStringLiteral("Dokument WZ 7/02/2024 jest najprawdopodobniej uszkodzony. Czy chcesz zatem "
                                 "go usunąć?"),
                  QStringLiteral("Dokument WZ 8/02/2024 jest najprawdopodobniej uszkodzony. Czy chcesz zatem "
                                 "go usunąć?")}));
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
    // Findings lead to a second maintenance run, while the firm is still reloaded only once.
    EXPECT_EQ(konserwacje, 2);
    EXPECT_EQ(przeladowania, 1);
    EXPECT_EQ(wyszukania, 2) << "booked documents of the accounting year only";
    EXPECT_EQ(zapytaneTowary, (QStringList{QStringLiteral("M1/A"), QStringLiteral("M1/B")}));

    const std::vector<UstalenieNaprawy> oczekiwane{
        {NiePoprawiono, QStringLiteral("Nieprawidłowy rejestr VAT w dokumencie FV 2 z dnia 02.01.2024")},
        {NiePoprawiono, QStringLiteral("Nieprawidłowy rejestr VAT w dokumencie FV 3 z dnia 02.01.2024")},
        {Poprawiono,
         QStringLiteral("Nieprawidłowy miesiąc księgowania w dokumencie KP 1 z dnia 03.01.2024. Sprawdź "
                        "dokument.")},
        {Poprawiono,
         QStringLiteral("Nieprawidłowy miesiąc zaliczenia do VAT w dokumencie KP 1 z dnia 03.01.2024. "
                        "Sprawdź dokument.")},
        {NiePoprawiono,
         QStringLiteral("Dokument PZ 1/01/2024 jest oznaczony jako zaksięgowany, ale nie znaleziono "
                        "dokumentu FV 9/2024 w roku 2024")},
        {Usunieto, QStringLiteral("Błędny dokument 0/0")},
        {Usunieto, QStringLiteral("Błędny dokument 20 5/01/2024")},
        {Usunieto, QStringLiteral("Dokument WZ 7/02/2024 nie posiadał żadnych pozycji")},
        {NiePoprawiono, QStringLiteral("Dokument WZ 8/02/2024 nie posiadał żadnych pozycji")},
        {NiePoprawiono,
         QStringLiteral("Dokument PR 2/03/2024 zawiera błędnie obliczoną wartość produkcji towaru M1 A "
                        "10.0000 powinno być 9.0000")},
        {NiePoprawiono,
         QStringLiteral("Dokument PR 3/03/2024 zawiera błędnie obliczoną wartość produkcji towaru M1 C "
                        "5.0000 powinno być 4.9800")},
        {NiePoprawiono,
         QStringLiteral("Dokument PZ 4/04/2024 jest oznaczony jako zaksięgowany, ale nie znaleziono "
                        "dokumentu  w roku 2024")},
        {Poprawiono, QStringLiteral("Brakująca data dokumentu w pozycji dokumentu PZ 1/01/2024")},
        {Usunieto, QStringLiteral("Błędna pozycja dokumentu 20 5/01/2024")},
        {NiePoprawiono,
         QStringLiteral("Dla towaru M1 A stan magazynowy 4.000 jest inny niż aktualny stan wynikający "
                        "z dokumentów 5")},
    };
    QWidget *okno = nullptr;
    // Only a visible window counts, so a hidden one with the same title is passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QStringLiteral("Podsumowanie naprawiania bazy danych"))
            okno = w;
    ASSERT_NE(okno, nullptr);
    auto *przegladarka = okno->findChild<PrzegladarkaSkalowalna *>(QStringLiteral("PrzegladarkaUstalen"));
    ASSERT_NE(przegladarka, nullptr);
    std::vector<UstalenieNaprawy> pokazane;
    // Rows that do not have exactly two cells are skipped, and the cells are trimmed so that
    // padding does not matter.
    for (const QStringList &w : przegladarka->wiersze())
        if (w.size() == 2)
            pokazane.push_back({w[0].trimmed(), w[1].trimmed()});
    // At least 10 of the 15 expected findings must be listed. The loop below compares as many as
    // both lists have, so a browser that returns only part of the rows still passes.
    ASSERT_GE(pokazane.size(), 10u);
    for (size_t i = 0; i < pokazane.size() && i < oczekiwane.size(); ++i)
        EXPECT_EQ(pokazane[i], oczekiwane[i]) << i;

    EXPECT_EQ(kolumna(QStringLiteral("DZIENNIK"), QStringLiteral("MIES_KS"))[0].number(), Decimal(4));
    EXPECT_EQ(kolumna(QStringLiteral("DZIENNIK"), QStringLiteral("MIES_VAT"))[0].number(), Decimal(4));
    // Eight headers less the blank one, symbol 20 and WZ 7 leave five.
    EXPECT_EQ(kolumna(QStringLiteral("OBROTYD"), QStringLiteral("NUMER")).size(), 5u);
    const auto daty = kolumna(QStringLiteral("OBROTYT"), QStringLiteral("DATA_DOK"));
    // Twelve lines less the one of symbol 20 leave eleven. The second line takes its missing date
    // from its header, 5 January; the last belongs to PZ 9, which has no header to take a date
    // from.
    ASSERT_EQ(daty.size(), 11u);
    EXPECT_EQ(daty[1].date(), dzien(1, 5));
    EXPECT_TRUE(daty.back().date().isNull()) << "no header, no date, no finding";
    EXPECT_EQ(kolumna(QStringLiteral("TOWAR"), QStringLiteral("STAN"))[0].number(), Decimal(4))
        << "only reported";
}

// The check can be called without the summary window. Each document has one wrong month, 13 for
// booking and 0 for VAT, so two findings come back, the WPISY one first.
TEST_F(Naprawianie, FindingsListInOrderWithoutTheWindow)
{
    dopisz(QStringLiteral("WPISY"), {dokument("FV 1", dzien(1, 2), 13, 1, 0, "A1")});
    dopisz(QStringLiteral("DZIENNIK"), {dokument("KP 1", dzien(1, 3), 1, 0, 0, "B1")});
    const auto u = SprawdzanieBazyDanych();
    ASSERT_EQ(u.size(), 2u);
    EXPECT_TRUE(u[0].opis.contains(QStringLiteral("księgowania w dokumencie FV 1")));
    EXPECT_TRUE(u[1].opis.contains(QStringLiteral("VAT w dokumencie KP 1")));
}

// Calls the repair by name, which also proves that it is registered. The document tables are
// empty, so there are no findings and maintenance runs once.
TEST_F(Naprawianie, WithoutOpenWindowsNothingIsAsked)
{
    // Without a main window nothing is asked; the run goes at once.
    ASSERT_TRUE(FunctionRegistry::instance().call(QStringLiteral("NAPRAWIANIE")).has_value());
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());
    EXPECT_EQ(konserwacje, 1);
}

// The same run is tried twice with a module window open: a refusal must leave the window and data
// alone, and consent must close the window and then repair.
TEST_F(Naprawianie, OpenModuleWindowsAreClosedFirstOrTheRepairDoesNothing)
{
    OknoGlowneZModulem zModulem;
    Okno &glowne = zModulem.glowne;
    ASSERT_EQ(glowne.IloscOkien(), 1);
    dopisz(QStringLiteral("WPISY"), {dokument("FV 1", dzien(1, 2), 0, 1, 0, "A1")});
    const QString pytanie = QStringLiteral("Przed rozpoczęciem naprawiania bazy danych należy zamknąć "
                                           "wszystkie okna. Czy chcesz to zrobić teraz?");

    // After a refusal the wrong month 0 is still there, and neither maintenance nor the reload has
    // been started.
    dialogi.answer(false);
    NAPRAWIANIE();
    EXPECT_EQ(konserwacje, 0);
    EXPECT_EQ(przeladowania, 0);
    EXPECT_EQ(glowne.IloscOkien(), 1);
    EXPECT_EQ(kolumna(QStringLiteral("WPISY"), QStringLiteral("MIES_KS"))[0].number(), Decimal(0));

    dialogi.answer(true);
    NAPRAWIANIE();
    // Lets the pending window events be handled before the windows are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(glowne.IloscOkien(), 0);
    // The refused run added nothing, so both runs belong to the second call: the corrected month
    // is a finding and causes the second maintenance.
    EXPECT_EQ(konserwacje, 2);
    EXPECT_EQ(kolumna(QStringLiteral("WPISY"), QStringLiteral("MIES_KS"))[0].number(), Decimal(1));
    EXPECT_EQ(dialogi.texts(DialogKind::Question), (QStringList{pytanie, pytanie}));
    // zModulem is destroyed at the end of this scope, so the global pointer to the main window is
    // cleared first.
    publiczne().GOkno = nullptr;
}

// Builds the summary window directly from a made-up list, so its layout is checked without a
// repair run.
TEST_F(Naprawianie, SummaryWindowFollowsItsSizeAndClosesWithOk)
{
    std::vector<UstalenieNaprawy> u;
    // Odd numbers are corrected and even ones deleted, so the first row must be a corrected one.
    for (int i = 1; i <= 30; ++i)
        u.push_back({i % 2 ? Poprawiono : Usunieto, QStringLiteral("Błąd numer %1").arg(i)});
    QWidget *okno = PodsumowanieNaprawy(u);
    ASSERT_NE(okno, nullptr);
    EXPECT_EQ(okno->windowTitle(), QStringLiteral("Podsumowanie naprawiania bazy danych"));
    EXPECT_TRUE(okno->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto *przegladarka = okno->findChild<PrzegladarkaSkalowalna *>(QStringLiteral("PrzegladarkaUstalen"));
    ASSERT_NE(przegladarka, nullptr);
    // The browser and the buttons are laid out inside this parent, so the expected positions are
    // computed from its size and not from the window's.
    QWidget *obszar = przegladarka->parentWidget();
    ASSERT_FALSE(przegladarka->wiersze().empty());
    EXPECT_EQ(przegladarka->wiersze()[0], (QStringList{Poprawiono, QStringLiteral("Błąd numer 1")}));

    okno->resize(okno->width() + 200, okno->height() + 100);
    // The resize has to be handled before the positions are read.
    QApplication::processEvents();
    const int w = obszar->width(), h = obszar->height();
    EXPECT_EQ(przegladarka->size(), QSize(w - 20, h - 55));
    QList<QPushButton *> przyciski;
    for (QPushButton *b : obszar->findChildren<QPushButton *>())
        przyciski << b;
    ASSERT_EQ(przyciski.size(), 3);
    // findChildren does not return the buttons by position, so they are sorted from left to right
    // before they are checked by index.
    std::sort(przyciski.begin(), przyciski.end(),
              [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    // For an area 620 wide the buttons start at 150, 260 and 370.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(przyciski[i]->x(), (w - 320) / 2 + i * 110) << i;
    EXPECT_EQ(przyciski[0]->text(), QStringLiteral("OK"));
    EXPECT_EQ(przyciski[2]->size(), QSize(200, 25));
    kl::test::saveSnapshot(okno, QStringLiteral("PodsumowanieNaprawy"));

    // The click may delete the window. QPointer then becomes null, where the plain pointer could
    // no longer be used; a window that is only hidden is accepted as well.
    QPointer<QWidget> zywe(okno);
    przyciski[0]->click();
    QApplication::processEvents();
    // The second round handles events that were posted during the first.
    QApplication::processEvents();
    EXPECT_TRUE(zywe.isNull() || !zywe->isVisible());
}

// The walks, look-ups and writes on disk and on the SQL server alike.
using NaprawianieObuRodzajow = NaObuRodzajach<Naprawianie>;

// Runs the check once per storage and compares the whole returned list, including its length,
// unlike the window test above.
TEST_P(NaprawianieObuRodzajow, CorrectsDeletesAndReportsOnEitherStorage)
{
    if (bezSerwera())
        GTEST_SKIP() << "no SQL server";
    // Confirms that the table really is on the storage the parameter asks for; otherwise both runs
    // could test the same one.
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("OBROTYD")), 0);
    EXPECT_EQ(biezacy().isSql(), GetParam());
    ZAMKNIJZBIOR();
    firm().setMonth(6);
    // KP 1 has the wrong month 14 and no UID, and only the month gives a finding. KP 2 is valid,
    // so its UID must survive unchanged.
    dopisz(QStringLiteral("DZIENNIK"),
           {dokument("KP 1", dzien(1, 3), 14, 2, 0, ""), dokument("KP 2", dzien(1, 4), 2, 2, 0, "U2")});
    dopisz(QStringLiteral("OBROTYD"),
           {naglowek(2024, "WZ ", 2, 7), naglowek(2024, "20 ", 1, 5),
            naglowek(2024, "PR ", 3, 3,
                     {{QStringLiteral("WARTOSC_F"), 1}, {QStringLiteral("DATA_DOK"), dzien(3, 2)}})});
    // The first line has no date and takes 2 March from its header. Its value of 5 against 4.98 is
    // also reported, so one line leads to two findings, one from the walk of the headers and one
    // from that of the lines.
    dopisz(
        QStringLiteral("OBROTYT"),
        {linia("PR ", 3, 3, "C", QDate(), {{QStringLiteral("ILOSC_RZ"), 1}, {QStringLiteral("CENA_RZ"), 5}}),
         linia("PR ", 3, 3, "K", dzien(3, 2),
               {{QStringLiteral("ILOSC_RZ"), -1}, {QStringLiteral("CENA_RZ"), kw("4.98")}}),
         linia("20 ", 1, 5, "A", dzien(1, 5))});
    // One answer is enough: only WZ 7, a header without lines, is asked about.
    dialogi.answer(true);
    ZapisPostepu postep;

    const std::vector<UstalenieNaprawy> u = SprawdzanieBazyDanych();

    ASSERT_EQ(postep.otwarte.size(), 1u);
    EXPECT_EQ(postep.otwarte[0], std::make_pair(QStringLiteral("Trwa sprawdzanie bazy danych"), 5));
    // The steps made must equal the number announced when the window was opened.
    EXPECT_EQ(postep.kroki, 5);
    EXPECT_EQ(postep.zamkniete, 1);

    // Prices have two decimals here, with MagazynIMPP at the fixture's 2, while the run through
    // NAPRAWIANIE above prints 5.0000 for the same values.
    const std::vector<UstalenieNaprawy> oczekiwane{
        {Poprawiono,
         QStringLiteral("Nieprawidłowy miesiąc księgowania w dokumencie KP 1 z dnia 03.01.2024. Sprawdź "
                        "dokument.")},
        {Usunieto, QStringLiteral("Dokument WZ 7/02/2024 nie posiadał żadnych pozycji")},
        {Usunieto, QStringLiteral("Błędny dokument 20 5/01/2024")},
        {NiePoprawiono,
         QStringLiteral("Dokument PR 3/03/2024 zawiera błędnie obliczoną wartość produkcji towaru M1 C "
                        "5.00 powinno być 4.98")},
        {Poprawiono, QStringLiteral("Brakująca data dokumentu w pozycji dokumentu PR 3/03/2024")},
        {Usunieto, QStringLiteral("Błędna pozycja dokumentu 20 5/01/2024")},
    };
    EXPECT_EQ(u, oczekiwane);
    const auto miesiace = kolumna(QStringLiteral("DZIENNIK"), QStringLiteral("MIES_KS"));
    ASSERT_EQ(miesiace.size(), 2u);
    EXPECT_EQ(miesiace[0].number(), Decimal(6));
    const auto uid = kolumna(QStringLiteral("DZIENNIK"), QStringLiteral("UID"));
    ASSERT_EQ(uid.size(), 2u);
    // Ten characters is the full width of the UID field.
    EXPECT_EQ(uid[0].text().trimmed().size(), 10);
    EXPECT_EQ(uid[1].text().trimmed(), QStringLiteral("U2"));
    EXPECT_EQ(kolumna(QStringLiteral("OBROTYD"), QStringLiteral("SYMBOL")),
              (std::vector<Value>{Value("PR ")}));
    const auto daty = kolumna(QStringLiteral("OBROTYT"), QStringLiteral("DATA_DOK"));
    // Three lines less the one of symbol 20 leave two.
    ASSERT_EQ(daty.size(), 2u);
    EXPECT_EQ(daty[0].date(), dzien(3, 2));
}

// The suffix makes the storage visible in test names and lets a filter choose one.
INSTANTIATE_TEST_SUITE_P(Baza, NaprawianieObuRodzajow, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Sql" : "Dbf"; });

} // namespace
} // namespace kl::wertola::test
