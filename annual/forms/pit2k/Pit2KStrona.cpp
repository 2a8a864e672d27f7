/*
 * Builds the single page of the PIT-2K, draws it and reacts to edits on it. ZROBPIT2K creates the
 * entry fields and hands over RYSUJPIT2K as the drawing routine and ZMIANAPIT2K as the change
 * handler. Building and drawing share no coordinates: both count y down from 2735 by their own
 * steps, so a height changed in one has to be matched in the other. Fields are numbered in the
 * order they are added, and that order must agree with the page fields the value store gives its
 * positions.
 */
#include "annual/forms/pit2k/Pit2K.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/PolaIRysunekStrony.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/SekcjeStrony.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

constexpr int kStrona = 1;
// The four boxes of the kind of investment act as one choice.
constexpr int kPierwszeRodzaju = 13, kOstatnieRodzaju = 16;

// The edition comes from the profile's year at the moment the page is built, so the right profile
// must be installed by then.
bool wydanie8()
{
    return pit2k::wydanie(profil().rok()).wydanie == 8;
}

// The running number n goes by reference through the helpers to sekcje::wstaw, so the order of
// calls decides which number a field gets. The text stands last so that it can default to empty,
// although CPole takes it before the type.
CPole &dodaj(Formularz &f, int &n, QPoint wpis, QSize rozmiar, QPoint aktywny, QSize aktywnyRozmiar, int typ,
             int dl, bool pola, const QString &tresc = QString())
{
    return sekcje::wstaw(f, n,
                         std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, tresc, typ,
                                                 Decimal(dl), pola, true, 0));
}

// A field in a row whose top is y: its writing area 75 below, 50 high.
CPole &wWierszu(Formularz &f, int &n, int y, int x, int w, int xRamki, int wRamki, int typ, int dl, bool pola)
{
    return dodaj(f, n, {x, y - 75}, {w, 50}, {xRamki, y - 75}, {wRamki, 50}, typ, dl, pola);
}

// Adds fields 13 to 16, unticked. The distances follow the text beside them: the second and third
// choices take two lines and leave 70 to the next box, the first leaves 40. For x = 275 the active
// area runs from 255 to 295, so it also covers 20 to the left of the box.
void dodajRodzaje(Formularz &f, int &n, int y, int x)
{
    for (int d : {48, 88, 158, 228})
        dodaj(f, n, {x, y - d}, {20, 20}, {x - 20, y - d - 3}, {40, 26}, 22, 3, false, QStringLiteral("0"));
}

// Adds fields 13 to 23: boxes, two amounts, start and end year, loan year, loan amount,
// representative. The steps repeat those of RYSUJPIT2K. The 100 + 310 = 410 down to the first
// amount are there 10 for the separator, 80 for the title and gap, and 20 + 300 for the frame of
// the kinds.
void dodajSekcjeB(Formularz &f, int &n, int y)
{
    y -= 100;
    dodajRodzaje(f, n, y, 275);
    y -= 310;
    wWierszu(f, n, y, 1450, 460, 1440, 480, 3, -1, false);
    y -= 80;
    wWierszu(f, n, y, 1450, 460, 1440, 480, 3, -1, false);
    y -= 80;
    wWierszu(f, n, y, 550, 260, 245, 820, 1, 4, true);
    wWierszu(f, n, y, 1400, 260, 1095, 825, 1, 4, true);
    y -= 80;
    wWierszu(f, n, y, 550, 260, 245, 820, 1, 4, true);
    wWierszu(f, n, y, 1105, 805, 1095, 825, 3, -1, false);
    // From the loan row to the representative's frame: 80 for the row, 10 for the separator, 50 +
    // 60 for the two title lines, and 30 more to clear the frame's caption.
    y -= 230;
    dodaj(f, n, {1255, y - 80}, {655, 50}, {1245, y - 85}, {675, 60}, 0, 400, false);
}

// Edition 8 sets the same fields out otherwise: the boxes further left,
// the amounts and years each on a row of their own layout.
void dodajSekcjeBWydania8(Formularz &f, int &n, int y)
{
    // The order of calls must stay that of dodajSekcjeB: the value store has one field table for
    // both editions, so fields 17 to 23 have to mean the same in each.
    y -= 120;
    dodajRodzaje(f, n, y, 215);
    y -= 320;
    wWierszu(f, n, y, 850, 360, 840, 380, 3, -1, false);
    y -= 160;
    wWierszu(f, n, y, 340, 360, 330, 380, 3, -1, false);
    y -= 80;
    wWierszu(f, n, y, 1120, 260, 1110, 280, 1, 4, true);
    wWierszu(f, n, y, 1660, 260, 1650, 280, 1, 4, true);
    y -= 80;
    wWierszu(f, n, y, 920, 260, 910, 280, 1, 4, true);
    wWierszu(f, n, y, 1520, 360, 1510, 380, 3, -1, false);
    y -= 150;
    dodaj(f, n, {1255, y - 75}, {655, 50}, {1245, y - 75}, {675, 50}, 0, 400, false);
}

