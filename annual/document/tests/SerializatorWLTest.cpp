// The automatic copy of a set handed over by the accounting program.
#include "DokumentTest.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/shell/OstatniePliki.h"
#include "suite/functions/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace kl;
using namespace kl::test;

namespace {

const QString kBladWL = QStringLiteral("Nie udało się zapisać automatycznie pliku do lokalizacji ");

class SerializatorWLTest : public DokumentTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it checks that the temporary folder exists, and the
        // firm's folder is placed inside it.
        DokumentTest::SetUp();
        firma = sciezka(QStringLiteral("firma"));
        // Only the year folder is prepared. ZapiszWL demands that it exists, while the Kalmir
        // folder below it is made by the save itself.
        ASSERT_TRUE(QDir().mkpath(firma + QStringLiteral("/2024")));
    }

    std::shared_ptr<FormularzZestawienie> zestawWL()
    {
        // An ordinary set becomes a handed-over one through its identifier and the firm's data
        // folder. The year is left as the engine set it, 2024, which matches the folder made in
        // SetUp.
        auto z = nowyZestaw();
        z->cWLUID = QStringLiteral("U1");
        z->cWLKatalogDanych = firma;
        return z;
    }
    QString kopia(const QString &nazwa) const { return firma + QStringLiteral("/2024/Kalmir/") + nazwa; }

    QString firma;
};

bool automatyczny(const QString &plik)
{
    const Value v = czytajPlik(plik);
    const auto d =
        v.isArray() ? std::dynamic_pointer_cast<KLZestawFormularzy>(v.items()[0].object()) : nullptr;
    // False means either a cleared flag or no descriptor of this class. A file that is not a pair
    // has already been reported by czytajPlik.
    return d && d->lAutomatycznyZapisWL;
}

} // namespace

TEST_F(SerializatorWLTest, CopiesGoIntoTheFirmsKalmirFolderByStatus)
{
    const auto z = zestawWL();
    EXPECT_TRUE(s.saZmianyWL()); // no copy yet
    ASSERT_TRUE(s.ZapiszWL());
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_TRUE(QFileInfo::exists(kopia(QStringLiteral("U1 000.pit"))));
    EXPECT_TRUE(automatyczny(kopia(QStringLiteral("U1 000.pit"))));
    EXPECT_EQ(s.cPlikAutoWL(), kopia(QStringLiteral("U1 000.pit")));
    EXPECT_TRUE(s.czyJestWL());
    EXPECT_TRUE(s.czyTylkoWL());
    EXPECT_EQ(z->cWLKodInformacji, QStringLiteral("000"));
    // The set in memory keeps its own time and flag; no recent entry.
    EXPECT_EQ(s.Dane()->dataModyfikacji, QString());
    EXPECT_FALSE(s.Dane()->lAutomatycznyZapisWL);
    EXPECT_TRUE(ostatniePliki(QStringLiteral(".pit")).empty());
    // The copy carries its own write time, so it counts as out of date.
    EXPECT_TRUE(s.saZmianyWL());

    // A null code is not the same as no argument: the call without arguments uses 000 and gives
    // "U1 000.pit", while this one leaves out both the code and the space and gives "U1.pit".
    ASSERT_TRUE(s.ZapiszWL(QString()));
    EXPECT_TRUE(QFileInfo::exists(kopia(QStringLiteral("U1.pit"))));
    // Each code has a file of its own, so the earlier copies stay beside the new one, and the
    // recorded path and code move to the last one written.
    ASSERT_TRUE(s.ZapiszWL(QStringLiteral("100"), QStringLiteral("Wysłana e-deklaracja")));
    EXPECT_EQ(
        QDir(firma + QStringLiteral("/2024/Kalmir")).entryList(QDir::Files),
        (QStringList{QStringLiteral("U1 000.pit"), QStringLiteral("U1 100.pit"), QStringLiteral("U1.pit")}));
    EXPECT_EQ(s.cPlikAutoWL(), kopia(QStringLiteral("U1 100.pit")));
    EXPECT_EQ(z->cWLKodInformacji, QStringLiteral("100"));
    EXPECT_TRUE(dialogi.shown().empty());
}

TEST_F(SerializatorWLTest, SavingAHandedOverSetWritesTheCopyWithoutADialog)
{
    zestawWL();
    int wybory = 0;
    // The replacement picker counts its calls and answers as if the user had cancelled, so an
    // unwanted question would show both in the count and in the result of Zapisz.
    const auto poprzedni = Serializator::ustawWyborPliku([&](const QString &, const QString &, bool) {
        ++wybory;
        return std::optional<QString>();
    });
    const bool zapisano = s.Zapisz();
    // Put back before any check, because the replacement refers to a local variable of this test.
    Serializator::ustawWyborPliku(poprzedni);
    EXPECT_TRUE(zapisano);
    EXPECT_EQ(wybory, 0);
    EXPECT_TRUE(QFileInfo::exists(kopia(QStringLiteral("U1 000.pit"))));
    EXPECT_TRUE(s.czyTylkoWL());

    // A file of the user's own too: both are written from then on.
    const QString wlasny = sciezka(QStringLiteral("moj.pit"));
    ASSERT_TRUE(s.Zapisz(wlasny, true));
    EXPECT_FALSE(automatyczny(wlasny));
    // Recording the user's own file does not erase the path of the copy: czyJestWL looks for a
    // copy, czyTylkoWL for a copy with no other file beside it.
    EXPECT_TRUE(s.czyJestWL());
    EXPECT_FALSE(s.czyTylkoWL());
}

