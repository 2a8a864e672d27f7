#pragma once

// The million-row table the storage benchmarks share: C 40, C 10, N 14.2, D,
// L, written in exclusive mode. `row(i, values)` fills the five values of
// row i; it is a template parameter so that no call cost enters the append
// figures.
#include "runtime/dbf/DbfTable.h"

#include <benchmark/benchmark.h>

#include <array>

namespace kl::bench {

template <typename RowFn>
bool writeFiveFieldTable(benchmark::State &state, const QString &path, int64_t rows, RowFn row)
{
    using namespace kl::dbf;
    auto r = DbfTable::create(path,
                              {Field::text("NAZWA", 40), Field::text("KOD", 10), Field::number("KWOTA", 14, 2),
                               Field::date("DATA"), Field::logical("AKTYWNY")},
                              MemoKind::None, {Share::Exclusive, false});
    if (!r) {
        state.SkipWithError(r.error.toStdString().c_str());
        return false;
    }
    DbfTable &t = *r.table;
    std::array<Value, 5> values;
    for (int64_t i = 0; i < rows; ++i) {
        row(i, values);
        bool ok = t.append();
        for (int f = 0; ok && f < 5; ++f)
            ok = t.put(f, values[size_t(f)]);
        if (!ok) {
            state.SkipWithError(t.lastError().toStdString().c_str());
            return false;
        }
    }
    if (!t.close()) {
        state.SkipWithError(t.lastError().toStdString().c_str());
        return false;
    }
    return true;
}

} // namespace kl::bench
