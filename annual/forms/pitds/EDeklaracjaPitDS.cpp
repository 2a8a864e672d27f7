/*
 * Writes one person's PIT/DS into the e-declaration of the return it is attached to. Stworz sets
 * the order: header, filer, the branch rows of parts B and C copy by copy, the part D totals from
 * its own store, and the base class's step last. For each row, otworzWiersz decides whether it
 * goes out and opens its container, then wierszeB or wierszeC adds the amounts and closes it. The
 * edition codes come from a table looked up by tax year.
 */
#include "annual/forms/pitds/EDeklaracjaPitDS.h"

#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/forms/pitds/EDeklaracjaNaglowekPitDS.h"
#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

constexpr int kWiersze = 3;

QString nazwa(const char *czesc, int pozycja)
{
    return QString::fromLatin1(czesc) + QString::number(pozycja);
}

bool jestTekst(const FormularzDane &fd, int pozycja, int wiersz)
{
    return !fd.Pole(pozycja, wiersz).trimmed().isEmpty();
}

bool jestKwota(const FormularzDane &fd, int od, int doPozycji, int wiersz)
{
    // A stored zero counts as empty, while a negative difference such as 100 - 130 = -30 still
    // keeps the row.
    for (int p = od; p <= doPozycji; ++p)
        if (!fd.WSub(p, wiersz).isZero())
            return true;
    return false;
}

} // namespace

const pitds::WydanieEDeklaracji &pitds::wydanieEDeklaracji(int rok)
{
    return wydanieRoku(WydaniaEDeklaracji, rok);
}

void EDeklaracjaPitDS::Stworz()
{
    // A header that is already set is kept; only a missing one is built here.
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowekPitDS>();
        n->Stworz();
        oNaglowek = Value(n);
    }
    StworzPodmiot(QString(), QStringLiteral("NIP"));
    // The filer goes out without a role, so whatever StworzPodmiot left there is emptied.
    if (const auto p = czesc<EDeklaracjaOsobaFizyczna>(oPodmiot))
        p->cRola.clear();

    if (const FormularzZestawienie *z = oFD ? oFD->Zestawienie() : nullptr) {
        // One element carries the rows of every copy of the person for this
        // return, in the set's order.
        for (const auto &kopia :
             z->WybierzWszystkie(oFD->nSklada, QStringLiteral("PITDS"), std::nullopt, oFD->cZalacznikDo)) {
            wierszeB(*kopia);
            wierszeC(*kopia);
        }
    }
    if (oFD) {
        DodajKwoty2(25, 26, true);
        // Part D holds either an income in 27 or a loss in 28, so one of the two is passed on.
        // Revenue 100 against costs 130 gives P_28 with 30; equal sums leave both at zero and P_27
        // is passed with 0.
        if (!oFD->W(28).isZero())
            DodajPozycjeKwote2(QStringLiteral("P_28"), oFD->W(28), true);
        else
            DodajPozycjeKwote2(QStringLiteral("P_27"), oFD->W(27), true);
    }
    EDeklaracja::Stworz();
}

// A row of a branch table goes out when any of its three texts or its
// amounts holds anything: its container is opened with the texts written.
bool EDeklaracjaPitDS::otworzWiersz(const FormularzDane &kopia, const char *czesc, int pierwsza, int ostatnia,
                                    int wiersz)
{
    if (!jestTekst(kopia, pierwsza, wiersz) && !jestTekst(kopia, pierwsza + 1, wiersz) &&
        !jestTekst(kopia, pierwsza + 2, wiersz) && !jestKwota(kopia, pierwsza + 3, ostatnia, wiersz))
        return false;
    DodajZbiornik(QString::fromLatin1(czesc)).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("G"));
    for (int p = pierwsza; p <= pierwsza + 2; ++p)
        DodajPozycje(nazwa(czesc, p), Value(kopia.Pole(p, wiersz)), true);
    // On true the container is still open and the caller has to close it with ZamknijZbiornik; on
    // false nothing was opened, so the caller must skip the row without closing.
    return true;
}

void EDeklaracjaPitDS::wierszeB(const FormularzDane &kopia)
{
    for (int r = 1; r <= kWiersze; ++r) {
        if (!otworzWiersz(kopia, "P_B", 7, 13, r))
            continue;
        DodajPozycjeKwoteC(nazwa("P_B", 10), kopia.WSub(10, r), true);
        DodajPozycjeKwote2(nazwa("P_B", 11), kopia.WSub(11, r), false);
        DodajPozycjeKwote2(nazwa("P_B", 12), kopia.WSub(12, r), false);
        DodajPozycjeKwote2(nazwa("P_B", 13), kopia.WSub(13, r), true);
        ZamknijZbiornik();
    }
}

void EDeklaracjaPitDS::wierszeC(const FormularzDane &kopia)
{
    for (int r = 1; r <= kWiersze; ++r) {
        if (!otworzWiersz(kopia, "P_C", 14, 24, r))
            continue;
        DodajPozycjeKwoteC(nazwa("P_C", 17), kopia.WSub(17, r), true);
        DodajPozycjeUdzial(nazwa("P_C", 18), kopia.WSub(18, r), true);
        for (int p = 19; p <= 22; ++p)
            DodajPozycjeKwote2(nazwa("P_C", p), kopia.WSub(p, r), false);
        // Positions 23 and 24 hold 19 - 21 and 20 - 22, so a loss shows as a negative amount: 250
        // in 20 and 300 in 22 give -50 in 24.
        DodajPozycjeKwote2(nazwa("P_C", 23), kopia.WSub(23, r), true);
        DodajPozycjeKwote2(nazwa("P_C", 24), kopia.WSub(24, r), true);
        ZamknijZbiornik();
    }
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaPitDS>(QStringLiteral("EDeklaracjaPitDS")), true);
} // namespace

} // namespace kl
