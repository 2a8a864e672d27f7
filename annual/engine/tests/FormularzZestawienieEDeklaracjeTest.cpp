/*
 * Exercises the list of e-declarations a set keeps beside its forms: building all or one, finding,
 * removing, comparing with the current forms, and saving with the receipts of earlier sendings. A
 * small stand-alone declaration class takes its XML from position 1 and its reference number from
 * position 3, so a test changes a form with one call and sees the effect. The fixture puts that
 * class behind the main returns of the profile and records which form gets opened. Entries and
 * forms are tied by an identifier such as "PIT38 2", so an entry can outlast its form.
 */
#include "TestoweFormularze.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/ClassRegistry.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::test;

namespace {

// A main return's e-declaration whose XML is the form's position 1 and
// which empties position 3 (the reference number) of its form.
class EDeklaracjaZFormularza : public EDeklaracja {
public:
    // The class registry needs a default constructor to recreate entries from a save stream. Such
    // an object has neither form nor set, so its XML is empty and emptying the reference number
    // only counts the call.
    EDeklaracjaZFormularza() = default;
    explicit EDeklaracjaZFormularza(FormularzDane &fd) : oFD(&fd), zestaw(fd.oFormularzZestawienie) {}
    QString className() const override { return QStringLiteral("EDeklaracjaZFormularza"); }
    void StworzXML() override
    {
        m_xml = oFD ? QStringLiteral("<p1>") + oFD->Pole(1) + QStringLiteral("</p1>") : QString();
    }
    QString TekstXML() const override { return m_xml; }
    void UsunNumerReferencyjny() override
    {
        // The count goes up even when no form is found. The form is looked up by identifier at
        // call time instead of through oFD, because it may have been detached since the entry was
        // built.
        ++usuniecia;
        if (const auto fd = zestaw ? zestaw->ZnajdzFormularzEDeklaracji(cNazwaID) : nullptr)
            fd->T(3, QString());
    }
    static inline int usuniecia = 0;
    // Only while building: the form data may go before the declaration does.
    FormularzDane *oFD = nullptr;
    FormularzZestawienie *zestaw = nullptr;

private:
    QString m_xml;
};

// The initialiser runs before the tests start, so the class name is known by the time a stream is
// read. The comma expression only gives the constant a value.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaZFormularza>(QStringLiteral("EDeklaracjaZFormularza")), true);

class EDeklaracjeZestawienia : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto p = YearProfile::dlaRoku(rokProfilu());
        // Each form gets the test positions and an opener, but only those marked as main returns
        // get a declaration factory. All of it has to happen before the profile is frozen.
        for (const FormularzRoku &f : p->formularze()) {
            FormularzRoku &w = p->zmienFormularz(f.cFormularz);
            w.inicjalizuj = deklarujTestowyFormularz;
            // The identifier is captured by value because the loop variable is gone when the form
            // is opened. The captured fixture stays valid, as TearDown puts the previous profile
            // back.
            w.uruchom = [this, id = f.cFormularz](const ValueList &a) {
                otwarte << id + QLatin1Char(' ') + a.at(0).number().toString();
                return true;
            };
            if (f.glownaEDeklaracja)
                p->ustawEDeklaracje(f.klasaEDeklaracji, [](FormularzDane &fd) {
                    return std::make_shared<EDeklaracjaZFormularza>(fd);
                });
        }
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
        // The counter is static and so shared by all tests of the program; without this reset it
        // would carry over from the test before.
        EDeklaracjaZFormularza::usuniecia = 0;
    }
    void TearDown() override { zainstalujProfil(m_poprzedni); }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual int rokProfilu() const { return 2024; }

    // Spouses filing jointly: the couple's PIT-37 and a PIT-38 of each.
    void wspolnieZPit38()
    {
        // Settlement type 2 is the joint one. The resulting order is PIT-37, the taxpayer's
        // PIT-38, the spouse's PIT-38, and the tests index the entries by it.
        z.nSklada = 2;
        z.lPit37[1] = true;
        z.lPit38[1] = z.lPit38[2] = true;
        z.StworzFormularze();
    }
    QStringList ids() const
    {
        QStringList wynik;
        for (const auto &ed : z.aEDeklaracje)
            wynik << ed->cNazwaID;
        return wynik;
    }

    FormularzZestawienie z;
    QStringList otwarte;
    std::shared_ptr<const YearProfile> m_poprzedni;
};

} // namespace

