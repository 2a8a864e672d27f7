// The steps of the maintenance run that migrate old files and complete the
// parameter tables and payment identifiers; the work itself lies with the
// archives and the parameter tables.
#include "accounting/archives/PrzenoszenieTabel.h"
#include "accounting/maintenance/Indeksowanie.h"
#include "accounting/parameters/UzupelnianieParametrow.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"

namespace kl::wertola {

void Indeksowanie::PrzenoszenieTabel()
{
    wertola::PrzenoszenieTabel::wykonaj(publiczne().KatalogKorzenia);
}

// The fill-ins share the run's names: called qualified, not as these members.
void Indeksowanie::UzupelnianieSkladekZUS()
{
    wertola::UzupelnianieSkladekZUS([this](const QString &t) { UstawOpis(t); });
}

void Indeksowanie::UzupelnianieSkladekSrodkowTrwalych()
{
    wertola::UzupelnianieSkladekSrodkowTrwalych([this](const QString &t) { UstawOpis(t); });
}

void Indeksowanie::UzupelnianieStawekZa1Km()
{
    wertola::UzupelnianieStawekZa1Km([this](const QString &t) { UstawOpis(t); });
}

void Indeksowanie::UzupelnianieSkaliPodatkowej()
{
    wertola::UzupelnianieSkaliPodatkowej([this](const QString &t) { UstawOpis(t); });
}

void Indeksowanie::UzupelnianieUIDZaplat()
{
    wertola::UzupelnianieUIDZaplat([this](const QString &t) { UstawOpis(t); });
}

} // namespace kl::wertola
