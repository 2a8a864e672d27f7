#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

// The accounting-document rules: the memo fields of documents. Reached as members of
// FunkcjeKsiegowe.
//
// Each works on the current row of the selected work area; the alias only names the table
// that the separate query by ID reads on the SQL server. On return the area selected at
// entry is selected again. An empty alias counts as "DZIENNIK".
struct KL_EXPORT FunkcjeKsiegoweOpisy {
    // The row's remarks (or the remarks given), with the phrase of the exchange rate applied
    // added for a foreign-currency row. Arguments 2 to 5 left undefined take the row's
    // WALUTA, KURS, TABELA and TABELA_D.
    static QString UWAGI(const Value &uwagi = {}, const Value &waluta = {}, const Value &kurs = {},
                         const Value &tabela = {}, const Value &dataTabeli = {},
                         const QString &alias = QStringLiteral("DZIENNIK"));
    // With a text: writes it into the row's field and answers it; otherwise reads the field.
    // Writing takes no lock: the caller holds the row.
    static QString NOTATKI(const Value &tekst = {}, const QString &alias = QStringLiteral("DZIENNIK"));
    static QString OPIS_KDBR(const Value &tekst = {}, const QString &alias = QStringLiteral("DZIENNIK"));
};

} // namespace kl
