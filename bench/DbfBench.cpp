// The DBF engine on a table of a million rows (C 40, C 10, N 14.2, D, L):
// appending them all in exclusive mode, and a full scan summing the amounts
// exactly. The table lies in the system's temporary folder.
#include "FiveFieldTable.h"
#include "runtime/dbf/DbfTable.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace kl;
using namespace kl::dbf;

namespace {

constexpr int64_t Rows = 1'000'000;

QString tablePath()
{
    return QDir::tempPath() + QStringLiteral("/kl-dbf-bench.dbf");
}

// The row's values, drawn from small pools so that the benchmark measures
// the engine, not the making of texts.
struct RowSource {
    std::vector<Value> names, codes, dates;
    RowSource()
    {
        for (int i = 0; i < 1000; ++i) {
            names.emplace_back(QString::fromUtf8("Przedsiębiorstwo Handlowe Żółw nr %1").arg(i));
            codes.emplace_back(QStringLiteral("K%1").arg(i * 7919 % 1000000, 9, 10, QLatin1Char('0')));
            dates.emplace_back(QDate(2024, 1, 1).addDays(i % 366));
        }
    }
    static Decimal amount(int64_t i) { return Decimal::fromParts((i * 7907) % 20'000'000 - 10'000'000, 2); }
};

Decimal expectedSum()
{
    Decimal sum;
    for (int64_t i = 0; i < Rows; ++i)
        sum += RowSource::amount(i);
    return sum;
}

bool writeTable(benchmark::State &state)
{
    static const RowSource src;
    return bench::writeFiveFieldTable(state, tablePath(), Rows, [&](int64_t i, std::array<Value, 5> &v) {
        const size_t k = size_t(i % 1000);
        v = {src.names[k], src.codes[k], Value(RowSource::amount(i)), src.dates[k], Value(i % 3 != 0)};
    });
}

void BM_AppendMillionRows(benchmark::State &state)
{
    for (auto _ : state)
        if (!writeTable(state))
            return;
    state.SetItemsProcessed(state.iterations() * Rows);
}

void scan(benchmark::State &state, OpenMode mode)
{
    // Outside the timing loop nothing is timed, so no pause is needed (and
    // the library aborts on one there).
    if (!QFile::exists(tablePath()) && !writeTable(state))
        return;
    static const Decimal expected = expectedSum();
    for (auto _ : state) {
        auto r = DbfTable::open(tablePath(), mode);
        if (!r) {
            state.SkipWithError(r.error.toStdString().c_str());
            return;
        }
        DbfTable &t = *r.table;
        const int amount = t.fieldIndex(u"KWOTA");
        Decimal sum;
        for (int64_t n = 1; n <= t.recordCount(); ++n) {
            t.goTo(n);
            sum += t.number(amount);
        }
        if (t.recordCount() != Rows || sum != expected) {
            state.SkipWithError("the scan did not read back what was written");
            return;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_ScanSumReadOnly(benchmark::State &state)
{
    scan(state, {Share::Shared, true});
}
void BM_ScanSumExclusive(benchmark::State &state)
{
    scan(state, {Share::Exclusive, false});
}
// For comparison: a shared writable handle reads every record from the file.
void BM_ScanSumShared(benchmark::State &state)
{
    scan(state, {Share::Shared, false});
}

} // namespace

BENCHMARK(BM_AppendMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScanSumReadOnly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanSumExclusive)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ScanSumShared)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(tablePath()); // 74 MB the next run makes again
    return 0;
}
