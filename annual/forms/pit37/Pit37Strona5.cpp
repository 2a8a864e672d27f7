/*
 * Builds, prints and updates the last page of PIT-37, which holds two shared sections, the
 * signatures and the explanatory notes. ZROBPIT37_5 places the entry boxes and hooks up the
 * drawing and change callbacks; RYSUJPIT37_5 prints the sheet when the page is drawn. Both start
 * at 2735 and let the shared sections move their own y and counter, so sections and row heights
 * must keep the same order and size in both. The notes and legal notices are static tables that
 * only the drawing reads, and their lines are set one below another from the y left by the
 * signatures.
 */
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strona.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjaInformacjeUzupelniajace.h"
#include "annual/engine/sections/SekcjaKDR.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/SekcjeStrony.h"

namespace kl {

namespace {

const QString kKod = QStringLiteral("PIT-37");
constexpr int kWydanie = 30;
constexpr int kStrona = 5;
// The page's printed positions start after page 4's.
constexpr int kPierwszaPozycja = 163;

// Decodes the literal as UTF-8 before passing it on; srodek becomes the last flag of Tekst and is
// set here only for the two headings of the notes.
void tekst(Formularz &s, double x, double y, double szer, double rozmiar, const char *t, bool srodek = false)
{
    s.Tekst({x, y}, szer, rozmiar, Value(QString::fromUtf8(t)), false, srodek);
}

// Counts on with each call, so the captions must be built in printed order. The caller's text
// brings its own full stop after the number.
QString numer(int &nr, const char *tekst)
{
    return QString::number(nr++) + QString::fromUtf8(tekst);
}

// A numbered note of the explanations: its marker and its lines.
struct Przypis {
    // Both members point to string literals, which live as long as the program, so nothing has to
    // be copied or freed.
    const char *znak;
    std::vector<const char *> linie;
};

// The table is built on the first call and kept, so redrawing does not build it again and the
// returned reference stays valid. A comma ends a printed line, while literals without one join:
// the first note has five literals but two lines. The markers answer those in the labels of the
// other pages, such as 6) beside 140 and 141, and the positions named in the notes are fixed text
// that must follow any renumbering.
const std::vector<Przypis> &objasnienia()
{
    static const std::vector<Przypis> p{
        {"1)",
         {"Jeśli Twoje miejsce zamieszkania w Polsce ustało w ciągu roku, właściwy jest urząd skarbowy "
          "według "
          "ostatniego miejsca zamieszkania w Polsce.",
          "Jeśli nie masz miejsca zamieszkania w Polsce (jesteś nierezydentem), właściwy jest Drugi Urząd "
          "Skarbowy Warszawa-Śródmieście."}},
        {"2)",
         {"Korekta składana na podstawie art. 81 ustawy z dnia 29 sierpnia 1997 r. - Ordynacja podatkowa."}},
        {"3)",
         {"Korekta składana na podstawie art. 81b § 1a ustawy z dnia 29 sierpnia 1997 r. - Ordynacja "
          "podatkowa. Do tej korekty dołączasz uzasadnienie przyczyn jej złożenia."}},
        {"4)",
         {"Praca na etacie to praca wykonywana na podstawie stosunku służbowego, stosunku pracy, "
          "spółdzielczego stosunku pracy lub pracy nakładczej."}},
        {"5)",
         {"Zaokrąglasz w ten sposób, że końcówki kwot wynoszące mniej niż 50 groszy pomijasz,",
          "a końcówki kwot wynoszące 50 i więcej groszy podwyższasz do pełnych złotych."}},
        {"6)",
         {"Wpisujesz składki, o których mowa w art. 27f ust. 9 ustawy.",
          "Jeśli jesteście rodzicami, opiekunami prawnymi dziecka albo rodzicami zastępczymi pozostającymi "
          "w związku małżeńskim przez cały rok podatkowy,",
          "wypełniasz zarówno pozycję dotyczącą podatnika, jak i pozycję dotyczącą małżonka."}},
        {"7)", {"Poz. 143 wypełniasz, jeśli rozliczasz podatek wspólnie z małżonkiem."}},
        {"8)",
         {"W przypadku obojga rodziców, opiekunów prawnych dziecka, rodziców zastępczych,",
          "którzy składają odrębne zeznania PIT-36 lub PIT-37, suma kwot zwrotu z tytułu ulgi na dzieci "
          "wykazanych w tych zeznaniach",
          "nie może przekroczyć łącznej kwoty składek, o których mowa w poz. 140 i 141.",
          "Kwota zwrotu stanowi nadpłatę w rozumieniu przepisów Ordynacji podatkowej."}},
    };
    return p;
}

// The legal notices, one paragraph each.
const std::vector<std::vector<const char *>> &pouczenia()
{
    // These paragraphs have no markers, so the drawing starts them at the left edge, 165, instead
    // of 200.
    static const std::vector<std::vector<const char *>> p{
        {"Jeśli nie wpłacisz podatku do zapłaty w obowiązującym terminie lub wpłacisz go w niepełnej "
         "wysokości,",
         "to zeznanie stanowi podstawę do wystawienia tytułu wykonawczego zgodnie z przepisami ustawy z dnia "
         "17 czerwca 1966 r. o postępowaniu egzekucyjnym w administracji (art. 3a § 1 pkt 1)."},
        {"Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
         "odpowiedzialność przewidziana w Kodeksie karnym skarbowym."},
    };
    return p;
}

} // namespace

// The joint-return flag is left unnamed because no box here depends on it.
std::shared_ptr<Formularz> ZROBPIT37_5(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool)
{
    auto f = pit37::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPIT37_5(s); });
    double y = 2735;
    int n = 1;
    FORMULARZDODAJPOLAKDRMALZENSTWO(*f, y, n, kKod);
    FORMULARZDODAJPOLAINFORMACJIUZUPELNIAJACYCH(*f, y, n, kKod);
    // Skips the part of section Q that has no entry boxes: 80 for the heading, 60 for the
    // declaration and 80 for the two signatures. The next box is the name of the person signing on
    // someone's behalf.
    y -= 220;
    sekcje::wstaw(*f, n,
                  std::make_shared<CPole>(QPoint(185, int(y) - 75), QSize(1725, 50), QPoint(175, int(y) - 75),
                                          QSize(1745, 50), QString(), 0, Decimal(400), false, true));
    f->Zmiana = [](std::optional<int> s, int nPole, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANAPIT37_5(s, nPole);
    };
    return f;
}

