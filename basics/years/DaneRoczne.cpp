/*
 * Finds the firm's accounting years from the names of the entries in KatalogKorzenia. The searches
 * for the first and the last year probe one year after another through istnieje, with 2000 as
 * their floor, while ostatniRok works on the sorted directory listing of dostepneLata, which has
 * no floor. No result is kept between calls, so entries added later are seen by the next call.
 */
#include "basics/years/DaneRoczne.h"

#include "runtime/Conversions.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kl {

namespace {

int biezacyRokKalendarzowy()
{
    return QDate::currentDate().year();
}

} // namespace

bool DaneRoczne::istnieje(int rok)
{
    // The digits are appended without a separator, so the root has to end in one.
    const QString korzen = KatalogKorzenia();
    // Without a firm a bare year would be looked up in the working folder.
    return !korzen.isEmpty() && QFileInfo::exists(korzen + strTrim(Decimal(rok)));
}

std::vector<Decimal> DaneRoczne::dostepneLata()
{
    std::vector<Decimal> lata;
    const QString korzen = KatalogKorzenia();
    if (korzen.isEmpty())
        return lata;
    // Hidden and system entries are asked for as well, so a year folder with such an attribute
    // still counts.
    const QStringList wpisy =
        QDir(korzen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &nazwa : wpisy) {
        const Decimal rok = val(nazwa);
        // "2024a", "02024" and "Tabele" read as numbers that do not write back
        // as the name.
        if (!rok.isZero() && strTrim(rok) == alltrim(nazwa))
            lata.push_back(rok);
    }
    // ostatniRok takes the end of this list for the latest year, so the order has to be numeric.
    std::sort(lata.begin(), lata.end());
    return lata;
}

bool DaneRoczne::ostatniRok(int rok)
{
    const Decimal szukany(rok != 0 ? rok : RokKsiegowy());
    const std::vector<Decimal> lata = dostepneLata();
    const auto it = std::find(lata.begin(), lata.end(), szukany);
    // The position counts from 1, with 0 for a year not listed. For 2019 and 2020, the year 2020
    // gives 2, equal to the size, and 2030 gives 0; in an empty list 0 equals 0, hence true.
    const size_t pozycja = it == lata.end() ? 0 : size_t(it - lata.begin()) + 1;
    return pozycja == lata.size();
}

bool DaneRoczne::istniejaJakiekolwiekDane(int odRoku)
{
    return pobierzOstatniRok(odRoku) != 0;
}

int DaneRoczne::pobierzOstatniRok(int odRoku)
{
    const int od = odRoku != 0 ? odRoku : biezacyRokKalendarzowy();
    // A start below 2000 skips the loop and gives 0.
    for (int rok = od; rok >= 2000; --rok) {
        if (istnieje(rok))
            return rok;
    }
    return 0;
}

int DaneRoczne::pobierzPierwszyRok(int doRoku)
{
    const int doR = doRoku != 0 ? doRoku : biezacyRokKalendarzowy();
    for (int rok = 2000; rok <= doR; ++rok) {
        if (istnieje(rok))
            return rok;
    }
    return 0;
}

} // namespace kl
