#include "accounting/parameters/UzupelnianieParametrow.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace kl::wertola {

namespace {

using WierszStandardowy = std::vector<std::pair<QString, Value>>;

const QString NL = QStringLiteral("\r\n");
const QString PustaLinia = NL + NL;

// A runtime error of a step: what the table layer refused.
struct BladKroku : std::runtime_error {
    using std::runtime_error::runtime_error;
};

WorkArea &obszar()
{
    FirmContext *firma = FirmContext::current();
    WorkArea *a = firma ? firma->areas().current() : nullptr;
    if (!a)
        throw BladKroku("brak wybranego obszaru roboczego");
    return *a;
}

Value pole(QStringView nazwa)
{
    WorkArea &a = obszar();
    const int pos = a.fieldPos(nazwa);
    if (pos <= 0)
        throw BladKroku(("brak pola " + nazwa.toString() + " w " + a.tableName()).toStdString());
    return a.get(pos);
}

Decimal liczba(QStringView nazwa)
{
    return pole(nazwa).number();
}

void zapisz(QStringView nazwa, const Value &wartosc)
{
    WorkArea &a = obszar();
    if (!a.put(nazwa, wartosc))
        throw BladKroku(("nie zapisano pola " + nazwa.toString() + ": " + a.lastError()).toStdString());
}

// The first pair of that name; null when the row has none.
const Value *para(const WierszStandardowy &wiersz, QStringView nazwa)
{
    for (const auto &[n, v] : wiersz)
        if (n == nazwa)
            return &v;
    return nullptr;
}

// Stores every pair whose name is a field of the table, in the row's order.
void zapiszWiersz(const WierszStandardowy &wiersz)
{
    for (const auto &[nazwa, wartosc] : wiersz)
        if (obszar().fieldPos(nazwa) > 0)
            zapisz(nazwa, wartosc);
}

// Runs the work on the locked current row and unlocks it after, also when
// the work fails.
template <typename Praca> void iOdblokuj(Praca praca)
{
    try {
        praca();
    } catch (...) {
        RECUNLOCK();
        throw;
    }
    RECUNLOCK();
}

// The frame of the table steps: the table is opened in a new work area, the
// work runs under an error trap that hands the error to the diagnostics, and
// the table is closed and the work area selected before selected again.
template <typename Praca>
void wTabeli(const QString &tabela, const QString &tekst, const OpisPostepu &opis, Praca praca)
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return;
    const int poprzedni = firma->areas().selected();
    if (opis)
        opis(tekst);
    const int otwarty = OTWORZZBIOR(tabela);
    if (otwarty <= 0)
        return;
    try {
        praca();
    } catch (const std::exception &e) {
        DIAGNOSTYKA().trace(QStringLiteral("raportujBlad: ") + tabela + QStringLiteral(": ") +
                            QString::fromUtf8(e.what()));
    }
    if (firma->areas().area(otwarty)) {
        firma->areas().select(otwarty);
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }
    firma->areas().select(poprzedni);
}

// Stores one value in the current row under its lock; false when the lock
// was not obtained.
bool zapiszPodBlokada(QStringView nazwa, const Value &wartosc)
{
    if (!RECLOCK())
        return false;
    iOdblokuj([&] { zapisz(nazwa, wartosc); });
    return true;
}

QString nazwaMiesiaca(int miesiac)
{
    const QStringList &nazwy = publiczne().MiesiacE;
    return miesiac >= 1 && miesiac <= nazwy.size() ? nazwy.at(miesiac - 1) : QString();
}

const QString WskazanieUstawien =
    QStringLiteral("Sprawdź ustawienia w Kartoteki i ustawienia\\Firma\\Składki na "
                   "ubezpieczenie społeczne, zdrowotne i fundusze pozaubezpieczeniowe");

QString powiadomienieOKwocie(const QString &poczatek, int miesiac, const Decimal &rok, const Value &kwota)
{
    return poczatek + nazwaMiesiaca(miesiac) + QLatin1Char(' ') + STRTRIM(rok) + QLatin1Char('.') +
           PustaLinia + QStringLiteral("Nowa kwota to ") + STRTRIM(kwota.number()) + QStringLiteral(" zł") +
           PustaLinia + WskazanieUstawien;
}

struct Korekta {
    int rok;
    int miesiac; // 0: every month of the year
    const char16_t *pole;
    Decimal zapisana;
    Decimal poprawna;
};

Decimal kwota(Decimal::Int grosze)
{
    return Decimal::fromParts(grosze, 2);
}

const std::array<Korekta, 6> &korekty()
{
    static const std::array<Korekta, 6> k{{
        {2018, 0, u"PODSTAWA_Z", kwota(355400), kwota(355493)},
        {2023, 0, u"PODSTAWA_Z", kwota(522445), kwota(522446)},
        {2024, 1, u"PODSTAWA_P", kwota(127300), kwota(127260)},
        {2024, 7, u"PODSTAWA_P", kwota(127300), kwota(129000)},
        {2024, 0, u"MAX_ODL_Z", kwota(1020000), kwota(1160000)},
        {2025, 0, u"MAX_ODL_Z", kwota(1160000), kwota(1290000)},
    }};
    return k;
}

