#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

namespace kl {

// Finds an accounting document by year, partner short name and number (and
// date, when one is given), in DZIENNIK first and then in WPISY. On true the
// query's work area is selected on the row; the caller reads it and closes
// the query with XQLCLOSE. On false there is nothing to close.
KL_EXPORT bool XQLDOKUMENTKSIEGOWY(int rok, const QString &nazwaSkr, const QString &numerDok,
                                   const QDate &data = QDate());

// The class object of FunkcjeKsiegowe for stored texts: its methods are
// the registry's "FunkcjeKsiegowe:<method>" functions.
KL_EXPORT Value FUNKCJEKSIEGOWE();

// The accounting-document rules: the document key, internal-proof and note numbers, the change stamp. Reached
// as members of FunkcjeKsiegowe.
struct KL_EXPORT FunkcjeKsiegoweTozsamosc {
    // The document number padded with blanks to 45 characters: its index key.
    static QString KluczDokumentu(const QString &numer);
    // Month right-aligned in 2 characters, number in 5: 7 characters; a value
    // wider than its place is written as asterisks.
    static QString KluczDowoduWewnetrznego(int miesiac, int numer);
    static QString KluczNotyKsiegowej(int miesiac, int numer);

    // "12/03/2024", or "12/2024" for month 0; "" for number 0. Undefined
    // arguments: RokKsiegowy, and MIESIAC and NUMER of the current row. With
    // zPrefiksem the text gets "DW " or "Dowód wewnętrzny nr " in front, as
    // DW_PREFIKS of the firm's settings says.
    static QString pelenNumerDowoduWewnetrznego(const Value &rok = Value(), const Value &miesiac = Value(),
                                                const Value &numer = Value(),
                                                const Value &zPrefiksem = Value());
    // The same number without a prefix ever.
    static QString pelenNumerNotyKsiegowej(const Value &rok = Value(), const Value &miesiac = Value(),
                                           const Value &numer = Value());

    // The change stamp of accounting documents, one for the process; the
    // first read sets it. Callers compare it with the stamp they last saw.
    static QString dataOstatniejModyfikacji();
    // Sets a new stamp (date and time to the second), whichever table changed.
    static void zmianaWDokumentachKsiegowych(const QString &tabela = QStringLiteral("DZIENNIK"));
    // Kept for callers of older versions; does nothing.
    static void migracjaWpisu();
};

} // namespace kl
