#include "basics/documents/records/OkresyDokumentu.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/partners/WierszBiezacy.h"
#include "runtime/FunctionRegistry.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Daty.h"
#include "suite/functions/tables/FirmContext.h"

namespace kl {

namespace {

// The module class is found by name at run time, as the expression evaluator sends a class
// method: the function of the class name answers the class object, "Class:method" takes
// it first. A module not loaded answers nothing, which leaves the side without a VAT month.
Value wyslijDoEwidencjiVat(const QString &metoda, const QString &strona)
{
    const FunctionRegistry &r = FunctionRegistry::instance();
    const std::optional<Value> klasa = r.call(QStringLiteral("EwidencjaVat"));
    QString nazwa = QStringLiteral("EwidencjaVat");
    if (klasa && klasa->isObject() && klasa->object())
        nazwa = klasa->object()->className();
    const std::optional<Value> wynik =
        r.call(nazwa + QLatin1Char(':') + metoda, {klasa.value_or(Value()), Value(), Value(strona)});
    return wynik.value_or(Value());
}

// The first day of the VAT month under which the row is entered on that side ("Z" purchase,
// "S" sales); empty when it is not entered there.
QDate pierwszyDzienMiesiacaVat(const QString &strona)
{
    return PIERWSZYDZIENMIESIACA(wyslijDoEwidencjiVat(QStringLiteral("rokVat"), strona),
                                 wyslijDoEwidencjiVat(QStringLiteral("miesiacVat"), strona));
}

bool rozstrzyga(const QString &etykieta, const QDate &data)
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(etykieta + Value(data).toDisplay());
    return true;
}

const QString &etykietaKsiegowania()
{
    static const QString t = QStringLiteral("Data księgowania ");
    return t;
}
const QString &etykietaZakupu()
{
    static const QString t = QStringLiteral("Data VAT naliczony ");
    return t;
}
const QString &etykietaSprzedazy()
{
    static const QString t = QStringLiteral("Data VAT należny ");
    return t;
}

bool wRejestrzeVat()
{
    return !wiersz::pusta(wiersz::wartosc(u"REJESTR"));
}

bool zawieszony(const Firma &firma, const QDate &d)
{
    return !d.isNull() && d.year() == RokKsiegowy() && firma.ZAWIESZONA(d.month());
}

} // namespace

bool FunkcjeKsiegoweOkresy::dotyczyOkresuZamknietego()
{
    const std::shared_ptr<UstawieniaFirmy> ustawienia = oUstawieniaFirmy();
    const QDate zamkniecie = ustawienia ? ustawienia->ZAMK_DATA : QDate();
    if (zamkniecie.isNull())
        return false;
    // An empty booking date lies before every date, so such a row counts as closed.
    const QDate ksiegowanie = FunkcjeKsiegowe::dataKsiegowania();
    if (ksiegowanie.isNull() || zamkniecie >= ksiegowanie)
        return rozstrzyga(etykietaKsiegowania(), ksiegowanie);
    if (!wRejestrzeVat())
        return false;
    const QDate zakup = pierwszyDzienMiesiacaVat(QStringLiteral("Z"));
    if (!zakup.isNull() && zamkniecie >= zakup)
        return rozstrzyga(etykietaZakupu(), zakup);
    const QDate sprzedaz = pierwszyDzienMiesiacaVat(QStringLiteral("S"));
    if (!sprzedaz.isNull() && zamkniecie >= sprzedaz)
        return rozstrzyga(etykietaSprzedazy(), sprzedaz);
    return false;
}

bool FunkcjeKsiegoweOkresy::dotyczyOkresuZawieszonego()
{
    const std::shared_ptr<Firma> firma = oFirma();
    if (!firma || firma->ZAWIESZONA().trimmed().isEmpty())
        return false;
    const QDate ksiegowanie = FunkcjeKsiegowe::dataKsiegowania();
    if (zawieszony(*firma, ksiegowanie))
        return rozstrzyga(etykietaKsiegowania(), ksiegowanie);
    if (!wRejestrzeVat())
        return false;
    const QDate zakup = pierwszyDzienMiesiacaVat(QStringLiteral("Z"));
    if (zawieszony(*firma, zakup))
        return rozstrzyga(etykietaZakupu(), zakup);
    const QDate sprzedaz = pierwszyDzienMiesiacaVat(QStringLiteral("S"));
    if (zawieszony(*firma, sprzedaz))
        return rozstrzyga(etykietaSprzedazy(), sprzedaz);
    return false;
}

} // namespace kl
