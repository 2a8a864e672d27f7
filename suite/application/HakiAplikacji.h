#pragma once

#include "runtime/Export.h"

namespace kl {

// The application library's start-up hooks, which a program's own hooks call
// before its entry runs.

// Error handling: an error that no caller handled ends the program after its
// text went to the error output and, when diagnostics are on, to the trace.
KL_EXPORT void APPERRORSYS();

// The database engines: the DBF engine with its NTX and CDX indexes is always
// there; lSerwerSql says whether the program may also keep tables on the SQL
// server. The table functions are made callable by name from stored texts.
KL_EXPORT void APPDBESYS(bool lSerwerSql = false);

struct KL_EXPORT SilnikiBazyDanych {
    bool przygotowane = false;
    bool serwerSql = false;
};
KL_EXPORT const SilnikiBazyDanych &silnikiBazyDanych();

// Application settings: the options object Opcje (made here when the program
// has not made one) and the organisation name under which settings are kept.
KL_EXPORT void APPAPPSYS();

} // namespace kl
