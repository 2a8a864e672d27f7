#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl::wertola {

// The company record of the current accounting year: the year's row of
// table FIRMA (its first row when the table keeps no year column), read and
// written through the table functions of the open firm.
struct KL_EXPORT DaneFirmy {
    QString nazwa;      // short name
    QString pelnaNazwa; // full name
    QString nip;
    QString ulica;
    QString nrDomu;
    QString nrLokalu;
    QString kod;
    QString miejscowosc;
    // "F" a natural person (sole trader); anything else another legal form.
    QString formaPrawna;

    bool osobaFizyczna() const { return formaPrawna.trimmed() == QStringLiteral("F"); }

    // False when no firm is open or its FIRMA cannot be opened; a table
    // without the year's row reads as empty data.
    static bool wczytaj(DaneFirmy &dane, QString *blad = nullptr);
    // Writes the year's row (appending it when missing) under its record
    // lock. False, with the reason, when the row cannot be locked or written.
    static bool zapisz(const DaneFirmy &dane, QString *blad = nullptr);

    // The owner records of the year (WSPOLNIK rows not deleted); 0 when the
    // table is missing or cannot be opened.
    static int iloscWspolnikow();
};

} // namespace kl::wertola
