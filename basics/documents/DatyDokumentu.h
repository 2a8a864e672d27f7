#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kl {

// The accounting-document rules: the business dates of a document and its booking period. Reached as members
// of FunkcjeKsiegowe.
//
// The year holder (rok) is optional: an object whose member Rok gives the
// year of the row (a plain number is taken as that year); undefined: none.
struct KL_EXPORT FunkcjeKsiegoweDaty {
    // The booking date: DATA for an expense booked by document date,
    // otherwise the date built from the row's year, MIES_KS and DZIEN (empty
    // when they make no calendar date).
    static QDate dataKsiegowania(const Value &rok = Value());
    static int miesiacKsiegowania(const Value &rok = Value());
    static int rokKsiegowania(const Value &rok = Value());
    static QDate dataZdarzeniaGospodarczego(const Value &rok = Value());
    // By the firm's setting: the event date, DATA or the booking date.
    static QDate dataUzyskaniaPrzychodu(const Value &rok = Value());

    // DATA_SPRZ, else DATA_DOST, else DATA_OTRZ.
    static QDate dataSprzedazy();
    // Nothing when the entry has no date of sale for the VAT sales register.
    static std::optional<QDate> dataSprzedazyDlaEwidencjiSprzedazyVAT(bool wymus = false);
    // yyyymmdd (8 blanks for an empty date); "99999999" outside the sales
    // register, so that such entries sort last.
    static QString dataSprzedazyDlaIndeksowania(bool wymus = false);
    static QDate dataObowiazkuPodatkowego();
    static QDate dataOtrzymania();
    static QDate dataWplywu();
    // Nothing when DATA_OTRZ is empty.
    static std::optional<QDate> dataOtrzymaniaDlaEwidencjiSprzedazyVAT();

    static bool uwzgledniajWEwidencjiVATSprzedazy();
    // Undefined arguments come from Pole::TYP_FAKT and Pole::REJESTR.
    static bool krajOpodatkowaniaPozaPolska(const Value &rodzaj = Value(), const Value &rejestr = Value());

    // Without a date: the row's FAKTURA_MP; with one: a VAT payer whose
    // month flag of the cash method is "T".
    static bool MetodaKasowa(const QDate &data = QDate());
    static bool MetodaKasowaNaPodstawieRozrachunkow(const QDate &data);
    static bool MoznaZastosowacKasowyPIT();

    // Names match regardless of case; these are the spellings callers use.
    static int MiesiacKsiegowania(const Value &rok = Value()) { return miesiacKsiegowania(rok); }
    static int RokKsiegowania(const Value &rok = Value()) { return rokKsiegowania(rok); }
    static bool metodaKasowa(const QDate &data = QDate()) { return MetodaKasowa(data); }

private:
    // Whether the row is booked in the book by its document date.
    static bool OkresKsiegowaniaPKPiRZDatyDokumentu(const Value &rok = Value());
};

} // namespace kl
