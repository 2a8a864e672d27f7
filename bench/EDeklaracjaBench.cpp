// Building a DSF-1 e-declaration from its form data and checking it against
// its schema offline: the target is under 20 ms for the pair.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/core/documents/SLOWNIK.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kl;

namespace {

// Both macros have to expand to string literals, since they are joined to the text beside them at
// compile time; the paths are thus fixed when the benchmark is built.
const QString kTestowe = QStringLiteral(KL_SOURCE_DIR "/annual/forms/dsf1/tests/schematy");
const QString kOficjalne = QStringLiteral(KL_SHARED_DIR "/schemas");

// Puts into dir a test schema and a catalog. The catalog answers two schema addresses with local
// test files and hands all other lookups to the catalog.xml in kOficjalne.
void przygotujSchematy(const QTemporaryDir &dir)
{
    // The copy loses the _testowy part of its name. QFile::copy does not overwrite, so the
    // directory has to be a fresh one.
    QFile::copy(kTestowe + QStringLiteral("/DSF-1(2)_testowy.xsd"),
                dir.filePath(QStringLiteral("DSF-1(2).xsd")));
    QFile katalog(dir.filePath(QStringLiteral("catalog.xml")));
    katalog.open(QIODevice::WriteOnly);
    // The common beginning of both addresses, put in for %1. The three-argument arg() replaces in
    // one pass, so a percent sign inside a path is not taken for a placeholder.
    const QString m = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2022/09/13/eD/");
    katalog.write(
        QStringLiteral("<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                       "<uri name=\"%1DefinicjeTypy/StrukturyDanych_v12-0E.xsd\" "
                       "uri=\"file://%2/StrukturyDanych_testowe.xsd\"/>\n"
                       "<uri name=\"%1ORDZU/ORD-ZU_v12-0E.xsd\" uri=\"file://%2/ORD-ZU_testowe.xsd\"/>\n"
                       "<nextCatalog catalog=\"%3/catalog.xml\"/>\n</catalog>\n")
            .arg(m, kTestowe, kOficjalne)
            .toUtf8());
}

void BM_Dsf1BudowanieISprawdzenie(benchmark::State &state)
{
    ScriptedDialogs dialogi;
    SLOWNIK::ustawKatalog(kOficjalne);
    EDeklaracja::UpewnijSieZeSaSlowniki();
    QTemporaryDir dir;
    przygotujSchematy(dir);
    // dir deletes its files when it goes out of scope, so it has to live until the loop has ended.
    ustawieniaEDeklaracji().katalogSchematow = dir.path();

    FormularzZestawienie z;
    auto &p = z.aDaneOsobowe[1];
    p[1] = QStringLiteral("1234563218");
    p[2] = QStringLiteral("Urząd Skarbowy w Bolesławcu");
    p[3] = QStringLiteral("Wiśniewska");
    p[4] = QStringLiteral("Łucja");
    p[8] = QStringLiteral("01021980");
    p[14] = QStringLiteral("0");
    for (int e = 15; e <= 22; ++e)
        p[e] = QStringLiteral("x");
    FormularzDane fd(&z, 1, QStringLiteral("DSF1"));
    fd.Oblicz();
    // Position 20 is set between two calculations, both ahead of the loop, so neither counts in
    // the measured time.
    fd.P(20, Decimal(1234567));
    fd.Oblicz(20);
    for (auto _ : state) {
        auto e = fd.StworzEDeklaracje();
        const bool ok = e && e->SprawdzSchemat(true);
        if (!ok)
            state.SkipWithError("the DSF-1 e-declaration did not validate");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Dsf1BudowanieISprawdzenie)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