TEST_F(EDeklaracjeZestawienia, AllAreBuiltInReturnOrderAndTheMainReturnOpens)
{
    wspolnieZPit38();
    z.lPit36[2] = true; // a spouse's PIT-36 flag is not looked at in a joint set
    EXPECT_TRUE(z.StworzEDeklaracjeWszystkie());
    EXPECT_EQ(ids(), (QStringList{"PIT37 1", "PIT38 1", "PIT38 2"}));
    // Only one form is opened although three entries were built. The 0 is the first argument the
    // opener received.
    EXPECT_EQ(otwarte, QStringList{"PIT37 0"});
    EXPECT_EQ(EDeklaracjaZFormularza::usuniecia, 0);

    // Without an argument the old entries' reference numbers are emptied first; with false not.
    const auto pit37 = z.ZnajdzFormularz(1, QStringLiteral("PIT37"));
    pit37->T(3, QStringLiteral("REF-1"));
    EXPECT_TRUE(z.JestNumerReferencyjny());
    EXPECT_TRUE(z.StworzEDeklaracjeWszystkie(false));
    EXPECT_EQ(pit37->Pole(3), QStringLiteral("REF-1"));
    EXPECT_TRUE(z.StworzEDeklaracjeWszystkie());
    // One call for each of the three old entries. The earlier build with false added none.
    EXPECT_EQ(EDeklaracjaZFormularza::usuniecia, 3);
    EXPECT_EQ(pit37->Pole(3), QString());
    EXPECT_FALSE(z.JestNumerReferencyjny());
    EXPECT_FALSE(FormularzZestawienie().JestNumerReferencyjny());
}

TEST_F(EDeklaracjeZestawienia, TheMainReturnOpenedIsTheTaxpayersFirstInOrder)
{
    struct Przypadek {
        int sklada;
        bool p36, p37, p36l, p28;
        const char *otwarty;
    };
    // The order tried is PIT-36, PIT-37, PIT-36L, PIT-28. In a joint set the PIT-36L is passed
    // over, so the choice falls to PIT-28 or, without that, to nothing. Flags alone decide, as no
    // forms are created here.
    const Przypadek przypadki[] = {
        {1, true, true, true, true, "PIT36 0"},    {1, false, true, true, true, "PIT37 0"},
        {3, false, false, true, true, "PIT36L 0"}, {2, false, false, true, true, "PIT28 0"},
        {2, false, false, true, false, nullptr},
    };
    for (const Przypadek &p : przypadki) {
        FormularzZestawienie s;
        s.nSklada = p.sklada;
        s.lPit36[1] = p.p36;
        s.lPit37[1] = p.p37;
        s.lPit36L[1] = p.p36l;
        s.lPit28[1] = p.p28;
        s.lPit36[2] = true; // the spouse's flags are not looked at
        otwarte.clear();
        s.UruchomPodstawowy();
        EXPECT_EQ(otwarte, p.otwarty ? QStringList{p.otwarty} : QStringList{}) << p.sklada;
    }
}

