#include "TestoweFormularze.h"

#include "annual/compose/OknoNowegoZestawu.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// Compared word for word with the question that was shown, line of text and punctuation included.
const QString pytanieZamkniecia = QStringLiteral("Czy przed zamknięciem zestawienia chcesz zapisać zmiany?");

// The file dialogs as a test answers them: each call is recorded, the next
// queued answer is given (none: cancelled).
struct Dialogi {
    struct Wywolanie {
        QString tytul;
        QString proponowana;
        bool zapis;
    };
    // The installed function captures this, so the object must stay where it is until the
    // destructor puts the previous chooser back.
    Dialogi()
    {
        poprzedni = Serializator::ustawWyborPliku([this](const QString &t, const QString &p, bool z) {
            wywolania.push_back({t, p, z});
            std::optional<QString> a;
            // Answers are taken from the front, in the order in which a test queued them; an empty
            // queue leaves the optional without a value.
            if (!odpowiedzi.empty()) {
                a = odpowiedzi.front();
                odpowiedzi.erase(odpowiedzi.begin());
            }
            return a;
        });
    }
    ~Dialogi() { Serializator::ustawWyborPliku(std::move(poprzedni)); }
    std::vector<Wywolanie> wywolania;
    std::vector<std::optional<QString>> odpowiedzi;
    Serializator::WyborPliku poprzedni;
};

// The model year's profile with a test form for every id and the openers
// recording which form they were asked to open.
class ProfilZOtwieraniem {
public:
    // Replaces both functions of every form in the 2024 profile, then installs that profile and
    // keeps the one it displaced.
    ProfilZOtwieraniem()
    {
        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze()) {
            FormularzRoku &w = p->zmienFormularz(f.cFormularz);
            w.inicjalizuj = deklarujTestowyFormularz;
            // The id is copied because f ends with the loop step, while the opener lives on in the
            // profile. Returning false reports that no form was opened.
            w.uruchom = [this, id = f.cFormularz](const ValueList &) {
                otwarte << id;
                return false;
            };
        }
        // Comes after the last change to the forms and before the profile is put to use.
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    // The openers hold a pointer to this object, so their profile must be taken out of use before
    // the object is gone.
    ~ProfilZOtwieraniem() { zainstalujProfil(m_poprzedni); }
    QStringList otwarte;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

class Kontroler : public ::testing::Test {
protected:
    // Closing after init gives each test a controller with no set open.
    void SetUp() override
    {
        s.init();
        s.Zamknij();
    }
    // The active set is dropped first: Zamknij then finds nothing open and asks no question that a
    // test has not answered.
    void TearDown() override
    {
        oAktywneZestawienie().reset();
        stanFormularzy().JestFormularz = false;
        s.Zamknij();
    }
    // An open set of one person filing the given returns.
    void otworzZestaw(std::function<void(FormularzZestawienie &)> ustaw)
    {
        auto z = std::make_shared<FormularzZestawienie>();
        ustaw(*z);
        // The forms are created from the flags that ustaw has just set, so the flags must come
        // first.
        z->StworzFormularze();
        oAktywneZestawienie() = z;
    }
    // The members are constructed before SetUp runs, so the test profile and the recorded dialogs
    // are already in place when the controller is initialised.
    ProfilZOtwieraniem profil;
    Serializator &s = oSerializator();
    Dialogi dialogi;
    ScriptedDialogs pytania;
};

} // namespace

