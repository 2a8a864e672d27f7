/*
 * Holds one row's texts, icon number and optional action. The hint is filtered by the profile's
 * year once, at construction, so podpis() goes by what was kept then. Wykonaj() gives the tree's
 * active set to the action first and refreshes the tree after it, so the refresh works on the
 * changed set.
 */
#include "annual/compose/WierszPomocnikaKreatoraZestawienia.h"

#include "annual/compose/PomocnikKreatoraZestawienia.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// The programs of 2019 to 2022 show no add and remove hints.
QString podpowiedzRoku(const QString &cTooltip)
{
    const int rok = profil().rok();
    // Both end years count and the match is exact: "dodaj" becomes a null string in 2022 and stays
    // in 2023.
    if (rok >= 2019 && rok <= 2022 &&
        (cTooltip == QStringLiteral("dodaj") || cTooltip == QStringLiteral("usuń")))
        return QString();
    return cTooltip;
}

} // namespace

// In the initialisers the parameters hide the members of the same name, so std::move takes the
// argument.
WierszPomocnikaKreatoraZestawienia::WierszPomocnikaKreatoraZestawienia(const QString &cID,
                                                                       const QString &cTresc,
                                                                       const QString &cTooltip, int nIkona,
                                                                       Akcja bWykonaj)
    : cID(cID), cTresc(cTresc), cTooltip(podpowiedzRoku(cTooltip)), nIkona(nIkona),
      bWykonaj(std::move(bWykonaj))
{
}

WierszPomocnikaKreatoraZestawienia::~WierszPomocnikaKreatoraZestawienia() = default;

void WierszPomocnikaKreatoraZestawienia::Wykonaj(PomocnikKreatoraZestawienia &drzewo)
{
    // Calling an empty std::function would throw, and the action needs a set to refer to.
    if (!bWykonaj || !drzewo.oAktywneZestawienie)
        return;
    // The refresh may remove this very item, so nothing of it is used after.
    const Akcja akcja = bWykonaj;
    akcja(*drzewo.oAktywneZestawienie);
    drzewo.Uaktualnij();
}

QString WierszPomocnikaKreatoraZestawienia::podpis() const
{
    // A hint of spaces counts as blank; a label "A" with hint "b" gives "A [b]".
    if (cTooltip.trimmed().isEmpty())
        return cTresc;
    return cTresc + QStringLiteral(" [") + cTooltip + QLatin1Char(']');
}

} // namespace kl
