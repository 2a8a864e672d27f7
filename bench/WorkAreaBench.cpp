// The work-area layer on a table of a million rows (C 40, C 10, N 14.2, D,
// L): building an index on the C 40 field from its key expression, and
// 100,000 seeks of names through the work area (each landing on its row,
// the record read), on a shared handle (as the table opener opens tables)
// and on an exclusive one. The files lie in the
// system's temporary folder.
#include "FiveFieldTable.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/workarea/TablePool.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <random>

using namespace kl;
using namespace kl::dbf;

namespace {

constexpr int64_t Rows = 1'000'000;
constexpr int Seeks = 100'000;

QString tablePath()
{
    return QDir::tempPath() + QStringLiteral("/kl-workarea-bench.dbf");
}

QString ntxPath()
{
    return QDir::tempPath() + QStringLiteral("/kl-workarea-bench.ntx");
}

// A different name for every row, in no particular order: a surname made
// of syllables, then the kind of business and a number, as a register of
// partners holds them.
QString nameOf(int64_t i)
{
    static const char *const syllables[] = {
        "KO",  "WAL", "NO",  "WAK", "WIŚ", "NIE", "WSK", "ZIE", "LIŃ", "WÓJ", "CIK", "KAM", "IŃS", "LEW",
        "AN",  "DOW", "SZY", "MAŃ", "ŁUK", "ASZ", "GRZ", "EGO", "RZE", "CZY", "ŻYŁ", "ŚWI", "ĄTE", "KOW",
        "ĘBO", "PA",  "WŁO", "DAR", "SO",  "BIE", "RAJ", "MI",  "CHA", "ŁOŚ", "TO",  "MAS"};
    static const char *const kinds[] = {"Zakład",    "Spółdzielnia", "Przedsiębiorstwo", "Biuro",
                                        "Hurtownia", "Ośrodek",      "Łaźnia",           "Żwirownia"};
    const int64_t n = (i * 7919) % Rows;
    QString name;
    for (int64_t k = n; name.size() < 9; k /= 40)
        name += QString::fromUtf8(syllables[k % 40]);
    return name + QLatin1Char(' ') + QString::fromUtf8(kinds[n % 8]) + QStringLiteral(" nr ") +
           QString::number(n);
}

bool ensureTable(benchmark::State &state)
{
    if (QFile::exists(tablePath()))
        return true;
    return bench::writeFiveFieldTable(state, tablePath(), Rows, [](int64_t i, std::array<Value, 5> &v) {
        v = {Value(nameOf(i)), Value(QString::number(i % 9973)),
             Value(Decimal::fromParts(i * 37 % 1'000'000 - 500'000, 2)), Value(QDate(2024, 1, 1).addDays(i % 366)),
             Value(i % 2 == 0)};
    });
}

const OrderDefinition byName{"NAZWA", "NAZWA", {}, false, false, "kl-workarea-bench.ntx"};

void BM_BuildIndexOnName(benchmark::State &state)
{
    // What comes before the loop is not timed.
    if (!ensureTable(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(ntxPath());
        TablePool pool;
        auto opened = pool.open(tablePath(), {}, {Share::Exclusive, false});
        if (!opened) {
            state.SkipWithError(opened.error.toStdString().c_str());
            return;
        }
        state.ResumeTiming();
        if (!opened.area->createIndex(byName)) {
            state.SkipWithError(opened.area->lastError().toStdString().c_str());
            return;
        }
        state.PauseTiming();
        opened.area.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}

void seekNames(benchmark::State &state, Share share)
{
    bool ok = ensureTable(state);
    TablePool pool;
    TablePool::Opened opened;
    if (ok) {
        // The index file of the build benchmark, or one made now.
        opened = pool.open(tablePath(), {byName}, {share, false});
        ok = opened && opened.area->setOrder(QStringLiteral("NAZWA"));
        if (!ok)
            state.SkipWithError(opened ? opened.area->lastError().toStdString().c_str()
                                       : opened.error.toStdString().c_str());
    }
    std::vector<Value> keys;
    std::mt19937_64 rng(2024);
    for (int i = 0; i < Seeks; ++i)
        keys.emplace_back(nameOf(int64_t(rng() % uint64_t(Rows))));
    if (!ok)
        return;
    DbfWorkArea &area = *opened.area;
    // Every seek lands on the row of its name: checked once, untimed, so
    // that the loop measures the seeks alone.
    for (const Value &key : keys)
        if (!area.seek(key) || area.get(1).text().trimmed() != key.text()) {
            state.SkipWithError("a seek did not land on its name");
            return;
        }
    for (auto _ : state) {
        int found = 0;
        for (const Value &key : keys)
            found += area.seek(key);
        if (found != Seeks) {
            state.SkipWithError("a seek did not find its name");
            return;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * Seeks);
}

void BM_SeekNamesShared(benchmark::State &state)
{
    seekNames(state, Share::Shared);
}

void BM_SeekNamesExclusive(benchmark::State &state)
{
    seekNames(state, Share::Exclusive);
}

} // namespace

BENCHMARK(BM_BuildIndexOnName)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SeekNamesShared)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SeekNamesExclusive)->Unit(benchmark::kMillisecond)->Iterations(5);

// 74 MB the next run makes again.
const struct RemoveFiles {
    ~RemoveFiles()
    {
        QFile::remove(tablePath());
        QFile::remove(ntxPath());
    }
} removeFiles;

BENCHMARK_MAIN();
