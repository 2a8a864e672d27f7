/*
 * Finds accounting documents in two tables, builds their index keys and printed numbers, and keeps
 * a text stamp of the last change. Internal proofs and accounting notes go through the same
 * private helpers, so their numbers differ only by the optional prefix. The stamp sits in one
 * mutex-guarded object shared by its reader and its writer; a read that finds it empty has the
 * writer set it first.
 */
#include "basics/documents/DokumentKsiegowy.h"

#include "basics/partners/WierszBiezacy.h"
#include "runtime/Conversions.h"
#include "suite/company/Firma.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

#include <QDateTime>
#include <QLocale>

#include <mutex>

namespace kl {

namespace {

struct Stempel {
    std::mutex mutex;
    QString cDataOstatniejModyfikacji;
};

Stempel &stempel()
{
    static Stempel s;
    return s;
}

// Month 3 and number 12 give " 3   12". The fixed widths make keys sort as text in the same order
// as by month and then number.
QString kluczMiesiacaINumeru(int miesiac, int numer)
{
    return str(miesiac, 2) + str(numer, 5);
}

// The text shared by internal proofs and accounting notes; "" for number 0.
QString pelenNumer(const Value &rok, const Value &miesiac, const Value &numer)
{
    const Decimal r = rok.isUndefined() ? Decimal(RokKsiegowy()) : rok.number();
    const Decimal m = miesiac.isUndefined() ? wiersz::wartosc(u"MIESIAC").number() : miesiac.number();
    const Decimal n = numer.isUndefined() ? wiersz::wartosc(u"NUMER").number() : numer.number();
    if (n.isZero())
        return {};
    QString t = STRTRIM(n, 5) + QLatin1Char('/');
    if (!m.isZero())
        t += strZero(m, 2) + QLatin1Char('/');
    return t + strZero(r, 4);
}

} // namespace

bool XQLDOKUMENTKSIEGOWY(int rok, const QString &nazwaSkr, const QString &numerDok, const QDate &data)
{
    // Without a date the condition on DATA is left out, so a document of any date matches.
    if (data.isNull()) {
        const ValueList p{Value(rok), Value(nazwaSkr), Value(numerDok)};
        // The || runs the second query only when the first finds nothing, so a row in DZIENNIK
        // hides one in WPISY.
        return XQL(QStringLiteral("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3}"), p) ||
               XQL(QStringLiteral("FROM WPISY WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3}"), p);
    }
    const ValueList p{Value(rok), Value(nazwaSkr), Value(numerDok), Value(data)};
    return XQL(QStringLiteral("FROM DZIENNIK WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}"),
               p) ||
           XQL(QStringLiteral("FROM WPISY WHERE ROK={1} AND NAZWA_SKR={2} AND NUMER_DOK={3} AND DATA={4}"),
               p);
}

QString FunkcjeKsiegoweTozsamosc::KluczDokumentu(const QString &numer)
{
    return FILL(numer, 45);
}

QString FunkcjeKsiegoweTozsamosc::KluczDowoduWewnetrznego(int miesiac, int numer)
{
    return kluczMiesiacaINumeru(miesiac, numer);
}

QString FunkcjeKsiegoweTozsamosc::KluczNotyKsiegowej(int miesiac, int numer)
{
    return kluczMiesiacaINumeru(miesiac, numer);
}

QString FunkcjeKsiegoweTozsamosc::pelenNumerDowoduWewnetrznego(const Value &rok, const Value &miesiac,
                                                               const Value &numer, const Value &zPrefiksem)
{
    const QString t = pelenNumer(rok, miesiac, numer);
    // The empty text goes back before a prefix is added, so number 0 never yields a bare "DW ".
    if (t.isEmpty() || !zPrefiksem.logical())
        return t;
    const std::shared_ptr<UstawieniaFirmy> u = oUstawieniaFirmy();
    if (u && u->DW_PREFIKS == 1)
        return QStringLiteral("Dowód wewnętrzny nr ") + t;
    return QStringLiteral("DW ") + t;
}

QString FunkcjeKsiegoweTozsamosc::pelenNumerNotyKsiegowej(const Value &rok, const Value &miesiac,
                                                          const Value &numer)
{
    return pelenNumer(rok, miesiac, numer);
}

QString FunkcjeKsiegoweTozsamosc::dataOstatniejModyfikacji()
{
    Stempel &s = stempel();
    {
        std::lock_guard lock(s.mutex);
        if (!s.cDataOstatniejModyfikacji.isEmpty())
            return s.cDataOstatniejModyfikacji;
    }
    // The lock is released before this call because the writer takes the same non-recursive mutex;
    // holding it here would deadlock.
    zmianaWDokumentachKsiegowych();
    // The stamp is read again under the lock, since another thread may have replaced it in the
    // meantime; the stored one is returned.
    std::lock_guard lock(s.mutex);
    return s.cDataOstatniejModyfikacji;
}

void FunkcjeKsiegoweTozsamosc::zmianaWDokumentachKsiegowych(const QString &)
{
    const QDateTime teraz = QDateTime::currentDateTime();
    const QString nowy =
        dtoc(teraz.date()) + QLatin1Char(' ') + teraz.time().toString(QStringLiteral("HH:mm:ss"));
    Stempel &s = stempel();
    std::lock_guard lock(s.mutex);
    s.cDataOstatniejModyfikacji = nowy;
}

void FunkcjeKsiegoweTozsamosc::migracjaWpisu() {}

} // namespace kl
