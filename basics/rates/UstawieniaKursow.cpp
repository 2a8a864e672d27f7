/*
 * Keeps two values for the whole process behind one mutex, and looks four service addresses up in
 * the user's registry, with a built-in default for each. The address look-ups take no lock and
 * leave the two values alone.
 */
#include "basics/rates/UstawieniaKursow.h"

#include "suite/functions/Registry.h"

#include <mutex>

namespace kl {

namespace {

struct Program {
    std::mutex mutex;
    int magazynIMPP = 2;
    QString zrodlo;
};

Program &program()
{
    // Constructed once, at the first call, even when several threads arrive together.
    static Program p;
    return p;
}

QString adres(const char *nazwa, const char *domyslny)
{
    const QString w =
        QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\WertolaBorealii\\Kursy"),
                      QString::fromLatin1(nazwa));
    // An empty value counts as not set, so clearing a setting brings the default back.
    return w.isEmpty() ? QString::fromLatin1(domyslny) : w;
}

} // namespace

int UstawieniaKursow::MagazynIMPP()
{
    std::lock_guard lock(program().mutex);
    return program().magazynIMPP;
}

void UstawieniaKursow::ustawMagazynIMPP(int miejsca)
{
    std::lock_guard lock(program().mutex);
    program().magazynIMPP = miejsca;
}

QString UstawieniaKursow::AktualizacjaKursyZrodlo()
{
    std::lock_guard lock(program().mutex);
    // The copy returned is made before the lock is released.
    return program().zrodlo;
}

// Inside this method the parameter hides the helper adres().
void UstawieniaKursow::ustawAktualizacjaKursyZrodlo(const QString &adres)
{
    std::lock_guard lock(program().mutex);
    program().zrodlo = adres;
}

// The services answer over HTTPS; plain-HTTP spellings of their names stay
// recognised as stored options (KursyNBP::baseUrl) but are not spoken.
QString UstawieniaKursow::adresApiNBP()
{
    return adres("AdresApiNBP", "https://api.nbp.pl");
}

QString UstawieniaKursow::adresPlikiNBP()
{
    return adres("AdresPlikiNBP", "https://static.nbp.pl");
}

QString UstawieniaKursow::adresWwwNBP()
{
    return adres("AdresWwwNBP", "https://www.nbp.pl");
}

QString UstawieniaKursow::adresEBC()
{
    // Only this address is completed: a stored value ending in "service" comes back ending in
    // "service/", while the other three come back as stored.
    QString a = adres("AdresEBC", "https://data-api.ecb.europa.eu/service/");
    if (!a.endsWith(QLatin1Char('/')))
        a += QLatin1Char('/');
    return a;
}

} // namespace kl
