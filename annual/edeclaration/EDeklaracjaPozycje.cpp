/*
 * Adds positions to the list that is current in a declaration, formatting and limiting numbers on
 * the way. Opening a container puts the current list on a stack and makes the container's own list
 * current, so the same methods then fill the container until it is closed. Numeric methods share
 * one formatter driven by a small table, and choices are checked against the values they allow.
 * Doubtful values are reported to the user, traced or kept as notes of the declaration.
 */
#include "annual/edeclaration/EDeklaracja.h"

#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// A list that is not an array yet is replaced by a new one, so the first entry needs no
// preparation.
void dolacz(Value &lista, const std::shared_ptr<EDeklaracjaWpis> &wpis)
{
    if (!lista.isArray())
        lista = Value::array();
    lista.items().push_back(Value(std::static_pointer_cast<Object>(wpis)));
}

// Brak leaves the number alone, Nieujemna raises negatives to 0, and DoStu keeps it between 0 and
// 100.
enum class Zakres { Brak, Nieujemna, DoStu };

// With calkowita set, sformatuj reports a number that loses its fraction when written.
struct Format {
    Zakres zakres;
    int szerokosc;
    int miejsc;
    bool calkowita;
};

} // namespace

// Each push needs a matching PopPozycje, or later positions keep going into the pushed list.
EDeklaracja &EDeklaracja::PushPozycje(const Value &lista)
{
    aStosPozycji.items().push_back(aPozycje);
    aPozycje = lista;
    return *this;
}

EDeklaracja &EDeklaracja::PopPozycje()
{
    // A close without an open container leaves the top-level list current.
    if (aStosPozycji.isArray() && !aStosPozycji.items().empty()) {
        aPozycje = aStosPozycji.items().back();
        aStosPozycji.items().pop_back();
    }
    return *this;
}

EDeklaracjaPozycjaZbiornik &EDeklaracja::DodajZbiornik(const QString &nazwa, bool obowiazkowe)
{
    auto z = std::make_shared<EDeklaracjaPozycjaZbiornik>(nazwa, obowiazkowe);
    // The container joins the current list before its own list becomes current; the other way
    // round it would be added to itself. The list's shared pointer keeps the returned reference
    // valid.
    dolacz(aPozycje, z);
    PushPozycje(z->aPozycje);
    return *z;
}

EDeklaracja &EDeklaracja::ZamknijZbiornik()
{
    return PopPozycje();
}

EDeklaracja &EDeklaracja::DodajPozycje(const QString &nazwa, const Value &wartosc, bool obowiazkowe)
{
    dolacz(aPozycje, std::make_shared<EDeklaracjaPozycja>(nazwa, wartosc, obowiazkowe));
    // Only an undefined value or blank text counts as empty here; a number 0 is a value and adds
    // no note.
    const bool pusta = wartosc.isUndefined() || (wartosc.isText() && wartosc.text().trimmed().isEmpty());
    if (obowiazkowe && pusta)
        DodajUwageWlasna(QStringLiteral("Brak wartości w polu ") + nazwa);
    return *this;
}

namespace {

QString sformatuj(const QString &nazwa, Decimal liczba, bool obowiazkowe, const Format &f)
{
    // The limits come before the zero test, so -5 in a non-negative optional position becomes 0
    // and then empty text, and StworzXML writes no element for it. A percentage of 120.5 is cut to
    // 100.
    if (f.zakres != Zakres::Brak && liczba.isNegative())
        liczba = 0;
    if (f.zakres == Zakres::DoStu && liczba > Decimal(100))
        liczba = 100;
    if (liczba.isZero() && !obowiazkowe)
        return {};
    // Rounding to 0 and to 2 places is compared: 12.30 gives 12 against 12.30 and is reported,
    // while 12.004 gives 12 both times and passes. After the report the number is still written
    // without decimals.
    if (f.calkowita && ZAOKRAGLIJ(liczba, 0) != ZAOKRAGLIJ(liczba, 2))
        NIEPOWODZENIE(
            QStringLiteral("Wartość pola ") + nazwa + QLatin1Char('=') + strTrim(liczba) +
            QStringLiteral(" jest zaokrąglone do liczby całkowitej. Deklaracja może zawierać błędy."));
    return strTrim(liczba, f.szerokosc, f.miejsc);
}

} // namespace

