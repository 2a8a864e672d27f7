// Page 4 of PIT-37 (30): sections I (the liability), J (the additional refund
// of the child relief), K (art. 45 ust. 3c), L (the 1.5 % request), M (the
// attachments) and N (the refund account).
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strona.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjaWniosekOPP.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/SekcjeStrony.h"

namespace kl {

namespace {

// Goes to nowaStrona, the change handling and the page footer alike, so those calls all speak of
// the same page.
constexpr int kStrona = 4;
const QString kKod = QStringLiteral("PIT-37");

// Uses up a position number on each call, so it has to be called once per printed position and in
// the order of the sheet. Two calls within one argument list would leave their order to the
// compiler, which is why the calls stand in separate statements.
QString numer(int &nr, const QString &tekst = QStringLiteral("."))
{
    return QString::number(nr++) + tekst;
}

// A box of the page: content and frame by their lower-left corners, the
// content 50 high (or the mark's size).
struct Pole4 {
    // The boxes are filled by position in braces, so the order of these members matters: after typ
    // and dl come edycja, zerowpis and pozwalajPuste, three neighbouring bools that can be swapped
    // without an error.
    QPoint tresc;
    QSize rozmiar;
    QPoint ramka;
    QSize ramkaRozmiar;
    int typ;
    int dl;
    bool edycja;
    bool zerowpis = false;
    bool pozwalajPuste = false;
    const char *poczatek = nullptr; // the first content, none for an empty box
};

// Turns the description into a CPole and hands it to the shared sekcje::wstaw together with the
// running counter n. The summing argument is fixed at 0, unlike 122 on page 3, which passes 1. The
// first content is read as Latin-1, so it cannot hold letters such as ł.
void wstaw(Formularz &f, int &n, const Pole4 &p)
{
    sekcje::wstaw(f, n,
                  std::make_shared<CPole>(p.tresc, p.rozmiar, p.ramka, p.ramkaRozmiar,
                                          QString::fromLatin1(p.poczatek ? p.poczatek : ""), p.typ,
                                          Decimal(p.dl), false, p.edycja, 0, p.zerowpis, 2, false,
                                          p.pozwalajPuste));
}

// A box across the value column: content 10 in and 460 wide, frame 480 wide.
Pole4 kwota(int y, int typ, bool edycja, bool zerowpis = false, bool puste = false)
{
    // The frame from 1440 to 1920 stays 10 inside the printed box, which wiersz draws from 1430 to
    // 1930. The caller gives the lower edge, not the top of the row.
    return {{1450, y}, {460, 50}, {1440, y}, {480, 50}, typ, -1, edycja, zerowpis, puste};
}

// A box across the whole form area.
Pole4 tekst(int y, int dl)
{
    return {{185, y}, {1725, 50}, {175, y}, {1745, 50}, 0, dl, true};
}

// Text lines of a label, 25 apart from y - 30; a missing one leaves its place empty.
void linie(Formularz &s, double y, std::initializer_list<const char *> teksty)
{
    // l also counts the missing lines, so in {"a", nullptr, "b"} the third text stands at y - 80
    // and not at y - 55.
    int l = 0;
    for (const char *t : teksty) {
        if (t)
            s.Tekst(QPointF(175, y - 30 - 25 * l), 1245, 36, Value(QString::fromUtf8(t)));
        ++l;
    }
}

// A row with its label cell (dark for the results) and the boxes of its
// positions; advances y by the row's height.
void wiersz(Formularz &s, double &y, int &nr, double h, bool ciemny, bool para,
            std::initializer_list<const char *> teksty)
{
    const StanFormularzy &st = stanFormularzy();
    if (ciemny)
        s.ProstR(QPointF(165, y - h), QPointF(1430, y), st.FormCiemny);
    else
        s.Prost(QPointF(165, y - h), QPointF(1430, y));
    linie(s, y, teksty);
    // A pair splits the 500 wide value column into two halves of 250 and uses up two numbers, the
    // taxpayer's first. A single box uses up one.
    if (para) {
        s.FPole(QPointF(1430, y - h), QSizeF(250, h), numer(nr));
        s.FPole(QPointF(1680, y - h), QSizeF(250, h), numer(nr));
    } else {
        s.FPole(QPointF(1430, y - h), QSizeF(500, h), numer(nr));
    }
    y -= h;
}

// Leaves y alone, unlike the heading function of page 3; the caller takes off the height of the
// band itself. That lets section J set two heading lines in one band.
void naglowek(Formularz &s, double y, const QString &t)
{
    s.Tekst(QPointF(175, y), 1745, 56, Value(t));
}

void maly(Formularz &s, double x, double y, const QString &t, double szerokosc = 0)
{
    s.Tekst(QPointF(x, y), szerokosc, 36, Value(t));
}

// Takes the plain literals and decodes them as UTF-8; the text built by numer goes straight to the
// overload above.
void maly(Formularz &s, double x, double y, const char *t, double szerokosc = 0)
{
    maly(s, x, y, QString::fromUtf8(t), szerokosc);
}

} // namespace

std::shared_ptr<Formularz> ZROBPIT37_4(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie)
{
    auto f = pit37::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPIT37_4(s); });
    double y = 2735;
    int n = 1;
    // Holds y by reference, so it follows the later steps and must be called after the step to the
    // row. In the first row y is 2655 and Y(75) is 2580: the 50 high box then fills 2580 to 2630
    // of a row that spans 2575 to 2655.
    const auto Y = [&y](int od) { return static_cast<int>(y) - od; };

    // I: 137 to 139.
    y -= 80;
    wstaw(*f, n, kwota(Y(75), 1, false));
    y -= 80;
    // 138 and 139 switch on zerowpis, the flag with which 130 on page 3 shows a zero; 137 leaves
    // it off.
    wstaw(*f, n, kwota(Y(75), 1, false, true));
    y -= 80;
    wstaw(*f, n, kwota(Y(75), 1, false, true));
    y -= 80;

    // J: the contributions (the spouse's entered only in a joint return),
    // the relief not deducted, the additional and the total refund.
    y -= 80;
    wstaw(*f, n, {{1450, Y(75)}, {210, 50}, {1440, Y(75)}, {230, 50}, 3, -1, true, true, true});
    // In an individual return all three flags are off, so besides the entry the box also loses the
    // zero and empty settings that 140 has.
    wstaw(*f, n, {{1700, Y(75)}, {210, 50}, {1690, Y(75)}, {230, 50}, 3, -1, wspolnie, wspolnie, wspolnie});
    y -= 80;
    // This row is 130 high for its five label lines. The frame grows to 100 and starts at Y(125),
    // while the content stays at the top: both end at y - 25.
    wstaw(*f, n, {{1450, Y(75)}, {210, 50}, {1440, Y(125)}, {230, 100}, 3, -1, false});
    wstaw(*f, n, {{1700, Y(75)}, {210, 50}, {1690, Y(125)}, {230, 100}, 3, -1, false});
    y -= 130;
    wstaw(*f, n, kwota(Y(75), 3, false, true, true));
    y -= 80;
    wstaw(*f, n, kwota(Y(75), 3, false, true));
    y -= 80;

    // K: 146.
    y -= 80;
    // The only box made by kwota that is open to entry; the others in the full value column hold
    // results.
    wstaw(*f, n, kwota(Y(75), 3, true));
    y -= 80;

    // L: 147 to 150, the shared request section.
    FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(*f, y, n, kKod);
    y -= 110;

    // M: the counts come from the set, the PIT/D binding from the rules.
    for (const int x : {185, 626, 1067}) {
        // The boxes step by 441, the width of a printed column, and begin 20 inside it: 185 for
        // the column at 165, 626 for the one at 606.
        wstaw(*f, n, {{x, Y(135)}, {401, 50}, {x - 10, Y(132)}, {421, 45}, 1, 100, false});
    }
    wstaw(*f, n, {{1508, Y(135)}, {400, 50}, {1498, Y(132)}, {420, 45}, 1, 100, false});
    y -= 140;
    // The 2 here and the 3 in the next box match the number of choices printed beside them: two
    // persons for 155, three forms for 156. Both boxes start with "-1" and are closed to entry.
    wstaw(*f, n, {{325, Y(85)}, {340, 20}, {175, Y(90)}, {862, 40}, 20, 2, false, false, false, "-1"});
    wstaw(*f, n, {{1117, Y(85)}, {600, 20}, {1057, Y(90)}, {861, 40}, 20, 3, false, false, false, "-1"});
    y -= 105;
    wstaw(*f, n, tekst(Y(75), 160));

    // N: the 157 row, the heading and the note, then the account.
    y -= 130;
    // No box is placed between these steps, so only their sum counts: 130 + 80 + 25 + 25 + 30 =
    // 290. The drawing comes to the same with 80 for the row of 157, 80 for the heading and 130
    // for the note.
    y -= 80;
    y -= 25;
    y -= 25;
    y -= 30;
    // Position 158 is printed once but has two boxes, so that both persons can be marked. 162 has
    // two as well, so a box's place in the page's sequence cannot be worked out from the printed
    // number by a fixed offset.
    wstaw(*f, n, {{770, Y(60)}, {20, 20}, {740, Y(75)}, {400, 50}, 22, 1, true});
    wstaw(*f, n, {{1170, Y(60)}, {20, 20}, {1140, Y(75)}, {400, 50}, 22, 1, true});
    y -= 80;
    wstaw(*f, n, tekst(Y(75), 160));
    y -= 80;
    wstaw(*f, n, tekst(Y(75), 160));
    y -= 80;
    wstaw(*f, n, tekst(Y(75), 3));
    y -= 80;
    // The account number and the SWIFT code share one printed box; the gaps before 445 and 1600
    // are left for their labels, printed from 245 and 1400.
    wstaw(*f, n, {{455, Y(75)}, {920, 50}, {445, Y(75)}, {940, 50}, 0, 160, true});
    wstaw(*f, n, {{1610, Y(75)}, {300, 50}, {1600, Y(75)}, {320, 50}, 0, 160, true});
    y -= 80;

    // Passes on only the page and the position. The group and the tab are dropped, and the
    // handler's remaining arguments take their defaults.
    f->Zmiana = [](std::optional<int> s, int p, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANAPIT37_4(s, p);
    };
    return f;
}

