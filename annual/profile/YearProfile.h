#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class EDeklaracja;
class FormularzDane;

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

// How the set's finder of forms checks its criteria before matching.
enum class SzukanieFormularza {
    TypyRodzicDopasowanie, // kinds of the criteria, the parent return's presence, then the match
    TypyDopasowanie,       // kinds, then the match
    Dopasowanie,           // the match alone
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
    SzukanieFormularza szukanieFormularza() const { return m_szukanie; }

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
    YearProfile(int rok, int wersja, bool zglaszaNieznany, SzukanieFormularza szukanie,
                std::vector<FormularzRoku> formularze);
    void sprawdzNiezamrozony() const;

    int m_rok;
    int m_wersjaStrumienia;
    bool m_zglaszaNieznany;
    SzukanieFormularza m_szukanie;
    std::vector<FormularzRoku> m_formularze;
    std::vector<std::pair<QString, FabrykaEDeklaracji>> m_eDeklaracje;
    bool m_zamrozony = false;
};

// The program's profile, installed frozen; until one is installed the model
// year's profile is used. Gives back the one installed before.
KL_EXPORT std::shared_ptr<const YearProfile> zainstalujProfil(std::shared_ptr<const YearProfile> profil);
KL_EXPORT const YearProfile &profil();

} // namespace kl
