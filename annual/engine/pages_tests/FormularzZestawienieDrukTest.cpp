/*
 * Prints a whole set of forms as a single job and checks which forms come out, in what order, and
 * what is on screen afterwards. Each test describes a set by its flags and counts, has the stores
 * created from them and gives each store an opener that shows the two test pages. The job opens
 * the forms one after another, and the page hook notes the active store at page 1, so the notes
 * give the order of printing. Openers of four main returns are recorded separately, which tells
 * the return shown again at the end from the forms opened for printing. The profile, the active
 * set and the printer hooks are global and are undone after each test.
 */
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "NagrywajaceWyjscie.h"
#include "StronaTestowa.h"
#include "TestoweFormularze.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/WyjscieDruku.h"

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

namespace {

// A form of the set as the job's record names it: id, person, copy, parent.
QString etykieta(const FormularzDane &fd)
{
    // A form without a person is written with 0, as in "PIT2K 0".
    QString t = fd.cFormularz + QLatin1Char(' ') + QString::number(fd.nSklada.value_or(0));
    // Number and parent appear just where the store has them: "PITO 1 2 PIT37" has both, "ORDZU 1
    // PIT37" has no number and "PITM 1" has neither.
    if (fd.nZalacznikNr)
        t += QLatin1Char(' ') + QString::number(*fd.nZalacznikNr);
    if (fd.cZalacznikDo)
        t += QLatin1Char(' ') + *fd.cZalacznikDo;
    return t;
}

} // namespace

// A main window with the form pane; every form of the set opens the two test
// pages on screen, the main returns' openers record their calls; the printer
// choice hands out a recording output, and the job records the form on
// screen at each form's first page.
class WydrukZestawienia : public ::testing::Test {
protected:
    // The profile has to be complete and installed before a test builds its set, because the forms
    // are declared through it.
    void SetUp() override
    {
        kl::test::przygotujObszarFormularza(okno);

        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
        // These four openers write to `uruchomione`. A return outside the list, such as PIT-39 or
        // PIT-38, leaves no trace there.
        for (const char *id : {"PIT36", "PIT37", "PIT36L", "PIT28"}) {
            const QString cFormularz = QString::fromLatin1(id);
            p->zmienFormularz(cFormularz).uruchom = [this, cFormularz](const ValueList &a) {
                // The person counts from 0 here but from 1 in the stores, so "PIT37 0" in one list
                // and "PIT37 1" in the other are the same taxpayer.
                const int osoba = static_cast<int>(a.at(0).number().toInt64());
                uruchomione << QStringLiteral("%1 %2").arg(cFormularz).arg(osoba);
                return otworzFormularz(osoba, opis(cFormularz));
            };
        }
        // Frozen after the last change and before it is installed. The profile in force until now
        // is kept for the teardown.
        p->zamroz();
        poprzedni = zainstalujProfil(p);

        oSerializator().oDane->Nazwa = QStringLiteral("Zestaw Nowaków");
        StanDrukarki &d = stanDrukarki();
        // Notes the job's name as it stands at the moment of choosing, which may differ from the
        // name at the end. `wyjscie` is read at the call, so a test can swap the output between
        // jobs.
        d.wybor = [this](const StanDrukarki &s) {
            ++wyborow;
            nazwaPrzyWyborze = s.NazwaWydruku;
            if (anuluj)
                return std::optional<WyborDrukarki>();
            WyborDrukarki w;
            w.wyjscie = wyjscie;
            return std::optional<WyborDrukarki>(w);
        };
        d.strony = [this](int n) {
            // Noting page 1 alone gives one entry per form instead of one per page.
            if (n == 1 && oAktywnyFormularzDane())
                zadanie << etykieta(*oAktywnyFormularzDane());
            return 1;
        };
    }
    // The hooks capture the fixture and must be gone before it is. The forms and the set are
    // closed while the profile they were made with is still installed.
    void TearDown() override
    {
        StanDrukarki &d = stanDrukarki();
        d.wybor = nullptr;
        d.strony = nullptr;
        d.DrukarkaOstatniaObiekt.reset();
        oDruk().reset();
        oSerializator().oDane->init();
        kl::test::zamknijFormularzIZestaw();
        zainstalujProfil(poprzedni);
    }

