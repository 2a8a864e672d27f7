#pragma once

#include "annual/engine/Para.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QDate>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kl {

class EDeklaracja;
class Formularz;
class FormularzDane;
class FormularzDanePole;
class FormularzZestawienie;
struct KryteriaFormularza;

// What the value store's constructor does with the attachment number and the
// parent form id once a form's initialiser has run.
enum class PoInicjalizacji {
    Nic,          // a return: neither is kept
    Numer,        // the attachment number only
    NumerIRodzic, // both
    BezOsoby,     // the set-wide PIT/D and PIT-2K: the person is cleared
    NumerBezInfo, // PIT/ZG: the number, and cInfo emptied; the parent is not kept
    TylkoRodzic,  // PIT/Z: the parent only
    RodzicPrzed,  // ORD-ZU: the parent is already in place while the initialiser runs
};

// One form of a tax year's program: its ids and its entry points. An entry
// that is empty belongs to a form whose code has not landed in this program;
// the model reports that through its own failure dialog.
struct KL_EXPORT FormularzRoku {
    QString cFormularz;    // form id, "PIT37"
    int typFormularza = 0; // the shown form's type code, 2 for PIT-37
    PoInicjalizacji po = PoInicjalizacji::Nic;
    // INICJALIZUJFORMULARZDANE…: declares the positions and installs the hooks.
    std::function<void(FormularzDane &)> inicjalizuj;
    // OBLICZFORMULARZDANE…: (store, changed position or 0, sub-field, automatic).
    std::function<void(FormularzDane &, int, int, bool)> oblicz;
    // URUCHOM…: opens the form with the arguments its open hook passes.
    std::function<bool(const ValueList &)> uruchom;
    // The class of its e-declaration (a PIT/O of a PIT-28 has its own), and
    // whether that is a main return's e-declaration or an attachment's.
    QString klasaEDeklaracji;
    bool glownaEDeklaracja = false;
};

// The class methods of the import from the accounting program that a set
// kept for that program calls; persons count from 0. An empty entry has not
// landed: the partner counts as not found and nothing is imported.
struct KL_EXPORT ImportowanieRoku {
    // (data folder, first name, surname, NIP, PESEL) -> the partner's record
    // number in WSPOLNIK, 0 when not found.
    std::function<int(const QString &, const QString &, const QString &, const QString &, const QString &)>
        znajdzWspolnika;
    std::function<void(const QString &)> przygotujDlaKatalogu;
    std::function<bool()> wczytajDaneFirmy;
    // (person, data folder, record number, lump sum for private rental only)
    std::function<void(int, const QString &, int, bool)> importujRyczaltWg;
    // (person, data folder, record number, 0 PIT-36 / 1 PIT-36L)
    std::function<void(int, const QString &, int, int)> importujKPIRWg;
};

// The windows and wizards of the set's composition, the data-entry wizards,
// the import and the e-declaration register, as the shell opens them. Each
// returns when its window closes. An empty entry has not landed in this
// program: the shell shows its command as not usable.
struct KL_EXPORT OknaRoku {
    // (configure the set already open, open the main form afterwards)
    std::function<void(bool, bool)> OknoNowegoZestawu;
    std::function<void()> DolaczFormularz;
    std::function<void()> OdlaczFormularz;
    std::function<void()> KreatorDodajUsunMalzonka;
    std::function<void()> KreatorDO;
    std::function<void()> KreatorPit11;
    std::function<void()> KreatorDzieci;
    std::function<void()> ImportowanieWybor;
    std::function<void()> PlanEDeklaracji;
};

// One per-person member of the set as its save stream writes it.
using PoleBlokuOsoby = std::variant<Para<bool> FormularzZestawienie::*, Para<int> FormularzZestawienie::*>;

// A replaceable entry of the model code and the tax year whose folder holds
// the code a year's program runs for it (2024: the model's own).
template <typename T> struct Wariant {
    int zRoku = 0;
    T wpis{};
};

