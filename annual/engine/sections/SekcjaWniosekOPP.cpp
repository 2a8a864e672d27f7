/*
 * Draws the request that passes a share of the tax to a public-benefit organisation, and in a
 * second pass adds its four fields: KRS number, amount, purpose and consent. Both passes pick
 * between two layouts by comparing the form kind with "PIT-37", so they need the same kind as well
 * as the same starting y. The percentage in the wording comes from the year's profile. The fields
 * are inserted in the order in which the boxes are numbered, and the first one also gets a block
 * that runs KreatorOPP.
 */
#include "annual/engine/sections/SekcjaWniosekOPP.h"

#include "annual/engine/sections/KreatorOPP.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

QString l(int n)
{
    return QString::number(n);
}

// QRect's topLeft() is simply the x and y it was built with. As y shrinks down the page here, that
// point is the lower left corner of the area, and the height extends upwards from it.
std::shared_ptr<CPole> pole(QRect tekst, QRect ramka, int typ, int dl)
{
    return std::make_shared<CPole>(tekst.topLeft(), tekst.size(), ramka.topLeft(), ramka.size(), QString(),
                                   typ, Decimal(dl), false, true);
}

} // namespace

void FORMULARZWYSWIETLWNIOSEKOJEDNYMPROCENCIE(Formularz &s, double &y, int &nr, const QString &litera,
                                              const QString &rodzaj, int T)
{
    // Keeps the first number of the section, because the explanatory text cites boxes that are
    // drawn later and nr moves with each box. The order is fixed: n is the KRS number, n + 1 the
    // amount, n + 2 the purpose, n + 3 the consent. Starting at 130, the text points to 132 for
    // the purpose and 133 for the consent.
    const int n = nr;
    // The share asked for is the year's: 1% up to the 2021 program.
    const QString pr = profil().wydanieSekcji().procentOPP;
    const QString zl = QStringLiteral("zł,  gr");
    // This layout is complete in itself and returns early: 80 for the title, 115 for four lines of
    // text, then one row of 105 and one of 80.
    if (rodzaj == QLatin1String("PIT-37")) {
        s.Tekst(QPointF(175, y - 70), 1745, 56,
                litera.trimmed() + QStringLiteral(". Przekazanie ") + pr +
                    QStringLiteral(" podatku należnego na rzecz organizacji pożytku publicznego (OPP)"));
        y -= 80;
        s.Tekst(QPointF(225, y - 25), 1695, 36,
                QStringLiteral(
                    "Jeśli podasz numer wpisu do Krajowego Rejestru Sądowego (numer KRS) OPP wybranej z "
                    "wykazu zamieszczonego na stronie Narodowego Instytutu"));
        s.Tekst(
            QPointF(225, y - 55), 1695, 36,
            QStringLiteral("Wolności - Centrum Rozwoju Społeczeństwa Obywatelskiego oraz wpiszesz kwotę, to "
                           "złożysz wniosek o przekazanie tej kwoty OPP. W poz. ") +
                l(n + 2) + QStringLiteral(" możesz"));
        s.Tekst(QPointF(225, y - 85), 1695, 36,
                QStringLiteral(
                    "podać cel, na jaki chciałbyś, aby wskazana przez Ciebie OPP przeznaczyła tę kwotę "
                    "(cel szczegółowy). Jeśli zaznaczysz kwadrat w poz. ") +
                    l(n + 3) + QStringLiteral(", wyrazisz"));
        s.Tekst(QPointF(225, y - 115), 1695, 36,
                QStringLiteral("zgodę na to, żeby urząd skarbowy przekazał OPP: imię, nazwisko, adres wraz z "
                               "informacją o kwocie z poz. ") +
                    l(n + 1) + QStringLiteral("."));
        y -= 115;
        s.FPole(QPointF(165, y - 105), QSizeF(470, 105), l(nr++) + QStringLiteral(". Numer KRS"));
        // The middle cell holds only text and takes no number. The row joins up without gaps: the
        // KRS box ends at 635, this cell at 1430 and the amount box at 1930.
        s.Prost(QPointF(635, y - 105), QPointF(1430, y));
        s.Tekst(QPointF(645, y - 30), 775, 36, QStringLiteral("Kwota dla OPP"));
        // The limit is only printed here. T is the position number it refers to, and the amount
        // entered is not compared with it in this function.
        s.Tekst(QPointF(645, y - 55), 775, 36,
                QStringLiteral("Kwota, jaką chcesz przekazać, nie może być większa niż ") + pr +
                    QStringLiteral(" podatku,"));
        s.Tekst(QPointF(645, y - 80), 775, 36,
                QStringLiteral("należnego (") + pr + QStringLiteral(" kwoty z poz. ") + l(T) +
                    QStringLiteral("). Zaokrąglij ją do pełnych dziesiątek"));
        s.Tekst(QPointF(645, y - 105), 775, 36, QStringLiteral("groszy w dół."));
        s.FPole(QPointF(1430, y - 105), QSizeF(500, 105), l(nr++) + QStringLiteral("."));
        s.Tekst(QPointF(1680, y - 30), 230, 36, zl, true);
        y -= 105;
        s.FPole(QPointF(165, y - 80), QSizeF(1265, 80), l(nr++) + QStringLiteral(". Cel szczegółowy ") + pr);
        s.FPole(QPointF(1430, y - 80), QSizeF(500, 80), l(nr++) + QStringLiteral(". Wyrażam zgodę"));
        y -= 80;
        return;
    }
    s.Tekst(QPointF(175, y - 55), 1745, 56,
            litera.trimmed() + QStringLiteral(". WNIOSEK O PRZEKAZANIE ") + pr +
                QStringLiteral(" PODATKU NALEŻNEGO NA RZECZ ORGANIZACJI"));
    // The second title line shares its height with the start of the explanation, which begins
    // further right at x 850. The text then goes on at the left margin on the next two lines, and
    // the 180 below covers title and text together.
    s.Tekst(QPointF(235, y - 105), 1685, 56, QStringLiteral("POŻYTKU PUBLICZNEGO (OPP)"));
    s.Tekst(
        QPointF(850, y - 105), 1745, 36,
        QStringLiteral(
            "Należy podać numer wpisu do Krajowego Rejestru Sądowego (numer KRS) organizacji wybranej z"));
    s.Tekst(QPointF(235, y - 135), 1745, 36,
            QStringLiteral(
                "wykazu prowadzonego na podstawie odrębnych przepisów oraz wysokość kwoty na jej rzecz. W "
                "poz. ") +
                l(n + 2) + QStringLiteral(" można podać cel szczegółowy ") + pr + QStringLiteral(","));
    s.Tekst(QPointF(235, y - 165), 1745, 36,
            QStringLiteral("a zaznaczając kwadrat w poz. ") + l(n + 3) +
                QStringLiteral(", wyrazić zgodę na przekazanie OPP swojego imienia, nazwiska i adresu wraz z "
                               "informacją o kwocie z poz. ") +
                l(n + 1) + QStringLiteral("."));
    y -= 180;
    s.FPole(QPointF(235, y - 80), QSizeF(600, 80), l(nr++) + QStringLiteral(". Numer KRS"));
    s.Prost(QPointF(835, y - 80), QPointF(1630, y));
    s.Tekst(QPointF(845, y - 30), 775, 36, QStringLiteral("Wnioskowana kwota"));
    s.Tekst(QPointF(845, y - 55), 775, 36,
            QStringLiteral("Kwota z poz. ") + l(n + 1) + QStringLiteral(" nie może przekroczyć ") + pr +
                QStringLiteral(" kwoty z poz. ") + l(T) + QStringLiteral(","));
    s.Tekst(QPointF(845, y - 80), 775, 36,
            QStringLiteral("po zaokrągleniu do pełnych dziesiątek groszy w dół"));
    s.FPole(QPointF(1630, y - 80), QSizeF(300, 80), l(nr++) + QStringLiteral("."));
    s.Tekst(QPointF(1680, y - 30), 230, 36, zl, true);
    y -= 80;
    s.FPole(QPointF(235, y - 80), QSizeF(1395, 80), l(nr++) + QStringLiteral(". Cel szczegółowy ") + pr);
    s.FPole(QPointF(1630, y - 80), QSizeF(300, 80), l(nr++) + QStringLiteral(". Wyrażam zgodę"));
    y -= 80;
}

