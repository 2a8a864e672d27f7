/*
 * Passes the work on a firm's archives to the shared packer, adding the choice of subfolders and
 * the filter of names left out.
 */
#include "accounting/maintenance/ArchiwumFirmy.h"

#include "suite/core/archiwa/ZIP.h"

#include <QFileInfo>

namespace kl::wertola {

bool ArchiwumFirmy::bezpiecznaNazwa(const QString &nazwa)
{
    return bezpiecznaNazwaWpisu(nazwa);
}

bool ArchiwumFirmy::utworz(const QString &katalog, const QString &plikZip, QString *blad,
                           const QStringList &pomin)
{
    OpcjeZip o;
    o.podkatalogi = true;
    if (!pomin.isEmpty())
        o.pomin = [pomin](const QString &nazwa, bool) {
            // A name with a slash lies in a subfolder and is kept: with "a.dbf" in pomin, "A.DBF"
            // is left out but "x/a.dbf" is packed.
            return !nazwa.contains(QLatin1Char('/')) && pomin.contains(nazwa, Qt::CaseInsensitive);
        };
    return ZIPKATALOG(katalog, plikZip, o, blad);
}

bool ArchiwumFirmy::sprawdz(const QString &plikZip, QStringList *nazwy, QString *blad)
{
    return ZIPSPRAWDZ(plikZip, nazwy, blad);
}

bool ArchiwumFirmy::rozpakuj(const QString &plikZip, const QString &katalog, QString *blad)
{
    return UNZIP(plikZip, katalog, {}, blad);
}

} // namespace kl::wertola
