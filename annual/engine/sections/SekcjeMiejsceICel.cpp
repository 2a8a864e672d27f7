/*
 * Draws the section with the tax office, the purpose of filing and the kind of correction, and in
 * a second pass adds its fields. The form kind decides the wording, the numbering and the
 * geometry: "PIT-37" has a layout of its own, while "PIT-28" and "DSF-1" differ from the standard
 * one in texts, notes or numbers. The field pass only tells "PIT-37" from the rest, because the
 * other kinds share the same box positions. The office field also gets a block that runs
 * KreatorUS.
 */
#include "annual/engine/sections/SekcjeMiejsceICel.h"

#include "annual/engine/sections/KreatorUS.h"
#include "annual/engine/sections/SekcjePola.h"

namespace kl {

namespace {

QString numer(int nr, const char *tekst)
{
    return QString::number(nr) + QString::fromUtf8(tekst);
}

void opcja(Formularz &s, double x, double y, const char *tekst)
{
    s.Tekst(QPointF(x, y), 0, 36, QString::fromUtf8(tekst));
}

// The areas are given by their lower left corner, as y shrinks down the page. tresc is the text
// the field starts with.
std::shared_ptr<CPole> pole(QRect tekst, QRect ramka, const char *tresc, int typ, int dl)
{
    return std::make_shared<CPole>(tekst.topLeft(), tekst.size(), ramka.topLeft(), ramka.size(),
                                   QString::fromLatin1(tresc), typ, Decimal(dl), false, true);
}

} // namespace

void FORMULARZWYSWIETLMIEJSCEICELZLOZENIA(Formularz &s, double &y, int &nr, const QString &litera,
                                          const std::optional<QString> &rodzaj)
{
    // A call without a kind matches none of the three names and gets the standard texts.
    const QString r = rodzaj.value_or(QString());
    const bool p37 = r == QLatin1String("PIT-37");
    const bool p28 = r == QLatin1String("PIT-28");
    const bool dsf = r == QLatin1String("DSF-1");
    const QString l = litera.trimmed();

    if (dsf) {
        s.Tekst(QPointF(175, y - 60), 1745, 56, l + QStringLiteral(". MIEJSCE I CEL SKŁADANIA DEKLARACJI"));
        y -= 60;
    } else if (p37) {
        s.Tekst(QPointF(175, y - 70), 1745, 56,
                l + QStringLiteral(". Urząd skarbowy oraz cel złożenia zeznania"));
        y -= 80;
    } else {
        s.Tekst(QPointF(175, y - 60), 1745, 56, l + QStringLiteral(". MIEJSCE I CEL SKŁADANIA ZEZNANIA"));
        y -= 60;
    }

    // The "PIT-37" and "PIT-28" labels already use note 1), which is why their correction options
    // further down start at note 2). The standard label has no note, so its options start at 1).
    if (p37)
        s.FPole(
            QPointF(165, y - 80), QSizeF(1765, 80),
            numer(nr, ". Urząd skarbowy właściwy według miejsca zamieszkania w dniu składania zeznania 1)"));
    else if (dsf)
        s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
                numer(nr, ". Urząd skarbowy, do którego jest adresowana deklaracja"));
    else if (p28)
        s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
                numer(nr, ". Urząd, do którego jest adresowane zeznanie 1)"));
    else
        s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
                numer(nr, ". Urząd, do którego jest adresowane zeznanie"));
    ++nr;
    y -= 80;

    if (p37) {
        s.FPole(QPointF(165, y - 170), QSizeF(800, 170), numer(nr, ". Składasz (zaznacz właściwy kwadrat):"));
        opcja(s, 270, y - 75, "1. zeznanie");
        opcja(s, 270, y - 125, "2. korektę zeznania");
    } else {
        s.FPole(QPointF(235, y - 170), QSizeF(730, 170),
                numer(nr, ". Cel złożenia formularza (zaznaczyć właściwy kwadrat):"));
        opcja(s, 300, y - 75, "1. złożenie zeznania");
        opcja(s, 600, y - 75, "2. korekta zeznania");
    }
    ++nr;

    // The correction box is drawn over the purpose box's right end.
    if (p28) {
        // The correction shares the purpose's number with an "a" added, and nr has already moved
        // past it, hence nr - 1. If the office is box 5, the purpose is 6, the correction 6a and
        // the next section starts at 7; for the other kinds the correction is 7 and the next
        // section starts at 8.
        s.FPole(QPointF(935, y - 170), QSizeF(995, 170),
                numer(nr - 1, "a. Rodzaj korekty (zaznaczyć właściwy kwadrat):"));
    } else if (p37) {
        // The purpose box ends at 965 in both layouts, so this box covers its last 80, and the
        // standard one from 935 its last 30. Drawn the other way round, the purpose box would
        // overlap the correction box.
        s.FPole(QPointF(885, y - 170), QSizeF(1045, 170),
                numer(nr, ". Rodzaj korekty (zaznacz właściwy kwadrat):"));
        ++nr;
    } else {
        s.FPole(QPointF(935, y - 170), QSizeF(995, 170),
                numer(nr, ". Rodzaj korekty (zaznaczyć właściwy kwadrat):"));
        ++nr;
    }

    if (p37) {
        opcja(s, 950, y - 75, "1. korekta zeznania 2)");
        opcja(s, 950, y - 125, "2. korekta zeznania składana w postępowaniu podatkowym dotyczącym unikania");
        // Second line of option 2, indented by spaces to stand under its text.
        opcja(s, 950, y - 150, "   opodatkowania 3)");
    } else if (p28) {
        opcja(s, 1000, y - 75, "1. korekta zeznania, o której mowa w art. 81 Ordynacji podatkowej 2)");
        opcja(s, 1000, y - 125, "2. korekta zeznania, o której mowa w art. 81b § 1a Ordynacji podatkowej 3)");
    } else if (dsf) {
        opcja(s, 1000, y - 75, "1. korekta zeznania, o której mowa w art. 81 Ordynacji podatkowej 3)");
        opcja(s, 1000, y - 125, "2. korekta zeznania, o której mowa w art. 81b § 1a Ordynacji podatkowej 4)");
    } else {
        opcja(s, 1000, y - 75, "1. korekta zeznania, o której mowa w art. 81 Ordynacji podatkowej 1)");
        opcja(s, 1000, y - 125, "2. korekta zeznania, o której mowa w art. 81b § 1a Ordynacji podatkowej 2)");
    }
    y -= 170;
}