    OtwieranyFormularz opis(const QString &cFormularz)
    {
        OtwieranyFormularz o;
        o.cFormularz = cFormularz;
        o.typFormularza = 2;
        o.tytul = cFormularz;
        // Two pages for every form, the number the sheet counts below rest on.
        o.strony = 2;
        o.zrobStrone = [](int, KLGrupaZakladek *Z, ZakladkaFormularza *Zz) {
            return zrobStroneTestowa(Z, Zz);
        };
        return o;
    }

    // The set made by `ustaw` with every form's open hook showing the test
    // pages for exactly that store.
    std::shared_ptr<FormularzZestawienie>
    zestawienie(const std::function<void(FormularzZestawienie &)> &ustaw)
    {
        // The flags must be set before the stores are created, since the stores are made from
        // them. A flag changed later would add no form.
        auto z = std::make_shared<FormularzZestawienie>();
        ustaw(*z);
        z->StworzFormularze();
        for (const auto &fd : z->aFormularzDane) {
            // The opener is kept inside the store itself, so a shared pointer here would keep the
            // store alive for good.
            std::weak_ptr<FormularzDane> ten = fd;
            fd->bUruchom = [this, ten](FormularzDane &d) {
                // Turns the store's person, counted from 1, into the opener's, counted from 0. A
                // form without a person is opened as the first one's.
                otworzFormularz(d.nSklada.value_or(1) - 1, opis(d.cFormularz));
                // Names this very store as the active one after opening, so that the first and
                // second PIT/O of one person get different labels.
                oAktywnyFormularzDane() = ten.lock();
            };
        }
        oAktywneZestawienie() = z;
        return z;
    }

    QWidget okno;
    std::shared_ptr<const YearProfile> poprzedni;
    ScriptedDialogs okna;
    std::shared_ptr<NagrywajaceWyjscie> wyjscie = std::make_shared<NagrywajaceWyjscie>();
    bool anuluj = false;
    int wyborow = 0;
    QString nazwaPrzyWyborze;
    QStringList uruchomione;
    QStringList zadanie;
};