void tekst(Formularz &s, double x, double y, double szer, double wys, const QString &t, bool prawo = false,
           bool srodek = false)
{
    sekcje::tekst(s, x, y, szer, wys, t, prawo, srodek);
}

void ramka(Formularz &s, double x, double y, double szer, double wys, int pozycja, const QString &opis)
{
    sekcje::ramka(s, x, y, szer, pozycja, opis, wys);
}

// A note of the explanations: its marker, then its lines 30 apart.
void objasnienie(Formularz &s, double &y, const char *znacznik, std::initializer_list<const char *> linie,
                 double odstep)
{
    // The step to the next note is the caller's to give, as y does not follow the number of lines:
    // one line goes with 40, two with 60, three with 90. A note that gains a line needs a larger
    // step.
    tekst(s, 165, y - 35, 0, 36, QString::fromUtf8(znacznik));
    double w = y - 35;
    for (const char *l : linie) {
        tekst(s, 205, w, 1725, 36, QString::fromUtf8(l));
        w -= 30;
    }
    y -= odstep;
}

} // namespace

// Numbers run on from 1: the NIP and PESEL groups take 1 to 6, the two persons 7 to 12, section B
// 13 to 23. ZMIANAPIT2K and the value store rely on them, so a field inserted in between means
// changing both.
std::shared_ptr<Formularz> ZROBPIT2K(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lMalzonek)
{
    auto f = sekcje::nowaStrona(pit2k::LiczbaPol, Z, Zz, [](Formularz &s) { RYSUJPIT2K(s); });
    Formularz &s = *f;
    double y = 2735;
    int n = 1;
    FORMULARZDODAJPOLADANYCHNIPPESEL_2_ZAL(s, y, n, lMalzonek);
    // Set anew, not carried on from the NIP and PESEL fields. The terms are the steps of
    // RYSUJPIT2K down to the first person's heading, 2260, with 10 for the separator.
    y = 2575 - 60 - 80 - 105 - 10 - 60;
    y -= 45;
    FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n, std::nullopt, true);
    y -= 45;
    FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(s, y, n, std::nullopt, lMalzonek);
    if (wydanie8())
        dodajSekcjeBWydania8(s, n, int(y));
    else
        dodajSekcjeB(s, n, int(y));
    sekcje::ustawZmiane(s, ZMIANAPIT2K);
    return f;
}

