// Signing the selected e-declaration: the choice of the way, the XAdES
// signature and the offer to go on to sending.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "suite/core/documents/PodpisXades.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/Dialogs.h"

#include <QPushButton>
#include <QTime>

#include <exception>

namespace kl {

namespace {

// Two carriage returns: they put a blank line between the parts of a message.
const QString kDwaWiersze = QString(2, QChar(13));

QString nazwa(const EDeklaracja &e)
{
    return e.PobierzNazweDoWyswietlenia().trimmed();
}

} // namespace

// Offers three ways of signing. Each hands over to OknoPodpisuZaproponujWysylke, which judges by
// the stored status whether there is anything to send, so the signing methods need not report
// back.
void PlanEDeklaracji::OknoPodpisu()
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    const bool danymi = oWybranaEDeklaracja->lMoznaPodpisacDanymi;

    OknoModalne okno;
    okno.init(QSize(490, 80), QStringLiteral("Podpisywanie E-Deklaracji"));
    okno.create();
    okno.close = [&okno] { okno.destroy(); };
    QWidget *obszar = okno.drawingArea();
    new NAPIS(obszar, QPointF(150, 48), QStringLiteral("Wybierz sposób podpisania E-Deklaracji"));

    const QSize rozmiar(150, 25);
    PrzyciskZIkona kwalifikowany(obszar, QPoint(10, 10), rozmiar, QStringLiteral("Podpis kwalifikowany"),
                                 116);
    kwalifikowany.ustawSkrotKlawiszowy(Qt::Key_F2);
    kwalifikowany.helpLink(QStringLiteral("1675"));
    kwalifikowany.activate = [this, &okno] {
        podpiszPodpisem(QStringLiteral("qualified"));
        OknoPodpisuZaproponujWysylke(&okno);
    };
    if (QPushButton *p = kwalifikowany.widget())
        p->setDefault(true);

    PrzyciskZIkona zDanymi(obszar, QPoint(170, 10), rozmiar, QStringLiteral("Podpis danymi"), 116);
    zDanymi.ustawSkrotKlawiszowy(Qt::Key_F3);
    zDanymi.helpLink(QStringLiteral("1675"));
    // Signing with data gets the follow-up as a callback, because PodpiszDanymi runs it only after
    // a signature has been stored. When the declaration does not allow this way, the button is
    // disabled and has no action.
    if (danymi)
        zDanymi.activate = [this, &okno] {
            OknoPodpisywaniaDanymi([this, &okno] { OknoPodpisuZaproponujWysylke(&okno); });
        };
    else
        zDanymi.enable(false);

    PrzyciskZIkona profil(obszar, QPoint(330, 10), rozmiar, QStringLiteral("Profil zaufany"), 116);
    profil.ustawSkrotKlawiszowy(Qt::Key_F4);
    profil.helpLink(QStringLiteral("1677"));
    profil.activate = [this, &okno] {
        podpiszPodpisem(QStringLiteral("external"));
        OknoPodpisuZaproponujWysylke(&okno);
    };
    // Starts disabled and is enabled after the window is shown, if the declaration selected at
    // that moment allows this way.
    profil.enable(false);

    okno.show();
    if (WybierzBiezacaEDeklaracje() && oWybranaEDeklaracja->lMoznaPodpisacEPUAP)
        profil.enable(true);
    // Done after show and after the enabling above, so the keyboard starts on the qualified
    // signature, which is also the default button.
    if (QPushButton *p = kwalifikowany.widget())
        p->setFocus();
    okno.wykonaj();
}

void PlanEDeklaracji::podpiszPodpisem(const QString &cTyp)
{
    // An empty type means the qualified signature, and the choice of signature type further down
    // relies on this replacement.
    const QString typ = cTyp.isEmpty() ? QStringLiteral("qualified") : cTyp;
    if (!WybierzBiezacaEDeklaracje())
        return;
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const QString n = nazwa(*e);
    const std::shared_ptr<EDeklaracjaWysylka> w = e->Wysylka();
    // Missing sending data counts as status 0, so it passes the check for sent declarations and is
    // reported as a database error inside the try block.
    const int status = w ? w->nStatus : 0;

    if (status != 0 && status != 1) {
        NIEPOWODZENIE(QStringLiteral("Nie można podpisać wysłanej e-deklaracji ") + n + QLatin1Char('.'));
    } else {
        // Signing again replaces the stored signature, hence the question. Declining returns at
        // once, with the old signature and status unchanged.
        if (status == 1 && !PYTANIE(QStringLiteral("Czy na pewno chcesz ponownie podpisać e-deklarację ") +
                                    n + QLatin1Char('?')))
            return;
        const QString porazka =
            QStringLiteral("Nie udało się podpisać e-deklaracji ") + n + QLatin1Char('.') + kDwaWiersze;
        // The signing call runs outside code: whatever it throws becomes this
        // e-declaration's failure, and the program goes on.
        try {
            if (!w || !e->oXMLDocument) {
                NIEPOWODZENIE(porazka + QStringLiteral("Błąd w czasie przetwarzania bazy danych."));
            } else {
                // The result is checked before any field is written, so a failed attempt leaves an
                // earlier signature as it was.
                const QString podpisana = SignWithXades(*e->oXMLDocument, typ);
                if (!podpisana.isEmpty()) {
                    w->cPodpisanaB64 = podpisana;
                    // 1 for "qualified" and 3 for another type; zapiszPodpisana proposes a .xades
                    // file for 1 and .xml otherwise.
                    w->nTypPodpisu = typ == QLatin1String("qualified") ? 1 : 3;
                    w->nStatus = 1;
                    w->dDataPodpisu = QDate::currentDate();
                    w->cCzasPodpisu = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
                    POWIADOMIENIE(QStringLiteral("Podpisano e-deklarację ") + n + QLatin1Char('.'));
                } else {
                    NIEPOWODZENIE(porazka + QStringLiteral("Błąd w czasie podpisywania."));
                }
            }
        } catch (const std::exception &) {
            NIEPOWODZENIE(
                porazka +
                QStringLiteral("Spróbuj ponownie uruchomić program i ponownie podpisać e-deklarację.") +
                kDwaWiersze +
                QStringLiteral("Sprawdź czy masz zainstalowany .NET Framework 4.0 i/lub skontaktuj się "
                               "z nami."));
        }
    }
    uaktualnijListe();
}

void PlanEDeklaracji::OknoPodpisuZaproponujWysylke(OknoModalne *okno)
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    const std::shared_ptr<EDeklaracjaWysylka> w = oWybranaEDeklaracja->Wysylka();
    // Exactly 1 means signed and not yet sent. Unsigned and already sent declarations get no
    // offer.
    if (!w || w->nStatus != 1)
        return;
    if (!PYTANIE(QStringLiteral("Czy chcesz przejść do okna wysyłania?")))
        return;
    // The choice window is closed before the sending window opens. The pointer may be null when
    // there is no window to close.
    if (okno)
        okno->destroy();
    OknoWysylki();
}

} // namespace kl
