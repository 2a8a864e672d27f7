/*
 * Runs the two modal windows that lead into an interactive session: one picks the way to open it,
 * the other takes the token. Each function builds its window, sets a local result in a button's
 * activate handler and returns that result after wykonaj. The handlers refer to locals, so they
 * may run only while the function does. Closing a window without a choice leaves the result at its
 * initial empty value.
 */
#include "einvoice/OknaSesjiKSeF.h"

#include "einvoice/KSEF.h"
#include "suite/core/widgets/HYPERLACZE.h"
#include "suite/core/widgets/LAYOUTMANAGER.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/POLEZAZNACZENIA.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kl {

QString wybierzSposobSesji()
{
    OknoModalne okno;
    okno.init(QSize(409, 80), QStringLiteral("Rozpoczynanie sesji interaktywnej"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (obszar)
        new NAPIS(obszar, QPointF(20, 48), QStringLiteral("Wybierz sposób rozpoczęcia sesji"));
    QString sposob;
    PrzyciskZIkona podpis(obszar, QPoint(10, 10), QSize(170, 25), QStringLiteral("Podpis kwalifikowany"),
                          116);
    podpis.ustawSkrotKlawiszowy(Qt::Key_F2);
    podpis.activate = [&] {
        sposob = QStringLiteral("InitSigned");
        okno.destroy();
    };
    PrzyciskZIkona token(obszar, QPoint(190, 10), QSize(170, 25), QStringLiteral("Token"), 116);
    token.ustawSkrotKlawiszowy(Qt::Key_F3);
    token.activate = [&] {
        sposob = QStringLiteral("InitToken");
        okno.destroy();
    };
    if (QPushButton *b = podpis.widget()) {
        b->setDefault(true);
        okno.setInputFocus = [b] { b->setFocus(); };
    }
    okno.show();
    okno.wykonaj();
    return sposob;
}

std::optional<QString> podajTokenSesji(const QString &host)
{
    OknoModalne okno;
    okno.init(QSize(580, 140), QStringLiteral("Rozpoczynanie sesji interaktywnej"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (!obszar)
        return std::nullopt;
    const int szerokosc = okno.drawingAreaCurrentSize().width();
    new NAPIS(obszar, QPointF(10, 105), QStringLiteral("Wprowadź token"));
    auto *pole = new QLineEdit(obszar);
    pole->setMaxLength(64);
    pole->setEchoMode(QLineEdit::Password);
    pole->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,64}")), pole));
    // setText moves the cursor to the end, so its place is saved and put back. It does not emit
    // textEdited, so the handler does not call itself.
    QObject::connect(pole, &QLineEdit::textEdited, pole, [pole](const QString &t) {
        const int kursor = pole->cursorPosition();
        pole->setText(t.toUpper());
        pole->setCursorPosition(kursor);
    });
    umiescOdDolu(pole, QPoint(120, 105), QSize(szerokosc - 130, 20));
    const QString zapisany = KSEF::token().value_or(QString());
    // Set from code, the text does not pass through the handler above, so a stored token is not
    // upper-cased here.
    pole->setText(zapisany);

    auto *zapamietaj =
        new rdzen::POLEZAZNACZENIA(obszar, QPointF(120, 75), QStringLiteral("Zapamiętaj token"));
    zapamietaj->create();
    zapamietaj->ustawDana(!zapisany.isEmpty());

    auto *napis = new NAPIS(obszar, QPointF(10, 45), QStringLiteral("Zarządzaj tokenami na stronie"));
    const QString adres = QStringLiteral("https://") + host + QStringLiteral("/web/login");
    auto *lacze = new HYPERLACZE(obszar, LAYOUTMANAGER::flowPos(napis), adres);
    lacze->activate = [adres] { OPENWEB(adres); };

    std::optional<QString> wynik;
    // Two buttons of 100 with a gap of 10 take 210, centred: at a width of 580 they start at 185
    // and 295.
    PrzyciskZIkona ok(obszar, QPoint((szerokosc - 210) / 2, 10), QSize(100, 25), QStringLiteral("OK"), 9);
    ok.ustawSkrotKlawiszowy(Qt::Key_F2);
    ok.activate = [&] {
        const QString token = pole->text().trimmed();
        if (token.isEmpty()) {
            NIEPOWODZENIE(QStringLiteral("Proszę wprowadzić token"));
            pole->setFocus();
            return;
        }
        // Another length is only questioned: with 40 characters the user may still go on, and
        // answering no leaves the window open with the text in place.
        if (token.size() != 64 &&
            !PYTANIE(QStringLiteral("Token powinien zawierać 64 znaki. Czy mimo to chcesz kontynuować?")))
            return;
        // Unticked, the token is only returned to the caller and the stored one is left as it was.
        if (zapamietaj->PobierzDana())
            KSEF::token(token);
        wynik = token;
        okno.destroy();
    };
    if (QPushButton *b = ok.widget())
        b->setDefault(true);
    PrzyciskZIkona anuluj(obszar, QPoint((szerokosc - 210) / 2 + 110, 10), QSize(100, 25),
                          QStringLiteral("Anuluj"), 24);
    anuluj.activate = [&] { okno.destroy(); };
    okno.setInputFocus = [pole] { pole->setFocus(); };
    okno.show();
    okno.wykonaj();
    return wynik;
}

} // namespace kl
