// Saving and opening a declaration set: Eksportuj then Importuj of a set of
// 30 forms (both spouses, attachments, e-declarations, PIT-11 slips and
// children) is meant to stay under 10 ms.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "runtime/Conversions.h"

#include <benchmark/benchmark.h>

using namespace kl;

namespace {

// Bounds both the declaring loop in deklaruj() and the filling loop in wypelnij(), so the two must
// keep using the same constant.
constexpr int kPozycje = 170; // about as many as PIT-37 declares

// Every tenth position gets three sub-positions and the others one: 153 × 1 + 17 × 3 = 204 fields,
// with pole running from 1 to 204. The second argument grows with the position, from 1 for
// positions 1 to 39 up to 5 for 160 to 170.
void deklaruj(FormularzDane &fd)
{
    fd.UstalLiczbePol(kPozycje);
    int pole = 1;
    for (int poz = 1; poz <= kPozycje; ++poz) {
        const int subPola = poz % 10 == 0 ? 3 : 1;
        for (int s = 0; s < subPola; ++s)
            fd.DodajPole(poz, 1 + poz / 40, pole++, 2);
    }
}

// Puts deklaruj() into each form of the 2024 profile while it can still be changed, then freezes
// and installs it. The destructor puts the earlier profile back.
class Profil {
public:
    Profil()
    {
        auto p = YearProfile::dlaRoku(2024);
        for (const FormularzRoku &f : p->formularze())
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklaruj;
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    ~Profil() { zainstalujProfil(m_poprzedni); }

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

void wypelnij(FormularzZestawienie &z)
{
    z.nSklada = 3;
    for (int o = 1; o <= 2; ++o) {
        z.aDaneOsobowe[o][3] = o == 1 ? QStringLiteral("Jan") : QStringLiteral("Anna");
        z.aDaneOsobowe[o][4] = QStringLiteral("Kowalski");
        z.lPit36[o] = z.lPit37[o] = z.lPit28[o] = z.lPit36L[o] = z.lPit38[o] = z.lPit39[o] = true;
        z.lPitM[o] = true;
        z.nPit36PitO[o] = z.nPit36PitB[o] = z.nPit28Pit28B[o] = z.nPitZG[o] = 2;
        for (int i = 0; i < 5; ++i)
            z.aPit11[o].push_back(Value::array(
                {Value("PIT-11"), Value(i + 1),
                 Value::array({Value(Decimal::parse(QStringLiteral("12345.67")).value()), Value(0)}),
                 Value::array({Value(1), Value(2)})}));
    }
    z.StworzFormularze();
    int n = 0;
    // With 30 forms of 170 positions, n ends at 5100, below the 100000 where the amounts would
    // start to repeat.
    for (const auto &fd : z.aFormularzDane)
        for (int poz = 1; poz <= kPozycje; ++poz)
            fd->P(poz, Decimal::fromParts(++n % 100000, 2));
    for (int i = 0; i < 2; ++i) {
        Value dziecko = FormularzZestawienie::PustyWierszDzieci();
        z.aDzieci.push_back(dziecko);
        auto ed = std::make_shared<EDeklaracja>();
        ed->StworzWszystko(QStringLiteral("Pit-37"), QStringLiteral("PIT37 %1").arg(i + 1));
        z.aEDeklaracje.push_back(ed);
    }
}

void EksportujImportuj(benchmark::State &state)
{
    // Declared before the set, so the profile is in place when the forms are created and is
    // destroyed after them.
    Profil profil;
    FormularzZestawienie z;
    wypelnij(z);
    if (z.aFormularzDane.size() != 30)
        state.SkipWithError("the set does not hold 30 forms");
    // Each pass reads into a new set, so its construction and destruction are timed along with
    // export and import.
    for (auto _ : state) {
        const ArrayRef lista = z.Eksportuj();
        FormularzZestawienie wczytane;
        const bool ok = wczytane.Importuj(Value(lista), QString());
        benchmark::DoNotOptimize(ok);
        if (!ok || wczytane.aFormularzDane.size() != 30)
            state.SkipWithError("the set was not read back");
    }
}
BENCHMARK(EksportujImportuj)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
