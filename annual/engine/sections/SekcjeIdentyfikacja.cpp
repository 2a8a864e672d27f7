/*
 * Draws a person's identification row and, in a second pass, adds its three fields, either alone
 * or followed by the address block. The public functions only decide which form kind gets the
 * wider surname box and leave the rest to the shared row helpers. The full form passes the same y
 * and counter on to the address functions, so it goes down by 320 and takes twelve numbers,
 * against 80 and three for the short form.
 */
#include "annual/engine/sections/SekcjeIdentyfikacja.h"

#include "annual/engine/sections/SekcjeAdres.h"
#include "annual/engine/sections/SekcjePola.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// waski selects the layout that starts further left and has the wider surname box, 670 instead of
// 600. The surname ends at 835 either way, so the other two boxes stay in place.
void rysujWiersz(Formularz &strona, double &y, int &nr, bool waski)
{
    y -= 80;
    strona.FPole(QPointF(waski ? 165 : 235, y), QSizeF(waski ? 670 : 600, 80),
                 QString::number(nr++) + QStringLiteral(". Nazwisko"));
    strona.FPole(QPointF(835, y), QSizeF(600, 80), QString::number(nr++) + QStringLiteral(". Pierwsze imię"));
    strona.FPole(QPointF(1435, y), QSizeF(495, 80),
                 QString::number(nr++) + QStringLiteral(". Data urodzenia (dzień-miesiąc-rok)"));
}

// Must use the same x positions and widths as rysujWiersz. y is cast after the step down, so dol
// is the bottom edge of the row.
void dodajWiersz(Formularz &strona, double &y, int &n, bool waski, bool edycja)
{
    y -= 80;
    const int dol = static_cast<int>(y);
    sekcje::wstaw(strona, n, sekcje::wRamce(waski ? 165 : 235, waski ? 670 : 600, dol, 0, 40, false, edycja));
    sekcje::wstaw(strona, n, sekcje::wRamce(835, 600, dol, 0, 40, false, edycja));
    sekcje::wstaw(strona, n, sekcje::wRamce(1435, 495, dol, 4, 100, false, edycja));
}

bool jest(const std::optional<QString> &rodzaj, const char *kod)
{
    return rodzaj.value_or(QString()) == QLatin1String(kod);
}

// The years before 2023 know only the standard layout of the short form.
bool pitO(const std::optional<QString> &rodzaj)
{
    // The full form does not use this test, so "PIT/O" gets the standard layout there.
    return profil().wydanieSekcji().krotkaIdentyfikacjaPitO && jest(rodzaj, "PIT/O");
}

} // namespace

void FORMULARZWYSWIETLDANEIDENTYFIKACYJNEKROTKO(Formularz &strona, double &y, int &nr,
                                                const std::optional<QString> &rodzaj)
{
    rysujWiersz(strona, y, nr, pitO(rodzaj));
}

void FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCHKROTKO(Formularz &strona, double &y, int &n,
                                                     const std::optional<QString> &rodzaj,
                                                     std::optional<bool> lEdycja)
{
    dodajWiersz(strona, y, n, pitO(rodzaj), lEdycja.value_or(true));
}

void FORMULARZWYSWIETLDANEIDENTYFIKACYJNE(Formularz &strona, double &y, int &nr,
                                          const std::optional<QString> &rodzaj)
{
    rysujWiersz(strona, y, nr, jest(rodzaj, "PIT-37"));
    // Relies on y and nr as the name row left them: the address starts directly below, with the
    // next number.
    FORMULARZWYSWIETLDANEADRESOWE(strona, y, nr, rodzaj);
}

void FORMULARZDODAJPOLADANYCHIDENTYFIKACYJNYCH(Formularz &strona, double &y, int &n,
                                               const std::optional<QString> &rodzaj,
                                               std::optional<bool> lEdycja)
{
    dodajWiersz(strona, y, n, jest(rodzaj, "PIT-37"), lEdycja.value_or(true));
    // lEdycja is passed on unresolved; the address function has the same default of true, so both
    // parts stay equally editable.
    FORMULARZDODAJPOLADANYCHADRESOWYCH(strona, y, n, rodzaj, lEdycja);
}

} // namespace kl
