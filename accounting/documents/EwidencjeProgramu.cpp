#include "accounting/documents/EwidencjeProgramu.h"

#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "basics/registers/Ewidencje.h"

namespace kl::wertola {

void powiazEwidencje()
{
    ModulyOkna &m = modulyOkna();
    m.ewidencjeAktywne = [] { return Ewidencje::EwidencjeAktywne; };
    m.pokazNumerEwidencji = [] {
        const Value &n = Ewidencje::PokazNumerEwidencji;
        return n.isNumber() ? int(n.number().toInt64()) : 0;
    };
    // The label shows the register shown, whose "all registers" (no number
    // at all) the window's whole number cannot carry: it is read here.
    m.krotkiNumer = [](int) { return Ewidencje::KrotkiNumer(Ewidencje::PokazNumerEwidencji); };
    m.zmienPokazywanaEwidencje = [] { Ewidencje::ZmienPokazywana(); };
    Ewidencje::ustawAktualizacjeOkna([] {
        if (Okno *okno = publiczne().GOkno)
            okno->Aktualizuj();
    });
}

} // namespace kl::wertola
