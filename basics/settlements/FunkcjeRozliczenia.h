#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

#include <utility>
#include <vector>

namespace kl {

// The settlements of documents: what a document obliges one side to pay,
// what has been paid against it (the row's WARTOSC_Z and the payments of
// table ZAPLATK), the schedules of open payables and receivables and the
// values of a whole document. Class operations only. The value methods read
// the current record of the selected work area (DZIENNIK, WPISY, OBROTYD or
// another document table) and decide what to read by the fields the table
// has, never by its name.
//
// A year of 0 stands for the accounting year (RokKsiegowy) where a method
// lets its year be left out. A document key is partner short name, document
// number, document date and year, as stored.
class KL_EXPORT FunkcjeRozliczenia {
public:
    FunkcjeRozliczenia() = delete;

    // One row of a schedule: exactly 24 values, positions 1 to 24 at indexes
    // 0 to 23 (see the position constants).
    using WierszTerminarza = ValueList;
    using Terminarz = std::vector<WierszTerminarza>;
    enum Pozycja {
        P_ROK = 1,
        P_NUMER = 2,
        P_NAZWA_SKR = 3,
        P_NAZWA_PEL = 4,
        P_ADRES = 5,
        P_KOD = 6,
        P_MIASTO = 7,
        P_NIP_KOD = 8,
        P_NIP = 9,
        P_DATA = 10,
        P_WARTOSC = 11, // settlement value, home currency (summed)
        P_VAT = 12,     // VAT of the settlement (summed)
        P_FORMA_P = 13,
        P_TERMIN = 14,
        P_ZAPLACONO = 15, // amount paid (summed)
        P_UWAGI = 16,
        P_NOTATKI = 17,
        P_TYP_FAKT = 18,
        P_ROZL_TYP = 19,
        P_WALUTA = 20,
        P_WARTOSC_W_WALUCIE = 21,
        P_WPISOW = 22,      // register entries merged (summed)
        P_DZIENNIKA = 23,   // journal entries merged (summed)
        P_MAGAZYNOWYCH = 24 // warehouse documents merged (summed)
    };
    static constexpr int DlugoscWiersza = 24;

    // --- Values of the current row -------------------------------------

    // The settlement value, rounded to 2 decimals; in home currency unless
    // wWalucie.
    static Decimal wartoscRozrachunku(bool wWalucie = false);
    static Decimal wartoscRozrachunkuWWalucie();
    // The VAT part of the settlement value; 0 when the VAT is settled with
    // the tax office and not with the partner.
    static Decimal vatRozrachunku(bool wWalucie = false);
    // The amount paid: the row's WARTOSC_Z without a date limit; with one,
    // the payments up to that date in that year's ZAPLATK, always in home
    // currency.
    static Decimal zaplacono(bool wWalucie = false, const QDate &doDnia = {}, int rok = 0);
    static Decimal zaplaconoWWalucie();
    // wartoscRozrachunku() minus zaplacono(), home currency.
    static Decimal doZaplaty();
    static bool niedoplata(const QDate &doDnia = {}, int rok = 0);
    static bool nadplata(const QDate &doDnia = {}, int rok = 0);
    static bool rozliczony(const QDate &doDnia = {}, int rok = 0);
    static bool nieRozliczony(const QDate &doDnia = {}, int rok = 0);
    // The amount still due over all settlement rows of a document (WPISY,
    // then DZIENNIK).
    static Decimal doZaplatyDokument(const QString &partner, const QString &numer, const QDate &data,
                                     int rok);
    // The partner's sales representative (KLIENT.PRZED_HAND), or three
    // spaces.
    static QString PrzedstawicielHandlowy(const QString &partner);

    // --- Payments --------------------------------------------------------

    // Records the current document row's WARTOSC_Z as one payment dated on
    // the document date; nothing when it is empty.
    static void wprowadzZaplateDoDokumentu(int rok = 0);
    // Deletes or reduces payments of the current document row adding up to
    // its WARTOSC_Z; what cannot be found falls back to aktualizujZaplacono.
    static void usunZaplateDoDokumentu(int rok = 0);
    // Rewrites WARTOSC_Z of every settlement row of the document from its
    // payments.
    static void aktualizujZaplacono(const QString &partner, const QString &numer, const QDate &data, int rok);
    // The current row takes its share of the pool (at most its settlement
    // value in the row's currency); the pool left.
    static Decimal aktualizujZaplaconoDlaDokumentu(const Decimal &pula);
    // Adds the whole pool to the current row's WARTOSC_Z; 0.
    static Decimal nadplataDlaDokumentu(const Decimal &pula);
    // Asks, then recomputes the paid amounts of every document of every
    // accounting year of the firm.
    static void aktualizujZaplaconoWszystkichDokumentow();