// The model's replaceable entries of the set and its value stores.
struct KL_EXPORT WariantyRoku {
    // StworzFormularze after its once-only test: the forms the flags call for.
    Wariant<std::function<void(FormularzZestawienie &)>> stworzFormularze;
    // ZnajdzFormularz: the checks of the criteria and the match.
    Wariant<std::function<std::shared_ptr<FormularzDane>(const FormularzZestawienie &,
                                                         const KryteriaFormularza &)>>
        znajdzFormularz;
    // The person block of the save stream, in stream order.
    Wariant<std::vector<PoleBlokuOsoby>> blokOsoby;
    // FormularzDane:Oblicz: (store, changed position or 0, changed sub-field).
    Wariant<std::function<void(FormularzDane &, int, int)>> oblicz;
    // TSub with a date: how the date is kept in the sub-field.
    Wariant<std::function<void(FormularzDanePole &, const QDate &)>> tSubData;
    // NUMERSTRONY: (page, form code, edition, page number, page count).
    Wariant<std::function<void(Formularz &, const QString &, int, int, int)>> numerStrony;
    // OBLICZPODATEKWGSKALI: the tax base -> the scale tax, not rounded.
    Wariant<std::function<Decimal(const Decimal &)>> podatekWgSkali;
    // The two-line layout of the art. 45 ust. 3c section: the drawing
    // (page, y, position number, letter) and the fields (page, y, index).
    Wariant<std::function<void(Formularz &, double &, int &, const QString &)>> art45DwieLinie;
    Wariant<std::function<void(Formularz &, double &, int &)>> art45DwieLiniePola;
};

// What the shared form sections of a tax year's program draw and add
// otherwise than the model's.
struct KL_EXPORT WydanieSekcji {
    // The identifier caption's last part keeps its brackets with an empty note.
    bool nawiasyPustejUwagi = false;
    // The first line of the notice on a PESEL without its eleven digits, as
    // the year's program words it.
    QString peselBezCyfr = QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy.");
    // The short identification knows the PIT/O layout.
    bool krotkaIdentyfikacjaPitO = true;
    // The share of the tax that the public-benefit request asks for, as printed.
    QString procentOPP = QStringLiteral("1,5%");
    // The advance-payment grid: whether its functions take a row range, and
    // whether its fields take grosze.
    bool zakresZaliczek = true;
    bool zaliczkiZGroszami = false;
    // The month frame's functions take a row range.
    bool zakresRamkiMiesiecy = true;
    // The large family card: the title's letter height, and whether the
    // couple's variant words its texts after the form.
    double wysokoscTytuluKDR = 56;
    bool kdrMalzenstwaWgFormularza = true;
};

// The progressive income-tax scale of a tax year: below or at the threshold
// the first rate, above it the fixed tax of the first bracket plus the second
// rate on the excess, both less the tax-reducing amount.
struct KL_EXPORT SkalaPodatku {
    Decimal prog;               // the threshold, itself in the first bracket
    Decimal stawka1;            // per cent
    Decimal stawka2;            // per cent, on the excess over the threshold
    Decimal podatekProgu;       // the first bracket's tax at the threshold
    Decimal kwotaZmniejszajaca; // the tax-reducing amount
};

// The positions the generic summators serve in a tax year's forms.
struct KL_EXPORT PozycjeSumatorow {
    int pitx1Pit36 = 411; // the taxpayer's; the spouse's follows
    int pitx1Pit36L = 138;
    int pitx1Pit38 = 44;
    int pitx1Pit39 = 30;
    int pitx2Pit36 = 413; // the taxpayer's; the spouse's follows
    int pitx2Pit36L = 139;
    int pitx2Pit38 = 45;
    int pitx2Pit39 = 31;
    int pitx2_98Pit38 = 32;
    // The journal of the tax ordinance the rounding notices cite.
    QString ordynacja = QStringLiteral("z 2023 r., poz. 2383 z późn. zm.)");
};

// Makes a new e-declaration object of one class for a form's value store.
using FabrykaEDeklaracji = std::function<std::shared_ptr<EDeklaracja>(FormularzDane &)>;