TEST_F(Kontroler, NamesFallBackToTheSetsSuggestionAndTheYearsDefault)
{
    EXPECT_EQ(s.plik(), QStringLiteral("Zestawienie roczne 2024"));
    EXPECT_EQ(s.wezNazwe(), QStringLiteral("Zestawienie roczne 2024"));
    // The blanks stay in the stored name, as plik() shows; the window title is trimmed.
    s.zmienNazwe(QStringLiteral("  Zeznanie "));
    EXPECT_EQ(s.plik(), QStringLiteral("  Zeznanie "));
    EXPECT_EQ(GOkno().tytul, QStringLiteral("Zeznanie - Kalmir 2024"));
    s.Dane()->Plik = QStringLiteral(" /dane/zeznanie.pit ");
    s.ustawNazwe();
    // The title puts two blanks between the name and the bracketed path, and the path is trimmed.
    EXPECT_EQ(GOkno().tytul, QStringLiteral("Zeznanie  (/dane/zeznanie.pit) - Kalmir 2024"));
    s.zmienNazwe(QString());
    s.Dane()->Plik.clear();
    s.ustawNazwe();
    EXPECT_EQ(GOkno().tytul, QStringLiteral("Kalmir 2024"));
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    EXPECT_EQ(s.plik(), oAktywneZestawienie()->SugerowanaNazwa());
    // A name passed as an argument wins over the descriptor and over the set's suggestion.
    EXPECT_EQ(s.plik(QStringLiteral("Inny")), QStringLiteral("Inny"));
}

TEST_F(Kontroler, SavingANeverSavedSetAsksForTheFileWithTheDescriptorsName)
{
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    s.Dane()->Nazwa = QStringLiteral("Zeznanie Kowalskich");
    // No answer is queued, so the dialog counts as cancelled and the save as failed; the recorded
    // proposal is what the test is after.
    EXPECT_FALSE(s.Zapisz());
    ASSERT_EQ(dialogi.wywolania.size(), 1u);
    EXPECT_EQ(dialogi.wywolania[0].tytul, QStringLiteral("Zapisz jako"));
    EXPECT_EQ(dialogi.wywolania[0].proponowana, QStringLiteral("Zeznanie Kowalskich"));
    EXPECT_TRUE(dialogi.wywolania[0].zapis);

    // From the ribbon, without a name: the set's own suggestion.
    s.Dane()->Nazwa.clear();
    EXPECT_FALSE(s.ZapiszJako());
    EXPECT_EQ(dialogi.wywolania.back().proponowana, oAktywneZestawienie()->SugerowanaNazwa());
}

TEST_F(Kontroler, SaveAsAsksBeforeReplacingAFileAndWritesNothingOnNo)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("zeznanie.pit"));
    QFile plik(sciezka);
    ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
    plik.write("stara zawartosc");
    plik.close();
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    dialogi.odpowiedzi = {sciezka};
    // The answer to the replace question: no. The path queued just above answers the file dialog
    // that comes before it.
    pytania.answer(false);
    EXPECT_FALSE(s.ZapiszJako());
    EXPECT_EQ(pytania.texts(DialogKind::Question),
              QStringList{QStringLiteral("Plik ") + sciezka +
                          QStringLiteral(" już istnieje.\r\n\r\nCzy chcesz go zastąpić?")});
    // The file is read back, since a false result alone would not show that the old content
    // survived.
    ASSERT_TRUE(plik.open(QIODevice::ReadOnly));
    EXPECT_EQ(plik.readAll(), QByteArray("stara zawartosc"));
}

TEST_F(Kontroler, SaveAsWithoutAnOpenSetAndCancelledDialogsGiveFalse)
{
    EXPECT_FALSE(s.ZapiszJako());
    EXPECT_TRUE(dialogi.wywolania.empty()) << "no set: no dialog";
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    EXPECT_FALSE(s.ZapiszJako(QStringLiteral("x")));
    EXPECT_EQ(dialogi.wywolania.size(), 1u);
}

TEST_F(Kontroler, CloseAsksAboutAnOpenSetEvenWithoutAFormAndCancelKeepsIt)
{
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    const auto zestaw = oAktywneZestawienie();
    pytania.answerCancel();
    EXPECT_FALSE(s.Zamknij());
    EXPECT_EQ(oAktywneZestawienie(), zestaw);
    EXPECT_EQ(pytania.texts(DialogKind::Question), QStringList{pytanieZamkniecia});
    EXPECT_EQ(pytania.shown().back().caption, QStringLiteral("Pytanie"));

    // Cancel inside Otworz and Nowy: the set stays, no dialog follows.
    pytania.answerCancel();
    // Both calls close the open set first, so a cancelled close must stop them before a file
    // dialog or a new set.
    EXPECT_FALSE(s.Otworz());
    pytania.answerCancel();
    s.Nowy();
    EXPECT_EQ(oAktywneZestawienie(), zestaw);
    EXPECT_TRUE(dialogi.wywolania.empty());

    // No closes the set without saving, in contrast to cancel, which keeps it.
    pytania.answer(false);
    EXPECT_TRUE(s.Zamknij());
    EXPECT_FALSE(oAktywneZestawienie());
}