TEST_F(SerializatorWLTest, SetNotMadeForTheAccountingProgram)
{
    nowyZestaw();
    // A set without the hand-over data, or no set at all, is not an error: the call returns false
    // and shows no message, unlike the refusals in the next test.
    EXPECT_FALSE(s.ZapiszWL());
    EXPECT_FALSE(s.saZmianyWL());
    EXPECT_FALSE(s.czyJestWL());
    EXPECT_FALSE(s.czyTylkoWL());
    oAktywneZestawienie().reset();
    EXPECT_FALSE(s.ZapiszWL());
    EXPECT_FALSE(s.saZmianyWL());
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_FALSE(QFileInfo::exists(firma + QStringLiteral("/2024/Kalmir")));
}

TEST_F(SerializatorWLTest, FolderIsBuiltOnlyFromCheckedParts)
{
    // Each row spoils one part of the path and leaves the others valid. An empty katalogFirmy
    // keeps the fixture's firm folder.
    const struct {
        const char *opis;
        QString rok;
        QString katalogFirmy;
        QString uid;
        QString kod;
    } przypadki[] = {
        {"no year folder", QStringLiteral("2023"), {}, QStringLiteral("U1"), QStringLiteral("000")},
        {"unknown year", QStringLiteral("1999"), {}, QStringLiteral("U1"), QStringLiteral("000")},
        {"year not digits", QStringLiteral("20x4"), {}, QStringLiteral("U1"), QStringLiteral("000")},
        {"no firm folder", QStringLiteral("2024"), QStringLiteral("brak"), QStringLiteral("U1"),
         QStringLiteral("000")},
        {"identifier going up",
         QStringLiteral("2024"),
         {},
         QStringLiteral("../../U1"),
         QStringLiteral("000")},
        {"identifier with a folder",
         QStringLiteral("2024"),
         {},
         QStringLiteral("a/U1"),
         QStringLiteral("000")},
        {"identifier with a backslash",
         QStringLiteral("2024"),
         {},
         QStringLiteral("a\\U1"),
         QStringLiteral("000")},
        {"code going up", QStringLiteral("2024"), {}, QStringLiteral("U1"), QStringLiteral("/../../x")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A new set for each round, so that the year, folder or identifier spoiled by the previous
        // case does not carry over and hide the cause of the refusal.
        const auto z = zestawWL();
        z->cRok = p.rok;
        if (!p.katalogFirmy.isEmpty())
            z->cWLKatalogDanych = sciezka(p.katalogFirmy);
        z->cWLUID = p.uid;
        ScriptedDialogs d;
        EXPECT_FALSE(s.ZapiszWL(p.kod));
        // The message names the path joined from the unchecked parts. The code "/../../x" gives
        // "2024/Kalmir/U1 /../../x.pit", which reads as "2024/x.pit", outside the Kalmir folder;
        // the identifier "../../U1" would likewise climb to the firm's own folder.
        const QString cel = NORMALIZEDIR(z->cWLKatalogDanych) + QLatin1Char('/') + p.rok +
                            QStringLiteral("/Kalmir/") + p.uid + QLatin1Char(' ') + p.kod +
                            QStringLiteral(".pit");
        EXPECT_EQ(d.texts(DialogKind::Failure), QStringList{kBladWL + cel});
        EXPECT_FALSE(s.cPlikAutoWL());
    }
    // Nothing was written anywhere in the tree.
    QStringList pliki;
    for (const QString &f : QDir(katalog.path()).entryList(QDir::Files | QDir::NoDotAndDotDot))
        pliki << f;
    EXPECT_TRUE(pliki.isEmpty()) << pliki.join(QLatin1Char(',')).toStdString();
    // A missing year folder is a reason to refuse and must not be created along the way.
    EXPECT_FALSE(QFileInfo::exists(firma + QStringLiteral("/2023")));
    // A folder that does not exist lists as empty, so this holds whether or not Kalmir was made.
    EXPECT_TRUE(QDir(firma + QStringLiteral("/2024/Kalmir")).entryList(QDir::Files).isEmpty());
}

TEST_F(SerializatorWLTest, MovedCopyIsWrittenInBothPlaces)
{
    zestawWL();
    ASSERT_TRUE(s.ZapiszWL());
    const QString inny = sciezka(QStringLiteral("inne"));
    ASSERT_TRUE(QDir().mkpath(inny));
    const QString przeniesiona = inny + QStringLiteral("/U1 000.pit");
    ASSERT_TRUE(QFile::copy(kopia(QStringLiteral("U1 000.pit")), przeniesiona));
    ASSERT_TRUE(QFile::remove(kopia(QStringLiteral("U1 000.pit"))));

    zamknijForme();
    ASSERT_TRUE(s.Zamknij());
    ASSERT_TRUE(s.Otworz(przeniesiona));
    EXPECT_EQ(s.cPlikAutoWL(), przeniesiona);
    EXPECT_TRUE(s.czyTylkoWL());
    // The firm's folder comes from the content of the set and not from where the file was opened,
    // so the next ZapiszWL still knows the firm's place.
    EXPECT_EQ(oAktywneZestawienie()->cWLKatalogDanych, firma);
    // Just opened and unchanged: nothing to rewrite.
    EXPECT_FALSE(s.saZmianyWL());

    oAktywneZestawienie()->aFormularzDane.front()->P(20, Decimal(99));
    const QByteArray przed = zawartosc(przeniesiona);
    ASSERT_TRUE(s.ZapiszWL());
    // The copy removed above is made again in the firm's folder, and the opened one is rewritten
    // as well; the opened path stays the recorded one.
    EXPECT_TRUE(QFileInfo::exists(kopia(QStringLiteral("U1 000.pit"))));
    EXPECT_NE(zawartosc(przeniesiona), przed);
    EXPECT_EQ(s.cPlikAutoWL(), przeniesiona);

    // Opened from the firm's own folder: one write, and the trace says why.
    zamknijForme();
    ASSERT_TRUE(s.Zamknij());
    ASSERT_TRUE(s.Otworz(kopia(QStringLiteral("U1 000.pit"))));
    const QByteArray przedInny = zawartosc(przeniesiona);
    DIAGNOSTYKA().wyczysc();
    // The trace is cleared and switched on for this single call, so the lines checked below cannot
    // come from the earlier saves. The result is stored first, so that tracing is off again before
    // anything is checked.
    DIAGNOSTYKA().wlacz(true);
    const bool zapisano = s.ZapiszWL();
    DIAGNOSTYKA().wlacz(false);
    EXPECT_TRUE(zapisano);
    const QStringList slad = DIAGNOSTYKA().linie();
    EXPECT_TRUE(slad.contains(QStringLiteral("sciezka do zapisu: ") + firma + QStringLiteral("/2024/Kalmir")))
        << slad.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(slad.contains(QStringLiteral("alternatywna sciezka identyczna")));
    // The set no longer remembers the other place: the second write goes only to the file it was
    // opened from, and here that is the firm's copy.
    EXPECT_EQ(zawartosc(przeniesiona), przedInny);
    EXPECT_TRUE(dialogi.texts(DialogKind::Failure).isEmpty());
}

TEST_F(SerializatorWLTest, HandOverCreatesTheSetThroughTheWizard)
{
    bool tworzy = true;
    std::vector<std::pair<bool, bool>> wywolania;
    auto p = YearProfile::dlaRoku(2024);
    // Stands in for the wizard window. It notes its arguments and, while tworzy is true, does what
    // a finished wizard would: picks the DSF-1 and builds the forms. It expects the set to be in
    // place already, so StworzWL has to create it first.
    p->zmienOkna().OknoNowegoZestawu = [&](bool istniejacy, bool otworz) {
        wywolania.emplace_back(istniejacy, otworz);
        if (!tworzy)
            return;
        const auto z = oAktywneZestawienie();
        z->lDsf1[1] = true;
        z->StworzFormularze();
    };
    p->zamroz();
    const auto poprzedni = zainstalujProfil(p);

    const bool utworzono =
        s.StworzWL(QStringLiteral("U7"), firma, QStringLiteral("Jan"), QStringLiteral("Nowak"),
                   QStringLiteral("1234563218"), QStringLiteral("80010112345"));
    EXPECT_TRUE(utworzono);
    ASSERT_EQ(wywolania.size(), 1u);
    EXPECT_TRUE(wywolania[0].first);
    ASSERT_TRUE(oAktywneZestawienie());
    EXPECT_EQ(oAktywneZestawienie()->cWLUID, QStringLiteral("U7"));
    EXPECT_EQ(oAktywneZestawienie()->cWLKatalogDanych, firma);
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_TRUE(s.AktywneMenu());
    EXPECT_FALSE(s.czyJestWL()); // not saved yet
    ASSERT_TRUE(s.ZapiszWL());
    EXPECT_TRUE(QFileInfo::exists(kopia(QStringLiteral("U7 000.pit"))));

    // A cancelled wizard leaves no set made.
    tworzy = false;
    // The set made for U7 is still on screen; its form is closed so that the next hand-over starts
    // without a question about it.
    zamknijForme();
    EXPECT_FALSE(s.StworzWL(QStringLiteral("U8"), firma, {}, {}, {}, {}));
    // Either outcome of a cancelled wizard is accepted: no set at all, or one that was never
    // initialised.
    EXPECT_FALSE(oAktywneZestawienie() && oAktywneZestawienie()->Zainicjalizowany());
    EXPECT_FALSE(s.czyJestWL());
    // The installed profile holds a callback that refers to this test's local variables, so it
    // must be replaced before they go out of scope.
    zainstalujProfil(poprzedni);
}
