#pragma once

#include "basics/rates/KodKraju.h"
#include "runtime/Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace kl {

// What the tests may see of the repository: they start each case unread.
struct KodKrajuTestAccess {
    static void zapomnijRepozytorium() { KodKraju::aKraj().clear(); }
    static size_t wierszeRepozytorium() { return KodKraju::aKraj().size(); }
};

using WierszKraju = std::vector<std::pair<QString, Value>>;

// A row of KRAJ for FirmaZTabelami::dopisz.
inline WierszKraju wierszKraju(const char *alpha3, const char *kod, const char *nazwa, const char *en)
{
    return {{"ALPHA3", Value(alpha3)}, {"KRAJ", Value(kod)}, {"NAZWA", Value(nazwa)}, {"EN", Value(en)}};
}

} // namespace kl
