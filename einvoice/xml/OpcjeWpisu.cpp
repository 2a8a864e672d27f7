/*
 * Reads the import's options from one INI section and hands out the options object through a
 * replaceable factory. zarejestrujOpcjeWpisu stores the factory in a function-local static and
 * opcjeWpisu calls it for a fresh object, whose defaults stand until CzytajZINI runs on it.
 */
#include "einvoice/xml/OpcjeWpisu.h"

#include "suite/core/documents/INIFILE.h"

namespace kl {

namespace {

const QString sekcja = QStringLiteral("ImportFaktur");

std::function<std::unique_ptr<OpcjeWpisu>()> &klasaOpcji()
{
    static std::function<std::unique_ptr<OpcjeWpisu>()> klasa;
    return klasa;
}

std::optional<bool> logiczna(const INIFILE &ini, const QString &klucz)
{
    const QString t = ini.get(sekcja, klucz).toUpper();
    if (t == QLatin1String("T") || t == QLatin1String("TAK") || t == QLatin1String("1"))
        return true;
    if (t == QLatin1String("N") || t == QLatin1String("NIE") || t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<int> liczba(const INIFILE &ini, const QString &klucz)
{
    bool ok = false;
    const int n = ini.get(sekcja, klucz).toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

OpcjeWpisu::~OpcjeWpisu() = default;

void OpcjeWpisu::CzytajZINI(const INIFILE &ini)
{
    if (const auto l = logiczna(ini, QStringLiteral("KsiegaPrzychodow")))
        lImportujPKPIR = *l;
    if (const auto l = logiczna(ini, QStringLiteral("RejestrVAT")))
        lImportujVAT = *l;
    if (const auto n = liczba(ini, QStringLiteral("KolumnaPrzychodu")))
        oPrzychod.nKolumna = *n;
    if (const auto n = liczba(ini, QStringLiteral("KolumnaKosztu")))
        oKoszt.nKolumna = *n;
    // Assigned without a test, unlike the options above: an absent or non-numeric key empties it,
    // even after an earlier read had set it.
    nJPKFAtransakcjaNiePodlega = liczba(ini, QStringLiteral("TransakcjaNiePodlega"));
}

std::unique_ptr<OpcjeWpisu> opcjeWpisu()
{
    // A factory that returns null falls through to the default object, so the result is not null.
    if (const auto &klasa = klasaOpcji())
        if (auto o = klasa())
            return o;
    return std::make_unique<OpcjeWpisu>();
}

void zarejestrujOpcjeWpisu(std::function<std::unique_ptr<OpcjeWpisu>()> klasa)
{
    klasaOpcji() = std::move(klasa);
}

} // namespace kl
