#include "basics/documents/lifecycle/TerminyIPrzychody.h"

#include "basics/partners/WierszBiezacy.h"
#include "basics/years/DaneRoczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/functions/Daty.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/TextFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QPixmap>

#include <algorithm>

namespace kl {

namespace {

// VAT returns (VAT-7, VAT-7K, VAT-8, VAT-9M and any other "VAT..." kind) are
// due by the 25th; everything else, PPE, PIT-5, PIT-5L, PIT, PPL and DRA
// among them, by the 20th.
int dzienTerminu(const QString &rodzaj)
{
    return STARTSWITH(rodzaj, QStringLiteral("VAT")) ? 25 : 20;
}

QString poczatekKomunikatu(int rok)
{
    return QStringLiteral("Nie można obliczyć kwoty przychodu za rok ") + STRTRIM(rok);
}

} // namespace

QDate FunkcjeKsiegoweTerminy::terminPodatku(const QString &rodzaj, int rok, int miesiac)
{
    return DZIENROBOCZY(NTYDZIENNASTEPNEGOMIESIACA(rok, miesiac, dzienTerminu(rodzaj)));
}

std::optional<Decimal> FunkcjeKsiegoweTerminy::przychodRoku(int rok, bool opcja)
{
    const std::vector<Decimal> lata = DaneRoczne::dostepneLata();
    if (std::find(lata.begin(), lata.end(), Decimal(rok)) == lata.end()) {
        NIEPOWODZENIE(poczatekKomunikatu(rok) + QStringLiteral(". Brak wprowadzonych danych."));
        return std::nullopt;
    }
    if (!XQL(QStringLiteral("FROM FIRMA WHERE ROK={1}"), {rok})) {
        NIEPOWODZENIE(poczatekKomunikatu(rok) + QStringLiteral(". Nie można odnaleźć roku."));
        return std::nullopt;
    }
    const bool ryczalt = wiersz::wartosc(u"RYCZALT").logical();
    XQLCLOSE();

    const FunctionRegistry &klasy = FunctionRegistry::instance();
    if (ryczalt) {
        const std::optional<Value> przychod =
            klasy.call(QStringLiteral("EwidencjaPrzychodow:przychodZaOkres"),
                       {PIERWSZYDZIENROKU(rok), OSTATNIDZIENROKU(rok), 0, opcja});
        if (!przychod || !przychod->isNumber())
            return std::nullopt;
        return przychod->number();
    }
    const std::optional<Value> obliczenia = klasy.call(QStringLiteral("DochodRocznyObliczenia:new"), {rok});
    if (!obliczenia || !obliczenia->isObject() || !obliczenia->object())
        return std::nullopt;
    klasy.call(QStringLiteral("DochodRocznyObliczenia:przygotuj"), {*obliczenia});
    const Value przychod = obliczenia->object()->get(QStringLiteral("nPrzychod"));
    if (!przychod.isNumber())
        return std::nullopt;
    return przychod.number();
}

ObrazDokumentu FunkcjeKsiegoweTerminy::rodzajIkony()
{
    if (!wiersz::tekst(u"KSEF_REF").trimmed().isEmpty())
        return ObrazDokumentu::Ksef;
    if (wiersz::wartosc(u"ZALACZNIK").logical())
        return ObrazDokumentu::Zalacznik;
    return ObrazDokumentu::Brak;
}

QPixmap FunkcjeKsiegoweTerminy::ikona()
{
    return obrazDokumentu(rodzajIkony());
}

} // namespace kl
