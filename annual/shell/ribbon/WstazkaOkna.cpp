/*
 * Builds the one ribbon tab for the tax year of the installed profile: zbudujZawartoscWstazki
 * picks a branch by year, and the section builders add buttons in the order in which they are
 * called. Conditions and actions tied to a window or command look it up when they run, so an entry
 * filled in after the ribbon was built still takes effect. The year, in contrast, is read once, so
 * another year's ribbon needs a new build.
 */
#include "annual/shell/ribbon/WstazkaOkna.h"

#include "annual/document/Serializator.h"
#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/KreatorUS.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ribbon/KorektaZestawienia.h"
#include "annual/shell/ribbon/MenuOkna.h"
#include "annual/shell/ribbon/UstawieniaWstazki.h"
#include "annual/shell/ribbon/WarunkiWstazki.h"
#include "suite/core/widgets/ribbon/RIBBON.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/core/widgets/ribbon/RIBBONSECTION.h"
#include "suite/core/widgets/ribbon/RIBBONTAB.h"
#include "suite/functions/OpenWeb.h"

#include <optional>

namespace kl {

namespace {

using OknoProfilu = std::function<void()> OknaRoku::*;
using Polecenie = std::function<void()> PoleceniaWstazki::*;
using Warunek = std::function<bool()>;

// One button as the section builders describe it. An empty warunek sets no condition, and an empty
// obrazNieczynny gives no separate picture for the disabled state.
struct OpisPrzycisku {
    QString nazwa;
    int obraz;
    std::optional<int> obrazNieczynny;
    Warunek warunek;
    std::function<void(RIBBONBUTTON *)> akcja;
};

void dodaj(RIBBONSECTION &sekcja, OpisPrzycisku opis)
{
    RIBBONBUTTON &b = sekcja.addButton();
    b.name = opis.nazwa;
    b.image = opis.obraz;
    b.imageDisabled = opis.obrazNieczynny;
    b.canActivate = std::move(opis.warunek);
    // The wrapper drops the two values and passes on the button alone, which the menu actions hand
    // to pokazMenu.
    b.activate = [akcja = std::move(opis.akcja)](const Value &, const Value &, RIBBONBUTTON *przycisk) {
        akcja(przycisk);
    };
}

RIBBONSECTION &sekcja(RIBBONTAB &zakladka, const QString &nazwa, std::optional<bool> zwijana = std::nullopt)
{
    RIBBONSECTION &s = zakladka.addSection();
    s.name = nazwa;
    // No value is not the same as false: the section then keeps its own default, as "Plik" does.
    if (zwijana)
        s.compactable = *zwijana;
    return s;
}

// A window or command that has not landed in this program leaves its
// button unusable.
Warunek razem(Warunek regula, OknoProfilu okno)
{
    // The rule is asked first, then whether the profile in force at that moment has the window; an
    // empty std::function counts as false.
    return [regula, okno] { return regula() && bool(profil().okna().*okno); };
}

Warunek razem(Warunek regula, Polecenie polecenie)
{
    return [regula, polecenie] { return regula() && bool(poleceniaWstazki().*polecenie); };
}

std::function<void(RIBBONBUTTON *)> otworz(OknoProfilu okno)
{
    return [okno](RIBBONBUTTON *) {
        // The entry is copied before the call, so the function stays alive even if the window it
        // opens changes the profile. An empty entry makes the click do nothing.
        if (const auto uruchom = profil().okna().*okno)
            uruchom();
    };
}

std::function<void(RIBBONBUTTON *)> otworz(Polecenie polecenie)
{
    return [polecenie](RIBBONBUTTON *) {
        if (const auto uruchom = poleceniaWstazki().*polecenie)
            uruchom();
    };
}

// The rule for buttons that depend on their command alone. razem calls its rule without a check,
// and an empty std::function would throw.
bool zawsze()
{
    return true;
}

void pokaz(MenuPodreczne menu, RIBBONBUTTON *przycisk)
{
    pokazMenu(menu, przycisk);
}

void plik(RIBBONTAB &zakladka, bool zKorekta)
{
    RIBBONSECTION &s = sekcja(zakladka, QStringLiteral("Plik"));
    dodaj(s, {QStringLiteral("Nowy"), 6, std::nullopt, {}, [](RIBBONBUTTON *) { oSerializator().Nowy(); }});
    dodaj(s, {QStringLiteral("Otwórz"), 170, std::nullopt, {}, pokazMenuOtworz});
    dodaj(s,
          {QStringLiteral("Zapisz"), 48, 173, zestawGotowy, [](RIBBONBUTTON *b) { pokaz(menuZapisz(), b); }});
    dodaj(s,
          {QStringLiteral("Drukuj"), 4, 174, zestawGotowy, [](RIBBONBUTTON *b) { pokaz(menuDrukuj(), b); }});
    if (zKorekta)
        dodaj(s, {QStringLiteral("Korekta"), 163, 132, zestawZlozony,
                  [](RIBBONBUTTON *) { KorektaZestawienia(); }});
    dodaj(s,
          {QStringLiteral("Opcje"), 157, std::nullopt, {}, [](RIBBONBUTTON *b) { pokaz(menuOpcji(), b); }});
}

// Shared by two sections: "Dane" holds the button from 2022 on and "Odliczenia" up to 2021, so
// each ribbon gets it once.
void dzieci(RIBBONSECTION &s, const Warunek &regula)
{
    dodaj(s, {QStringLiteral("Dzieci"), 172, 184, razem(regula, &OknaRoku::KreatorDzieci),
              otworz(&OknaRoku::KreatorDzieci)});
}

void dane(RIBBONTAB &zakladka, const Warunek &regula, bool zDziecmi)
{
    RIBBONSECTION &s = sekcja(zakladka, QStringLiteral("Dane"), true);
    dodaj(s, {QStringLiteral("Dane osobowe"), 79, 175, razem(regula, &OknaRoku::KreatorDO),
              otworz(&OknaRoku::KreatorDO)});
    // The wizard object lives only for the click, so its whole run lies between constructor and
    // destructor. It needs no entry in the profile, hence the plain rule without razem.
    dodaj(s, {QStringLiteral("Urzędy skarbowe"), 121, 176, regula,
              [](RIBBONBUTTON *) { [[maybe_unused]] KreatorUS kreator; }});
    dodaj(s, {QStringLiteral("PIT-11, PIT-40A/11A"), 50, 177, razem(regula, &OknaRoku::KreatorPit11),
              otworz(&OknaRoku::KreatorPit11)});
    dodaj(s, {QStringLiteral("Importuj"), 23, 178, razem(regula, &OknaRoku::ImportowanieWybor),
              otworz(&OknaRoku::ImportowanieWybor)});
    if (zDziecmi)
        dzieci(s, regula);
}

void odliczenia(RIBBONTAB &zakladka, const Warunek &regula)
{
    RIBBONSECTION &s = sekcja(zakladka, QStringLiteral("Odliczenia"), true);
    dodaj(s, {QStringLiteral("Internet"), 126, 179, razem(regula, &PoleceniaWstazki::KreatorInternet),
              otworz(&PoleceniaWstazki::KreatorInternet)});
    dzieci(s, regula);
}

void wyszukaj(RIBBONSECTION &s)
{
    // The address is put together at the click, so a host changed after the ribbon was built is
    // used. No set is needed for the search.
    dodaj(s, {QStringLiteral("Wyszukaj"), 182, std::nullopt, {}, [](RIBBONBUTTON *) {
                  OPENWEB(ustawieniaWstazki().adresWyszukiwarkiOPP());
              }});
}

void wybierzOPP(RIBBONSECTION &s)
{
    dodaj(s, {QStringLiteral("Wybierz"), 171, 181, zestawEdytowalny,
              [](RIBBONBUTTON *) { [[maybe_unused]] KreatorOPP kreator; }});
}

void eDeklaracje(RIBBONTAB &zakladka)
{
    RIBBONSECTION &s = sekcja(zakladka, QStringLiteral("E-Deklaracje"), false);
    // The button has pictures but no name. Its rule is zestawGotowy, so both an editable and a
    // filed set can open the window.
    dodaj(s, {QString(), 116, 183, razem(zestawGotowy, &OknaRoku::PlanEDeklaracji),
              otworz(&OknaRoku::PlanEDeklaracji)});
}

void pomoc(RIBBONTAB &zakladka)
{
    RIBBONSECTION &s = sekcja(zakladka, QStringLiteral("Pomoc"), true);
    dodaj(s, {QStringLiteral("Aktualizacja"), 34, std::nullopt,
              razem(zawsze, &PoleceniaWstazki::SPRAWDZWERSJE), otworz(&PoleceniaWstazki::SPRAWDZWERSJE)});
    dodaj(s, {QStringLiteral("Pomoc"), 49, std::nullopt, razem(zawsze, &PoleceniaWstazki::POMOCTECHNICZNA),
              otworz(&PoleceniaWstazki::POMOCTECHNICZNA)});
}

} // namespace

PoleceniaWstazki &poleceniaWstazki()
{
    // Created at the first call with all commands empty and shared from then on; until an entry is
    // filled, razem keeps its button disabled.
    static PoleceniaWstazki polecenia;
    return polecenia;
}

void zbudujZawartoscWstazki(RIBBON &wstazka)
{
    RIBBONTAB &zakladka = wstazka.addTab();
    const int rok = profil().rok();
    if (rok >= 2023) {
        plik(zakladka, true);
        dane(zakladka, zestawEdytowalny, true);
        RIBBONSECTION &opp = sekcja(zakladka, QStringLiteral("1,5% podatku"), true);
        wybierzOPP(opp);
        wyszukaj(opp);
        eDeklaracje(zakladka);
        return;
    }
    // Differs from the later years only by the help section at the end.
    if (rok == 2022) {
        plik(zakladka, true);
        dane(zakladka, zestawEdytowalny, true);
        RIBBONSECTION &opp = sekcja(zakladka, QStringLiteral("1,5% podatku"), true);
        wybierzOPP(opp);
        wyszukaj(opp);
        eDeklaracje(zakladka);
        pomoc(zakladka);
        return;
    }
    // 2018 to 2021: the deductions have a section of their own, and the
    // public-benefit share was one per cent.
    const bool starsze = rok <= 2019;
    // Up to 2019 these buttons stay usable with a filed set, and no correction button is added. In
    // 2020 and 2021 a filed set locks them, and a correction, which empties the reference numbers,
    // unlocks them again.
    const Warunek regula = starsze ? Warunek(zestawGotowy) : Warunek(zestawEdytowalny);
    plik(zakladka, !starsze);
    dane(zakladka, regula, false);
    odliczenia(zakladka, regula);
    // In 2019 this section holds only "Wyszukaj"; in 2020 it holds "Wybierz" and then "Wyszukaj".
    RIBBONSECTION &opp = sekcja(zakladka, QStringLiteral("1% podatku"),
                                starsze ? std::optional<bool>(false) : std::optional<bool>(true));
    if (!starsze)
        wybierzOPP(opp);
    wyszukaj(opp);
    eDeklaracje(zakladka);
    pomoc(zakladka);
}

} // namespace kl
