/*
 * Draws the art. 45 ust. 3c section and, in separate functions, adds its amount field. Each
 * drawing function has a field function that must start from the same y and lowers it by the same
 * total, or the fields drift off their boxes. Drawing also raises the position number nr, while
 * the field functions pass the slot counter n to wstaw. The two-line pair goes through the year's
 * profile, which picks the layout to run.
 */
#include "annual/engine/sections/SekcjaArt45Ust3c.h"

#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// x and w place the writing area, xr and wr the highlight around it; both share y and a height of
// 50.
void kwota(Formularz &s, int &n, int x, int y, int w, int wr, int xr)
{
    sekcje::wstaw(s, n,
                  std::make_shared<CPole>(QPoint(x, y), QSize(w, 50), QPoint(xr, y), QSize(wr, 50), QString(),
                                          3, Decimal(-1), false, true));
}

void rysujPelnaSzerokosc(Formularz &s, double &y, int &nr, const QString &tytul, double yTytulu)
{
    // yTytulu moves only the title, so the box and the final y are the same for each caller.
    s.Tekst(QPointF(175, y - yTytulu), 1700, 56, tytul);
    y -= 60;
    s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
            QString::number(nr) + QStringLiteral(". Dochody (przychody)"));
    s.Tekst(QPointF(1680, y - 75), 230, 36, QStringLiteral("zł,  gr"), true);
    ++nr;
    y -= 80;
}

void dodajPelnaSzerokosc(Formularz &s, double &y, int &n)
{
    y -= 60;
    // With y at 1000 on entry it is 940 here: the box spans 860 to 940 and the field 865 to 915.
    kwota(s, n, 245, static_cast<int>(y) - 75, 1590, 1600, 240);
    y -= 80;
}

} // namespace

void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C(Formularz &s, double &y, int &nr, const QString &litera)
{
    s.Tekst(QPointF(175, y - 55), 1700, 56,
            litera.trimmed() + QStringLiteral(". DOCHODY (PRZYCHODY) WYKAZANE NA PODSTAWIE"));
    s.Tekst(QPointF(225, y - 105), 1645, 56, QStringLiteral("ART. 45 UST. 3C USTAWY"));
    s.FPole(QPointF(1480, y - 105), QSizeF(450, 105),
            QString::number(nr) + QStringLiteral(". Dochody (przychody)"));
    s.Tekst(QPointF(1680, y - 55), 230, 36, QStringLiteral("zł,  gr"), true);
    ++nr;
    y -= 105;
}

void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C(Formularz &s, double &y, int &n)
{
    // From y = 1000 the box spans 895 to 1000 and the field 902 to 952.
    kwota(s, n, 1500, static_cast<int>(y) - 98, 410, 430, 1490);
    y -= 105;
}

void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &nr,
                                                               const QString &litera)
{
    // A year's variant must lower y as much as its counterpart for the fields does.
    profil().warianty().art45DwieLinie.wpis(s, y, nr, litera);
}

void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &n)
{
    profil().warianty().art45DwieLiniePola.wpis(s, y, n);
}

void rok2024::FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &nr,
                                                                        const QString &litera)
{
    rysujPelnaSzerokosc(
        s, y, nr,
        litera.trimmed() +
            QStringLiteral(". DOCHODY (PRZYCHODY) WYKAZYWANE NA PODSTAWIE ART. 45 UST. 3C USTAWY"),
        55);
}

void rok2024::FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_DWIELINIE(Formularz &s, double &y, int &n)
{
    dodajPelnaSzerokosc(s, y, n);
}

void FORMULARZWYSWIETLINFORMACJEODOCHODACHART45UST3C_JEDNALINIA(Formularz &s, double &y, int &nr,
                                                                const QString &litera)
{
    rysujPelnaSzerokosc(
        s, y, nr,
        litera.trimmed() +
            QStringLiteral(". DOCHODY (PRZYCHODY WYKAZANE NA PODSTAWIE ART. 45 UST. 3C USTAWY"),
        60);
}

void FORMULARZDODAJPOLAINFORMACJIODOCHODACHART45UST3C_JEDNALINIA(Formularz &s, double &y, int &n)
{
    // Shares the field layout with the two-line model, as their drawings differ only in the title.
    dodajPelnaSzerokosc(s, y, n);
}

} // namespace kl