void FORMULARZDODAJPOLAWNIOSKUOJEDNYMPROCENCIE(Formularz &s, double &y, int &n,
                                               const std::optional<QString> &rodzaj)
{
    const bool p37 = rodzaj.value_or(QString()) == QLatin1String("PIT-37");
    y -= 180;
    // Needs the reference returned by sekcje::wstaw, so the block is attached after the field has
    // been inserted. The block ignores its arguments and returns an empty Value.
    const auto krs = [](CPole &p) {
        p.bWykonaj = Value::block([](const ValueList &) {
            KreatorOPP();
            return Value();
        });
    };
    if (p37) {
        // With the 180 above, the fields are measured from 210 below the start, although the KRS
        // row is drawn from 195 to 300 below it. The frame, 75 to 10 below y1, thus covers 285 to
        // 220 and stays inside the row.
        y -= 30;
        const int y1 = static_cast<int>(y);
        krs(sekcje::wstaw(s, n, pole(QRect(185, y1 - 65, 430, 50), QRect(175, y1 - 75, 450, 65), 0, 400)));
        sekcje::wstaw(s, n, pole(QRect(1450, y1 - 65, 460, 50), QRect(1440, y1 - 75, 480, 65), 3, -1));
        y -= 95;
        y += 2;
        // y2 lies 303 below the start, after the steps of 95 down and 2 up. The purpose and
        // consent boxes are drawn from 300 to 380 below the start, and a frame from y2 - 75 to y2
        // - 25 covers 378 to 328, inside them. Changing one of these steps shifts both fields
        // against the print.
        const int y2 = static_cast<int>(y);
        sekcje::wstaw(s, n, pole(QRect(185, y2 - 75, 1225, 50), QRect(175, y2 - 75, 1245, 50), 0, 400));
        // The square starts at the middle of its frame: 1440 plus half of 480 is 1680. The
        // standard layout does the same with 1640 plus half of 280.
        sekcje::wstaw(s, n, pole(QRect(1680, y2 - 68, 20, 20), QRect(1440, y2 - 75, 480, 50), 22, -1));
        y -= 82;
        return;
    }
    // The standard layout uses the same steps as its drawing, 180, 80 and 80, so y1 and y2 are the
    // top edges of the two rows. Each frame starts 7 above the bottom of its row and 10 in from
    // the side of its box.
    const int y1 = static_cast<int>(y);
    krs(sekcje::wstaw(s, n, pole(QRect(255, y1 - 73, 560, 50), QRect(245, y1 - 73, 580, 50), 0, 400)));
    sekcje::wstaw(s, n, pole(QRect(1650, y1 - 73, 260, 50), QRect(1640, y1 - 73, 280, 50), 3, -1));
    y -= 80;
    const int y2 = static_cast<int>(y);
    sekcje::wstaw(s, n, pole(QRect(255, y2 - 73, 1355, 50), QRect(245, y2 - 73, 1375, 50), 0, 400));
    sekcje::wstaw(s, n, pole(QRect(1780, y2 - 66, 20, 20), QRect(1640, y2 - 73, 280, 50), 22, -1));
    y -= 80;
}

} // namespace kl
