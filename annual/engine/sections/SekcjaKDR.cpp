/*
 * Draws the large family card section of a form and, in a separate pass, lays the input squares
 * over it. Each display function has a field function that must start from the same y: both go
 * down by 160, 80 for the heading and 80 for the box. y shrinks down the page and is left at the
 * section's lower edge for what follows. nr carries the printed box number onwards, while n goes
 * to sekcje::wstaw with each field.
 */
#include "annual/engine/sections/SekcjaKDR.h"

#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// y is the top edge of an 80-high box. The frame runs from g - 75 to g - 25 and the small square
// stands inside it from g - 60, so a box from 1000 down to 920 gets a frame from 925 to 975.
void kwadrat(Formularz &s, int &n, int x, int xr, int wr, double y)
{
    const int g = static_cast<int>(y);
    sekcje::wstaw(s, n,
                  std::make_shared<CPole>(QPoint(x, g - 60), QSize(20, 20), QPoint(xr, g - 75), QSize(wr, 50),
                                          QString(), 22, Decimal(-1), false, true));
}

QString nieObowiazkowa(int nr)
{
    return QStringLiteral("Wypełnienie poz. ") + QString::number(nr) +
           QStringLiteral(" nie jest obowiązkowe.");
}

} // namespace

void FORMULARZWYSWIETLKDR(Formularz &s, double &y, int &nr, const QString &litera)
{
    s.Tekst(QPointF(175, y - 55), 1745, profil().wydanieSekcji().wysokoscTytuluKDR,
            litera.trimmed() + QStringLiteral(". KARTA DUŻEJ RODZINY (KDR)"));
    // nr is read before it is raised, so the note cites the box drawn just below it.
    s.Tekst(QPointF(235, y - 80), 1745, 36, nieObowiazkowa(nr));
    y -= 80;
    s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
            QString::number(nr) + QStringLiteral(". Podatnik posiada ważną KDR"));
    ++nr;
    s.Tekst(QPointF(1090, y - 67), 1745, 36, QStringLiteral("1. tak"));
    y -= 80;
}

void FORMULARZDODAJPOLAKDR(Formularz &s, double &y, int &n)
{
    y -= 80;
    // The square ends at x 1080, just left of the "1. tak" text at 1090.
    kwadrat(s, n, 1060, 245, 1675, y);
    y -= 80;
}

void FORMULARZWYSWIETLKDRMALZENSTWO(Formularz &s, double &y, int &nr, const QString &litera,
                                    const QString &formularz)
{
    const WydanieSekcji w = profil().wydanieSekcji();
    // Before the 2023 program the couple's variant has only the general wording.
    const bool p37 = w.kdrMalzenstwaWgFormularza && formularz == QLatin1String("PIT-37");
    s.Tekst(QPointF(175, y - 55), 1745, w.wysokoscTytuluKDR,
            litera.trimmed() + (p37 ? QStringLiteral(". Karta Dużej Rodziny (KDR)")
                                    : QStringLiteral(". KARTA DUŻEJ RODZINY (KDR)")));
    s.Tekst(QPointF(235, y - 80), 1745, 36,
            p37 ? QStringLiteral("Możesz nie podawać tej informacji.") : nieObowiazkowa(nr));
    y -= 80;
    if (p37)
        s.FPole(QPointF(165, y - 80), QSizeF(1765, 80),
                QString::number(nr) +
                    QStringLiteral(". Osoba posiadająca ważną KDR (kwadrat nr 2 możesz zaznaczyć "
                                   "tylko wtedy, gdy rozliczasz podatek wspólnie z małżonkiem):"));
    else
        s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
                QString::number(nr) +
                    QStringLiteral(". Osoba posiadająca ważną KDR (kwadrat nr 2 można zaznaczyć "
                                   "wyłącznie w przypadku zaznaczenia w poz. 6 kwadratu nr 2):"));
    ++nr;
    s.Tekst(QPointF(800, y - 67), 1745, 36, QStringLiteral("1. podatnik"));
    s.Tekst(QPointF(1200, y - 67), 1745, 36, QStringLiteral("2. małżonek"));
    y -= 80;
}

// The form kind is ignored: both wordings print their options at x 800 and 1200, and each square
// starts 30 to the left of its option.
void FORMULARZDODAJPOLAKDRMALZENSTWO(Formularz &s, double &y, int &n, const std::optional<QString> &)
{
    y -= 80;
    kwadrat(s, n, 770, 750, 350, y);
    kwadrat(s, n, 1170, 1150, 350, y);
    y -= 80;
}

} // namespace kl
