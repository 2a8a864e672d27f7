/*
 * Gives records a random identifier and looks up whether a UID or an e-invoice reference is
 * already used. Both lookups share one search that goes year by year and stops at the first hit.
 * Filling in a missing UID does not run that search, so a caller that needs uniqueness has to ask
 * for it.
 */
#include "basics/documents/lifecycle/IdentyfikatoryDokumentu.h"

#include "basics/partners/WierszBiezacy.h"
#include "basics/years/DaneRoczne.h"
#include "suite/functions/Tablice.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

namespace {

constexpr int kDlugoscUID = 10;
constexpr int kDlugoscKsefRef = 36;

} // namespace

QChar FunkcjeKsiegoweIdentyfikatory::znakUID(int n)
{
    // The ranges join without gaps: 9 gives '9', 10 'A', 35 'Z', 36 'a' and 61 'z'.
    if (n < 10)
        return QChar(u'0' + n);
    if (n < 36)
        return QChar(u'A' + (n - 10));
    return QChar(u'a' + (n - 36));
}

QString FunkcjeKsiegoweIdentyfikatory::newUID()
{
    QString uid;
    uid.reserve(kDlugoscUID);
    for (int i = 0; i < kDlugoscUID; ++i)
        uid.append(znakUID(RANDOM(61)));
    return uid;
}

void FunkcjeKsiegoweIdentyfikatory::uzupelnijUIDJesliBrakuje()
{
    // A UID of blanks counts as missing; an existing one is never replaced.
    if (!wiersz::maPole(u"UID") || !wiersz::tekst(u"UID").trimmed().isEmpty())
        return;
    // The lock must be held before the fields are written, and is released after both are set.
    if (!RECLOCK())
        return;
    wiersz::ustaw(u"UID", newUID());
    if (wiersz::maPole(u"UID_SYNC"))
        wiersz::ustaw(u"UID_SYNC", 0);
    RECUNLOCK();
}

bool FunkcjeKsiegoweIdentyfikatory::istniejeWLatach(const QString &pole, const QString &wartosc)
{
    const std::vector<Decimal> lata = DaneRoczne::dostepneLata();
    if (lata.empty())
        return false;
    const int biezacy = RokKsiegowy();
    // Takes the last entry as the newest year, so the list has to be in ascending order. With 2025
    // newest and 2024 current, the loop visits 2025, 2024 and 2023.
    const int najnowszy = static_cast<int>(lata.back().toInt64());
    // The field name becomes part of the query text, so it must be a column name fixed in code;
    // the year and the value go in as parameters.
    const QString warunek = QStringLiteral(" WHERE ROK={1} AND ") + pole + QStringLiteral("={2}");
    for (int rok = najnowszy; rok >= biezacy - 1; --rok) {
        // IMPORT has no year: it is the current year's.
        if (rok == biezacy &&
            XQLEXISTS(QStringLiteral("FROM IMPORT WHERE ") + pole + QStringLiteral("={1}"), {wartosc}))
            return true;
        for (const char *tabela : {"DZIENNIK", "WPISY", "OBROTYD"}) {
            if (XQLEXISTS(QStringLiteral("FROM ") + QLatin1String(tabela) + warunek, {rok, wartosc}))
                return true;
        }
    }
    return false;
}

bool FunkcjeKsiegoweIdentyfikatory::istniejeUID(const QString &uid)
{
    return istniejeWLatach(QStringLiteral("UID"), uid);
}

bool FunkcjeKsiegoweIdentyfikatory::istniejeKsefRef(const QString &ksefRef)
{
    return istniejeWLatach(QStringLiteral("KSEF_REF"), FILL(ksefRef, kDlugoscKsefRef));
}

} // namespace kl
