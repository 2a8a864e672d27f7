#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QString>

#include <functional>

namespace kl {

// The firm's registers (sub-ledgers of one set of tables) for the whole
// process: whether they are in use, the working register, the register shown
// and the description last chosen. A register number is a Value: no value at
// all means all registers, the number 0 no register, any other number a row
// of table EWID. Every operation is a class operation.
class KL_EXPORT Ewidencje {
public:
    Ewidencje() = delete;

    // One entry of the choice: what becomes NumerEwidencji and
    // PokazNumerEwidencji when it is chosen, the default flag and the
    // description as stored.
    struct Wpis {
        Value numerEwidencji;
        Value pokazNumerEwidencji;
        bool domyslna = false;
        QString opis;
    };

    // Registers are in use in the open firm; the firm's options switch it.
    static bool EwidencjeAktywne;
    // The working register: a register or 0, never all registers.
    static Value NumerEwidencji;
    // The register shown; empty: all registers.
    static Value PokazNumerEwidencji;
    // The description of the entry last chosen.
    static QString OpisEwidencji;

    // Puts the four variables back to their values at the process's start.
    static void InitClass();

    static Value BrakEwidencji();
    static Value WszystkieEwidencje();
    static bool CzyEwidencja(const Value &numer);
    static bool CzyBrakEwidencji(const Value &numer);
    static bool CzyWszystkieEwidencje(const Value &numer);
    // Whether a document of that register passes the register filter.
    static bool CzyZgadzaSieEwidencja(const Value &filtr, const Value &ewidencjaDokumentu);
    // The register actually meant: 0 or a positive number; an empty argument
    // stands for NumerEwidencji.
    static Value FaktycznyNumerEwidencji(const Value &numer = {});
    // "3 - Sklep", "<Brak ewidencji>", "<Wszystkie ewidencje>".
    static QString PelenNumer(const Value &numer);
    // Three digits, or empty while registers are not in use or for all.
    static QString KrotkiNumer(const Value &numer);
    static bool CzyPowinienPokazacNumer(const Value &numer);
    // The entries of the choice, in the order shown.
    static QList<Wpis> OdczytajEwidencje(bool brakEwidencji = false, bool wszystkieEwidencje = false);

    using Wykonanie = std::function<void(const Value &numerEwidencji, const Value &pokazNumerEwidencji,
                                         const QString &opis)>;
    // Opens the dialog "Zmień ewidencję" with the register preselected; OK
    // passes the choice to bWykonaj and refreshes the main window.
    static void Wybierz(const Value &wybrana, bool pokazywanie, const Wykonanie &bWykonaj);
    // Lets the user change the registers: the shown one when pokazywanie.
    static void Zmien(bool pokazywanie);
    static void ZmienPokazywana();
    // Offers to switch registers on in the program's options.
    static void AktywujEwidencje();

    // The running program's main-window refresh (GOkno:Aktualizuj), which
    // the program installs; without one nothing is refreshed.
    static void ustawAktualizacjeOkna(std::function<void()> aktualizuj);

    // The class object by which stored texts and module libraries reach the
    // operations ("Ewidencje:KrotkiNumer" …), registered at its first call.
    static Value klasa();
};

// The exported class function: the registered class object.
KL_EXPORT Value EWIDENCJE();

} // namespace kl
