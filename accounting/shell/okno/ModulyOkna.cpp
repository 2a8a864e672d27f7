/*
 * Turns the optional hooks of one shared ModulyOkna into the texts the main window shows. Each
 * hook is tested before it is called, because calling an empty std::function throws.
 */
#include "accounting/shell/okno/ModulyOkna.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"

namespace kl::wertola {

ModulyOkna &modulyOkna()
{
    // Created on the first call and shared by all callers, so a hook installed later is seen at
    // the next read.
    static ModulyOkna m;
    return m;
}

QString krotkiNumerEwidencji(int numer)
{
    // Three is a minimum width: 7 gives "007", while 1234 keeps its four digits.
    return QStringLiteral("%1").arg(numer, 3, 10, QLatin1Char('0'));
}

QString tekstEwidencji()
{
    const ModulyOkna &m = modulyOkna();
    if (!m.ewidencjeAktywne || !m.ewidencjeAktywne())
        return {};
    const int numer = m.pokazNumerEwidencji ? m.pokazNumerEwidencji() : 0;
    return m.krotkiNumer ? m.krotkiNumer(numer) : krotkiNumerEwidencji(numer);
}

QString tekstMagazynu()
{
    const ModulyOkna &m = modulyOkna();
    // Only the presence of a value counts, so a setting of false still lets the warehouse's code
    // through.
    if (!m.gospodarkaMagazynowa || !m.gospodarkaMagazynowa().has_value())
        return {};
    return m.domyslnyMagazyn ? m.domyslnyMagazyn() : QString();
}

QString zalogowanyUzytkownik()
{
    const ModulyOkna &m = modulyOkna();
    return m.uzytkownik ? m.uzytkownik().trimmed() : QString();
}

QString nazwaProgramu()
{
    const QString nazwa = publiczne().NazwaProgramu;
    // Before the start has set it (and in tests), the product's title.
    return nazwa.isEmpty() ? QStringLiteral("Wertola \"Borealii\"") : nazwa;
}

} // namespace kl::wertola
