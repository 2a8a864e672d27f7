/*
 * Reminds the user to make a backup when none is recorded or the last one is at least one interval
 * old. The constructor decides through potrzebneArchiwum and either gives up the window or calls
 * init, which has content() lay out the text and buttons. The due test and the age both read the
 * stored date and write nothing back. content() and dostosuj share the offset constants, so a
 * resized window keeps the same button spacing.
 */
#include "accounting/shell/kreatory/PowiadomienieOArchiwum.h"

#include "accounting/shell/kreatory/CzesciKreatora.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/widgets/POLEOPISU.h"

namespace kl::wertola {

namespace u = ustawieniaPowiadomien;

namespace k = czesciKreatora;
using k::px;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// No value and zero differ: without a value the text says a backup was never made, while 0 reads
// as made 0 days ago.
QString tresc(std::optional<qint64> dni)
{
    const QString fraza = dni ? QStringLiteral("została ostatnio wykonana ") + QString::number(*dni) +
                                    QStringLiteral(" dni temu")
                              : QStringLiteral("nigdy nie została wykonana");
    return QStringLiteral("Kopia bezpieczeństwa danych ") + fraza + QStringLiteral(".") + kCrLf + kCrLf +
           QStringLiteral("Jeżeli nie będziesz wykonywać kopii bezpieczeństwa, w przypadku utraty dostępu do "
                          "komputera lub programu możesz utracić wszystkie dane.") +
           kCrLf + kCrLf +
           QStringLiteral(
               "Zalecamy regularne wykonywanie kopii bezpieczeństwa na zewnętrznym nośniku danych.") +
           kCrLf + kCrLf +
           QStringLiteral("Nośnik danych powinien być prawidłowo zabezpieczony aby zapewnić możliwość "
                          "przywrócenia danych.");
}

// x of the buttons from the drawing area's right edge.
constexpr int kUstawienia = 110 + 140 + 110 + 10;
// Sums of widths and gaps from the right edge, here 260 and for the settings button 370. In an
// area 500 wide the buttons span 130 to 230, 240 to 380 and 390 to 490.
constexpr int kWykonajKopie = 110 + 140 + 10;

} // namespace

PowiadomienieOArchiwum::PowiadomienieOArchiwum()
{
    if (!potrzebneArchiwum()) {
        bezOkna();
        return;
    }
    init(QStringLiteral("Kopia bezpieczeństwa"), 25);
}

bool PowiadomienieOArchiwum::potrzebneArchiwum(const QDate &dzis)
{
    const INIFILE ustawienia = u::otworz();
    // With 7 days and a last backup on 10 May, the reminder is due from 17 May on, that day
    // included.
    const int interwal = u::interwal(ustawienia.get(u::Archiwum, u::Interwal));
    const QDate ostatnie = u::data(ustawienia.get(u::Archiwum, u::Ostatnie));
    // The empty date lies before every real one: no backup is always due.
    return !ostatnie.isValid() || ostatnie.addDays(interwal) <= dzis;
}

std::optional<qint64> PowiadomienieOArchiwum::iloscDniOdArchiwum(const QDate &dzis)
{
    const QDate ostatnie = u::data(u::otworz().get(u::Archiwum, u::Ostatnie));
    // Kept apart from a count of 0, so that the text can tell a missing backup from one made
    // today.
    if (!ostatnie.isValid())
        return std::nullopt;
    return ostatnie.daysTo(dzis);
}

void PowiadomienieOArchiwum::content()
{
    QWidget *da = drawingArea();
    const QSize obszar = drawingAreaCurrentSize();
    const int w = obszar.width();
    oTekst = k::trescPowiadomienia(da, obszar, tresc(iloscDniOdArchiwum()));

    aPrzycisk[0] = std::make_unique<kl::PrzyciskZIkona>(
        da, QPoint(px(w - kUstawienia), px(10)), QSize(px(100), px(25)), QStringLiteral("Ustawienia"), 157);
    // Opens the options at the backup page and leaves this window as it is.
    aPrzycisk[0]->activate = [] { OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Archiwum")); };
    aPrzycisk[1] =
        std::make_unique<kl::PrzyciskZIkona>(da, QPoint(px(w - kWykonajKopie), px(10)),
                                             QSize(px(140), px(25)), QStringLiteral("Wykonaj kopię"), 25);
    // The hook is copied to a local before the call, and when none is set the button just closes
    // the window.
    aPrzycisk[1]->activate = [this] {
        zamknij();
        // The window goes first: the backup wants the windows closed.
        if (auto kopia = publiczne().BackUp)
            kopia();
    };
    // Stored in the inherited pointer, this button takes the place of the default one, and the
    // base layout moves it.
    oPrzyciskZamknij = std::make_unique<kl::PrzyciskZIkona>(
        da, QPoint(px(w - 110), px(10)), QSize(px(100), px(25)), QStringLiteral("Odłóż"), 78);
    oPrzyciskZamknij->activate = [this] { zamknij(); };
}

void PowiadomienieOArchiwum::dostosuj()
{
    const QSize obszar = drawingAreaCurrentSize();
    const int w = obszar.width();
    if (oTekst)
        oTekst->setSize(k::rozmiarTresci(obszar));
    // The close button is not moved here; the base call below takes care of it.
    if (aPrzycisk[0])
        aPrzycisk[0]->setPos(QPoint(px(w - kUstawienia), px(10)));
    if (aPrzycisk[1])
        aPrzycisk[1]->setPos(QPoint(px(w - kWykonajKopie), px(10)));
    OknoKreatora::dostosuj();
}

} // namespace kl::wertola
