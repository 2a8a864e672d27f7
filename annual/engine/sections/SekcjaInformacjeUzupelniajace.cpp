/*
 * Draws the closing information section and adds its text fields, in two functions that run over
 * the same y. Both choose the layout through kontakt, so they must be given the same rodzaj;
 * otherwise two boxes could meet one field. Either layout lowers y by 85 for the heading and 80
 * for the boxes.
 */
#include "annual/engine/sections/SekcjaInformacjeUzupelniajace.h"

#include "annual/engine/sections/SekcjePola.h"

namespace kl {

namespace {

bool kontakt(const std::optional<QString> &rodzaj)
{
    // The match is exact and hyphenated: "PIT37" or no value gives the single box.
    return rodzaj.value_or(QString()) == QLatin1String("PIT-37");
}

std::shared_ptr<CPole> tekst(int x, int w, int xr, int wr, int y)
{
    return std::make_shared<CPole>(QPoint(x, y), QSize(w, 50), QPoint(xr, y), QSize(wr, 50), QString(), 0,
                                   Decimal(400), false, true);
}

} // namespace

void FORMULARZWYSWIETLINFORMACJEUZUPELNIAJACE(Formularz &s, double &y, int &nr, const QString &litera,
                                              const std::optional<QString> &rodzaj)
{
    if (kontakt(rodzaj)) {
        s.Tekst(QPointF(175, y - 55), 1745, 56, litera.trimmed() + QStringLiteral(". Dane kontaktowe"));
        s.Tekst(QPointF(235, y - 85), 1745, 36,
                QStringLiteral(
                    "Możesz podać telefon lub e-mail, które ułatwią urzędowi skarbowemu kontakt z Tobą w "
                    "sprawie tego formularza."));
        y -= 85;
        // The boxes meet at 1050 (165 + 885) and end at 1930; nr rises by two here, by one in the
        // other branch.
        s.FPole(QPointF(165, y - 80), QSizeF(885, 80), QString::number(nr++) + QStringLiteral(". Telefon"));
        s.FPole(QPointF(1050, y - 80), QSizeF(880, 80), QString::number(nr++) + QStringLiteral(". E-Mail"));
    } else {
        s.Tekst(QPointF(175, y - 55), 1745, 56,
                litera.trimmed() + QStringLiteral(". INFORMACJE UZUPEŁNIAJĄCE"));
        // nr is read before the box below raises it, so the sentence names that box.
        s.Tekst(QPointF(235, y - 85), 1745, 36,
                QStringLiteral("W poz. ") + QString::number(nr) +
                    QStringLiteral(" można podać dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                                   "(telefon, e-mail)."));
        y -= 85;
        s.FPole(QPointF(235, y - 80), QSizeF(1695, 80),
                QString::number(nr++) + QStringLiteral(". Informacje dodatkowe"));
    }
    y -= 80;
}

void FORMULARZDODAJPOLAINFORMACJIUZUPELNIAJACYCH(Formularz &s, double &y, int &n,
                                                 const std::optional<QString> &rodzaj)
{
    y -= 85;
    // From y = 1000 the box spans 835 to 915 and the field 842 to 892.
    const int g = static_cast<int>(y) - 73;
    if (kontakt(rodzaj)) {
        sekcje::wstaw(s, n, tekst(185, 855, 175, 865, g));
        sekcje::wstaw(s, n, tekst(1070, 850, 1060, 860, g));
    } else {
        sekcje::wstaw(s, n, tekst(255, 1655, 245, 1675, g));
    }
    y -= 80;
}

} // namespace kl
