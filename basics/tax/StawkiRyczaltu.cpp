/*
 * Reads the nine lump-sum rates of a year and converts between two numberings of them, the slot
 * and the list position. The rates come from the current row of ROK or of a named table, and
 * POBIERZSTAWKI closes what it opened once they are copied. STAWKARYCZALTUFORMATUJ joins both
 * halves: it fetches the rates if needed, converts the slot and prints the rate found there.
 */
#include "basics/tax/StawkiRyczaltu.h"

#include "basics/partners/WierszBiezacy.h"
#include "basics/tax/Ryczalt.h"
#include "runtime/Conversions.h"
#include "suite/company/Firma.h"
#include "suite/core/workarea/KONTEKSTZBIORU.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

namespace kl {

namespace {

constexpr int IloscStawek = 9;

QString nazwaPola(const char *przedrostek, int n)
{
    return QLatin1String(przedrostek) + QString::number(n);
}

bool prowadziEwidencjePrzychodow()
{
    // A firm without the lump-sum register still qualifies if it records private rental revenue;
    // with no firm object the answer is false.
    if (Ryczalt())
        return true;
    const auto firma = oFirma();
    return firma && firma->ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego;
}

// The nine rates of the current row into stawki; the count of those not zero.
int czytajStawki(ValueList &stawki)
{
    int ile = 0;
    // Zero rates keep their place in the list, so an index always stands for the same STAWKAR
    // column.
    for (int n = 1; n <= IloscStawek; ++n) {
        const Decimal stawka = wiersz::wartosc(nazwaPola("STAWKAR", n)).number();
        stawki[size_t(n - 1)] = stawka;
        if (!stawka.isZero())
            ++ile;
    }
    return ile;
}

bool pusty(const Value &v)
{
    return v.isUndefined() || (v.isText() && alltrim(v.text()).isEmpty()) ||
           (v.isNumber() && v.number().isZero());
}

int jakoLiczba(const Value &v)
{
    return int(v.number().toInt64());
}

} // namespace

Decimal POBIERZSTAWKI(Value &stawki, const QString &tabela, const Value &rok)
{
    // The list is filled with nine zeros first, so callers can index it even when the function
    // returns 0 early.
    stawki = Value::array(ValueList(IloscStawek, Value(Decimal(0))));
    if (!prowadziEwidencjePrzychodow())
        return 0;
    const Value roku = pusty(rok) ? Value(RokKsiegowy()) : rok;
    ValueList &lista = stawki.items();
    const QString nazwa = alltrim(tabela);
    if (nazwa.isEmpty() || nazwa == QLatin1String("ROK")) {
        if (!XQL(QStringLiteral("FROM ROK WHERE ROK_KS={1}"), {roku}))
            return 0;
        const int ile = czytajStawki(lista);
        XQLCLOSE();
        return ile;
    }
    if (!KONTEKSTZBIORU().otworz(nazwa, 1, roku))
        return 0;
    const int ile = czytajStawki(lista);
    KONTEKSTZBIORU().zamknij();
    return ile;
}

Value POBIERZSTRUKTURERYCZALTU()
{
    const int wybrany = wiersz::wybrany();
    Value struktura = Value::array();
    if (XQL(QStringLiteral("FROM ROK WHERE ROK_KS={1}"), {Value(RokKsiegowy())})) {
        ValueList &pary = struktura.items();
        for (int n = 1; n <= IloscStawek; ++n) {
            // Each rate is followed by its sum: STAWKAR1, SUMAR1, STAWKAR2 and so on. Without a
            // row the array stays empty.
            for (const char *przedrostek : {"STAWKAR", "SUMAR"}) {
                const QString pole = nazwaPola(przedrostek, n);
                pary.push_back(Value::array({pole, wiersz::wartosc(pole).number()}));
            }
        }
        XQLCLOSE();
    }
    wiersz::wybierz(wybrany);
    return struktura;
}

int STAWKARYCZALTUBAZADOCOMBO(int slot)
{
    // Slot 5 and slots outside 1 to 10 share position 10. Slots 1 to 4 keep their number and those
    // above 5 move down by one, so 6 becomes 5 and 10 becomes 9.
    if (slot <= 0 || slot > 10 || slot == 5)
        return 10;
    return slot < 5 ? slot : slot - 1;
}

int STAWKARYCZALTUBAZADOCOMBO(const Value &slot)
{
    return STAWKARYCZALTUBAZADOCOMBO(jakoLiczba(slot));
}

int STAWKARYCZALTUCOMBODOBAZA(int pozycja)
{
    // The inverse mapping: 10 returns to slot 5, while 5 to 9 move up to 6 to 10. Other positions
    // are not checked, so 0 stays 0.
    if (pozycja == 10)
        return 5;
    return pozycja >= 5 ? pozycja + 1 : pozycja;
}

int STAWKARYCZALTUCOMBODOBAZA(const Value &pozycja)
{
    return STAWKARYCZALTUCOMBODOBAZA(jakoLiczba(pozycja));
}

QString STAWKARYCZALTUFORMATUJ(int slot, Value &stawki)
{
    // An empty list is filled in place, so a caller that formats several slots can pass the same
    // list and read the rates once.
    if (stawki.size() == 0) {
        stawki = Value::array();
        POBIERZSTAWKI(stawki);
    }
    const int p = STAWKARYCZALTUBAZADOCOMBO(slot);
    // Position 10 lies beyond the nine rates POBIERZSTAWKI supplies, so with such a list slot 5
    // and invalid slots give an empty string.
    if (p <= 0 || size_t(p) > stawki.size())
        return {};
    return strTrim(stawki.items()[size_t(p - 1)].number(), std::nullopt, 1) + QLatin1Char('%');
}

QString STAWKARYCZALTUFORMATUJ(int slot)
{
    Value stawki;
    return STAWKARYCZALTUFORMATUJ(slot, stawki);
}

} // namespace kl
