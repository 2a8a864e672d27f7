#pragma once

// The codes of the VAT transaction kinds that the transaction-type field
// offers, as the documents store them in TYP_FAKT. Callers ask the field
// for a code by the kind's name instead of writing the number.
namespace kl {

struct POLETYPUTRANSAKCJI {
    static constexpr int wewnatrzwspolnotowe() { return 1; }
    static constexpr int eksportTowarow() { return 3; }
    static constexpr int pozaTerytoriumKraju() { return 4; }
    static constexpr int pozaTerytoriumKrajuArt100() { return 6; }
    static constexpr int mechanizmPodzielonejPlatnosci() { return 20; }
    static constexpr int wewnatrzwspolnotowaSprzedazTowarowNaOdleglosc() { return 21; }
};

} // namespace kl
