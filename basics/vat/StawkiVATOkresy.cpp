/*
 * Answers questions that span rate periods: whether a set opens a transition period, and which
 * code carries the same percentage on another day.
 */
#include "basics/vat/StawkiVAT.h"

#include "basics/vat/StawkiVAT_p.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"

namespace kl {

std::vector<Decimal> &StawkiVAT::wszystkieStawki()
{
    return stan().aWszystkieStawki;
}

bool StawkiVAT::okresPrzejsciowy(const QDate &data, int przesuniecie)
{
    return stan().aStawki[wybranyZestaw(data, przesuniecie)].okresPrzejsciowy;
}

// Goes from code to percentage on the first day, then to the first code with that percentage on
// the second. The three negative codes pass unchanged, since their percentage would not identify
// them. Without a match the user is notified and -2 is returned.
Decimal StawkiVAT::wDacie(const Decimal &kod, const QDate &zDnia, const QDate &naDzien)
{
    if (kod == Decimal(-1) || kod == Decimal(-2) || kod == Decimal(-3))
        return kod;
    const Decimal procent = wartosc(kod, zDnia);
    for (const Stawka &s : Stawki(naDzien))
        if (s.wartosc == procent)
            return s.kod;
    POWIADOMIENIE(
        QStringLiteral("Nie można było zamapować stawki VAT ") + strTrim(procent) +
        QStringLiteral("% z dnia ") + dtoc(zDnia) + QStringLiteral(" na stawkę w dniu ") + dtoc(naDzien) +
        QStringLiteral(". Stawka automatycznie zostanie zamieniona na \"Nie podlega\". Sprawdź czy daty "
                       "są datami z sąsiednich okresów stawek VAT oraz czy następujący okres jest "
                       "okresem przejściowym."));
    return -2;
}

} // namespace kl