TEST_F(EDeklaracjeZestawienia, OneIsRebuiltInPlaceFoundAndRemovedByIdentifier)
{
    wspolnieZPit38();
    z.StworzEDeklaracjeWszystkie();
    const auto stara = z.aEDeklaracje[1];
    // Status 1 means signed but not sent, so the rebuild may drop this sending without keeping a
    // receipt.
    stara->Wysylka()->nStatus = 1;
    const auto pit38 = z.ZnajdzFormularz(1, QStringLiteral("PIT38"));
    DIAGNOSTYKA().wyczysc();
    // Tracing is on only around the rebuild, so the line looked for comes from that call.
    DIAGNOSTYKA().wlacz(true);
    z.StworzEDeklaracje(pit38);
    DIAGNOSTYKA().wlacz(false);
    EXPECT_TRUE(DIAGNOSTYKA().linie().contains(QStringLiteral("USUN NUMER REF")));
    DIAGNOSTYKA().wyczysc();
    ASSERT_EQ(ids(), (QStringList{"PIT37 1", "PIT38 1", "PIT38 2"}));
    // The entry is a new object with a fresh sending at the same index, and only its own reference
    // number is emptied, hence a count of 1.
    EXPECT_NE(z.aEDeklaracje[1], stara);
    EXPECT_EQ(z.aEDeklaracje[1]->Wysylka()->nStatus, 0);
    EXPECT_EQ(EDeklaracjaZFormularza::usuniecia, 1);
    // Only signed, never sent: nothing of it is kept.
    EXPECT_TRUE(z.aEDeklaracje[1]->aPoprzednieWysylki.items().empty());

    // An entry can be looked up by form or by identifier text. A number finds nothing, and neither
    // does the last search, because a joint set has no PIT-37 for person 2 and a null form is
    // passed on.
    EXPECT_EQ(z.ZnajdzEDeklaracje(pit38), z.aEDeklaracje[1]);
    EXPECT_EQ(z.ZnajdzEDeklaracje(Value("PIT38 2")), z.aEDeklaracje[2]);
    EXPECT_EQ(z.ZnajdzEDeklaracje(Value(5)), nullptr);
    EXPECT_EQ(z.ZnajdzEDeklaracje(z.ZnajdzFormularz(2, QStringLiteral("PIT37"))), nullptr);
    EXPECT_EQ(z.ZnajdzFormularzEDeklaracji(QStringLiteral("PIT38 2")),
              z.ZnajdzFormularz(2, QStringLiteral("PIT38")));
    EXPECT_EQ(z.ZnajdzFormularzEDeklaracji(QStringLiteral("PIT39 1")), nullptr);

    // A form without an entry gets one at the end.
    z.aEDeklaracje.erase(z.aEDeklaracje.begin());
    z.StworzEDeklaracje(z.ZnajdzFormularz(1, QStringLiteral("PIT37")));
    EXPECT_EQ(ids(), (QStringList{"PIT38 1", "PIT38 2", "PIT37 1"}));

    // With the duplicate there are four entries. The number 1 is no identifier and removes none,
    // while the text removes both entries that carry it.
    z.aEDeklaracje.push_back(z.aEDeklaracje[0]);
    z.UsunEDeklaracje(Value(1));
    EXPECT_EQ(z.aEDeklaracje.size(), 4u);
    z.UsunEDeklaracje(Value("PIT38 1"));
    EXPECT_EQ(ids(), (QStringList{"PIT38 2", "PIT37 1"}));
}

