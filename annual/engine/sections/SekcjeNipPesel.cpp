/*
 * Draws, adds and completes the box with one person's tax identifier. Drawing and adding are
 * separate passes: each starts from the same y and lowers it by 80, so frames and fields line up.
 * Adding puts three fields into consecutive slots: the strike-out choice at n, the NIP at n + 1
 * and the PESEL at n + 2. The completing and change functions find them again by slot number
 * alone, so that order must hold. The suffixed functions apply these steps to one or two persons,
 * whose choices are expected in slots 1 and 4.
 */
#include "annual/engine/sections/SekcjeNipPesel.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

constexpr std::pair<int, int> domyslnaRozpietosc{165, 1100};
// The two attachment boxes touch: 165 + 883 = 1048, where the spouse's box starts, and 1048 + 882
// = 1930. A change to one width has to move the other box too.
constexpr std::pair<int, int> zalacznikPodatnik{165, 883};
constexpr std::pair<int, int> zalacznikMalzonek{1048, 882};

// Reduces a choice to 0 or 1 by its leading number, so "2" counts as 1 just like "1".
int wartosc(const QString &t)
{
    return Decimal::parseLeading(t.trimmed()).isZero() ? 0 : 1;
}

} // namespace

// On entry y is the top of the box and on return its bottom, ready for the next box.
void FORMULARZWYSWIETLNIPPESEL(Formularz &strona, double &y, int &nr, RozpietoscSekcji xw)
{
    const auto [x, w] = xw.value_or(domyslnaRozpietosc);
    y -= 80;
    strona.FPole(QPointF(x, y), QSizeF(w, 80), QString());
    ++nr;
}

// Adds the three fields of one box and leaves n at the first slot after them. A missing lEdycja
// means editable, a missing span the default one.
void FORMULARZDODAJPOLADANYCHNIPPESEL(Formularz &strona, double &y, int &n, std::optional<bool> lEdycja,
                                      int pozycja, const QString &osoba, RozpietoscSekcji xw,
                                      std::optional<QString> uwaga, std::optional<QString> podpisNip)
{
    const bool edycja = lEdycja.value_or(true);
    const auto [x, w] = xw.value_or(domyslnaRozpietosc);
    const QString nota = uwaga.value_or(QStringLiteral("niepotrzebne skreślić"));
    y -= 75;
    // The fields take whole coordinates, so they use the truncated y, while y itself keeps its
    // fraction for the caller.
    const int yy = static_cast<int>(y);
    CPole &wybor = sekcje::wstaw(strona, n,
                                 std::make_shared<CPole>(QPoint(x + 10, yy + 40), QSize(w - 40, 36),
                                                         QPoint(x + 5, yy + 50), QSize(w - 20, 19), QString(),
                                                         23, Decimal(1), false, edycja));
    // The pieces run in reading order, with the two alternatives to strike out second and fourth.
    // A missing note was replaced by the default above, whereas a note passed as empty stays
    // empty: it then drops its brackets, unless the year's profile keeps them.
    wybor.aNiepotrzebneSkreslic = QStringList{
        QString::number(pozycja) + QStringLiteral(". "),
        podpisNip.value_or(QStringLiteral("Identyfikator podatkowy NIP")),
        QStringLiteral(" / "),
        QStringLiteral("numer PESEL"),
        nota.isEmpty() && !profil().wydanieSekcji().nawiasyPustejUwagi
            ? QStringLiteral(" ") + osoba
            : QStringLiteral(" (") + nota + QStringLiteral(") ") + osoba,
    };
    // Both entries get the same rectangles. Type 2, the NIP, must come first, because
    // UZUPELNIJFORMULARZNIPPESEL looks for it at n + 1.
    for (const int typ : {2, 8})
        sekcje::wstaw(strona, n,
                      std::make_shared<CPole>(QPoint(x + 20, yy), QSize(w - 40, 50), QPoint(x + 10, yy),
                                              QSize(w - 20, 45), QString(), typ, Decimal(typ == 2 ? 13 : 11),
                                              true, edycja));
    // Together with the 75 above this makes 80, the height FORMULARZWYSWIETLNIPPESEL draws.
    y -= 5;
}

// Derives the kinds of both entries from the choice: "1" gives the NIP -2 and the PESEL 8, "0"
// gives the NIP 2 and the PESEL -2. The kind -2 marks the entry that is not shown. If one of the
// three fields is absent, nothing changes.
void UZUPELNIJFORMULARZNIPPESEL(Formularz &strona, int n)
{
    CPole *wybor = strona.pole(n);
    CPole *nip = strona.pole(n + 1);
    CPole *pesel = strona.pole(n + 2);
    if (!wybor || !nip || !pesel)
        return;
    const bool jestPesel = wartosc(wybor->tresc) != 0;
    // Writing the choice back as exactly "0" or "1" lets ZMIANAFORMULARZNIPPESEL compare it as
    // text.
    wybor->tresc = jestPesel ? QStringLiteral("1") : QStringLiteral("0");
    nip->typ = jestPesel ? -2 : 2;
    pesel->typ = jestPesel ? 8 : -2;
}