// A tax year's program: its entry points and edition data, built once at
// start-up (the model's entries, then the year's own) and frozen before any
// thread starts. Model code reaches a replaceable function only through it.
class KL_EXPORT YearProfile {
public:
    // The tax years that have a program of their own, oldest first.
    static const std::vector<int> &znaneLata();
    static bool jestZnanyRok(int rok);
    // The profile of a known tax year with the entries that have landed, not
    // yet frozen; null for any other year.
    static std::shared_ptr<YearProfile> dlaRoku(int rok);

    int rok() const { return m_rok; }
    QString rokTekst() const { return QString::number(m_rok); }
    // The number written after "Wersja" at the head of the year's .pit body.
    int wersjaStrumienia() const { return m_wersjaStrumienia; }
    // Whether the value store reports a form id that the year does not know.
    bool zglaszaNieznanyFormularz() const { return m_zglaszaNieznany; }
    // Item 15 of the save stream holds the hand-entered insurance switch of
    // the child relief (read by the personal-data import from version 14).
    bool reczneSkladkiWStrumieniu() const { return m_rok <= 2021; }
    const WariantyRoku &warianty() const { return m_warianty; }
    // The 2018 program has no PIT/O of the PIT-36L, and its detaching leaves
    // a PIT-28 in place.
    bool pitODlaPit36L() const { return m_rok != 2018; }
    bool odlaczaPit28() const { return m_rok != 2018; }
    // Whether creating all e-declarations anew may first empty the forms'
    // reference numbers; the 2019 program never does.
    bool eDeklaracjeOprozniajaNumery() const { return m_rok != 2019; }
    // Elements of a children row: the disability flag (element 14) came
    // with the 2024 program, whose reader completes the shorter rows.
    int dlugoscWierszaDzieci() const { return m_rok == 2024 ? 14 : 13; }
    // A sent return's fields become read-only from the 2020 program on.
    bool blokujeWyslane() const { return m_rok >= 2020; }
    // Whether the year's program keeps sets for the accounting program.
    bool przekazanieWL() const { return m_rok == 2024; }
    // The year's income-tax scale; none where the year's program computes a
    // scale of its own (the sliding reducing amount of 2018 to 2021).
    std::optional<SkalaPodatku> skalaPodatku() const;
    PozycjeSumatorow pozycjeSumatorow() const;
    WydanieSekcji wydanieSekcji() const;
    // Whether a PIT-36 summator of that code draws the small grid.
    bool malySumatorPIT36(int kod) const;
    // The second line of the note on the PIT-36 summator of code 1.
    QString notatkaSumatoraPIT36() const;
    const ImportowanieRoku &importowanie() const { return m_importowanie; }
    ImportowanieRoku &zmienImportowanie();
    const OknaRoku &okna() const { return m_okna; }
    OknaRoku &zmienOkna();

    // The year's forms in the order the value store compares their ids.
    const std::vector<FormularzRoku> &formularze() const { return m_formularze; }
    const FormularzRoku *formularz(const QString &cFormularz) const;

    // The maker of an e-declaration class, or none while its code has not landed.
    const FabrykaEDeklaracji *fabrykaEDeklaracji(const QString &klasa) const;

    // Changes refused once frozen.
    FormularzRoku &zmienFormularz(const QString &cFormularz);
    void ustawEDeklaracje(const QString &klasa, FabrykaEDeklaracji fabryka);
    void zamroz() { m_zamrozony = true; }
    bool zamrozony() const { return m_zamrozony; }

private:
    YearProfile(int rok, int wersja, bool zglaszaNieznany, std::vector<FormularzRoku> formularze,
                WariantyRoku warianty);
    void sprawdzNiezamrozony() const;

    int m_rok;
    int m_wersjaStrumienia;
    bool m_zglaszaNieznany;
    std::vector<FormularzRoku> m_formularze;
    std::vector<std::pair<QString, FabrykaEDeklaracji>> m_eDeklaracje;
    ImportowanieRoku m_importowanie;
    OknaRoku m_okna;
    WariantyRoku m_warianty;
    bool m_zamrozony = false;
};

// The program's profile, installed frozen; until one is installed the model
// year's profile is used. Gives back the one installed before.
KL_EXPORT std::shared_ptr<const YearProfile> zainstalujProfil(std::shared_ptr<const YearProfile> profil);
KL_EXPORT const YearProfile &profil();

} // namespace kl