TEST_F(EDeklaracjeZestawienia, ComparisonFlagsChangedEntriesAndAppendsMissingOnes)
{
    wspolnieZPit38();
    z.lPit38[2] = false;
    // The spouse's PIT-38 was created last, so this takes out exactly that form and leaves two
    // entries to build. It comes back further down as the missing one.
    z.aFormularzDane.pop_back();
    z.StworzEDeklaracjeWszystkie();
    EXPECT_EQ(z.SprawdzZmianyWEDeklaracjachIDodajBrakujace(), 0);

    const auto pit37 = z.aEDeklaracje[0];
    pit37->Wysylka()->nStatus = 2;
    z.ZnajdzFormularz(1, QStringLiteral("PIT37"))->T(1, QStringLiteral("zmiana"));
    // The second pass shows that comparing does not accept the changed content as the new state:
    // the entry stays the same sent object, stays flagged and is reported again.
    for (int przebieg = 0; przebieg < 2; ++przebieg) {
        EXPECT_EQ(z.SprawdzZmianyWEDeklaracjachIDodajBrakujace(), 1);
        EXPECT_EQ(z.aEDeklaracje[0], pit37);
        EXPECT_TRUE(pit37->lWykrytoZmiane);
        EXPECT_EQ(pit37->Wysylka()->nStatus, 2);
        EXPECT_FALSE(z.aEDeklaracje[1]->lWykrytoZmiane);
    }

    z.DodajFormularz(2, QStringLiteral("PIT38"));
    // The result is not a number of entries: a change alone gives 1, and the change together with
    // one appended entry gives 3.
    EXPECT_EQ(z.SprawdzZmianyWEDeklaracjachIDodajBrakujace(), 3);
    EXPECT_EQ(ids(), (QStringList{"PIT37 1", "PIT38 1", "PIT38 2"}));

    // A detached return's entry stays, unflagged.
    z.OdlaczFormularz(1, QStringLiteral("PIT38"));
    // Rebuilding the PIT-37 entry clears its change, so the detached PIT-38 is the only thing that
    // could still be reported.
    z.StworzEDeklaracje(z.ZnajdzFormularz(1, QStringLiteral("PIT37")));
    EXPECT_EQ(z.SprawdzZmianyWEDeklaracjachIDodajBrakujace(), 0);
    EXPECT_EQ(ids(), (QStringList{"PIT37 1", "PIT38 1", "PIT38 2"}));
    EXPECT_FALSE(z.aEDeklaracje[1]->lWykrytoZmiane);
}

TEST_F(EDeklaracjeZestawienia, RebuildingAllAsksBeforeDroppingSentOnesAndKeepsTheirReceipts)
{
    wspolnieZPit38();
    {
        ScriptedDialogs dialogi; // nothing sent yet: no question
        z.StworzEDeklaracjeWszystkie();
        EXPECT_TRUE(dialogi.shown().empty());
    }
    const auto potwierdzona = z.aEDeklaracje[0];
    // Status 4 is confirmed and 2 is sent. The first entry still has its form and will be
    // replaced; the third loses its form and cannot be rebuilt.
    potwierdzona->Wysylka()->nStatus = 4;
    potwierdzona->Wysylka()->cGS_RefID = QStringLiteral("REF-37");
    potwierdzona->Wysylka()->cGS_UPO = QStringLiteral("<Potwierdzenie/>");
    const auto wyslanaBezFormularza = z.aEDeklaracje[2];
    wyslanaBezFormularza->Wysylka()->nStatus = 2;
    z.OdlaczFormularz(2, QStringLiteral("PIT38"));
    // A copy of the list of pointers, so comparing it later proves that the very same objects are
    // still there, in the same order.
    const auto przed = z.aEDeklaracje;

    {
        ScriptedDialogs dialogi;
        dialogi.answer(false);
        // A refusal has to stop the call before anything is touched: the entries stay and no
        // reference number is emptied.
        EXPECT_FALSE(z.StworzEDeklaracjeWszystkie());
        ASSERT_EQ(dialogi.shown().size(), 1u);
        EXPECT_TRUE(dialogi.shown()[0].defaultNo);
        EXPECT_TRUE(dialogi.shown()[0].text.contains(QStringLiteral("wysłane lub potwierdzone")));
    }
    EXPECT_EQ(z.aEDeklaracje, przed);
    EXPECT_EQ(EDeklaracjaZFormularza::usuniecia, 0);

    {
        ScriptedDialogs dialogi;
        dialogi.answer(true);
        EXPECT_TRUE(z.StworzEDeklaracjeWszystkie());
    }
    ASSERT_EQ(ids(), (QStringList{"PIT37 1", "PIT38 1", "PIT38 2"}));
    const auto nowa = z.aEDeklaracje[0];
    EXPECT_NE(nowa, potwierdzona);
    EXPECT_EQ(nowa->Wysylka()->nStatus, 0);
    // The new entry starts unsent, and the confirmed sending moves into its list of previous ones
    // along with the receipt and the reference number.
    ASSERT_EQ(nowa->aPoprzednieWysylki.size(), 1u);
    const auto zachowana =
        std::dynamic_pointer_cast<EDeklaracjaWysylka>(nowa->aPoprzednieWysylki.items()[0].object());
    ASSERT_TRUE(zachowana);
    EXPECT_EQ(zachowana->cGS_UPO, QStringLiteral("<Potwierdzenie/>"));
    EXPECT_EQ(zachowana->cGS_RefID, QStringLiteral("REF-37"));
    // The sent one whose form is gone stays as it was.
    EXPECT_EQ(z.aEDeklaracje[2], wyslanaBezFormularza);

    // The kept receipt travels with the set's save stream.
    FormularzZestawienie wczytane;
    ASSERT_TRUE(wczytane.Importuj(Value(z.Eksportuj()), QString()));
    ASSERT_EQ(wczytane.aEDeklaracje.size(), 3u);
    const auto poWczytaniu = wczytane.aEDeklaracje[0];
    ASSERT_EQ(poWczytaniu->aPoprzednieWysylki.size(), 1u);
    const auto odczytana =
        std::dynamic_pointer_cast<EDeklaracjaWysylka>(poWczytaniu->aPoprzednieWysylki.items()[0].object());
    ASSERT_TRUE(odczytana);
    EXPECT_EQ(odczytana->cGS_UPO, QStringLiteral("<Potwierdzenie/>"));
    EXPECT_EQ(odczytana->nStatus, 4);
    EXPECT_EQ(wczytane.aEDeklaracje[2]->Wysylka()->nStatus, 2);
    // The back pointer from sending to declaration is weak, and reading must tie it to the newly
    // created entry.
    EXPECT_EQ(wczytane.aEDeklaracje[2]->Wysylka()->oEDek.lock(), wczytane.aEDeklaracje[2]);
}

