// Every form that a set creates for its persons can be opened from the
// forms tree, in every layout and tax year: each tree item that opens
// something opens a form of the set, and each form of the set (the first
// copy standing for the others) has an item that opens it.
#include "SrodowiskoMenu.h"

#include "annual/engine/FormularzDane.h"
#include "testsupport/Snapshot.h"

#include <gtest/gtest.h>

#include <set>

namespace kl::test {
namespace {

// Every attachment of a person's PIT-36 or PIT-37 and PIT-36L or PIT-28.
void zalacznikiOsoby(FormularzZestawienie &z, int p, bool pit36, bool pit36L)
{
    // The l fields are flags and the n fields are numbers of copies. Some counts are 2, so a form
    // with several copies occurs in the test too.
    if (pit36) {
        z.lPit36[p] = true;
        z.nPit36PitB[p] = 2;
        z.nPit36PitBR[p] = 1;
        z.lPit36PitIP[p] = true;
        z.nPit36PitMIT[p] = 1;
        z.nPit36PitDS[p] = 1;
        z.nPit36PitWZ[p] = 1;
        z.lPit36PitZ[p] = true;
        z.nPit36PitO[p] = 2;
        z.lPit36OrdZU[p] = true;
        z.lPitM[p] = true;
    } else {
        z.lPit37[p] = true;
        z.nPit37PitO[p] = 1;
        z.lPit37OrdZU[p] = true;
    }
    if (pit36L) {
        z.lPit36L[p] = true;
        z.nPit36LPitB[p] = 1;
        z.nPit36LPitO[p] = 1;
        z.nPit36LPitBR[p] = 1;
        z.lPit36LPitIP[p] = true;
        z.nPit36LPitMIT[p] = 2;
        z.nPit36LPitDS[p] = 1;
        z.nPit36LPitWZ[p] = 1;
        z.lPit36LPitZ[p] = true;
        z.lPit36LOrdZU[p] = true;
    } else {
        z.lPit28[p] = true;
        z.nPit28Pit28A[p] = 1;
        z.nPit28Pit28B[p] = 2;
        z.nPit28PitO[p] = 1;
        z.nPit28PitWZR[p] = 1;
        z.lPit28OrdZU[p] = true;
    }
    // Set for each person whatever the two switches say, so these forms turn up in each layout the
    // cases build.
    z.lPit38[p] = z.lPit38OrdZU[p] = true;
    z.lPit39[p] = z.lPit39OrdZU[p] = true;
    z.lDsf1[p] = z.lDsf1OrdZU[p] = true;
    z.nPitZG[p] = 2;
}

// One make-up of a set. The position in osoby gives the person: element 0 becomes index 1, element
// 1 becomes index 2. pitDKogo goes unchanged into nPitDKogo.
struct Zestaw {
    const char *nazwa;
    int nSklada;
    // Per person: whether PIT-36 (else PIT-37) and PIT-36L (else PIT-28);
    // a person left out files nothing.
    std::vector<std::pair<bool, bool>> osoby;
    int pitDKogo = 1;
};

struct Przypadek {
    int rok;
    Zestaw zestaw;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter of
// a failing case; without it the struct would be printed as raw bytes.
void PrintTo(const Przypadek &p, std::ostream *os)
{
    *os << p.rok << " " << p.zestaw.nazwa;
}

class DostepnoscFormularzyTest : public ::testing::TestWithParam<Przypadek> {};

// Compares two sets of call strings: one worked out from the forms the set holds, the other
// gathered by clicking through the whole tree. Both differences must be empty, so a form without
// an item and an item without a form each fail.
TEST_P(DostepnoscFormularzyTest, KazdyFormularzZestawuMaOtwierajacyGoElement)
{
    const Przypadek &przypadek = GetParam();
    SrodowiskoMenu s(przypadek.rok);
    FormularzZestawienie &z = s.zestaw(przypadek.zestaw.nSklada);
    for (size_t i = 0; i < przypadek.zestaw.osoby.size(); ++i)
        zalacznikiOsoby(z, int(i) + 1, przypadek.zestaw.osoby[i].first, przypadek.zestaw.osoby[i].second);
    // Only the two main flags of person 2 are cleared. The spouse's attachment counts stay, and
    // the loop over the forms looks for their parent at index 1.
    if (z.nSklada == 2) {
        // A joint return lies at the taxpayer's index only.
        z.lPit36[2] = z.lPit37[2] = false;
    }
    z.lPitD = z.lPit2K = true;
    z.nPitDKogo = przypadek.zestaw.pitDKogo;
    // The flags and counts have to be in place before this call, because the forms read below are
    // those the set holds after it.
    s.stworz();

    // What the set holds whose parent return is in it: the person's own,
    // or the joint PIT-36 or PIT-37 at the taxpayer's index.
    std::set<QString> oczekiwane;
    // A form with no parent name, or an empty one, is expected outright; an attachment is expected
    // only when its parent return is found.
    for (const auto &fd : z.aFormularzDane) {
        if (fd->cZalacznikDo && !fd->cZalacznikDo->isEmpty()) {
            const QString &rodzic = *fd->cZalacznikDo;
            // In a joint set an attachment of person 2 to PIT36 looks for its parent at index 1,
            // while one to PIT28 still looks at index 2. In the other layouts the person's own
            // index is used, or 1 when the form carries none.
            const bool wspolny = z.nSklada == 2 && (rodzic == "PIT36" || rodzic == "PIT37");
            const int osoba = wspolny ? 1 : fd->nSklada.value_or(1);
            if (z.WybierzWszystkie(osoba, rodzic).empty())
                continue;
        }
        oczekiwane.insert(wywolanieDla(*fd, z.nSklada));
    }
    // Keeps the comparison from passing on empty or nearly empty sets, where nothing would be
    // missing on either side.
    ASSERT_GT(oczekiwane.size(), 10u);

    std::set<QString> otwarte;
    for (MenuFormularzyFormularz *e : s.wszystkie()) {
        // The list read after the click must hold that click's calls alone, since exactly one is
        // demanded for each item with an action.
        s.kliknij(e);
        const QStringList w = s.wywolania();
        // Group nodes have an empty action, so clicking them must open nothing.
        if (!e->onClick) {
            EXPECT_TRUE(w.isEmpty()) << e->caption().toStdString();
            continue;
        }
        // A fatal check, because front() on the next line needs a non-empty list.
        ASSERT_EQ(w.size(), 1) << e->caption().toStdString() << " " << e->info.toStdString();
        // insert() reports false in second when the call is already present, which catches two
        // items opening the same form.
        EXPECT_TRUE(otwarte.insert(w.front()).second) << "opened twice: " << w.front().toStdString();
    }
    // Gathered in full before checking, so one failure names every missing or surplus form instead
    // of the first alone.
    std::set<QString> brak, nadmiar;
    for (const QString &w : oczekiwane)
        if (!otwarte.count(w))
            brak.insert(w);
    for (const QString &w : otwarte)
        if (!oczekiwane.count(w))
            nadmiar.insert(w);
    EXPECT_TRUE(brak.empty()) << "not reachable: "
                              << QStringList(brak.begin(), brak.end()).join(' ').toStdString() << "\n"
                              << s.zrzut().toStdString();
    EXPECT_TRUE(nadmiar.empty()) << "opens what the set lacks: "
                                 << QStringList(nadmiar.begin(), nadmiar.end()).join(' ').toStdString();
}

// Crosses 8 sets with 3 tax years, giving 24 cases. In the joint rows both persons share the first
// switch, as they file one PIT-36 or PIT-37 together. A trailing 2 replaces the default pitDKogo.
std::vector<Przypadek> przypadki()
{
    const std::vector<Zestaw> zestawy{
        {"pojedynczy PIT-36 i PIT-36L", 1, {{true, true}}},
        {"pojedynczy PIT-37 i PIT-28", 1, {{false, false}}},
        {"wspolny PIT-36 i PIT-36L obojga", 2, {{true, true}, {true, true}}},
        {"wspolny PIT-37 i PIT-28 obojga", 2, {{false, false}, {false, false}}},
        {"wspolny PIT-36L podatnika, PIT-28 malzonka", 2, {{true, true}, {true, false}}},
        {"oddzielny PIT-36 i PIT-36L", 3, {{true, true}, {true, true}}, 2},
        {"oddzielny PIT-37 i PIT-28", 3, {{false, false}, {false, false}}},
        {"oddzielny mieszany", 3, {{true, false}, {false, true}}, 2},
    };
    std::vector<Przypadek> p;
    for (int rok : {2024, 2022, 2018})
        for (const Zestaw &z : zestawy)
            p.push_back({rok, z});
    return p;
}

INSTANTIATE_TEST_SUITE_P(Zestawy, DostepnoscFormularzyTest, ::testing::ValuesIn(przypadki()));

// Draws a joint and a separate set in the same window. The assertions ask only that saveSnapshot
// returns something non-empty; the structure is checked by the other tests.
TEST(DrzewoZestawu, ZrzutyWspolnegoIOddzielnego)
{
    SrodowiskoMenu s;
    FormularzZestawienie &w = s.zestaw(2);
    zalacznikiOsoby(w, 1, true, false);
    zalacznikiOsoby(w, 2, true, false);
    // The joint return stays at index 1, and with PIT-28 off too the spouse keeps neither of these
    // main forms.
    w.lPit36[2] = false;
    w.lPit28[2] = false;
    w.lPitD = true;
    s.stworz();
    EXPECT_FALSE(saveSnapshot(&s.okno, "tree/zestaw-wspolny").isEmpty());

    FormularzZestawienie &o = s.zestaw(3);
    zalacznikiOsoby(o, 1, true, true);
    zalacznikiOsoby(o, 2, false, false);
    o.lPitD = o.lPit2K = true;
    s.stworz();
    EXPECT_FALSE(saveSnapshot(&s.okno, "tree/zestaw-oddzielny").isEmpty());
}

// Compares the whole dump, so captions, nesting, order, bracketed numbers and identifiers all
// count. Each year has its own block and therefore its own environment.
TEST(DrzewoZestawu, WydaniaLat)
{
    {
        SrodowiskoMenu s(2022);
        FormularzZestawienie &z = s.zestaw(2);
        z.lPit36[1] = true;
        // The counts sit at index 2 although PIT-36 is flagged at index 1 only. Each must still
        // give a group under Pit-36 with a single entry for the spouse, such as PITDS100.
        z.nPit36PitDS[2] = 1;
        z.nPit36PitWZ[2] = 1;
        z.lPit28[1] = true;
        z.nPit28PitO[1] = 1;
        z.nPit28PitWZR[1] = 1;
        s.stworz();
        EXPECT_EQ(s.zrzut(), "Pit-36 [3]\n"
                             "  Pit-36 [4] PIT360\n"
                             "  Pit/DS [3]\n"
                             "    Małżonek [7] PITDS100\n"
                             "  Pit/WZ [3]\n"
                             "    Małżonek [7] PITWZ100\n"
                             "Pit-28 [3]\n"
                             "  Pit-28 [4] PIT280\n"
                             "  Pit/O [5] PITO03\n"
                             "  Pit/WZR [5] PITWZR00");
    }
    {
        SrodowiskoMenu s(2018);
        FormularzZestawienie &z = s.zestaw(1);
        z.lPit37[1] = true;
        z.nPit37PitO[1] = 1;
        // The expected dump has no line for this form although its flag is set, so the 2018 tree
        // has to leave it out.
        z.lDsf1[1] = true;
        z.lPit28[1] = true;
        z.nPit28Pit28A[1] = 1;
        z.nPit28Pit28B[1] = 1;
        z.lPit28OrdZU[1] = true;
        s.stworz();
        EXPECT_EQ(s.zrzut(), "Pit-37 [3]\n"
                             "  Pit-37 [4] PIT370\n"
                             "  Pit/O [4] PITO02\n"
                             "Pit-28 [3]\n"
                             "  Pit-28 [4] PIT280\n"
                             "  Pit-28/A [5] PIT28A00\n"
                             "  Pit-28/B [5] PIT28B00\n"
                             "  Ord-ZU [4] ORDZU0_28");
    }
}

} // namespace
} // namespace kl::test
