/*
 * Times two actions on an opened PIT-37 return: the handling of a changed field and the redraw of
 * one page. Each benchmark holds an OtwartyPit37, whose constructor fills the program's shared
 * state and opens the form, and whose destructor takes that state down again. The benchmarks reach
 * the pages through the shared F(), so the object has to live as long as they run. It contains a
 * QWidget, so main creates the QApplication first.
 */
#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pit37/Pit37Strony.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace kl;

// A joint return with incomes in both tables, open on a pane.
class OtwartyPit37 {
public:
    OtwartyPit37()
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(1.0);
        ustawSzerokoscPulpitu(1000);
        m_okno.resize(900, 1000);
        // The shared state now points to a member of this object, so the destructor has to clear
        // the pointer before m_okno is destroyed.
        GOkno().drawingArea = &m_okno;
        STWORZBITMAPYFORMULARZY();
        auto z = std::make_shared<FormularzZestawienie>();
        z->nSklada = 2;
        z->nOpcjaWspolnegoRozliczania = 1;
        z->lPit37[1] = true;
        z->StworzFormularze();
        oAktywneZestawienie() = z;
        m_dane = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        // The amounts are entered before the form is opened, so the pages open on a filled return.
        for (int pozycja : {52, 87})
            m_dane->T(pozycja, QStringLiteral("85000.00"));
        m_dane->T(53, QStringLiteral("3000.00"));
        m_dane->T(56, QStringLiteral("6500"));
        m_dane->T(122, QStringLiteral("9000.00"));
        m_otwarty = URUCHOMPIT37(0);
    }
    // The library may call a benchmark function several times while it settles the number of
    // iterations, and each call makes a new object. The shared state is emptied here so that the
    // next one starts afresh.
    ~OtwartyPit37()
    {
        ZAKONCZENIEFORMULARZA();
        F().clear();
        oAktywnyFormularzDane().reset();
        oAktywneZestawienie().reset();
        GOkno().drawingArea = nullptr;
    }
    // Five pages are required because the redraw benchmark indexes F() with 0 to 4 unchecked.
    bool otwarty() const { return m_otwarty && F().size() == 5; }

private:
    QWidget m_okno;
    std::shared_ptr<FormularzDane> m_dane;
    bool m_otwarty = false;
};

// Typing a new revenue into row 1 of the taxpayer's table and leaving it.
void BM_Pit37ZmianaPola(benchmark::State &state)
{
    OtwartyPit37 pit;
    if (!pit.otwarty()) {
        state.SkipWithError("PIT-37 did not open");
        return;
    }
    // F() counts from 0, so this is page 2.
    Formularz &strona = *F()[1];
    CPole *przychod = strona.pole(19);
    int i = 0;
    for (auto _ : state) {
        // The amount runs from 80000.00 to 80999.00 and then starts again, so the text differs
        // from that of the round before and each call handles a real change.
        przychod->tresc = QString::number(80000 + (i++ % 1000)) + QStringLiteral(".00");
        ZMIANAPIT37_2(2, 19);
    }
}
BENCHMARK(BM_Pit37ZmianaPola)->Unit(benchmark::kMicrosecond);

// Redrawing page n whole: its template and every field.
void BM_Pit37RysujStrone(benchmark::State &state)
{
    OtwartyPit37 pit;
    if (!pit.otwarty()) {
        state.SkipWithError("PIT-37 did not open");
        return;
    }
    StanFormularzy &s = stanFormularzy();
    PrzestrzenPrezentacji okno(900, 1000);
    Formularz &strona = *F()[std::size_t(state.range(0) - 1)];
    for (auto _ : state) {
        strona.Rysuj(s.oForm.get(), &okno, false, true, {0, 0}, {900, 1000}, true, false);
        benchmark::DoNotOptimize(okno.obraz());
    }
}
BENCHMARK(BM_Pit37RysujStrone)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Without a display the default platform could not start. The variable must be set before
    // QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