void poprawZapisaneKwoty()
{
    WorkArea &a = obszar();
    for (a.goTop(); !a.eof(); a.skip()) {
        for (const Korekta &k : korekty()) {
            if (liczba(u"ROK") != Decimal(k.rok))
                continue;
            if (k.miesiac != 0 && liczba(u"MIESIAC") != Decimal(k.miesiac))
                continue;
            if (liczba(k.pole) != k.zapisana)
                continue;
            zapiszPodBlokada(k.pole, k.poprawna);
        }
    }
}

// The value of a standard row's pair when it is a number other than 0.
std::optional<Value> kwotaWzorcowa(const WierszStandardowy &wiersz, QStringView nazwa)
{
    const Value *v = para(wiersz, nazwa);
    if (!v || v->number().isZero())
        return std::nullopt;
    return *v;
}

void uzupelnijMiesiac(const WierszStandardowy &wzorzec, const Decimal &rok, int miesiac)
{
    bool ogloszono = false;
    if (liczba(u"PODSTAWA_Z").isZero()) {
        if (const auto v = kwotaWzorcowa(wzorzec, u"PODSTAWA_Z"); v && zapiszPodBlokada(u"PODSTAWA_Z", *v)) {
            POWIADOMIENIE(powiadomienieOKwocie(
                QStringLiteral(
                    "Uzupełniono automatycznie podstawę składek ubezpieczenia zdrowotnego od miesiąca "),
                miesiac, rok, *v));
            ogloszono = true;
        }
    }
    if (liczba(u"SWP").isZero()) {
        if (const auto v = kwotaWzorcowa(wzorzec, u"SWP"); v && zapiszPodBlokada(u"SWP", *v)) {
            if (!ogloszono)
                POWIADOMIENIE(powiadomienieOKwocie(
                    QStringLiteral("Uzupełniono automatycznie przeciętne miesięczne wynagrodzenie w sektorze "
                                   "przedsiębiorstw za IV kwartał poprzedniego roku od miesiąca "),
                    miesiac, rok, *v));
            ogloszono = true;
        }
    }
    const Decimal maxOdl = liczba(u"MAX_ODL_Z");
    if (maxOdl.isZero() || (liczba(u"ROK") == Decimal(2023) && maxOdl == Decimal(8700))) {
        if (const auto v = kwotaWzorcowa(wzorzec, u"MAX_ODL_Z"); v && zapiszPodBlokada(u"MAX_ODL_Z", *v)) {
            if (!ogloszono)
                POWIADOMIENIE(powiadomienieOKwocie(
                    QStringLiteral(
                        "Uzupełniono automatycznie maksymalne odliczenie ubezpieczenia zdrowotnego od "
                        "dochodu/zaliczenia do kosztów od miesiąca "),
                    miesiac, rok, *v));
            ogloszono = true;
        }
    }
}

void dopiszMiesiac(const WierszStandardowy &wzorzec, const Decimal &rok, int miesiac,
                   const Decimal &wczesniejszaStawka, const Decimal &wczesniejszaWzorcowa)
{
    if (!RECAPPEND())
        throw BladKroku(("nie dopisano wiersza WSPLAC: " + obszar().lastError()).toStdString());
    bool stawkaZmieniona = true;
    iOdblokuj([&] {
        const Decimal brak(-1);
        for (const auto &[nazwa, wartosc] : wzorzec) {
            Value doZapisu = wartosc;
            if (nazwa == u"WYPADKOWE" && wczesniejszaStawka != brak) {
                const Value *wzorcowa = para(wzorzec, u"WYPADKOWEW");
                if (wzorcowa && wczesniejszaWzorcowa != brak && wzorcowa->number() == wczesniejszaWzorcowa) {
                    doZapisu = wczesniejszaStawka;
                    stawkaZmieniona = false;
                }
            }
            if (obszar().fieldPos(nazwa) > 0)
                zapisz(nazwa, doZapisu);
        }
    });
    const QString stawka = STRTRIM(liczba(u"WYPADKOWE"));
    const QString zdanie =
        stawkaZmieniona ? QStringLiteral("Stawka na ubezpieczenie wypadkowe została zmieniona i wynosi ")
                        : QStringLiteral("Stawka na ubezpieczenie wypadkowe NIE została zmieniona i wynosi ");
    POWIADOMIENIE(
        QStringLiteral("Uzupełniono automatycznie składki na ubezpieczenie społeczne, zdrowotne i fundusze "
                       "pozaubezpieczeniowe, koszty uzyskania przychodu i inne dla miesiąca ") +
        PustaLinia + nazwaMiesiaca(miesiac) + QLatin1Char(' ') + STRTRIM(rok) + QLatin1Char('.') +
        PustaLinia + WskazanieUstawien + QLatin1Char('.') + PustaLinia + zdanie + stawka +
        QStringLiteral("%."));
}

