#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// One owner or partner of the firm: a row of the year table WSPOLNIK. The
// object is a plain record filled from the current row; the class
// operations read the current row directly or find an owner again, by an
// identifier {NIP, PESEL, name key}, in the table of any year and folder.
class KL_EXPORT Wspolnik : public Object {
public:
    Wspolnik() { init(); }

    QString className() const override { return QStringLiteral("Wspolnik"); }
    void members(Members &m) override;

    // The payer data of the social-insurance contributions: the owner's own
    // surname, first name and PESEL while both payer names are empty.
    static QString Z_NAZWISKO();
    static QString Z_IMIE();
    static QString Z_PESEL();
    // "P" (PESEL), "1" (identity card) or "2" (passport).
    static QString Z_RDOK();
    static QString Z_DOKUMENT();

    // The same from the members as loaded, with no fallback to pesel.
    QString _ZusTypIdentyfikatora() const;
    QString _ZusIdentyfikator() const;
    Wspolnik &init();
    // From the current row of a WSPOLNIK table; moves nothing.
    Wspolnik &wczytaj();

    // The tax form of the first and second other activity; from the firm's
    // kind of books when the column is empty.
    static QString D1FORMA();
    static QString D2FORMA();
    // {NIP without "-" and blanks, PESEL trimmed, upper-case plain-letter
    // "SURNAME FIRSTNAME"} of the current row.
    static QStringList IdentyfikatorWspolnika();
    // The record number of the owner's row in the year's table, else
    // nieZnaleziono; the work areas stay as they were.
    static Value znajdzNumerWspolnikaPoIdentyfikatorze(const QString &katalog, std::optional<int> rok,
                                                       const QStringList &identyfikator,
                                                       const Value &nieZnaleziono = {}, bool jedyny = false);
    // Opens the year's WSPOLNIK on the owner's row and leaves it current
    // (the caller closes it); false with the caller's work area current
    // again. katalog: a firm data folder without the trailing separator, or
    // empty for this firm's. jedyny: a table of one record stands for anyone.
    static bool otworzZbiorWspolnikaPoIdentyfikatorze(const QString &katalog, std::optional<int> rok,
                                                      const QStringList &identyfikator, bool jedyny = false);

    QString imie;
    QString nazwisko;
    QDate dataUrodzenia;
    QString kodTytuluUbezpieczen;
    QString nip;
    QString pesel;
    QString zusPesel;
    Decimal zusTypIdentyfikatora;
    QString zusIdentyfikator;
    QString urzadSkarbowy;
    QString ulica;
    QString nrDomu;
    QString nrLokalu;
    QString kod;
    QString miejscowosc;
    bool lUlgaDlaPracujacychSeniorow = false;
    bool lUlgaDlaRodzin4plus = false;
    bool lUlgaNaPowrot = false;
    QString mikroRachunek;
    QString numerRachunkuSkladkowego;
    Decimal podOkres;
};

} // namespace kl
