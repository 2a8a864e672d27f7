#pragma once

#include "runtime/Export.h"
#include "runtime/expr/ExprContext.h"

#include <QString>

#include <optional>

namespace kl {

// An account number that follows from a taxpayer's NIP: a fixed prefix, the
// ten NIP characters, zeros up to 26 characters, check digits in front. A
// stored number overrides the derived one, and a number equal to the derived
// one is not stored at all. The tax micro-account and the contribution
// account differ only in the prefix and the field that stores the number.
class KL_EXPORT RachunekZNip {
public:
    RachunekZNip(QString prefiks, QString poleNumeru);

    QString generuj(const QString &nip) const;
    // A left-out number or NIP is read from the current row: the number from
    // the field poleNumeru, the NIP from the field NIP.
    QString pobierz(const ExprContext &row, const std::optional<QString> &stored,
                    const std::optional<QString> &nip) const;
    QString doZapisu(const ExprContext &row, const std::optional<QString> &number,
                     const std::optional<QString> &nip) const;

private:
    QString m_prefiks;
    QString m_poleNumeru;
};

// The class operations of one account derived from a NIP, over its data.
template <const RachunekZNip &(*rachunek)()> class RachunekOdNip {
public:
    RachunekOdNip() = delete;

    // The derived number; the empty text unless the NIP, without hyphens and
    // blanks, has 10 characters.
    static QString generuj(const QString &nip) { return rachunek().generuj(nip); }
    // The stored number when it holds more than blanks, else the derived one.
    static QString pobierz(const QString &stored, const QString &nip)
    {
        return rachunek().pobierz(ExprContext::none(), stored, nip);
    }
    // The same, what is left out read from the current row.
    static QString pobierz(const ExprContext &currentRow, const std::optional<QString> &stored = {},
                           const std::optional<QString> &nip = {})
    {
        return rachunek().pobierz(currentRow, stored, nip);
    }
    // What to store for a number shown or entered: the empty text when it is
    // the derived one, else the number unchanged.
    static QString doZapisu(const QString &number, const QString &nip)
    {
        return rachunek().doZapisu(ExprContext::none(), number, nip);
    }
    static QString doZapisu(const ExprContext &currentRow, const std::optional<QString> &number = {},
                            const std::optional<QString> &nip = {})
    {
        return rachunek().doZapisu(currentRow, number, nip);
    }
};

} // namespace kl
