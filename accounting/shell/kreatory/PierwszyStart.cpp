/*
 * Asks the user how to begin and hands the choice back to the caller. The constructor builds the
 * window through init, which calls content() for the text and buttons. showDialog then shows it,
 * waits in wykonaj() and reads dialogResult, which the handlers set before the window goes. A
 * result left at BezWyboru ends the program.
 */
#include "accounting/shell/kreatory/PierwszyStart.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/pomoc/INSTRUKCJA.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/POLEOPISU.h"

#include <QWidget>

#include <cmath>

namespace kl::wertola {

namespace {

int px(double jednostki)
{
    // Rounds to the nearest pixel: a scaled 37.5 becomes 38, where a bare cast would cut it to 37.
    return int(std::lround(DPISCALE::Scale(jednostki)));
}

const QString kCrLf = QStringLiteral("\r\n");

QString powitanie()
{
    return QStringLiteral("Witamy w programie ") + publiczne().NazwaProgramu + QStringLiteral("!") + kCrLf +
           kCrLf +
           QStringLiteral("Jeżeli po raz pierwszy chcesz skorzystać z programu, bądź nie posiadasz wykonanej "
                          "kopii bezpieczeństwa powinieneś nacisnąć przycisk \"Nowa firma\".") +
           kCrLf + kCrLf +
           QStringLiteral("Jeżeli zainstalowałeś program na nowym komputerze i chcesz odtworzyć dane z kopii "
                          "bezpieczeństwa powinieneś skorzystać z przycisku \"Mam archiwum\".") +
           kCrLf + kCrLf +
           QStringLiteral("Przed rozpoczęciem pracy z programem możesz również zapoznać się z instrukcją "
                          "programu. W tym celu naciśnij przycisk \"Instrukcja\".");
}

// The manual object made by the initialisation; a fresh one when it made none.
void pokazInstrukcje()
{
    // The cast also yields null for an object of another type, which then counts as no manual.
    if (auto instrukcja = std::dynamic_pointer_cast<INSTRUKCJA>(publiczne().oInstrukcja.object())) {
        instrukcja->show();
        return;
    }
    INSTRUKCJA().show();
}

} // namespace

PierwszyStart::PierwszyStart()
{
    // Called from the constructor, init reaches the content() of this class, not an override in a
    // class derived from it.
    init(QStringLiteral("Pierwszy start"), 82);
}

void PierwszyStart::content()
{
    QWidget *da = drawingArea();
    auto *opis = new kl::rdzen::POLEOPISU(da, {80, 45}, {410, 175});
    opis->editable(false);
    opis->border(false);
    opis->create();
    opis->ustawDana(powitanie());
    opis->setObjectName(QStringLiteral("opis"));

    // Positions are design units. The four buttons span 10 to 122, 132 to 245, 255 to 367 and 377
    // to 490, so the gaps are 10 wide.
    auto przycisk = [&](const QString &podpis, int x, int szer, int ikona) {
        return new kl::PrzyciskZIkona(da, QPoint(px(x), px(10)), QSize(px(szer), px(25)), podpis, ikona);
    };
    m_nowaFirma.reset(przycisk(QStringLiteral("Nowa firma"), 10, 112, 6));
    // Ends with destroy() and not zamknij(), which would put the result back to BezWyboru.
    m_nowaFirma->activate = [this] {
        dialogResult = NowaFirma;
        destroy();
    };
    m_mamArchiwum.reset(przycisk(QStringLiteral("   Mam archiwum"), 132, 113, 48));
    m_mamArchiwum->activate = [this] {
        dialogResult = MamArchiwum;
        destroy();
    };
    m_instrukcja.reset(przycisk(QStringLiteral("Instrukcja"), 255, 112, 49));
    m_instrukcja->activate = [] { pokazInstrukcje(); };
    // Filling the inherited pointer here keeps init from adding its own close button.
    oPrzyciskZamknij.reset(przycisk(QStringLiteral("Zamknij"), 377, 113, 24));
    oPrzyciskZamknij->activate = [this] { zamknij(); };
}

int PierwszyStart::showDialog()
{
    // Clears the choice of an earlier run.
    dialogResult = BezWyboru;
    show();
    if (QWidget *w = okno())
        w->activateWindow();
    wykonaj();
    if (dialogResult == BezWyboru) {
        APPQUIT(1);
        return BezWyboru;
    }
    return dialogResult;
}

void PierwszyStart::zamknij()
{
    dialogResult = BezWyboru;
    OknoKreatoraModalne::zamknij();
}

} // namespace kl::wertola
