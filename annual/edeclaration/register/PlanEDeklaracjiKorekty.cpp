/*
 * Corrects by hand what the register keeps about a sending: its state and its reference number.
 * Both corrections ask first and then write into the record that Wysylka() gives for the current
 * e-declaration. zmienStanWyslania does its work at once, while zmienNumerReferencyjny opens a
 * small dialog whose button passes the typed text to zmienNumerReferencyjnyNa. That method selects
 * the e-declaration again, asks once more, stores the number and closes the dialog.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/Dialogs.h"
#include "suite/gateway/DEPESZER.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTime>

namespace kl {

namespace {

const QString CR = QStringLiteral("\r");

QString nazwa(const EDeklaracja &e)
{
    return e.PobierzNazweDoWyswietlenia().trimmed();
}

// A hand-made change of the send state is dated like a signature.
void oznaczChwileZmiany(EDeklaracjaWysylka &w)
{
    w.dDataPodpisu = QDate::currentDate();
    w.cCzasPodpisu = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// Works as a switch on nStatus: 0 and 1 become 5, and 2 or more goes back to 1 or 0. A state of 4
// with a signed document stored becomes 1, and without one 0.
void PlanEDeklaracji::zmienStanWyslania()
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    // This copy keeps the object alive while the question is open and ties the change to the
    // e-declaration named in it, even if the selection moves meanwhile.
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const auto w = e->Wysylka();
    if (!w)
        return;
    const QString NAME = nazwa(*e);

    if (w->nStatus < 2) {
        if (!PYTANIE(QStringLiteral("E-deklaracja ") + NAME +
                     QStringLiteral(" nie jest oznaczona jako wysłana.") + CR + CR +
                     QStringLiteral("Czy chcesz ją oznaczyć jako wysłaną zewnętrznie?")))
            return;
        w->nStatus = 5;
        oznaczChwileZmiany(*w);
        // A later receipt request goes to the production gateway.
        w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
    } else {
        if (!PYTANIE(QStringLiteral("Czy na pewno chcesz zmienić stan wysłania dla e-deklaracji ") + NAME +
                     QStringLiteral("?")))
            return;
        // The signed document stays, so a signed declaration can go again.
        w->nStatus = w->cPodpisanaB64.trimmed().isEmpty() ? 0 : 1;
        oznaczChwileZmiany(*w);
        w->cGS_URL.clear();
    }
    // Cleared before the form is told, so it loses the result code too.
    w->cGS_RefID.clear();
    w->nGS_Status = 0;
    e->UzupelnijNumerReferencyjny();
    // The description and the receipt go in both directions, since they tell of a sending that the
    // new state no longer stands for.
    w->cGS_Opis.clear();
    w->cGS_UPO.clear();
    POWIADOMIENIE(QStringLiteral("Zmieniono stan wysłania e-deklaracji ") + NAME + QStringLiteral("."));
}

void PlanEDeklaracji::zmienNumerReferencyjny()
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    if (!PYTANIE(QStringLiteral("Czy jesteś pewien, że chcesz wpisać numer referencyjny dla e-deklaracji ") +
                 nazwa(*oWybranaEDeklaracja) + QStringLiteral("?") + CR + CR +
                 QStringLiteral("Bez wykonania kopii zestawienia, zmiana ta jest nieodwracalna.")))
        return;
    // The question may have let the register change under us.
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja || !oknaDostepne())
        return;
    const auto w = oWybranaEDeklaracja->Wysylka();

    // The dialog and its buttons are locals, and the handlers hold a reference to the dialog, so
    // all of them must stay in scope until wykonaj returns.
    OknoModalne okno;
    okno.init(QSize(400, 122), QStringLiteral("Zmiana numeru referencyjnego"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (!obszar)
        return;
    const int W = okno.drawingAreaCurrentSize().width();

    auto *oPoleNrRef = new QLineEdit(obszar);
    oPoleNrRef->setObjectName(QStringLiteral("oPoleNrRef"));
    // The limit also cuts the text set below, so a longer stored number would appear as its first
    // 32 characters.
    oPoleNrRef->setMaxLength(32);
    umiescOdDolu(oPoleNrRef, QPoint(20, 65), QSize(W - 40, 20));
    oPoleNrRef->setText(w ? w->cGS_RefID : QString());

    PrzyciskZIkona zmien(obszar, std::nullopt, QSize(150, 25), QStringLiteral("Zmień"), 116);
    PrzyciskZIkona anuluj(obszar, std::nullopt, QSize(150, 25), QStringLiteral("Anuluj"), 24);
    zmien.activate = [this, oPoleNrRef, &okno] { zmienNumerReferencyjnyNa(oPoleNrRef->text(), &okno); };
    anuluj.activate = [&okno] { okno.destroy(); };
    constexpr int odstep = 10;
    // Centres the pair: with W at 400, x is (400 - 300 - 10) / 2 = 45, and the second button
    // starts at 205.
    const int x = (W - 2 * 150 - odstep) / 2;
    zmien.setPos(QPoint(x, 15));
    anuluj.setPos(QPoint(x + 150 + odstep, 15));

    okno.show();
    oPoleNrRef->setFocus();
    okno.wykonaj();
}

// Whatever the state was before, a stored number makes it 2, sent and awaiting confirmation. The
// okno argument may be null; then there is no dialog to close.
void PlanEDeklaracji::zmienNumerReferencyjnyNa(const QString &numer, OknoModalne *okno)
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const QString nowy = numer.trimmed();
    // A refusal returns before destroy, so the dialog stays open with the typed number still in
    // it.
    if (!PYTANIE(QStringLiteral("Czy jesteś pewien, że chcesz wpisać numer referencyjny dla e-deklaracji ") +
                 nazwa(*e) + QStringLiteral(" na ") + nowy + QStringLiteral("?") + CR + CR +
                 QStringLiteral("Bez wykonania kopii zestawienia, zmiana ta jest nieodwracalna.")))
        return;
    if (const auto w = e->Wysylka()) {
        w->nStatus = 2;
        w->cGS_RefID = nowy;
    }
    e->UzupelnijNumerReferencyjny();
    if (okno)
        okno->destroy();
}

} // namespace kl