// Prints the page row by row; wiersz moves y and nr itself, while the headings, notes and
// full-width boxes need an explicit step after them.
void RYSUJPIT37_4(Formularz &s)
{
    const StanFormularzy &st = stanFormularzy();
    // Comes first, as the background for the rows printed after it.
    s.ProstR(QPointF(165, 420), QPointF(1930, 2735), st.FormSzary);
    double y = 2735;
    // The numbers are counted, but the positions named in the label texts are fixed. A row added
    // or removed shifts the count and leaves references such as "poz. 142 i poz. 143" behind, so
    // both need changing together.
    int nr = 137;

    naglowek(s, y - 70, QStringLiteral("I. Obliczenie zobowiązania podatkowego"));
    y -= 80;
    wiersz(s, y, nr, 80, false, false,
           {"Podatek należny (po zaokrągleniu do pełnych złotych)",
            "Od kwoty z poz. 135 odejmij kwotę z poz. 136."});
    wiersz(s, y, nr, 80, true, false,
           {"PODATEK DO ZAPŁATY",
            "Tę pozycję wypełnij, jeśli podatek należny jest równy zaliczkom pobranym przez płatników lub od "
            "nich większy.",
            "Kwotę tę obliczysz, jeśli od kwoty z poz. 137 odejmiesz kwoty z poz. 86 i poz. 121."});
    wiersz(s, y, nr, 80, true, false,
           {"NADPŁATA (różnica między sumą zaliczek pobranych przez płatników a podatkiem należnym)",
            "Tę pozycję wypełnij, jeśli podatek należny jest mniejszy od zaliczek pobranych przez płatników.",
            "Kwotę tę obliczysz, jeśli od sumy kwot z poz. 86 i poz. 121 odejmiesz kwotę z poz. 137."});

    // The heading takes two lines in the one 80 high band; the leading spaces of the second indent
    // it under the text after "J.".
    naglowek(s, y - 55,
             QStringLiteral("J. Dodatkowy zwrot z tytułu ulgi na dzieci, jeśli ulga jest większa"));
    naglowek(s, y - 85, QStringLiteral("    od podatku"));
    for (const double x : {1430.0, 1680.0}) {
        s.Prost(QPointF(x, y - 80), QPointF(x + 250, y));
        s.Tekst(QPointF(x + 10, y - 80), 230, 36, Value(QStringLiteral("zł,  gr")), true);
    }
    s.Tekst(QPointF(1430, y - 55), 250, 36, Value(QStringLiteral("podatnik")), false, true);
    s.Tekst(QPointF(1680, y - 55), 250, 36, Value(QStringLiteral("małżonek")), false, true);
    y -= 80;
    wiersz(s, y, nr, 80, false, true, {"Składki na ubezpieczenia społeczne i zdrowotne 6)"});
    wiersz(s, y, nr, 130, false, true,
           {"Różnica między kwotą przysługującego odliczenia a kwotą odliczoną w zeznaniu podatkowym 7)",
            "Podatnik - od sumy kwot z poz. 7 części E załącznika PIT/O odejmij kwotę ulgi na dzieci",
            "odliczoną w zeznaniu podatkowym.",
            "Małżonek - od sumy kwot z poz. 8 części E załącznika PIT/O odejmij kwotę ulgi na dzieci",
            "odliczoną w zeznaniu podatkowym."});
    // The null keeps the second line empty, which sets the instruction at y - 80, apart from the
    // title.
    wiersz(
        s, y, nr, 80, false, false,
        {"Dodatkowy zwrot z tytułu ulgi na dzieci 8)", nullptr,
         "Wpisz sumę kwot z poz. 142 i poz. 143. Kwota nie może być większa niż suma kwot z poz. 140 i poz. "
         "141."});
    wiersz(s, y, nr, 80, true, false, {"ŁĄCZNY ZWROT", nullptr, "Wpisz sumę kwot z poz. 139 i poz. 144."});

    naglowek(s, y - 70,
             QStringLiteral("K. Dochody (przychody) wykazane na podstawie art. 45 ust. 3c ustawy"));
    y -= 80;
    wiersz(s, y, nr, 80, false, false, {"Dochody (przychody)"});

    // Moves y and nr on through the shared section. It has to use up exactly 147 to 150, since the
    // note under M names 151 to 154 as the attachment counts.
    FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(s, y, nr, QStringLiteral("L"), kKod, 137);

    naglowek(s, y - 60, QStringLiteral("M. Informacje o załącznikach"));
    y -= 60;
    maly(s, 225, y - 25,
         "W pozycjach od 151 do 154 podaj liczbę załączników, które składasz. Poz. 155 i poz. 156 wypełnij, "
         "jeśli załącznik PIT/D dołączasz do innego zeznania.",
         1695);
    maly(s, 225, y - 50,
         "Poz. 157 wypełnij, jeśli PIT/D jest załącznikiem do zeznania, które składa małżonek.", 1695);
    y -= 55;
    const char *kolumny[] = {"PIT/O", "Certyfikat rezydencji", "PIT-2K", "PIT/D"};
    for (int k = 0; k < 4; ++k) {
        const double x = 165 + 441 * k;
        // The last column is one wider so that the four end at the form's edge: 165 + 3 * 441 =
        // 1488, and 1488 + 442 = 1930.
        const double w = k == 3 ? 442 : 441;
        s.Prost(QPointF(x, y - 55), QPointF(x + w, y));
        s.Tekst(QPointF(x, y - 43), w, 36, Value(QString::fromUtf8(kolumny[k])), false, true);
        s.FPole(QPointF(x, y - 140), QSizeF(w, 85), numer(nr));
    }
    y -= 140;
    s.ProstR(QPointF(165, y - 105), QPointF(1047, y), 0);
    // These two cells are plain rectangles without a caption of their own, so the number is
    // printed as separate text, 50 to the left of its label.
    maly(s, 175, y - 30, numer(nr));
    maly(s, 225, y - 30, "Załącznik PIT/D dołącza do swojego zeznania (zaznacz właściwy kwadrat):", 812);
    maly(s, 355, y - 95, "1. podatnik");
    maly(s, 685, y - 95, "2. małżonek");
    s.ProstR(QPointF(1047, y - 105), QPointF(1930, y), 0);
    maly(s, 1057, y - 30, numer(nr));
    maly(s, 1107, y - 30, "Kod formularza, do którego został dołączony załącznik PIT/D", 813);
    maly(s, 1107, y - 55, "(zaznacz właściwy kwadrat):", 813);
    maly(s, 1137, y - 95, "1. PIT-28");
    maly(s, 1437, y - 95, "2. PIT-36");
    maly(s, 1737, y - 95, "3. PIT-37");
    y -= 105;
    s.FPole(QPointF(165, y - 80), QSizeF(1765, 80),
            numer(nr, QStringLiteral(". Imię i nazwisko małżonka, jego identyfikator podatkowy i urząd "
                                     "skarbowy, do którego został złożony PIT/D")));
    y -= 80;

    naglowek(s, y - 70, QStringLiteral("N. Informacje o rachunku do zwrotu nadpłaty"));
    y -= 80;
    // Neighbouring literals join into one line and only a comma ends it, so the array has five
    // entries. The loop below counts to a fixed 5; a lost comma would make it read past the end.
    const char *uwagi[] = {
        "Jeśli z zeznania wynika nadpłata lub dodatkowy zwrot z tytułu ulgi na dzieci, możesz wpisać "
        "rachunek "
        "bankowy lub rachunek w spółdzielczej kasie ",
        "oszczędnościowo-kredytowej (SKOK), którego posiadaczem (współposiadaczem) jest podatnik lub "
        "małżonek.",
        "Jeśli wskazany rachunek jest inny niż rachunek podany w zgłoszeniu identyfikacyjnym lub "
        "aktualizacyjnym "
        "albo rachunek ten nie był wcześniej",
        "wskazany, urząd skarbowy dokona zwrotu na ten rachunek. Rachunek wskazany w zeznaniu nie "
        "aktualizuje "
        "danych ze zgłoszenia; ma on zastosowanie",
        "wyłącznie do zwrotu nadpłaty lub dodatkowego zwrotu z tytułu ulgi na dzieci.",
    };
    for (int l = 0; l < 5; ++l) {
        maly(s, 235, y - 30, uwagi[l], 1685);
        y -= l < 4 ? 25 : 30;
    }
    // Draws at the current y without moving it, so the small labels inside the box can still be
    // placed from the same y before the caller steps down.
    const auto wpoprzek = [&](const QString &opis) {
        s.FPole(QPointF(165, y - 80), QSizeF(1765, 80), numer(nr, opis));
    };
    wpoprzek(
        QStringLiteral(". Kto zgłasza rachunek (zaznacz właściwe kwadraty, przy czym kwadrat nr 2 możesz "
                       "zaznaczyć tylko wtedy, gdy rozliczasz podatek wspólnie z małżonkiem):"));
    // The labels start 10 to the right of the marks, which stand at 770 and 1170 and are 20 wide.
    maly(s, 800, y - 70, "1. podatnik");
    maly(s, 1200, y - 70, "2. małżonek");
    y -= 80;
    wpoprzek(
        QStringLiteral(". Posiadacz rachunku (wskaż imię i nazwisko posiadacza, a jeśli jest to rachunek "
                       "wspólny, imiona i nazwiska wszystkich współposiadaczy)"));
    y -= 80;
    wpoprzek(
        QStringLiteral(". Kraj siedziby banku/oddziału (uzupełnij, jeśli wskazałeś rachunek zagraniczny)"));
    y -= 80;
    wpoprzek(QStringLiteral(". Waluta, w której prowadzony jest rachunek"));
    y -= 80;
    wpoprzek(QStringLiteral(". Pełny numer rachunku (w przypadku rachunku zagranicznego podaj kod SWIFT):"));
    maly(s, 245, y - 70, "1. Numer IBAN:");
    maly(s, 1400, y - 70, "2. Kod SWIFT:");
    y -= 80;

    NUMERSTRONY(s, kKod, 30, kStrona, 5);
}

void ZMIANAPIT37_4(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    // Without active form data nothing is accepted or redrawn.
    if (!oAktywnyFormularzDane())
        return;
    // A refused change ends here unless the children's hook asks for a redraw.
    if (!pit37::przyjmijZmiane(kStrona, strona, pole, wymus) && !USTAWPOLADZIECIPIT37())
        return;
    // For an accepted change the condition above stops before its second half, so this is where
    // the hook runs. After a refusal it has already run once; as it currently returns false, a
    // refused change does not get this far.
    USTAWPOLADZIECIPIT37();
    pit37::przerysujStrone(kStrona, pole, wymus);
}

} // namespace kl