void uzupelnijZWzorca(const WierszStandardowy &wzorzec)
{
    const Value *rokPara = para(wzorzec, u"ROK");
    const Value *miesiacPara = para(wzorzec, u"MIESIAC");
    if (!rokPara || !miesiacPara)
        throw BladKroku("wiersz standardowy WSPLAC bez ROK lub MIESIAC");
    const Decimal rok = rokPara->number();
    if (rok < Decimal(RokKsiegowy() - 1))
        return;
    const Decimal miesiacLiczba = miesiacPara->number();
    const int miesiac = int(miesiacLiczba.toInt64());
    bool znaleziono = false;
    Decimal wczesniejszaStawka(-1);
    Decimal wczesniejszaWzorcowa(-1);
    WorkArea &a = obszar();
    for (a.goTop(); !a.eof(); a.skip()) {
        const Decimal r = liczba(u"ROK");
        const Decimal m = liczba(u"MIESIAC");
        if (r < rok || (r == rok && m < miesiacLiczba)) {
            wczesniejszaStawka = liczba(u"WYPADKOWE");
            wczesniejszaWzorcowa = liczba(u"WYPADKOWEW");
        } else if (r == rok && m == miesiacLiczba) {
            znaleziono = true;
            uzupelnijMiesiac(wzorzec, rok, miesiac);
            break;
        }
    }
    if (!znaleziono)
        dopiszMiesiac(wzorzec, rok, miesiac, wczesniejszaStawka, wczesniejszaWzorcowa);
}

// Whether the table holds a row whose key field equals the key.
bool znajdz(QStringView poleKlucza, const Value &klucz)
{
    WorkArea &a = obszar();
    for (a.goTop(); !a.eof(); a.skip())
        if (pole(poleKlucza) == klucz)
            return true;
    return false;
}

// Appends each standard row whose key the table lacks.
void dopiszBrakujace(const QString &tabela, const QString &poleKlucza)
{
    for (const WierszStandardowy &wzorzec : XDLDATA(tabela)) {
        const Value *klucz = para(wzorzec, poleKlucza);
        if (znajdz(poleKlucza, klucz ? *klucz : Value()))
            continue;
        if (!RECAPPEND())
            throw BladKroku(("nie dopisano wiersza " + tabela + ": " + obszar().lastError()).toStdString());
        iOdblokuj([&] { zapiszWiersz(wzorzec); });
    }
}

const std::array<const char16_t *, 13> &polaSkali()
{
    static const std::array<const char16_t *, 13> p{
        u"PROG_POD1", u"STAWKA1",   u"PROG_RUP1", u"ULGA_POD", u"PROG_POD2", u"STAWKA2", u"PROG_RUP2",
        u"STAWKA3",   u"PROG_RUP3", u"PROG_POD3", u"STAWKA4",  u"PROG_RUP4", u"ILOSC_PR"};
    return p;
}

bool pustaSkala()
{
    for (const char16_t *p : polaSkali())
        if (!liczba(p).isZero())
            return false;
    return true;
}

} // namespace

void UzupelnianieSkladekZUS(const OpisPostepu &opis)
{
    wTabeli(QStringLiteral("WSPLAC"),
            QStringLiteral(
                "Uzupełnianie składek na ubezpieczenie społeczne, zdrowotne i fundusze pozaubezpieczeniowe"),
            opis, [] {
                poprawZapisaneKwoty();
                for (const WierszStandardowy &wzorzec : XDLDATA(QStringLiteral("WSPLAC")))
                    uzupelnijZWzorca(wzorzec);
            });
}

void UzupelnianieSkladekSrodkowTrwalych(const OpisPostepu &opis)
{
    wTabeli(QStringLiteral("WSST"), QStringLiteral("Uzupełnianie składek środków trwałych"), opis,
            [] { dopiszBrakujace(QStringLiteral("WSST"), QStringLiteral("ROK")); });
}

void UzupelnianieStawekZa1Km(const OpisPostepu &opis)
{
    wTabeli(QStringLiteral("STAWKI"), QStringLiteral("Uzupełnianie stawek za przejazd 1 km"), opis,
            [] { dopiszBrakujace(QStringLiteral("STAWKI"), QStringLiteral("DATA")); });
}

void UzupelnianieSkaliPodatkowej(const OpisPostepu &opis)
{
    wTabeli(QStringLiteral("ROK"), QStringLiteral("Uzupełnianie skali podatkowej"), opis, [] {
        for (const WierszStandardowy &wzorzec : XDLDATA(QStringLiteral("ROK"))) {
            const Value *rok = para(wzorzec, u"ROK_KS");
            if (!znajdz(u"ROK_KS", rok ? *rok : Value()) || !pustaSkala())
                continue;
            if (!RECLOCK())
                continue;
            iOdblokuj([&] { zapiszWiersz(wzorzec); });
        }
    });
}

void UzupelnianieUIDZaplat(const OpisPostepu &opis)
{
    if (opis)
        opis(QStringLiteral("Uzupełnianie identyfikatorów zapłat"));
    FunctionRegistry::instance().call(QStringLiteral("ZAPLATA:uzupelnijUID"));
}

} // namespace kl::wertola
