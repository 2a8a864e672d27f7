#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

namespace kl {

class PoleRozgalezione;

// The entries of the launcher's list: the start entry, the firm's owners
// from WSPOLNIK and the sets the annual-settlement program saved for them in
// the firm's folder of the tax year. An entry is an array whose first value
// is its kind; the positions below count from 0.
class KL_EXPORT KalmirLauncherPozycje {
public:
    enum Rodzaj { Start = 1, Wspolnik = 2, Zestaw = 3 };

    // Every entry but the start entry.
    static constexpr int Klucz = 1; // surname, blank, first name
    static constexpr int Nazwa = 2; // first name, blank, surname
    // An owner: names and identifiers from the WSPOLNIK row, trimmed.
    static constexpr int ImieNazwisko = 3;
    static constexpr int Imie = 4;
    static constexpr int Nazwisko = 5;
    static constexpr int Nip = 6;
    static constexpr int Pesel = 7;
    // A saved set: texts from its body as they stand, path and time.
    static constexpr int KodInformacji = 3;
    static constexpr int Opis = 4;
    static constexpr int InformacjaSzczegolowa = 5;
    static constexpr int Sciezka = 6;
    static constexpr int Uid = 7;
    static constexpr int DataModyfikacji = 8; // "yyyy.mm.dd hh:mm:ss"
    static constexpr int WspolnikImie = 9;
    static constexpr int WspolnikNazwisko = 10;

    // Bodies of earlier layouts carry no owner data.
    static constexpr int NajnizszaWersja = 25;

    KalmirLauncherPozycje() = delete;

    // The entries for the tax year, sorted. The caller's work area is
    // current again afterwards.
    static Value zbierz(int rok);
    // The folder the sets of the tax year are saved in; empty without a firm.
    static QString katalogZestawow(int rok);
    // Whether entry x goes before entry y.
    static bool SortPozycje(const Value &x, const Value &y);
    // Fills the list from the sorted entries and marks the start entry.
    static void zbudujDrzewo(PoleRozgalezione &lista, const Value &pozycje, int rok);

    // The kind of an entry, 0 for anything that is none.
    static int rodzaj(const Value &pozycja);
    static QString tekst(const Value &pozycja, int element);
};

} // namespace kl