// Each case gives a set, the printed order and the main return opened again at the end. The sets
// run one after another in the same fixture, so everything recorded is cleared in between.
TEST_F(WydrukZestawienia, TheWholeSetIsOneJobInTheFixedOrder)
{
    struct Przypadek {
        const char *opis;
        std::function<void(FormularzZestawienie &)> ustaw;
        QStringList zadanie;
        QStringList naKoniec;
    };
    const Przypadek przypadki[] = {
        {"single PIT-37 with ORD-ZU and two PIT/O",
         [](FormularzZestawienie &z) {
             // Index 1 is the taxpayer and index 2 the spouse. A `true` asks for one form, a
             // number for that many copies, so 2 gives PIT/O number 1 and number 2.
             z.lPit37[1] = true;
             z.lPit37OrdZU[1] = true;
             z.nPit37PitO[1] = 2;
         },
         {"PIT37 1", "ORDZU 1 PIT37", "PITO 1 1 PIT37", "PITO 1 2 PIT37"},
         {"PIT37 0"}},
        {"a single taxpayer's set ignores the spouse's half",
         [](FormularzZestawienie &z) {
             z.lPit37[1] = true;
             // `nSklada` is left at its default here, so what is set at index 2 must add nothing
             // to the job.
             z.lPit37[2] = true;
             z.nPit37PitO[2] = 1;
             z.lPit28[2] = true;
             z.lDsf1[2] = true;
         },
         {"PIT37 1"},
         {"PIT37 0"}},
        {"joint PIT-37 and each spouse's PIT-28",
         [](FormularzZestawienie &z) {
             // In a joint set PIT-37 is printed once, under person 1, while PIT-28 is printed for
             // each spouse. PIT-28 comes first on paper, yet PIT-37 is the one shown at the end.
             z.nSklada = 2;
             z.lPit37[1] = true;
             z.lPit28[1] = true;
             z.lPit28[2] = true;
         },
         {"PIT28 1", "PIT28 2", "PIT37 1"},
         {"PIT37 0"}},
        {"joint set whose taxpayer has PIT-36L and PIT-28 shows the PIT-28",
         [](FormularzZestawienie &z) {
             z.nSklada = 2;
             z.lPit36L[1] = true;
             z.lPit28[1] = true;
         },
         {"PIT28 1", "PIT36L 1"},
         {"PIT28 0"}},
        {"PIT-2K and PIT/D after the PIT-39 block, before DSF-1, PIT/M and PIT/ZG",
         [](FormularzZestawienie &z) {
             z.lPit39[1] = true;
             // PIT-2K and PIT/D are single flags with no person index, hence the 0 in their
             // labels.
             z.lPit2K = true;
             z.lPitD = true;
             z.lDsf1[1] = true;
             z.lPitM[1] = true;
             z.nPitZG[1] = 1;
         },
         {"PIT39 1", "PIT2K 0", "PITD 0", "DSF1 1", "PITM 1", "PITZG 1 1"},
         {}},
        {"spouses separately, each with PIT-36, PIT/O and PIT/B",
         [](FormularzZestawienie &z) {
             z.nSklada = 3;
             // With the spouses taxed separately the job finishes one person's return and
             // attachments before it starts the other's.
             for (int k = 1; k <= 2; ++k) {
                 z.lPit36[k] = true;
                 z.nPit36PitO[k] = 1;
                 z.nPit36PitB[k] = 1;
             }
         },
         {"PIT36 1", "PITO 1 1 PIT36", "PITB 1 1 PIT36", "PIT36 2", "PITO 2 1 PIT36", "PITB 2 1 PIT36"},
         {"PIT36 0"}},
        {"joint PIT-36 followed by both spouses' attachments",
         [](FormularzZestawienie &z) {
             z.nSklada = 2;
             z.lPit36[1] = true;
             z.lPit36OrdZU[1] = true;
             z.nPit36PitO[1] = 1;
             z.nPit36PitB[1] = 1;
             // In a joint set the attachments go by kind first and by person second, so the
             // spouse's PIT/B directly follows the taxpayer's.
             z.nPit36PitB[2] = 1;
             z.lPit36PitZ[2] = true;
         },
         {"PIT36 1", "ORDZU 1 PIT36", "PITO 1 1 PIT36", "PITB 1 1 PIT36", "PITB 2 1 PIT36", "PITZ 2 PIT36"},
         {"PIT36 0"}},
        {"PIT-36L: its PIT/O after PIT/B and PIT/BR",
         [](FormularzZestawienie &z) {
             z.lPit36L[1] = true;
             z.lPit36LOrdZU[1] = true;
             z.nPit36LPitO[1] = 1;
             z.nPit36LPitB[1] = 1;
             z.nPit36LPitBR[1] = 1;
             // PIT/IP is asked for by a flag, yet its store carries the number 1, as the label
             // "PITIP 1 1 PIT36L" shows.
             z.lPit36LPitIP[1] = true;
         },
         {"PIT36L 1", "ORDZU 1 PIT36L", "PITB 1 1 PIT36L", "PITBR 1 1 PIT36L", "PITO 1 1 PIT36L",
          "PITIP 1 1 PIT36L"},
         {"PIT36L 0"}},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A new output for each case, so its counts of sheets and endings start from zero.
        wyjscie = std::make_shared<NagrywajaceWyjscie>();
        wyborow = 0;
        zadanie.clear();
        uruchomione.clear();
        zestawienie(p.ustaw)->DrukujWszystkieFormularze();
        EXPECT_EQ(zadanie, p.zadanie);
        EXPECT_EQ(uruchomione, p.naKoniec);
        // One printer choice, one job, every page after the first on a sheet
        // of its own.
        EXPECT_EQ(wyborow, 1);
        EXPECT_EQ(wyjscie->zakonczen, 1);
        // The first page needs no new sheet: four forms of two pages make 8 pages and 7 new
        // sheets.
        EXPECT_EQ(wyjscie->arkusze, 2 * static_cast<int>(p.zadanie.size()) - 1);
        EXPECT_FALSE(oDruk());
        EXPECT_FALSE(stanFormularzy().WTrakcieDrukowania);
        EXPECT_EQ(nazwaPrzyWyborze, QStringLiteral("Zestaw Nowaków"));
        EXPECT_TRUE(okna.shown().empty());
    }
}

