/*
 * Gives the descriptor its defaults, binds its five fields to their stored names and registers the
 * class during static initialisation, so that the registry can create it by name.
 */
#include "annual/document/ZestawFormularzy.h"

#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

QString nazwaKlasy()
{
    return QStringLiteral("ZestawFormularzy");
}

} // namespace

ZestawFormularzy::ZestawFormularzy()
{
    init();
}

QString ZestawFormularzy::className() const
{
    return nazwaKlasy();
}

void ZestawFormularzy::members(Members &m)
{
    m.member("Nazwa", Nazwa);
    m.member("Plik", Plik);
    m.member("dataModyfikacji", dataModyfikacji);
    m.member("dataUtworzenia", dataUtworzenia);
    m.member("dataDrukowania", dataDrukowania);
}

ZestawFormularzy &ZestawFormularzy::init()
{
    Nazwa = QStringLiteral("Zestaw formularzy podatkowych");
    Plik.clear();
    dataModyfikacji.clear();
    dataUtworzenia.clear();
    dataDrukowania.clear();
    return *this;
}

// Plik is left out, so a different path alone does not alter the key.
QString ZestawFormularzy::Ciag() const
{
    return Nazwa + dataModyfikacji + dataUtworzenia + dataDrukowania;
}

namespace {
// Older sets may be opened as soon as the library is loaded.
[[maybe_unused]] const bool registered =
    (ClassRegistry::instance().add<ZestawFormularzy>(nazwaKlasy()), true);
} // namespace

} // namespace kl
