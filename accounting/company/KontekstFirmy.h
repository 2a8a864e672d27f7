#pragma once

#include "runtime/Export.h"

namespace kl::wertola {

// The firm the table functions work on, made from the program's folder
// publics: KatalogKorzenia and RokKsiegowy. Made again whenever either
// changes (a year chosen at start, a new year created); the work areas of
// the previous one are closed with it. Embedded default: no SQL server.
KL_EXPORT void otworzKontekstFirmy();
KL_EXPORT void zamknijKontekstFirmy();

// The program's own table definitions of the firm's tables it writes:
// FIRMA and WSPOLNIK, with every column the suite's rules read of them
// (each kept when the dictionary already has one).
KL_EXPORT void zarejestrujTabeleFirmy();

} // namespace kl::wertola
