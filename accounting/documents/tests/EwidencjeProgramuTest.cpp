// The program's use of the firm's registers: the main window's register label
// and button over the shared library's Ewidencje.

#include "OknoFixture.h"

#include "accounting/documents/EwidencjeProgramu.h"
#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "basics/registers/Ewidencje.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

namespace kl::wertola::test {

namespace {

// Runs the window's register functions against the shared library's class-level registers. That
// state outlives a single test, so it is reset both before and after each one.
class EwidencjeProgramuTest : public OknoFixture {
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        Ewidencje::InitClass();
        // Comes after the base SetUp and InitClass, so the window's functions are bound over
        // freshly reset registers.
        powiazEwidencje();
    }
    void TearDown() override
    {
        Ewidencje::InitClass();
        // The refresh function installed by powiazEwidencje is emptied before the base fixture is
        // taken down, so that no later register change reaches for its window.
        Ewidencje::ustawAktualizacjeOkna({});
        OknoFixture::TearDown();
    }

    // Builds the EWID table with two registers, 1 as the default and 2 as another, for the
    // register dialog to list.
    void rejestry()
    {
        TableDefinition t;
        t.name = QStringLiteral("EWID");
        t.fields = {dbf::Field::number(QStringLiteral("NR_EWID"), 3),
                    dbf::Field::logical(QStringLiteral("DOMYSLNA")),
                    dbf::Field::text(QStringLiteral("OPIS"), 30)};
        t.yearTable = true;
        QString blad;
        ASSERT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        ASSERT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("EWID")));
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("EWID")), 0);
        WorkArea *a = firma->areas().current();
        for (const auto &[nr, opis] : {std::pair{1, "Główna"}, std::pair{2, "Magazyn"}}) {
            ASSERT_TRUE(RECAPPEND());
            a->put(u"NR_EWID", Value(nr));
            a->put(u"DOMYSLNA", Value(nr == 1));
            a->put(u"OPIS", Value(QString::fromUtf8(opis)));
            RECUNLOCK();
        }
        // The table is closed again, so the dialog has to open it by itself.
        ZAMKNIJZBIOR();
    }
};

} // namespace

TEST_F(EwidencjeProgramuTest, LabelShowsTheShortNumberOfTheRegisterShown)
{
    Okno &o = okno();
    o.Aktualizuj();
    // All registers shown: no number.
    EXPECT_EQ(o.tekstEwidencji(), QString());
    Ewidencje::PokazNumerEwidencji = 7;
    o.Aktualizuj();
    EXPECT_EQ(o.tekstEwidencji(), QStringLiteral("007"));
    // No register is a value of its own: it shows as 000, while all registers together show an
    // empty label.
    Ewidencje::PokazNumerEwidencji = Ewidencje::BrakEwidencji();
    o.Aktualizuj();
    EXPECT_EQ(o.tekstEwidencji(), QStringLiteral("000"));
    Ewidencje::EwidencjeAktywne = false;
    o.Aktualizuj();
    EXPECT_EQ(o.tekstEwidencji(), QString());
}

TEST_F(EwidencjeProgramuTest, ConfirmedChoiceSetsTheRegistersAndRefreshesTheLabel)
{
    rejestry();
    Okno &o = okno();
    // The refresh function looks the window up in GOkno and does nothing when that is null, so the
    // label could not follow the choice without this.
    publiczne().GOkno = &o;
    o.Aktualizuj();
    ASSERT_EQ(o.tekstEwidencji(), QString());

    QStringList pozycje;
    // The dialog is modal and blocks the call below until it closes. The queued function therefore
    // runs inside the dialog's own event loop, where it reads the list, picks register 2 and
    // presses OK.
    QTimer::singleShot(0, [&] {
        QWidget *okno = QApplication::activeModalWidget();
        ASSERT_NE(okno, nullptr);
        EXPECT_EQ(okno->windowTitle(), QStringLiteral("Zmień ewidencję"));
        auto *lista = okno->findChild<QComboBox *>();
        ASSERT_NE(lista, nullptr);
        for (int i = 0; i < lista->count(); ++i)
            pozycje.append(lista->itemText(i));
        lista->setCurrentIndex(lista->findText(QStringLiteral("2 - Magazyn")));
        for (QPushButton *b : okno->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("OK"))
                b->click();
    });
    modulyOkna().zmienPokazywanaEwidencje();

    EXPECT_EQ(pozycje,
              (QStringList{QStringLiteral("<Brak ewidencji>"), QStringLiteral("<Wszystkie ewidencje>"),
                           QStringLiteral("1 - Główna"), QStringLiteral("2 - Magazyn")}));
    EXPECT_EQ(Ewidencje::NumerEwidencji, Value(2));
    EXPECT_EQ(Ewidencje::PokazNumerEwidencji, Value(2));
    EXPECT_EQ(Ewidencje::OpisEwidencji.trimmed(), QStringLiteral("Magazyn"));
    // The test makes no Aktualizuj call after the choice, so the new label proves that the
    // confirmed dialog refreshed the window.
    EXPECT_EQ(o.tekstEwidencji(), QStringLiteral("002"));
}

TEST_F(EwidencjeProgramuTest, ButtonAsksToSwitchRegistersOnWhileTheyAreNotInUse)
{
    Ewidencje::EwidencjeAktywne = false;
    // The question is answered with no, so registers stay off and the register shown must remain
    // undefined.
    dialogi->answer(false);
    modulyOkna().zmienPokazywanaEwidencje();
    ASSERT_EQ(dialogi->texts(DialogKind::Question).size(), 1);
    EXPECT_TRUE(
        dialogi->texts(DialogKind::Question).front().endsWith(QStringLiteral("Czy chcesz to zrobić teraz?")));
    EXPECT_TRUE(Ewidencje::PokazNumerEwidencji.isUndefined());
}

} // namespace kl::wertola::test