// Generates one public method per row below; all of them format with sformatuj and add the text to
// the current list.
#define KL_LICZBOWA(nazwaMetody, zakres, szer, miejsc, calk)                                                 \
    EDeklaracja &EDeklaracja::nazwaMetody(const QString &nazwa, const Decimal &liczba, bool obowiazkowe)     \
    {                                                                                                        \
        const QString tekst = sformatuj(nazwa, liczba, obowiazkowe, Format{zakres, szer, miejsc, calk});     \
        dolacz(aPozycje, std::make_shared<EDeklaracjaPozycja>(nazwa, Value(tekst), obowiazkowe));            \
        return *this;                                                                                        \
    }

// Columns are range, width, decimal places and the fraction report. Natural numbers and years have
// no decimals either, but a lost fraction is not reported for them.
KL_LICZBOWA(DodajPozycjeNaturalna, Zakres::Nieujemna, 20, 0, false)
KL_LICZBOWA(DodajPozycjeRok, Zakres::Brak, 20, 0, false)
KL_LICZBOWA(DodajPozycjeKwoteC, Zakres::Brak, 20, 0, true)
KL_LICZBOWA(DodajPozycjeKwoteCNieujemna, Zakres::Nieujemna, 20, 0, true)
KL_LICZBOWA(DodajPozycjeKwote2, Zakres::Brak, 20, 2, false)
KL_LICZBOWA(DodajPozycjeKwote2Nieujemna, Zakres::Nieujemna, 20, 2, false)
KL_LICZBOWA(DodajPozycjeProcent, Zakres::DoStu, 20, 2, false)
KL_LICZBOWA(DodajPozycjeUdzial, Zakres::DoStu, 10, 6, false)

#undef KL_LICZBOWA

EDeklaracja &EDeklaracja::DodajPozycjeWybor(const QString &nazwa, const Decimal &liczba)
{
    // Zero means not chosen and adds nothing. Any other number is written as "1"; a 3, for
    // example, also leaves a trace when diagnostics are on.
    if (liczba.isZero())
        return *this;
    if (liczba != Decimal(1) && DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("Możliwa nieprawidłowa wartość ") + nazwa + QLatin1Char(' ') +
                            strTrim(liczba));
    dolacz(aPozycje, std::make_shared<EDeklaracjaPozycja>(nazwa, Value(QStringLiteral("1")), true));
    return *this;
}

namespace {

// A choice among 1 to n. A value outside them that a mandatory position
// needs is not dropped unseen: it becomes a note of the declaration.
void wybor(EDeklaracja &ed, const QString &nazwa, const Decimal &liczba, int n, bool obowiazkowe)
{
    // The match is exact, so with n = 3 the value 3 is written as "3", while 1.5 and 4 match
    // nothing. An optional position is then left out without a note.
    for (int i = 1; i <= n; ++i)
        if (liczba == Decimal(i)) {
            dolacz(ed.aPozycje,
                   std::make_shared<EDeklaracjaPozycja>(nazwa, Value(strTrim(liczba, 10, 0)), true));
            return;
        }
    if (obowiazkowe)
        ed.DodajUwageWlasna(QStringLiteral("Nieprawidłowa wartość ") + strTrim(liczba) +
                            QStringLiteral(" w polu ") + nazwa);
}

} // namespace

EDeklaracja &EDeklaracja::DodajPozycjeWybor2(const QString &nazwa, const Decimal &liczba, bool obowiazkowe)
{
    wybor(*this, nazwa, liczba, 2, obowiazkowe);
    return *this;
}

EDeklaracja &EDeklaracja::DodajPozycjeWybor3(const QString &nazwa, const Decimal &liczba, bool obowiazkowe)
{
    wybor(*this, nazwa, liczba, 3, obowiazkowe);
    return *this;
}

EDeklaracja &EDeklaracja::DodajPozycjeWybor4(const QString &nazwa, const Decimal &liczba, bool obowiazkowe)
{
    wybor(*this, nazwa, liczba, 4, obowiazkowe);
    return *this;
}

EDeklaracja &EDeklaracja::DodajPozycjeWyborTakNie(const QString &nazwa, const Decimal &liczba,
                                                  bool obowiazkowe)
{
    // 1 is written as "1" and any other number as "2". Zero is left out when optional, but a
    // mandatory position turns it into "2".
    if (!liczba.isZero() || obowiazkowe)
        dolacz(aPozycje,
               std::make_shared<EDeklaracjaPozycja>(
                   nazwa, Value(liczba == Decimal(1) ? QStringLiteral("1") : QStringLiteral("2")), true));
    return *this;
}

} // namespace kl
