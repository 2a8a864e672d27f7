#include "annual/document/Serializator.h"

#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "basics/bridge/KLZestawFormularzy.h"

namespace kl {

Serializator::Serializator() : oDane(std::make_shared<KLZestawFormularzy>()) {}

QString Serializator::WLPodkatalogKalmir()
{
    return QStringLiteral("Kalmir");
}

QString Serializator::wezNazwe() const
{
    QString nazwa = oDane ? oDane->Nazwa : QString();
    if (nazwa.isEmpty())
        if (const auto &zestawienie = oAktywneZestawienie())
            nazwa = zestawienie->SugerowanaNazwa();
    if (nazwa.isEmpty())
        nazwa = QStringLiteral("Zestawienie roczne ") + profil().rokTekst();
    return nazwa;
}

Serializator &oSerializator()
{
    static Serializator s;
    return s;
}

} // namespace kl
