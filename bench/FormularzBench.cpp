/*
 * Times the full redraw of a dense form page onto an in-memory surface. strona() lays out the page
 * once, with a background callback and 100 fields; the benchmark prepares the shared state of the
 * forms before that and then draws the same page over and over. main creates the QApplication
 * before any benchmark runs, because Qt's painting and fonts depend on it.
 */
#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace kl;

// 100 fields of the common kinds in ten rows, under a template of rules and
// shaded boxes, as a dense page of a return looks.
std::unique_ptr<Formularz> strona()
{
    auto f = std::make_unique<Formularz>(100, 2100, 2950, 800, 1123, nullptr, nullptr);
    // The background is kept as a callback. Its rows run from y = 2800 down to 2800 - 39 * 65 =
    // 265, and the boxes are 60 high in a pitch of 65, which leaves a gap of 5.
    f->Tlo = [](Formularz &s) {
        for (int r = 0; r < 40; ++r) {
            const double y = 2800 - r * 65;
            s.Linia({100, y}, {2000, y});
            s.ProstR({100, y - 60}, {400, y}, 0x40000000 | (217 << 16) | (217 << 8) | 217);
            s.Tekst({110, y - 50}, 280, 40, Value(QStringLiteral("Przychód")), false);
        }
    };
    // The kinds repeat every ten fields, so each of them appears ten times on the page.
    const int rodzaje[] = {0, 3, 1, 4, 7, 20, 22, 5, 6, 23};
    for (int i = 0; i < 100; ++i) {
        const int typ = rodzaje[i % 10];
        // Five fields to a row, twenty rows: field 7 falls in column 2 of row 1, at (910, 2570),
        // and the last row lies at 2700 - 19 * 130 = 230.
        const QPoint pos(150 + (i % 5) * 380, 2700 - (i / 5) * 130);
        const QSize size(340, 60);
        // This text and the length below stay as they are for kinds 3, 6 and 7, which no branch
        // handles.
        QString tresc = QStringLiteral("12345.67");
        int dl = 1000000;
        bool pola = false;
        if (typ == 0)
            tresc = QStringLiteral("Jan Kowalski");
        else if (typ == 1) {
            pola = true;
            dl = 6;
            tresc = QStringLiteral("1234");
        } else if (typ == 4)
            tresc = QStringLiteral("01022024");
        else if (typ == 5)
            tresc = QStringLiteral("052024");
        else if (typ == 20) {
            dl = 3;
            tresc = QStringLiteral("2");
        } else if (typ == 22)
            tresc = QStringLiteral("1");
        else if (typ == 23)
            tresc = QStringLiteral("1");
        // The second rectangle is the first one widened by 10 on every side: the origin moves by
        // 10 and the size grows by 20.
        auto p = std::make_shared<CPole>(pos, size, pos - QPoint(10, 10), size + QSize(20, 20), tresc, typ,
                                         Decimal(dl), pola, true);
        if (typ == 23)
            p->aNiepotrzebneSkreslic = QStringList{QStringLiteral("1. "), QStringLiteral("NIP"),
                                                   QStringLiteral(" / "), QStringLiteral("PESEL")};
        f->Pole[static_cast<size_t>(i)] = p;
    }
    f->X = 0;
    f->Y = 0;
    return f;
}

void BM_RedrawFullPage(benchmark::State &state)
{
    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    STWORZBITMAPYFORMULARZY();
    StanFormularzy &s = stanFormularzy();
    PrzestrzenPrezentacji okno(900, 1000);
    auto f = strona();
    for (auto _ : state) {
        f->Rysuj(s.oForm.get(), &okno, false, true, {0, 0}, {900, 1000}, true, false);
        benchmark::DoNotOptimize(okno.obraz());
    }
}
BENCHMARK(BM_RedrawFullPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // QApplication reads the variable in its constructor, so it has to be set before that. A
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