// Follows the set through a real PDF: if the forms were separate jobs, one file could not hold the
// pages of both.
TEST_F(WydrukZestawienia, TheWholeSetPrintsIntoOnePdf)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const QString katalog = artefactsDir() + QStringLiteral("/pages");
    QDir().mkpath(katalog);
    const QString plik = katalog + QStringLiteral("/zestawienie.pdf");
    QFile::remove(plik);
    wyjscie.reset();
    // Takes the place of the fixture's hook, so `wyborow` is not counted in this test. The
    // teardown clears it like the other one.
    stanDrukarki().wybor = [plik](const StanDrukarki &) {
        WyborDrukarki w;
        w.pdf = true;
        w.plik = plik;
        return std::optional<WyborDrukarki>(w);
    };
    zestawienie([](FormularzZestawienie &s) {
        s.lPit37[1] = true;
        s.nPit37PitO[1] = 1;
    })->DrukujWszystkieFormularze();
    ASSERT_TRUE(QFile::exists(plik));
    const QString png = katalog + QStringLiteral("/zestawienie");
    QProcess p;
    // 10 dots per inch are enough, as the bitmaps are merely counted and not looked into.
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), plik, png});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Two pages of each of the two forms.
    EXPECT_TRUE(QFile::exists(png + QStringLiteral("-4.png")));
    EXPECT_FALSE(QFile::exists(png + QStringLiteral("-5.png")));
}

TEST_F(WydrukZestawienia, TheMainReturnIsShownAgainAtTheEnd)
{
    auto z = zestawienie([](FormularzZestawienie &s) {
        s.lPit37[1] = true;
        s.nPit37PitO[1] = 1;
    });
    // An attachment is put on screen first, so that showing the main return at the end is a real
    // change.
    z->ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"))->Uruchom();
    z->DrukujWszystkieFormularze();
    ASSERT_TRUE(oAktywnyFormularzDane());
    EXPECT_EQ(etykieta(*oAktywnyFormularzDane()), QStringLiteral("PIT37 1"));
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    // The job's name was built again from the form on screen when it began.
    EXPECT_EQ(nazwaPrzyWyborze, QStringLiteral("Zestaw Nowaków"));
    // The printer choice still saw the bare name of the set; the part about the attachment is
    // added after it.
    EXPECT_EQ(NazwaWydruku(), QStringLiteral("Zestaw Nowaków Pit/O załącznik nr 1 do PIT37"));
}

// PIT-38 has no recording opener here. The empty list together with the active store shows that
// the printed form simply stays on screen.
TEST_F(WydrukZestawienia, AnOnlyPit38StaysOnScreen)
{
    auto z = zestawienie([](FormularzZestawienie &s) { s.lPit38[1] = true; });
    z->DrukujWszystkieFormularze();
    EXPECT_EQ(zadanie, QStringList{QStringLiteral("PIT38 1")});
    EXPECT_TRUE(uruchomione.isEmpty());
    ASSERT_TRUE(oAktywnyFormularzDane());
    EXPECT_EQ(oAktywnyFormularzDane()->cFormularz, QStringLiteral("PIT38"));
}

// Giving up the choice must come before any form is opened for printing: the very same store is
// still active afterwards, and no main return was brought back.
TEST_F(WydrukZestawienia, CancellingThePrinterChoiceLeavesTheShownForm)
{
    auto z = zestawienie([](FormularzZestawienie &s) {
        s.lPit37[1] = true;
        s.nPit37PitO[1] = 1;
    });
    auto pito = z->ZnajdzFormularz(1, QStringLiteral("PITO"), 1, QStringLiteral("PIT37"));
    ASSERT_TRUE(pito);
    pito->Uruchom();
    ASSERT_EQ(oAktywnyFormularzDane(), pito);
    anuluj = true;
    z->DrukujWszystkieFormularze();
    EXPECT_EQ(wyborow, 1);
    EXPECT_TRUE(zadanie.isEmpty());
    EXPECT_TRUE(uruchomione.isEmpty());
    EXPECT_EQ(oAktywnyFormularzDane(), pito);
    EXPECT_TRUE(stanFormularzy().JestFormularz);
    EXPECT_FALSE(stanFormularzy().WTrakcieDrukowania);
    EXPECT_EQ(wyjscie->zakonczen, 0);
}

TEST_F(WydrukZestawienia, ASetNotInitialisedPrintsNothing)
{
    auto z = zestawienie([](FormularzZestawienie &s) { s.lPit37[1] = true; });
    // With this flag up the job stops before the printer choice, so not even the dialog is
    // reached.
    z->lInicjalizacja = true;
    z->DrukujWszystkieFormularze();
    EXPECT_EQ(wyborow, 0);
    EXPECT_TRUE(zadanie.isEmpty());
    EXPECT_TRUE(uruchomione.isEmpty());
}

} // namespace kl::test