void RYSUJPIT37_5(Formularz &s)
{
    // The grey area has a fixed height of 500 and does not follow y. Section Q alone takes 80 + 60
    // + 80 + 80 = 300 of it, so a taller section needs a new lower bound here.
    s.ProstR({165, 2235}, {1930, 2735}, stanFormularzy().FormSzary);
    double y = 2735;
    // Page 4 ends with 162, so a position added or removed there has to move this start as well.
    int nr = kPierwszaPozycja;
    FORMULARZWYSWIETLKDRMALZENSTWO(s, y, nr, QStringLiteral("O"), kKod);
    FORMULARZWYSWIETLINFORMACJEUZUPELNIAJACE(s, y, nr, QStringLiteral("P"), kKod);

    tekst(s, 175, y - 70, 1745, 56,
          "Q. Oświadczenie i podpis podatnika/małżonka/osoby reprezentującej podatnika lub małżonka");
    y -= 80;
    tekst(
        s, 235, y - 20, 1695, 36,
        "Jeśli rozliczasz podatek wspólnie z małżonkiem i sam podpisujesz zeznanie, oświadczasz, że małżonek "
        "wyraził zgodę na wspólne rozliczenie podatku. Oświadczenie to składasz");
    tekst(s, 235, y - 50, 1695, 36, "pod rygorem odpowiedzialności karnej za fałszywe zeznania.");
    y -= 60;
    s.FPole({165, y - 80}, {885, 80}, numer(nr, ". Podpis podatnika"));
    // The halves meet at 165 + 885 = 1050 and together fill the form's width of 1765.
    s.FPole({1050, y - 80}, {880, 80}, numer(nr, ". Podpis małżonka"));
    y -= 80;
    s.FPole({165, y - 80}, {1765, 80},
            numer(nr, ". Imię i nazwisko oraz podpis osoby uprawnionej do podpisania zeznania w imieniu "
                      "podatnika lub małżonka"));
    y -= 80;

    y -= 80;
    tekst(s, 165, y, 1765, 46, "Objaśnienia", true);
    y -= 70;
    // Holds back the 35 gap before the first note. Lines within a note are 30 apart, so the second
    // note starts 30 + 35 = 65 below the first, which has two lines.
    bool pierwszy = true;
    for (const Przypis &p : objasnienia()) {
        if (!pierwszy)
            y -= 35;
        pierwszy = false;
        // The marker shares the y of the note's first line, so it is printed before the inner loop
        // steps down.
        tekst(s, 165, y, 0, 36, p.znak);
        for (std::size_t i = 0; i < p.linie.size(); ++i) {
            if (i > 0)
                y -= 30;
            tekst(s, 200, y, 1730, 36, p.linie[i]);
        }
    }

    // The loop leaves y on the last printed line, not below it. The eight notes with their 15
    // lines have lowered it by 7 * 35 + 7 * 30 = 455, and the gap to the next heading is counted
    // from there.
    y -= 105;
    tekst(s, 165, y, 1765, 46, "Pouczenia", true);
    y -= 70;
    // Must be set again, since the first loop left it false and the first notice would otherwise
    // drop by another 35.
    pierwszy = true;
    for (const auto &akapit : pouczenia()) {
        if (!pierwszy)
            y -= 35;
        pierwszy = false;
        for (std::size_t i = 0; i < akapit.size(); ++i) {
            if (i > 0)
                y -= 30;
            tekst(s, 165, y, 1765, 36, akapit[i]);
        }
    }

    NUMERSTRONY(s, kKod, kWydanie, kStrona, 5);
}

// A refused change ends here without a redraw; unlike page 4, no further hook can ask for one.
void ZMIANAPIT37_5(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    if (pit37::przyjmijZmiane(kStrona, strona, pole, wymus))
        pit37::przerysujStrone(kStrona, pole, wymus);
}

} // namespace kl
