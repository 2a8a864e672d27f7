#pragma once

#include "runtime/Export.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>

// The outside company library as the business rules see it: the open firm's
// record and its settings, held program-wide by the accounting program
// (oFirma, oUstawieniaFirmy), and the short names of the special partners.
namespace kl {

// Twelve month flags as the firm record keeps them; a month is on when its
// flag is exactly "T".
using FlagiMiesiecy = std::array<QString, 12>;

// The firm record of the current accounting year (table FIRMA). The rules
// read the members at every call and keep no copy.
struct KL_EXPORT Firma {
    bool kartaPodatkowa = false; // taxed by the tax card
    bool ryczalt = false;        // flat-rate tax on revenue
    bool pkpir = false;          // keeps the revenue and expense ledger
    // The lump-sum firm went back to the ledger during 2022.
    bool powrotNaPkpir = false;
    // Keeps the private-rental revenue register.
    bool ewidencjaPrzychoduNaPotrzebyNajmuPrywatnego = false;
    // The ledger kind; kinds 1, 2 and 3 have column tables.
    int rodzajPKPiR = 1;
    // Expenses booked by document date, for this and later years and for
    // earlier years.
    bool KPiRwedlugDatyDokumentu = false;
    bool KPiRwedlugDatyDokumentuWczesniej = false;
    // Which date counts as the date of revenue (0, 1 or 2) and of sale (0, 1).
    int dataUzyskaniaPrzychodu = 0;
    int dataSprzedazy = 0;
    FlagiMiesiecy MetodaKasowa;
    FlagiMiesiecy MetodaKasowaNaPodstawieRozrachunkow;
    bool vatowiec = false;
    // The suspended months of the year, kept like the other month flags.
    FlagiMiesiecy zawieszenie;
    // Not empty when the firm keeps warehouse records.
    QString gospodarkaMagazynowa;
    // VAT of reverse-charge, import-of-services and intra-Community
    // documents dated up to that day stays in their settlement.
    bool vatPodlegaRozrachunkowi = false;
    QDate vatPodlegaRozrachunkowiDoDnia;
    bool ksiegowanieAutomatyczne = false;
    bool rozrachunkiAutomatyczne = false;
    // The company's tax number as entered (may hold hyphens and blanks).
    QString NIP;

    // The argument is the caller's and does not change the answer here.
    int PobierzRodzajPKPiR(const QVariant &argument = {}) const;
    bool CzyWVAT() const { return vatowiec; }
    // Empty when no month of the year is suspended; otherwise the flags.
    QString ZAWIESZONA() const;
    // Whether that month (1-12) of the current accounting year is suspended.
    bool ZAWIESZONA(int miesiac) const;
    // Whether the month flag of the list is on.
    static bool wlaczony(const FlagiMiesiecy &flagi, int miesiac);
};

// The firm's settings that the rules read (table USTAW).
struct KL_EXPORT UstawieniaFirmy {
    // Partner data taken from the partner table when a document holds none.
    QVariant PNIDAKJN;
    // Register whose documents are entered gross (0: none).
    int REJVBRT = 0;
    // The prefix of internal-proof numbers.
    int DW_PREFIKS = 0;
    // Empty: e-invoicing off. KSEF_DATA: from which day it applies (may be
    // null).
    QVariant KSEF;
    QDate KSEF_DATA;
    // The last day of the last closed booking period; null when none.
    QDate ZAMK_DATA;
    // When it holds a value, remarks get no exchange-rate phrase.
    QVariant PKPIR_UKW;
    // The payables and receivables schedule: empty for the under- and
    // over-payment rule; extra past years (absent counts as 0); leave out
    // invoices not yet due.
    QVariant T_ROZL_TYP;
    std::optional<int> TNLLPP;
    bool TNKPUT = false;
    // The e-invoice environment's host chosen for the company (empty: none)
    // and the stored e-invoice token, encrypted, as Base64 (empty: none).
    QString KSEF_SRO;
    QString KSEFTKN;
};

// Program-wide objects; null until the accounting program created them
// (a rule treats a missing object as its own case).
KL_EXPORT std::shared_ptr<Firma> oFirma();
KL_EXPORT void setOFirma(std::shared_ptr<Firma> firma);
KL_EXPORT std::shared_ptr<UstawieniaFirmy> oUstawieniaFirmy();
KL_EXPORT void setOUstawieniaFirmy(std::shared_ptr<UstawieniaFirmy> ustawienia);

// Short names of the incidental partner, the anonymous partner and the
// no-partner entry; "#" each, as the accounting program defines them.
KL_EXPORT QString cKontrahentIncydentalny();
KL_EXPORT QString cKontrahentAnonimowy();
KL_EXPORT QString cKontrahentBrak();
KL_EXPORT void setKontrahenciSpecjalni(const QString &incydentalny, const QString &anonimowy,
                                       const QString &brak);

} // namespace kl