TEST_F(Kontroler, YesToTheCloseQuestionClosesOnlyAfterTheSaveSucceeded)
{
    otworzZestaw([](FormularzZestawienie &z) { z.lPit37[1] = true; });
    const auto zestaw = oAktywneZestawienie();
    pytania.answer(true);
    // The save dialog is cancelled: the set and its changes stay.
    EXPECT_FALSE(s.Zamknij());
    EXPECT_EQ(oAktywneZestawienie(), zestaw);
    EXPECT_EQ(dialogi.wywolania.size(), 1u);
}

TEST_F(Kontroler, WithNoSetOpenCloseAsksNothingAndLeavesTheDefaults)
{
    EXPECT_TRUE(s.Zamknij());
    EXPECT_TRUE(pytania.shown().empty());
    // With no set open the controller still reports changes, yet closing asks nothing.
    EXPECT_TRUE(s.saZmiany());
    EXPECT_FALSE(s.czyJestWL());
    EXPECT_EQ(s.wezNazwe(), QStringLiteral("Zestawienie roczne 2024"));
    EXPECT_FALSE(s.AktywneMenu());
    EXPECT_FALSE(s.cPlik());
}

TEST_F(Kontroler, TheMainFormOpenedIsTheTaxpayersFirstReturnInTheFixedOrder)
{
    // The first four cases set two returns at once and name the one that must win: PIT36 over
    // PIT37, PIT37 over PIT28, PIT28 over PIT38, PIT39 over DSF1.
    struct Przypadek {
        std::function<void(FormularzZestawienie &)> ustaw;
        QString otwarty;
    };
    const Przypadek przypadki[] = {
        {[](FormularzZestawienie &z) { z.lPit36[1] = z.lPit37[1] = true; }, QStringLiteral("PIT36")},
        {[](FormularzZestawienie &z) { z.lPit28[1] = z.lPit37[1] = true; }, QStringLiteral("PIT37")},
        {[](FormularzZestawienie &z) { z.lPit38[1] = z.lPit28[1] = true; }, QStringLiteral("PIT28")},
        {[](FormularzZestawienie &z) { z.lDsf1[1] = z.lPit39[1] = true; }, QStringLiteral("PIT39")},
        {[](FormularzZestawienie &z) { z.lDsf1[1] = true; }, QStringLiteral("DSF1")},
        {[](FormularzZestawienie &z) { z.lPit36L[1] = true; }, QStringLiteral("PIT36L")},
        // The spouse's returns do not count.
        {[](FormularzZestawienie &z) {
             // The taxpayer has no return here, so the expected PIT36L is what opens when none is
             // found.
             z.nSklada = 3;
             z.lPit37[2] = true;
         },
         QStringLiteral("PIT36L")},
    };
    for (const Przypadek &p : przypadki) {
        otworzZestaw(p.ustaw);
        profil.otwarte.clear();
        // Values other than 1, so that the check below proves that opening the forms resets both
        // places.
        stanFormularzy().KtorySkladaB = {3, 4};
        s.otworzFormularze();
        EXPECT_EQ(profil.otwarte, QStringList{p.otwarty});
        EXPECT_EQ(stanFormularzy().KtorySkladaB, (std::array<int, 2>{1, 1}));
    }
    // StworzFormularze has not run on this set, so it does not count as initialised.
    oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    profil.otwarte.clear();
    s.otworzFormularze();
    EXPECT_TRUE(profil.otwarte.isEmpty()) << "a set not initialised opens nothing";
}
