#include "basics/years/DaneRoczne.h"

#include "runtime/Conversions.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kl {

std::vector<Decimal> DaneRoczne::dostepneLata()
{
    std::vector<Decimal> lata;
    const QString korzen = KatalogKorzenia();
    if (korzen.isEmpty())
        return lata;
    const QStringList wpisy =
        QDir(korzen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &nazwa : wpisy) {
        const Decimal rok = val(nazwa);
        // "2024a", "02024" and "Tabele" read as numbers that do not write back
        // as the name.
        if (!rok.isZero() && strTrim(rok) == alltrim(nazwa))
            lata.push_back(rok);
    }
    std::sort(lata.begin(), lata.end());
    return lata;
}

bool DaneRoczne::istniejaJakiekolwiekDane(int odRoku)
{
    return pobierzOstatniRok(odRoku) != 0;
}

int DaneRoczne::pobierzOstatniRok(int odRoku)
{
    const QString korzen = KatalogKorzenia();
    if (korzen.isEmpty())
        return 0;
    const int od = odRoku > 0 ? odRoku : QDate::currentDate().year();
    for (int rok = od; rok >= 2000; --rok) {
        if (QFileInfo(korzen + QString::number(rok)).isDir())
            return rok;
    }
    return 0;
}

} // namespace kl