void ZMIANAFORMULARZNIPPESEL(Formularz &strona, int n, int zmienione)
{
    // Must run before the redraw, which relies on the normalised choice and on the new kinds.
    UZUPELNIJFORMULARZNIPPESEL(strona, n);
    if (zmienione == n)
        if (const CPole *wybor = strona.pole(n))
            strona.PrzerysujPole(wybor->tresc == QLatin1String("0") ? n + 1 : n + 2);
}

// Picks by the stored choice in d[14]: zero returns the NIP in d[1], anything else the PESEL in
// d[13]. Without a set, or for a person other than 1 or 2, the result is empty.
QString NIPLUBPESEL(const FormularzDane &dane, int osoba)
{
    const FormularzZestawienie *z = dane.Zestawienie();
    if (!z || osoba < 1 || osoba > 2)
        return QString();
    const DaneOsoby &d = z->aDaneOsobowe[osoba];
    return wartosc(d[14]) == 0 ? d[1] : d[13];
}

void FORMULARZWYSWIETLNIPPESEL_1(Formularz &strona, double &y, int &nr)
{
    FORMULARZWYSWIETLNIPPESEL(strona, y, nr);
}

void FORMULARZDODAJPOLADANYCHNIPPESEL_1(Formularz &strona, double &y, int &n)
{
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, true, 1, QStringLiteral("podatnika"));
}

void ZMIANAFORMULARZNIPPESEL_1(Formularz &strona, int zmienione)
{
    ZMIANAFORMULARZNIPPESEL(strona, 1, zmienione);
}

void UZUPELNIJFORMULARZNIPPESEL_1(Formularz &strona)
{
    UZUPELNIJFORMULARZNIPPESEL(strona, 1);
}

void FORMULARZWYSWIETLNIPPESEL_2(Formularz &strona, double &y, int &nr)
{
    FORMULARZWYSWIETLNIPPESEL(strona, y, nr);
    FORMULARZWYSWIETLNIPPESEL(strona, y, nr);
}

void FORMULARZDODAJPOLADANYCHNIPPESEL_2(Formularz &strona, double &y, int &n,
                                        std::optional<bool> lEdycjaMalzonka, std::optional<QString> podpisNip)
{
    // The caption passed in podpisNip goes to the taxpayer's box alone; the spouse's box keeps the
    // default one.
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, true, 1, QStringLiteral("podatnika"), {}, {},
                                     std::move(podpisNip));
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, lEdycjaMalzonka, 2, QStringLiteral("małżonka"));
}

void ZMIANAFORMULARZNIPPESEL_2(Formularz &strona, int zmienione)
{
    // Three fields per person put the second choice in slot 1 + 3 = 4. Both boxes are completed on
    // each change, but a box is redrawn just when its own choice is the changed field.
    ZMIANAFORMULARZNIPPESEL(strona, 1, zmienione);
    ZMIANAFORMULARZNIPPESEL(strona, 4, zmienione);
}

void UZUPELNIJFORMULARZNIPPESEL_2(Formularz &strona)
{
    UZUPELNIJFORMULARZNIPPESEL(strona, 1);
    UZUPELNIJFORMULARZNIPPESEL(strona, 4);
}

void FORMULARZWYSWIETLNIPPESEL_2_ZAL(Formularz &strona, double &y, int &nr)
{
    // The taxpayer's box works on a copy of y, so the spouse's box starts at the same height and
    // the whole row lowers y by 80, not 160.
    double wiersz = y;
    FORMULARZWYSWIETLNIPPESEL(strona, wiersz, nr, zalacznikPodatnik);
    FORMULARZWYSWIETLNIPPESEL(strona, y, nr, zalacznikMalzonek);
}

void FORMULARZDODAJPOLADANYCHNIPPESEL_2_ZAL(Formularz &strona, double &y, int &n,
                                            std::optional<bool> lEdycjaMalzonka)
{
    const QString nota = QStringLiteral("niepotrz.skreślić");
    // The same copy as in the drawing function, which keeps the fields of both persons on one row.
    double wiersz = y;
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, wiersz, n, true, 1, QStringLiteral("podatnika"),
                                     zalacznikPodatnik, nota);
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, lEdycjaMalzonka, 2, QStringLiteral("małżonka"),
                                     zalacznikMalzonek, nota);
}

void FORMULARZWYSWIETLNIPPESEL_2PODMIOTY(Formularz &strona, double &y, int &nr)
{
    FORMULARZWYSWIETLNIPPESEL_2(strona, y, nr);
}

// Differs from the taxpayer and spouse pair in its captions alone. The slots are the same if n
// starts at 1, which is why the change and completing functions below can pass straight on to the
// _2 ones.
void FORMULARZDODAJPOLADANYCHNIPPESEL_2PODMIOTY(Formularz &strona, double &y, int &n,
                                                std::optional<bool> lEdycjaDrugiego)
{
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, true, 1, QStringLiteral("podmiotu 1"));
    FORMULARZDODAJPOLADANYCHNIPPESEL(strona, y, n, lEdycjaDrugiego, 2, QStringLiteral("podmiotu 2"));
}

void ZMIANAFORMULARZNIPPESEL_2PODMIOTY(Formularz &strona, int zmienione)
{
    ZMIANAFORMULARZNIPPESEL_2(strona, zmienione);
}

void UZUPELNIJFORMULARZNIPPESEL_2PODMIOTY(Formularz &strona)
{
    UZUPELNIJFORMULARZNIPPESEL_2(strona);
}

} // namespace kl
