/*
 * Describes a saved set by name, file and times, and registers the class at load time so that the
 * serialiser can create it by name. The constructor and a later reset share init, so both give the
 * same defaults.
 */
#include "basics/bridge/KLZestawFormularzy.h"

#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

QString nazwaKlasy()
{
    return QStringLiteral("KLZestawFormularzy");
}

} // namespace

KLZestawFormularzy::KLZestawFormularzy()
{
    init();
}

QString KLZestawFormularzy::className() const
{
    return nazwaKlasy();
}

void KLZestawFormularzy::members(Members &m)
{
    m.member("Nazwa", Nazwa);
    m.member("Plik", Plik);
    m.member("dataModyfikacji", dataModyfikacji);
    m.member("dataUtworzenia", dataUtworzenia);
    m.member("dataDrukowania", dataDrukowania);
    m.member("lAutomatycznyZapisWL", lAutomatycznyZapisWL);
}

KLZestawFormularzy &KLZestawFormularzy::init()
{
    Nazwa = QStringLiteral("Zestaw formularzy podatkowych");
    Plik.clear();
    dataModyfikacji.clear();
    dataUtworzenia.clear();
    dataDrukowania.clear();
    lAutomatycznyZapisWL = false;
    return *this;
}

QString KLZestawFormularzy::Ciag() const
{
    // Plik and lAutomatycznyZapisWL stay out, so changing either leaves the fingerprint as it was.
    return Nazwa + dataModyfikacji + dataUtworzenia + dataDrukowania;
}

namespace {
// A .pit file may rebuild its descriptor as soon as the library is loaded.
[[maybe_unused]] const bool registered =
    (ClassRegistry::instance().add<KLZestawFormularzy>(nazwaKlasy()), true);
} // namespace

} // namespace kl
