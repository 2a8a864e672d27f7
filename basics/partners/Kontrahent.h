#pragma once

#include "basics/partners/KontrahentAdres.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace kl {

class WorkArea;

// The firm's business partners, table KLIENT, one row per short name
// (NAZWA_SKR). Documents that refer to a partner may carry their own copy of
// its data in columns of the same names; the getters take that copy while
// such a row is current, else the partner's KLIENT row.
//
// A short name left out (the undefined value) is the loaded partner's, else
// the current row's NAZWA_SKR as stored. klientOnly true skips the current
// row's copy; zHashami true keeps the "#" marks of a name.
class KL_EXPORT Kontrahent {
public:
    Kontrahent() = delete;

    // Class state starts empty; nothing to set up.
    static Value initClass();

    // Getters
    static QString nazwaIAdres(const Value &nazwaSkr = {}, bool klientOnly = false, bool zHashami = false);
    static QString nazwa(const Value &nazwaSkr = {}, bool klientOnly = false, bool zHashami = false);
    static QString iln(const Value &nazwaSkr = {});
    // DLN, else ILN when DLN is empty.
    static QString dln(const Value &nazwaSkr = {});
    static QString nazwaPelna(const Value &nazwaSkr = {}, bool klientOnly = false, bool zHashami = false);
    // The full name for the incidental partner, the short name (as given)
    // for every other.
    static QString nazwaMozliwieKrotka(const Value &nazwaSkr = {}, bool klientOnly = false,
                                       bool zHashami = false);
    // Street, postal code, town and, outside Poland, the country.
    static QString adres(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString ulica(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString kodIMiejscowosc(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString kod(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString miejscowosc(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString kraj(const Value &nazwaSkr = {}, bool klientOnly = false);
    // Country prefix, a blank and the number.
    static QString nip(const Value &nazwaSkr = {}, bool klientOnly = false);
    // From a document's copy as stored (not trimmed); from KLIENT trimmed.
    static QString nipBezKodu(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString nipKod(const Value &nazwaSkr = {}, bool klientOnly = false);
    static QString pesel(const Value &nazwaSkr = {}, bool klientOnly = false);
    // The related-entity flag TP; false for a partner not in KLIENT.
    static bool powiazany(const Value &nazwaSkr = {});

    // Special partners: the short name equals the program's name of that
    // partner, both trimmed; never when that name is empty.
    static bool czyIncydentalny(const QString &nazwaSkr);
    static bool czyAnonimowy(const QString &nazwaSkr);
    static bool czyBrak(const QString &nazwaSkr);

    // Writes the partner's KLIENT data into the current row (the caller holds
    // its lock): name with its marks, street, postal code, town, country and,
    // when zNipem (default: for the incidental partner only), the tax number.
    static void wstawDane(const Value &nazwaSkr = {}, std::optional<bool> zNipem = {});

    // A run of getters without a short name reads this partner through one
    // query, kept open until zakoncz.
    static void wczytaj(const QString &nazwaSkr);
    static void zakoncz();

    // Partner data array {NAZWA_PEL, ADRES, KOD, MIASTO, NIP_KOD, NIP, KRAJ},
    // values as stored.
    static Value pusteDane();
    // From an object (its pobierzDaneKontrahenta), else from the current row.
    static Value kopiuj(const Value &zrodlo = {});
    // Into an object (its ustawDaneKontrahenta), else into the current row,
    // whose lock the caller holds.
    static void wklej(const Value &dane, const Value &cel = {});

    // The tables that refer to partners by short name; those of them that
    // hold the short name alone; those that also hold a partner data copy.
    static QStringList tabele();
    static QStringList tabeleTylkoNazwaSkr();
    static QStringList tabeleNieTylkoNazwaSkr();

    // A name for display: each "#" a blank, trimmed; "&#" stays, "&hash;" is
    // a literal "#".
    static Value usunHashe(const Value &tekst);
    static QString usunHashe(const QString &tekst);

    // Moves every row under the old short name, in every table that refers
    // to partners and every year, to the new one; the rows' copies of the
    // partner data are erased (usun) or completed from the old partner's card.
    static Value zmienNaSpecjalnego(const QString &staraNazwaSkr, const QString &nowaNazwaSkr, bool usun);

    // The current KLIENT row as an address record, from the data set that
    // DANE_ADR (or KORESPOND) chooses.
    static std::shared_ptr<KontrahentAdres> odczytaj();
    // The short name (as stored) of the partner with that ILN, NIP, e-mail
    // or full name; undefined when none is found.
    static Value znajdz(const Value &nip = {}, const Value &nazwaPelna = {}, const Value &email = {},
                        const Value &iln = {});

    // One address line from its parts; the country left out for Poland.
    static QString zbudujAdres(const Value &ulica = {}, const Value &nrDomu = {}, const Value &nrLokalu = {},
                               const Value &kodPocztowy = {}, const Value &miejscowosc = {},
                               const Value &kraj = {});
    // {street, house number, flat number} of a street address line.
    static QStringList parsujAdres(const QString &adres);
    // The name without the common business-form phrases.
    static QString uproscNazweSkrocona(const QString &nazwa);

private:
    friend struct KontrahentDostep;

    // Row readers of the current row.
    static QString pobierzNazwe(bool zHashami = false);
    static QString pobierzNazwePelna(bool zHashami = false);
    static QString pobierzUlice();
    static QString pobierzKodIMiejscowosc();
    static QString pobierzKod();
    static QString pobierzMiejscowosc();
    static QString pobierzKraj();
    static QString pobierzNip();
    static QString pobierzNipBezKodu();
    static QString pobierzNipKod();
    static QString pobierzILN();
    static QString pobierzDLN();
    static QString pobierzPesel();

    // Whether the current row's copy of those columns may be used.
    static bool mozePobrac(const QStringList &pola);
    // Whether the current work area has NAZWA_SKR and those columns.
    static bool jestPole(const QStringList &pola);
    // The partner's KLIENT row current; XqlClose after every true one.
    static bool XqlOpen(const Value &nazwaSkr);
    static Value XqlClose();
};

} // namespace kl
