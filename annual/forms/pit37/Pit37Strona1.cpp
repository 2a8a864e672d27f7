/*
 * Builds and draws page 1 of the return and handles changes on it. ZROBPIT37 places the input
 * fields and RYSUJPIT37 paints the print around them. Each keeps its own running height and
 * counter, so a row moved in one has to be moved in the other. An edit reaches ZMIANAPIT37, which
 * hands it to the form's data and, if it is accepted, sets which correction boxes can be edited
 * and redraws the page.
 */
#include "annual/forms/pit37/Pit37.h"
#include "annual/forms/pit37/Pit37Strona.h"
#include "annual/forms/pit37/Pit37Strony.h"

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/SekcjeIdentyfikacja.h"
#include "annual/engine/sections/SekcjeMiejsceICel.h"
#include "annual/engine/sections/SekcjeNipPesel.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/engine/sections/SekcjeStrony.h"

namespace kl {

namespace {

const QString kKod = QStringLiteral("PIT-37");
constexpr int kWydanie = 30;
constexpr int kStrona = 1;

std::shared_ptr<CPole> pole(QPoint wpis, QSize rozmiar, QPoint aktywny, QSize aktywnyRozmiar, int typ, int dl,
                            bool pola, bool edycja, std::optional<QString> tresc = {})
{
    return std::make_shared<CPole>(wpis, rozmiar, aktywny, aktywnyRozmiar, std::move(tresc), typ, Decimal(dl),
                                   pola, edycja, 0);
}

// Takes the next position number and advances the counter, so the order of the calls is the
// printed numbering: with nr at 5, ". Rok" becomes "5. Rok" and nr is left at 6.
QString numer(int &nr, const char *tekst)
{
    return QString::number(nr++) + QString::fromUtf8(tekst);
}

void tekst(Formularz &s, double x, double y, double szer, double rozmiar, const char *t, bool prawo = false,
           bool srodek = false)
{
    s.Tekst({x, y}, szer, rozmiar, Value(QString::fromUtf8(t)), prawo, srodek);
}

// The settlement methods of position 9: the four exclusive ones on the left,
// the two non-resident ones on the right.
const char *const kSposobyLewe[] = {"1. indywidualnie", "2. wspólnie z małżonkiem", "3. jako wdowa/wdowiec",
                                    "4. jako osoba samotnie wychowująca dzieci"};
const char *const kSposobyPrawe[] = {
    "5. jako nierezydent w sposób wskazany w art. 29 ust. 4 ustawy - w przypadku podatnika",
    "6. jako nierezydent w sposób wskazany w art. 29 ust. 4 ustawy - w przypadku małżonka"};
// One option row of position 9 below the other.
constexpr int kOdstepSposobow = 50;

// The page field that shows a sub-field of the shown form, none when the
// sub-field is not on an open page.
CPole *kontrolka(const FormularzDane &fd, int pozycja, int subPole)
{
    // Positions and sub-fields count from 1, so position 8, sub-field 2 is aPole[7][1]; anything
    // out of range gives no field.
    if (pozycja < 1 || pozycja > int(fd.aPole.size()))
        return nullptr;
    const auto &sub = fd.aPole[std::size_t(pozycja - 1)];
    // A summator number other than 0 marks a summator line or a value the rules store, neither of
    // which has a box on the page.
    if (subPole < 1 || subPole > int(sub.size()) || sub[std::size_t(subPole - 1)].nSumator != 0)
        return nullptr;
    return sub[std::size_t(subPole - 1)].Kontrolka();
}

} // namespace

std::shared_ptr<Formularz> ZROBPIT37(KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool wspolnie)
{
    auto f = pit37::nowaStrona(kStrona, Z, Zz, [](Formularz &s) { RYSUJPIT37(s); });
    double y = 2735;
    // Fields are numbered in the order they are added, and INICJALIZUJFORMULARZDANEPIT37 ties
    // positions to those numbers through kPolaStrony1. Positions 1 and 2 take fields 1 to 6,
    // positions 3, 4 and 5 take 7, 8 and 9. A field added or left out here shifts every later one
    // onto the wrong position.
    int n = 1;
    FORMULARZDODAJPOLADANYCHNIPPESEL(
        *f, y, n, true, 1, QStringLiteral("podatnika (skreśl ten, którego nie wskazujesz)"), {}, QString());
    FORMULARZDODAJPOLADANYCHNIPPESEL(*f, y, n, wspolnie, 2,
                                     QStringLiteral("małżonka (skreśl ten, którego nie wskazujesz)"), {},
                                     QString());
    // The office's document number and status, shaded as the office's cell.
    const std::optional<int> ciemny = stanFormularzy().FormCiemny;
    // Both fields stay inside the cells RYSUJPIT37 draws: the first ends at 1275 + 415 = 1690,
    // left of the dividing line at 1701, and the second at 1910, left of the edge at 1930.
    for (const auto &[x, szer] : {std::pair{1275, 415}, std::pair{1710, 200}}) {
        sekcje::wstaw(*f, n, pole({x, 2735 - 75}, {szer, 50}, {0, 0}, {0, 0}, -1, 100, false, false))
            .kolorTla = ciemny;
    }
    // The tax year, inside the box of position 5 in the title band.
    y = 2500;
    // The four steps lead from 2500 to 2340, the foot of the year's box in RYSUJPIT37. The field
    // starts 5 higher and is 50 high, so it fits the box's 80.
    y += 10;
    y -= 90;
    y -= 40;
    y -= 40;
    sekcje::wstaw(*f, n,
                  pole({1020, int(y) + 5}, {260, 50}, {1010, int(y) + 5}, {280, 50}, 1, 4, true, false));
    y -= 480;
    FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(*f, y, n, kKod);
    y -= 60;
    y -= 25;
    // Position 9: methods 1 to 4 follow from the set's settlement and are
    // not typed; the non-resident methods 5 and 6 are the filer's choice.
    for (int i = 0; i < 4; ++i) {
        // The active area is larger than the 20 by 20 box, so it takes in the printed label as
        // well. It spans g - 15 to g + 35, and the next row, 50 lower, ends exactly at g - 15, so
        // the rows meet without overlapping. Across, the left areas end at 875 and the right ones
        // start at 890.
        const int g = int(y) - kOdstepSposobow * i;
        sekcje::wstaw(*f, n, pole({230, g}, {20, 20}, {175, g - 15}, {700, 50}, 22, 1, false, false));
    }
    for (int i = 0; i < 2; ++i) {
        const int g = int(y) - kOdstepSposobow * i;
        sekcje::wstaw(*f, n, pole({910, g}, {20, 20}, {890, g - 15}, {1030, 50}, 22, 1, false, true));
    }
    y -= 315;
    // The spouse's fields are added for every settlement and are only closed to editing outside a
    // joint return, which keeps the field numbers the same: 21 to 32 for the taxpayer, 33 to 44
    // for the spouse.
    for (const bool edycja : {true, wspolnie}) {
        y -= 80;
        FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCH(*f, y, n, kKod, edycja);
    }
    f->Zmiana = [](std::optional<int> s, int nPole, KLGrupaZakladek *, ZakladkaFormularza *) {
        ZMIANAPIT37(s, nPole);
    };
    return f;
}

void RYSUJPIT37(Formularz &s)
{
    const StanFormularzy &st = stanFormularzy();
    int nr = 1;
    double y = 2735;
    FORMULARZWYSWIETLNIPPESEL_2(s, y, nr);

    // Back to the top edge: these two cells stand to the right of the identifiers, not below them.
    y = 2735;
    s.ProstR({1265, 2575}, {1930, y}, st.FormCiemny);
    s.Tekst({1275, y - 30}, 0, 36, Value(numer(nr, ". Numer dokumentu")));
    s.Linia({1701, 2575}, {1701, y});
    s.Tekst({1711, y - 30}, 0, 36, Value(numer(nr, ". Status")));

    s.ProstR({165, 1925}, {1930, 2575}, st.FormKolor);
    tekst(s, 175, 2500, 0, 70, "PIT-37");
    tekst(s, 165, 2470, 1765, 50, "Zeznanie o wysokości osiągniętego dochodu (poniesionej straty)", false,
          true);
    tekst(s, 400, 2370, 580, 42, "za rok podatkowy", true);
    s.FPole({1000, 2340}, {300, 80}, numer(nr, ". Rok"));

    double T = 2280;
    tekst(s, 175, T, 1745, 36, "Zeznanie PIT-37 wypełniasz, jeśli:");
    // T is captured by reference and stays at the last line written. The first condition takes
    // 2250 and 2225, so the second, which has one line, is written at 2195.
    const auto warunek = [&](const char *znak, const char *linia1, const char *linia2 = nullptr) {
        T -= 30;
        tekst(s, 175, T, 0, 36, znak);
        tekst(s, 215, T, 1705, 36, linia1);
        if (linia2) {
            T -= 25;
            tekst(s, 215, T, 1705, 36, linia2);
        }
    };
    warunek("1)",
            "podatek dochodowy od osób fizycznych obliczasz według skali podatkowej wyłącznie od przychodów "
            "uzyskanych w Polsce oraz wykazywanych w PIT-11,",
            "PIT-11A, PIT-40A, PIT-R lub IFT-1R,");
    warunek("2)", "nie doliczasz dochodów małoletnich dzieci do swoich dochodów,");
    warunek("3)", "nie odliczasz straty z lat ubiegłych,");
    warunek("4)", "nie odliczasz podatku dochodowego od przychodów z budynków.");
    T -= 30;
    tekst(s, 175, T, 1745, 36,
          "Zanim wypełnisz zeznanie, zapoznaj się z objaśnieniami na stronie 5 oraz z informacjami "
          "dostępnymi na stronie podatki.gov.pl.");
    T -= 30;
    tekst(s, 175, T, 1745, 36,
          "W formularzu wypełnij pola jasne. Wypełnij je czytelnie, czarnym lub niebieskim kolorem. Pola "
          "ciemne wypełni urząd skarbowy.");
    const auto akapit = [&](const char *etykieta, const char *linia1, const char *linia2 = nullptr) {
        T -= 30;
        tekst(s, 175, T, 225, 36, etykieta);
        tekst(s, 400, T, 1530, 36, linia1);
        if (linia2) {
            T -= 25;
            tekst(s, 400, T, 1530, 36, linia2);
        }
    };
    akapit("Podstawa prawna:", "Art. 45 ust. 1 ustawy z dnia 26 lipca 1991 r. o podatku dochodowym od osób "
                               "fizycznych, zwanej dalej \"ustawą\".");
    akapit("Termin składania:", "Od 15 lutego do 30 kwietnia roku następującego po roku podatkowym.",
           "Zeznanie złożone przed 15 lutego uznaje się za złożone 15 lutego.");
    akapit(
        "Sposób składania:",
        "Zeznanie możesz złożyć elektronicznie w serwisie e-Urząd Skarbowy na portalu podatki.gov.pl albo w "
        "formie papierowej w urzędzie skarbowym lub za pośrednictwem poczty.",
        "Niezależnie od miejsca złożenia zeznania w poz. 6 wpisz swój urząd skarbowy.");

    s.ProstR({165, 405}, {1930, 1940}, st.FormSzary);
    y = 1940;
    FORMULARZWYSWIETLMIEJSCEICELZLOZENIA(s, y, nr, QStringLiteral("A"), kKod);

    tekst(s, 175, y - 70, 1745, 56, "B. Sposób rozliczenia podatku");
    y -= 80;
    s.FPole({165, y - 245}, {1765, 245},
            numer(nr, ". Sposób rozliczenia podatku (z kwadratów od 1 do 4 zaznacz tylko jeden z nich. Jeśli "
                      "spełniasz warunki, dodatkowo możesz zaznaczyć kwadrat 5 lub 6):"));
    // The lowest label stands 75 + 3 * 50 = 225 below the top of the box, within its height of
    // 245. The spacing is the constant ZROBPIT37 uses for the fields, so labels and boxes move
    // together.
    for (int i = 0; i < 4; ++i)
        tekst(s, 270, y - 75 - kOdstepSposobow * i, 0, 36, kSposobyLewe[i]);
    for (int i = 0; i < 2; ++i)
        tekst(s, 950, y - 75 - kOdstepSposobow * i, 960, 36, kSposobyPrawe[i]);

    y -= 245;
    tekst(s, 175, y - 50, 1745, 56, "C. Dane identyfikacyjne i aktualny adres zamieszkania");
    // The note keeps clear of the heading above and of the line of C.1 below.
    tekst(s, 225, y - 95, 1705, 36,
          "Możesz nie podawać adresu małżonka, jeśli wspólnie rozliczacie podatek i macie ten sam adres. Nie "
          "podajesz adresu małżonka, jeśli rozliczasz podatek jako");
    tekst(s, 225, y - 120, 1705, 36, "wdowa/wdowiec.");
    y -= 130;
    // Both parts are printed whatever the settlement. Together they have to use up positions 10 to
    // 33, since page 2 starts its own count at 34.
    for (const char *podtytul : {"C.1. Dane podatnika", "C.2. Dane małżonka"}) {
        s.Linia({165, y}, {1930, y});
        tekst(s, 175, y - 50, 1745, 46, podtytul);
        y -= 80;
        FORMULARZWYSWIETLDANEIDENTYFIKACYJNE(s, y, nr, kKod);
    }

    NUMERSTRONY(s, kKod, kWydanie, kStrona, 5);
}

void ZMIANAPIT37(std::optional<int> strona, int pole, const Value &, bool wymus)
{
    auto &f = F();
    // The identifier fields react before the data has taken the change, and also when it is then
    // refused.
    if (!f.empty() && f[0])
        ZMIANAFORMULARZNIPPESEL_2(*f[0], pole);
    if (!pit37::przyjmijZmiane(kStrona, strona, pole, wymus))
        return;
    // Comes after the data has taken the change and before the redraw, so that the fields are
    // drawn with their new state.
    ZMIANAPIT37KOREKTA();
    pit37::przerysujStrone(kStrona, pole, wymus);
}

void ZMIANAPIT37KOREKTA()
{
    const auto fd = oAktywnyFormularzDane();
    // Another form may be the active one, and its positions 7 and 8 would mean something else.
    if (!fd || fd->cFormularz != QLatin1String("PIT37"))
        return;
    const CPole *korekta = kontrolka(*fd, pit37::PozycjaCelu, 2);
    if (!korekta)
        return;
    // The kind of correction means something only for a correction; what
    // the boxes hold is the rules' to clear.
    const bool jestKorekta = !Decimal::parseLeading(korekta->trescwidoczna().trimmed()).isZero();
    // Each box is looked up on its own, so one that is not on an open page is skipped. Only
    // editable changes here: when the purpose box reads as zero both are closed, otherwise both
    // are opened.
    for (const int sub : {1, 2})
        if (CPole *rodzaj = kontrolka(*fd, 8, sub))
            rodzaj->editable = jestKorekta;
}

} // namespace kl
