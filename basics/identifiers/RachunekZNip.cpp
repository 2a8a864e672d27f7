/*
 * Builds an account number from a prefix and a NIP and decides between it and a stored number.
 * Reading prefers the stored number and saving drops one equal to the derived one, so both rely on
 * generuj giving the same text for the same NIP.
 */
#include "basics/identifiers/RachunekZNip.h"

#include "basics/identifiers/IBAN.h"
#include "basics/identifiers/TekstIdentyfikatora.h"
#include "runtime/expr/ExprError.h"

namespace kl {

namespace {

// An argument that is given wins even when it is empty; only nullopt sends the lookup to the row.
QString argumentLubPole(const ExprContext &row, const std::optional<QString> &given, const QString &field)
{
    if (given)
        return *given;
    const int i = row.fieldIndex(QString(), field);
    if (i < 0)
        return {};
    try {
        return row.fieldValue(i).text();
    } catch (const ExprException &) {
        // A field that cannot be read holds nothing to use.
        return {};
    }
}

} // namespace

RachunekZNip::RachunekZNip(QString prefiks, QString poleNumeru)
    : m_prefiks(std::move(prefiks)), m_poleNumeru(std::move(poleNumeru))
{
}

QString RachunekZNip::generuj(const QString &nip) const
{
    // The NIP's own check digit is not tested: the number follows from
    // whatever ten characters the record holds.
    const QString n = bezKresekISpacji(nip);
    if (n.size() != 10)
        return {};
    // The prefix has to start with two digits that calculateCRC may overwrite. A digit in front
    // also makes the text domestic, so no country code comes back. For the micro-account 14 + 10
    // characters leave two zeros to append.
    return IBAN::calculateCRC((m_prefiks + n).leftJustified(26, QLatin1Char('0')));
}

QString RachunekZNip::pobierz(const ExprContext &row, const std::optional<QString> &stored,
                              const std::optional<QString> &nip) const
{
    const QString s = argumentLubPole(row, stored, m_poleNumeru);
    const QString n = argumentLubPole(row, nip, QStringLiteral("NIP"));
    if (!tylkoSpacje(s))
        return s;
    return generuj(n);
}

QString RachunekZNip::doZapisu(const ExprContext &row, const std::optional<QString> &number,
                               const std::optional<QString> &nip) const
{
    const QString a = argumentLubPole(row, number, m_poleNumeru);
    const QString n = argumentLubPole(row, nip, QStringLiteral("NIP"));
    // The texts are compared as they stand, so a number with blanks between its groups counts as
    // different and is kept.
    return a == generuj(n) ? QString() : a;
}

} // namespace kl