void FORMULARZDODAJPOLADANYCHMIEJSCEICELSKLADANIA(Formularz &s, double &y, int &n,
                                                  const std::optional<QString> &rodzaj)
{
    const bool p37 = rodzaj.value_or(QString()) == QLatin1String("PIT-37");
    // g is the top edge of the office box itself: the frame from g - 75 to g - 25 fits a box from
    // y - 80 to y. The height of the title, which the drawing pass subtracts first, is not taken
    // here.
    const int g = static_cast<int>(y);
    CPole &urzad =
        sekcje::wstaw(s, n,
                      p37 ? pole(QRect(185, g - 75, 1735, 50), QRect(175, g - 75, 1755, 50), "", 0, 200)
                          : pole(QRect(255, g - 75, 1655, 50), QRect(245, g - 75, 1675, 50), "", 0, 200));
    // The reference returned by sekcje::wstaw is used to attach the block once the field has been
    // inserted; the block ignores its arguments.
    urzad.bWykonaj = Value::block([](const ValueList &) {
        KreatorUS();
        return Value();
    });
    y -= 80;
    const int d = static_cast<int>(y);
    // "PIT-37" prints its two purposes one below the other and has a field for each, so this
    // branch inserts four fields and the other three. Code that counts fields after this section
    // has to allow for that. The first purpose starts out as "1" and the remaining fields here are
    // empty.
    if (p37) {
        sekcje::wstaw(s, n, pole(QRect(230, d - 60, 260, 20), QRect(175, d - 75, 700, 50), "1", 22, 1));
        sekcje::wstaw(s, n, pole(QRect(230, d - 110, 260, 20), QRect(175, d - 165, 700, 80), "", 22, 1));
        sekcje::wstaw(s, n, pole(QRect(910, d - 60, 20, 20), QRect(890, d - 75, 1030, 50), "", 22, 1));
        sekcje::wstaw(s, n, pole(QRect(910, d - 110, 20, 20), QRect(890, d - 165, 1030, 80), "", 22, 1));
    } else {
        // One field serves both purposes, which stand side by side in this layout. Its area starts
        // 30 left of the first option at 300, and its width of 300 equals the distance to the
        // second option at 600. It starts as "1", the number of the option for a first filing.
        sekcje::wstaw(s, n, pole(QRect(270, d - 63, 300, 20), QRect(245, d - 75, 680, 50), "1", 20, 2));
        // The two correction squares stand 40 left of their options at x 1000 and 50 apart, like
        // the option lines at y - 75 and y - 125. Both start empty, so no correction is chosen at
        // first.
        sekcje::wstaw(s, n, pole(QRect(960, d - 63, 20, 20), QRect(940, d - 75, 980, 50), "", 22, 1));
        sekcje::wstaw(s, n, pole(QRect(960, d - 113, 20, 20), QRect(940, d - 165, 980, 80), "", 22, 1));
    }
    y -= 225;
}

} // namespace kl
