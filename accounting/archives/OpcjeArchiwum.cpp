/*
 * Turns the archive entries of the options file into a plain struct and writes one of them, the
 * last backup date, back. Numbers and logical values go through two small parsers that take a
 * default for blank text, so the struct's own initial values survive a missing entry. Both methods
 * open the file anew on each call and keep no state between them.
 */
#include "accounting/archives/OpcjeArchiwum.h"

#include "suite/core/documents/INIFILE.h"
#include "suite/core/options/OPCJERDZENIA.h"

namespace kl::wertola {

namespace {

const QString kSekcja = QStringLiteral("Opcje");

// Blank text alone takes the default. Text that is not in the list, such as "nie" or "x", is false
// even where the default is true.
bool logiczna(const QString &v, bool domyslna)
{
    const QString t = v.trimmed();
    if (t.isEmpty())
        return domyslna;
    for (const char *tak : {"1", "T", "tak", "true", ".T."})
        if (t.compare(QLatin1String(tak), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

int liczba(const QString &v, int domyslna)
{
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    // Zero is a valid count; "-3", "abc" or a number too large for int gives the default.
    return ok && n >= 0 ? n : domyslna;
}

} // namespace

OpcjeArchiwum OpcjeArchiwum::wczytaj()
{
    OpcjeArchiwum o;
    const auto &opcje = Opcje();
    if (!opcje)
        return o;
    const INIFILE ini(opcje->plik());
    auto get = [&](const char *klucz) { return ini.get(kSekcja, QLatin1String(klucz)); };
    const QString format = get("ArchiwumFormat").trimmed().toLower();
    if (format == QStringLiteral("zip") || format == QStringLiteral("7z"))
        o.ArchiwumFormat = format;
    o.ArchiwumDzienne = liczba(get("ArchiwumDzienne"), o.ArchiwumDzienne);
    o.ArchiwumMiesieczne = liczba(get("ArchiwumMiesieczne"), o.ArchiwumMiesieczne);
    o.ArchiwumChmura = logiczna(get("ArchiwumChmura"), false);
    o.ArchiwumChmuraPlik = get("ArchiwumChmuraPlik").trimmed();
    o.ArchiwumNaPoczatku = logiczna(get("ArchiwumNaPoczatku"), false);
    // Read before the two newer keys because it is their default: with this one "tak" and
    // ArchiwumNaKoncu "nie", just ArchiwumAutomatyczne becomes true.
    const bool dawne = logiczna(get("ArchiwumPrzyZakonczeniu"), false);
    o.ArchiwumNaKoncu = logiczna(get("ArchiwumNaKoncu"), dawne);
    o.ArchiwumAutomatyczne = logiczna(get("ArchiwumAutomatyczne"), dawne);
    o.ArchiwumOstatnie = QDate::fromString(get("ArchiwumOstatnie").trimmed(), Qt::ISODate);
    return o;
}

bool OpcjeArchiwum::zapiszOstatnie(const QDate &data)
{
    const auto &opcje = Opcje();
    if (!opcje)
        return false;
    INIFILE ini(opcje->plik());
    ini.update(kSekcja, QStringLiteral("ArchiwumOstatnie"), data.toString(Qt::ISODate));
    return ini.save();
}

} // namespace kl::wertola