namespace {
class EDeklaracje2019 : public EDeklaracjeZestawienia {
protected:
    int rokProfilu() const override { return 2019; }
};
} // namespace

TEST_F(EDeklaracje2019, RebuildingAllLeavesTheReferenceNumbers)
{
    z.lPit37[1] = true;
    z.StworzFormularze();
    z.StworzEDeklaracjeWszystkie();
    // In this year's profile, rebuilding without an argument still leaves the reference number
    // alone, unlike in 2024.
    z.aFormularzDane[0]->T(3, QStringLiteral("REF-1"));
    z.StworzEDeklaracjeWszystkie();
    EXPECT_EQ(z.aFormularzDane[0]->Pole(3), QStringLiteral("REF-1"));
    EXPECT_EQ(EDeklaracjaZFormularza::usuniecia, 0);
    EXPECT_EQ(z.aEDeklaracje.size(), 1u);
}

TEST(EDeklaracjaWysylka, StatusWordsAndConfirmation)
{
    EDeklaracjaWysylka w;
    // Both ends of the table check the fallback: 0 and the unknown 6 have no word. Only 4 and 5
    // count as sent and confirmed; 2 is still waiting.
    const std::pair<int, const char *> przypadki[] = {{0, ""},
                                                      {1, "podpisana"},
                                                      {2, "wysłana, jeszcze nie zatwierdzona"},
                                                      {3, "błąd w przetwarzaniu"},
                                                      {4, "zatwierdzona"},
                                                      {5, "wysłana zewnętrznie"},
                                                      {6, ""}};
    for (const auto &[status, slowo] : przypadki) {
        w.nStatus = status;
        EXPECT_EQ(w.PobierzStatusDoListy(), QString::fromUtf8(slowo)) << status;
        EXPECT_EQ(w.CzyWyslanaIPotwierdzona(), status == 4 || status == 5) << status;
    }
    w.cGS_UPO = QStringLiteral("x");
    // Clearing empties the receipt and the status, but the signing date becomes today's instead of
    // an empty one.
    w.Czysc();
    EXPECT_EQ(w.nStatus, 0);
    EXPECT_TRUE(w.cGS_UPO.isEmpty());
    EXPECT_EQ(w.dDataPodpisu, QDate::currentDate());
}