    // --- Schedules -------------------------------------------------------

    // The open payables, for one partner (as stored) or all (empty), up to
    // a reference date (empty: today, stored paid amounts, with warehouse
    // documents).
    static Terminarz przygotujTerminarzZobowiazanWPamieci(const QString &partner,
                                                          const QDate &dataOdniesienia);
    // The open receivables; typ "Faktura" leaves out invoices not yet due
    // when the firm's TNKPUT says so.
    static Terminarz przygotujTerminarzNaleznosciWPamieci(const QString &partner,
                                                          const QDate &dataOdniesienia,
                                                          const QString &typ = {});
    // Whether the current journal or register row belongs in the schedule.
    static bool uwzglednijWTerminarzuZobowiazan(const QDate &dataOdniesienia, int rok);
    // An undefined dataOdniesienia (none passed) compares TERMIN_P with
    // today; an empty date is earlier than every date.
    static bool uwzglednijWTerminarzuNaleznosci(const Value &dataOdniesienia, int rok,
                                                const QString &typ = {});

    // --- Whole documents -------------------------------------------------

    // *waluta receives the currency of the last settlement row read, and
    // stays as passed when there is none.
    static Decimal wartoscRozrachunkuDokumentu(const QString &partner, const QString &numer,
                                               const QDate &data, int rok, Value *waluta = nullptr);
    static Decimal wartoscRozrachunkuDokumentuWWalucie(const QString &partner, const QString &numer,
                                                       const QDate &data, int rok);
    // The journal (booked) rows only.
    static Decimal wartoscRozrachunkuDokumentuTylkoZaksiegowana(const QString &partner, const QString &numer,
                                                                const QDate &data, int rok,
                                                                Value *waluta = nullptr);
    static Decimal wartoscRozrachunkuDokumentuTylkoZaksiegowanaWWalucie(const QString &partner,
                                                                        const QString &numer,
                                                                        const QDate &data, int rok);
    // (net, gross) in the document's currency, unrounded.
    static std::pair<Decimal, Decimal> wartoscNettoBruttoDokumentuWWalucie(const QString &partner,
                                                                           const QString &numer,
                                                                           const QDate &data, int rok);
    // Empty when the document has no settlement row.
    static QString walutaDokumentu(const QString &partner, const QString &numer, const QDate &data, int rok);
    // Payments in home currency (foreign ones at their own rate).
    static Decimal zaplaconoZaDokument(const QString &partner, const QString &numer, const QDate &data,
                                       int rok);
    // Payments as stored.
    static Decimal zaplaconoZaDokumentWWalucie(const QString &partner, const QString &numer,
                                               const QDate &data, int rok);
    // The date of the last payment when the document is paid in full, else
    // an empty date.
    static QDate dataZaplaty(const QString &partner, const QString &numer, const QDate &data, int rok);
    // Days of delay, 0 to 9999.
    static int opoznienie(const QString &partner, const QString &numer, const QDate &data, int rok,
                          const Value &nieuzywany = {});
    // The settlement value in its currency of the OBROTYD document of that
    // key; 0 when there is none.
    static Decimal wartoscRozrachunkuDokumentuMagazynowego(const Value &rok, const QString &symbol,
                                                           const Value &miesiac, const Value &numer);
    // The colour pair {foreground (undefined), background RGB number} of a
    // browser row by its payment state; undefined for a row neither under-
    // nor overpaid.
    static Value colorBlock();
    // The due date from a date and a payment form of table FZAPLATY, or from
    // a method (0 calendar days, 1 working days) and a number of days.
    static QDate obliczTerminZaplaty(const QDate &data, const Value &forma = {}, const Value &metoda = {},
                                     const Value &dni = {});

    // --- Class object ----------------------------------------------------

    // The class object "FunkcjeRozliczenia", registered (with every exported
    // method as "FunkcjeRozliczenia:method", the object first) on the first
    // call so that expressions compiled at run time reach it by name.
    static Value klasa();

private:
    static void dodajDoTerminarza(Terminarz &terminarz, const WierszTerminarza &wiersz);
    static void usunZerowe(Terminarz &terminarz);
    static Terminarz przygotujTerminarz(bool naleznosci, const QString &partner, const QDate &dataOdniesienia,
                                        const QString &typ);
    friend struct TerminarzDostep;
};

// The exported class function: the class object, created and registered on
// the first call.
KL_EXPORT Value FUNKCJEROZLICZENIA();

} // namespace kl