// y is the top of what comes next and nr the next position number to print. Both carry on through
// the sections, so an added frame shifts everything below it and also the numbers, which the
// explanations at the foot quote as fixed text.
void RYSUJPIT2K(Formularz &s)
{
    using sekcje::linia;
    ZAZAZA(s);
    double y = 2735;
    int nr = 1;
    FORMULARZWYSWIETLNIPPESEL_2_ZAL(s, y, nr);
    tekst(s, 175, 2580, 0, 70, QStringLiteral("PIT-2K"));

    y = 2575;
    tekst(s, 165, y - 60, 1765, 60, QStringLiteral("OŚWIADCZENIE"), false, true);
    y -= 60;
    tekst(s, 165, y - 60, 1765, 60,
          QStringLiteral("o wysokości wydatków związanych z inwestycją służącą zaspokojeniu potrzeb "
                         "mieszkaniowych"),
          false, true);
    y -= 80;
    // Drawn before the texts and frames inside it, so that they come out on top. Its top, 2435,
    // equals y here (2575 - 60 - 80), but the bottom, 1030, is fixed and does not follow a change
    // of height.
    s.ProstR({165, 1030}, {1930, 2435}, stanFormularzy().FormSzary);

    tekst(s, 175, y - 30, 225, 36, QStringLiteral("Podstawa prawna:"));
    const char *const podstawa[] = {
        "Art. 26b ust. 2 pkt 5 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób fizycznych (Dz. "
        "U. "
        "z 2021 r. poz. 1128,",
        "z późn. zm.)  w brzmieniu obowiązującym przed dniem 1 stycznia 2007 r., w związku z art. 9 ust. 1 "
        "ustawy z dnia 16 listopada",
        "2006 r. o zmianie ustawy o podatku dochodowym od osób fizycznych oraz o zmianie niektórych innych "
        "ustaw (Dz. U. Nr 217,",
        "poz. 1588, z późn. zm.)."};
    double w = y - 30;
    for (const char *l : podstawa) {
        tekst(s, 400, w, 1530, 36, QString::fromUtf8(l));
        w -= 25;
    }
    y -= 105;

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("A. DANE IDENTYFIKACYJNE"));
    y -= 60;
    linia(s, y);
    // Positions 1 and 2 belong to the NIP and PESEL. The persons take 3 to 5 and 6 to 8, which
    // makes the kind of investment 9, as the explanations call it.
    nr = 3;
    for (const QString &osoba :
         {QStringLiteral("A.1. DANE PODATNIKA"), QStringLiteral("A.2. DANE MAŁŻONKA")}) {
        linia(s, y);
        tekst(s, 175, y - 45, 1745, 46, osoba);
        y -= 45;
        FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(s, y, nr);
        linia(s, y);
    }

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56, QStringLiteral("B. INFORMACJA O INWESTYCJI 1)"));
    y -= 60 + 20;
    ramka(s, 235, y - 320, 1695, 320, nr++,
          QStringLiteral(". Rodzaj inwestycji (zaznaczyć właściwy kwadrat):"));
    y -= 20;
    struct Wybor {
        const char *numer;
        double od;
        std::initializer_list<const char *> linie;
    };
    const Wybor wybory[] = {
        {"1.", 55, {"budowa budynku mieszkalnego albo"}},
        {"2.",
         90,
         {"wniesienie wkładu budowlanego lub mieszkaniowego do spółdzielni mieszkaniowej na nabycie prawa do "
          "nowo budowanego budynku",
          "mieszkalnego albo lokalu mieszkalnego w takim budynku, albo"}},
        {"3.",
         160,
         {"zakup nowo wybudowanego budynku mieszkalnego lub lokalu mieszkalnego w takim budynku od gminy "
          "albo od "
          "osoby, która wybudowała",
          "ten budynek w wykonywaniu działalności gospodarczej, albo"}},
        {"4.",
         230,
         {"nadbudowa lub rozbudowa budynku na cele mieszkalne, lub przebudowa (przystosowanie) budynku "
          "mieszkalnego, jego częście lub",
          "pomieszczenia niemieszkalnego na cele mieszkalne, w wyniku których powstanie samodzielne "
          "mieszkanie "
          "spełniające wymagania określone",
          "w przepisach prawa budowlanego"}},
    };
    for (const Wybor &wybor : wybory) {
        tekst(s, 315, y - wybor.od, 0, 36, QString::fromUtf8(wybor.numer));
        double od = wybor.od;
        for (const char *l : wybor.linie) {
            tekst(s, 345, y - od, 1575, 36, QString::fromUtf8(l));
            od += 35;
        }
    }
    y -= 300;

    s.Prost({235, y - 80}, {1430, y});
    tekst(s, 245, y - 30, 1175, 36, QStringLiteral("Łączne wydatki poniesione na inwestycję"));
    ramka(s, 1430, y - 80, 500, 80, nr++, QStringLiteral("."));
    y -= 80;
    s.Prost({315, y - 80}, {1430, y});
    tekst(s, 325, y - 30, 1095, 36,
          QStringLiteral("w tym udokumentowane fakturami wystawionymi przez podatników podatku od towarów"));
    tekst(s, 325, y - 60, 1095, 36,
          QStringLiteral("i usług, niekorzystających ze zwolnienia od tego podatku"));
    ramka(s, 1430, y - 80, 500, 80, nr++, QStringLiteral("."));
    y -= 80;
    ramka(s, 235, y - 80, 850, 80, nr++, QStringLiteral(". Rok rozpoczęcia inwestycji 2), 4)"));
    ramka(s, 1085, y - 80, 845, 80, nr++, QStringLiteral(". Rok zakończenia inwestycji 3), 4)"));
    y -= 80;
    ramka(s, 235, y - 80, 850, 80, nr++, QStringLiteral(". Rok udzielenia kredytu mieszkaniowego 5)"));
    ramka(s, 1085, y - 80, 845, 80, nr++, QStringLiteral(". Kwota udzielonego kredytu mieszkaniowego 6)"));
    y -= 80;

    FORMULARZWYSWIETLSEPARATORSEKCJI(s, y);
    tekst(s, 175, y - 60, 1745, 56,
          QStringLiteral("C. PODPIS PODATNIKA / MAŁŻONKA / OSOBY REPREZENTUJĄCEJ PODATNIKA"));
    y -= 50;
    tekst(s, 235, y - 60, 1695, 56, QStringLiteral("LUB MAŁŻONKA"));
    y -= 60;
    ramka(s, 235, y - 130, 500, 130, nr++, QStringLiteral(". Podpis podatnika"));
    ramka(s, 735, y - 130, 500, 130, nr++, QStringLiteral(". Podpis małżonka"));
    ramka(s, 1235, y - 130, 695, 130, nr++,
          QStringLiteral(". Imię i nazwisko oraz podpis osoby uprawnionej do"));
    tekst(s, 1285, y - 55, 695, 36,
          QStringLiteral("podpisania oświadczenia w imieniu podatnika lub małżonka"));
    y -= 130;

    y -= 40;
    tekst(s, 165, y - 40, 1765, 46, QStringLiteral("Objaśnienia"), false, true);
    y -= 60;
    objasnienie(s, y, "1)",
                {"Ilekroć jest mowa o inwestycji, oznacza to inwestycję mającą na celu zaspokojenie własnych "
                 "potrzeb mieszkaniowych, wskazaną w poz. 9."},
                40);
    objasnienie(s, y, "2)",
                {"W poz. 12 należy podać rok, w którym inwestycja uzyskała pozwolenie na budowę w rozumieniu "
                 "prawa budowlanego."},
                40);
    objasnienie(
        s, y, "3)",
        {"W poz. 13 należy podać rok, w którym nastąpiło zakończenie inwestycji potwierdzone określonym "
         "w przepisach prawa budowlanego pozwoleniem na",
         "użytkowanie budynku mieszkalnego, a w razie braku obowiązku jego uzyskania - zawiadomieniem o "
         "zakończeniu budowy."},
        60);
    objasnienie(
        s, y, "4)",
        {"W przypadku podatników, którzy w poz. 9 zaznaczyli kwadrat nr 2 albo 3, wypełnienie poz. 12 i "
         "13 nie jest obowiązkowe."},
        40);
    objasnienie(
        s, y, "5)",
        {"W poz. 14 należy podać rok, w którym został podatnikowi udzielony kredyt mieszkaniowy. Przez "
         "kredyt mieszkaniowy rozumie się kredyt",
         "(odpowiednio pożyczkę), o którym mowa w art.26b ust.1 ustawy o podatku dochodowym od osób "
         "fizycznych, w brzmieniu obowiązującym przed dniem",
         "1 stycznia 2007 r., udzielony podatnikowi w latach 2002-2006."},
        90);
    objasnienie(s, y, "6)", {"W poz. 15 należy podać wysokość kredytu mieszkaniowego."}, 40);

    tekst(s, 165, y - 40, 1765, 46, QStringLiteral("Pouczenie"), false, true);
    y -= 60;
    tekst(s, 165, y - 35, 1765, 36,
          QStringLiteral(
              "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie "
              "grozi odpowiedzialność przewidziana w Kodeksie karnym skarbowym."));

    // The page-number box of this form is its own, not the shared one.
    s.Prost({1580, 200}, {1930, 240});
    tekst(s, 1650, 195, 90, 50, QStringLiteral("PIT-2K"), true);
    tekst(s, 1750, 200, 0, 30,
          QStringLiteral("(") + QString::number(pit2k::wydanie(profil().rok()).wydanie) +
              QStringLiteral(")"));
    s.Linia({1820, 200}, {1820, 240});
    tekst(s, 1850, 195, 0, 50, QStringLiteral("1/1"));
}

// Settles the choice of kind first and passes the edit to sekcje::zmianaStrony last. When there is
// no page, that last step is all that happens.
void ZMIANAPIT2K(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    auto &f = F();
    if (!f.empty() && f.front()) {
        Formularz &s = *f.front();
        ZMIANAFORMULARZNIPPESEL_2(s, pole);
        if (pole >= kPierwszeRodzaju && pole <= kOstatnieRodzaju) {
            CPole *zmienione = s.pole(pole);
            // A box whose visible content is unchanged leaves the others alone. Unticking the
            // chosen box counts as a change too and ends with it ticked again, so a choice can be
            // moved but not removed here.
            if (zmienione && zmienione->trescwidoczna() != zmienione->poptresc) {
                for (int n = kPierwszeRodzaju; n <= kOstatnieRodzaju; ++n)
                    if (CPole *p = s.pole(n))
                        p->tresc = QStringLiteral("0");
                // Has to follow the loop, which clears the changed box as well. With 14 chosen and
                // 15 just ticked, 13 to 16 become 0 and then 15 becomes 1.
                zmienione->tresc = QStringLiteral("1");
            }
        }
    }
    sekcje::zmianaStrony(kStrona, strona, pole, wymus);
}

} // namespace kl
