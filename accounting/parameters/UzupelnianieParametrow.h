#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>

namespace kl::wertola {

// The fill-ins of the firm's parameter tables from the standard rows of the
// table dictionary, steps of the maintenance run. Each hands its progress
// text to opis (the run's UstawOpis, not forced) when one is given, keeps
// the work area selected before it, and hands a runtime error to the
// diagnostics without a message; a table that cannot be opened ends its
// step quietly.
using OpisPostepu = std::function<void(const QString &tekst)>;

// WSPLAC: corrects six known wrong stored amounts, fills the empty amounts
// of months from the year before the accounting year on, and appends the
// months the table lacks, with a notice for each change the user should
// check.
KL_EXPORT void UzupelnianieSkladekZUS(const OpisPostepu &opis = {});
// WSST: appends the standard rows of the years without a row.
KL_EXPORT void UzupelnianieSkladekSrodkowTrwalych(const OpisPostepu &opis = {});
// STAWKI: appends the standard rows of the dates without a row.
KL_EXPORT void UzupelnianieStawekZa1Km(const OpisPostepu &opis = {});
// ROK: fills the tax scale of a year whose row exists with an empty scale.
KL_EXPORT void UzupelnianieSkaliPodatkowej(const OpisPostepu &opis = {});
// Has the settlement library give identifiers to payments without one
// (ZAPLATA:uzupelnijUID, reached by that name in the function registry;
// nothing happens while the settlement library has not registered it).
KL_EXPORT void UzupelnianieUIDZaplat(const OpisPostepu &opis = {});

} // namespace kl::wertola
