/*
 * Fills the person and address parts of an e-declaration from the personal data table of the
 * form's set. Both fillers first settle which of the two persons is meant, counted from whoever
 * files the form, and then copy numbered elements of that person's row into the target fields.
 * What is missing does not stop the filling: it is handed to the shared declaration object as a
 * note. The spouse variants run the same code with the person switched.
 */
#include "annual/edeclaration/EdekUtils.h"

#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaWspolne.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Conversions.h"

namespace kl {

namespace {

// Person 1 or 2 as the row of aDaneOsobowe. The filer is 2 when KtoSklada() gives 2 and 1 for any
// other result; the spouse is 3 - n, so filer 1 gives 2 and filer 2 gives 1.
int osoba(const FormularzDane &fd, bool malzonek)
{
    const int n = fd.KtoSklada() == 2 ? 2 : 1;
    return malzonek ? 3 - n : n;
}

// An element of the person's data; empty without a set.
QString dana(const FormularzDane &fd, int n, int element)
{
    const FormularzZestawienie *z = fd.Zestawienie();
    return z ? z->aDaneOsobowe[n][element] : QString();
}

bool pusty(const QString &s)
{
    return s.trimmed().isEmpty();
}

} // namespace

void EDEKUTILS_WYPELNIJPODMIOTOSOBA(EDeklaracjaWspolne &ed, EDeklaracjaIdentyfikatorOsobyFizycznej &o,
                                    const FormularzDane &fd, const QString &wybor, bool malzonek)
{
    const int n = osoba(fd, malzonek);
    // The comparison is exact, so any other text, the default empty one included, leaves the
    // choice to element 14 of the data.
    if (wybor == QLatin1String("NIP"))
        o.nWyborNIPPESEL = Value(0);
    else if (wybor == QLatin1String("PESEL"))
        o.nWyborNIPPESEL = Value(1);
    else
        o.nWyborNIPPESEL = Value(val(dana(fd, n, 14)));
    o.cNIP = EDeklaracja::PrzygotujNIP(Value(dana(fd, n, 1)));
    o.cNazwisko = dana(fd, n, 3).trimmed();
    o.cImiePierwsze = dana(fd, n, 4).trimmed();
    o.cDataUrodzenia = EDeklaracja::PrzygotujDate(dana(fd, n, 8).trimmed());
    o.cPESEL = dana(fd, n, 13).trimmed();
    // The notes test the prepared fields, not the raw data, so they must follow the filling. NIP
    // is asked for only at 0 and PESEL only at 1; another value in element 14 brings neither note.
    const Decimal w = o.nWyborNIPPESEL.number();
    if (w == Decimal(0) && pusty(o.cNIP))
        ed.DodajUwage(QStringLiteral("Brak NIP"));
    if (w == Decimal(1) && pusty(o.cPESEL))
        ed.DodajUwage(QStringLiteral("Brak PESEL"));
    if (pusty(o.cNazwisko))
        ed.DodajUwage(QStringLiteral("Brak nazwiska"));
    if (pusty(o.cDataUrodzenia))
        ed.DodajUwage(QStringLiteral("Brak daty urodzenia"));
    if (pusty(o.cImiePierwsze))
        ed.DodajUwage(QStringLiteral("Brak pierwszego imienia"));
}

bool EDEKUTILS_WYPELNIJPODMIOTADRES(EDeklaracjaWspolne &ed, EDeklaracjaAdres &adres, const FormularzDane &fd,
                                    bool malzonek)
{
    const int n = osoba(fd, malzonek);
    // The wording follows the row and not the flag: when person 2 files, the filer's own address
    // is called the spouse's too.
    const QString kto = n == 1 ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
    const QString kraj = EDeklaracja::PrzygotujKodKraju(dana(fd, n, 24));
    // A foreign address has no voivodeship, county or commune. It leaves here without notes and
    // with true, even when its fields are empty.
    if (kraj != QLatin1String("PL")) {
        auto a = std::make_shared<EDeklaracjaAdresZagraniczny>();
        a->cKodKraju = kraj;
        a->cKodPocztowy = dana(fd, n, 22).trimmed();
        a->cMiejscowosc = dana(fd, n, 21).trimmed();
        a->cUlica = dana(fd, n, 18).trimmed();
        a->cNrDomu = dana(fd, n, 19).trimmed();
        a->cNrLokalu = dana(fd, n, 20).trimmed();
        adres.oAdres = Value(a);
        return true;
    }
    auto a = std::make_shared<EDeklaracjaAdresPolski>();
    a->cKodKraju = kraj;
    a->cWojewodztwo = dana(fd, n, 15).trimmed();
    a->cPowiat = dana(fd, n, 16).trimmed();
    a->cGmina = dana(fd, n, 17).trimmed();
    a->cUlica = dana(fd, n, 18).trimmed();
    a->cNrDomu = dana(fd, n, 19).trimmed();
    a->cNrLokalu = dana(fd, n, 20).trimmed();
    a->cMiejscowosc = dana(fd, n, 21).trimmed();
    a->cKodPocztowy = dana(fd, n, 22).trimmed();
    if (ed.lPoczta)
        a->cPoczta = dana(fd, n, 23).trimmed();
    adres.oAdres = Value(a);
    // Only elements 15 to 22 decide emptiness. A post office (23) or a country code (24) alone
    // still counts as an empty address.
    bool puste = true;
    for (int e = 15; e <= 22; ++e)
        if (!pusty(dana(fd, n, e)))
            puste = false;
    static const QStringList zNotami{QStringLiteral("PIT28"), QStringLiteral("PIT36"),
                                     QStringLiteral("PIT37"), QStringLiteral("PIT38"),
                                     QStringLiteral("PIT39")};
    // An empty address is excused for person 2 only. On PIT37 with nothing filled, person 1 has
    // five fields passed to WymaganaTresc, while person 2 has none and the caller just gets false.
    if (zNotami.contains(fd.cFormularz) && !(puste && n != 1)) {
        const QString koniec = kto + QStringLiteral(" wymaga uzupełnienia.");
        ed.WymaganaTresc(Value(a->cWojewodztwo),
                         QStringLiteral("Pole województwa dla danych adresowych ") + koniec);
        ed.WymaganaTresc(Value(a->cPowiat), QStringLiteral("Pole powiatu dla danych adresowych ") + koniec);
        ed.WymaganaTresc(Value(a->cGmina), QStringLiteral("Pole gminy dla danych adresowych ") + koniec);
        ed.WymaganaTresc(Value(a->cNrDomu),
                         QStringLiteral("Pole numeru domu dla danych adresowych ") + koniec);
        ed.WymaganaTresc(Value(a->cKodPocztowy),
                         QStringLiteral("Pole kodu pocztowego dla danych adresowych ") + koniec);
    }
    return !puste;
}

void EDEKUTILS_WYPELNIJPODMIOTOSOBA_MALZONEK(EDeklaracjaWspolne &ed,
                                             EDeklaracjaIdentyfikatorOsobyFizycznej &o,
                                             const FormularzDane &fd, const QString &wybor)
{
    // The spouse is relative to the filer: with KtoSklada() equal to 2 this fills in person 1.
    EDEKUTILS_WYPELNIJPODMIOTOSOBA(ed, o, fd, wybor, true);
}

bool EDEKUTILS_WYPELNIJPODMIOTADRES_MALZONEK(EDeklaracjaWspolne &ed, EDeklaracjaAdres &adres,
                                             const FormularzDane &fd)
{
    return EDEKUTILS_WYPELNIJPODMIOTADRES(ed, adres, fd, true);
}

} // namespace kl
