/*
 * Drives the e-invoice options page: the environment choice, the state of the interactive session,
 * the token and a link to the web application. tworzPola builds the page, wczytaj fills it from
 * the settings, poprawnie checks the token and zapisz writes the environment and token back.
 * odswiez asks the API about the chosen environment and shows the answer in fields 1 to 4; field 5
 * is the editable token. The page widget may be null, and the values then live in the Pole texts
 * and the members alone.
 */
#include "einvoice/OpcjeKSeF.h"

#include "einvoice/KSEF.h"
#include "einvoice/UstawieniaKSeF.h"
#include "suite/company/Firma.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/core/widgets/HYPERLACZE.h"
#include "suite/core/widgets/LAYOUTMANAGER.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kl {

// The widget's text wins, because what the user types never reaches tekst.
QString OpcjeKSeF::Pole::dana() const
{
    return widget ? widget->text() : tekst;
}

void OpcjeKSeF::Pole::ustawDana(const QString &t)
{
    // Kept even without a widget, so that tworzPola can show fields 1 to 4 once it makes their
    // lines.
    tekst = t;
    if (widget)
        widget->setText(t);
}

OpcjeKSeF::OpcjeKSeF(QWidget *strona) : OpcjeCustom(strona)
{
    const auto &u = ustawieniaKSeF();
    // The order matters: a position in this list is also the position in the drop-down list.
    m_srodowiska = {Srodowisko{QStringLiteral("Produkcja"), u.hostProdukcyjny},
                    Srodowisko{QStringLiteral("Przedprodukcja (demo)"), u.hostPrzedprodukcyjny},
                    Srodowisko{QStringLiteral("Test"), u.hostTestowy}};
}

OpcjeKSeF::~OpcjeKSeF() = default;

std::unique_ptr<OpcjeKSeF> OPCJEKSEF(QWidget *strona)
{
    return std::make_unique<OpcjeKSeF>(strona);
}

OpcjeKSeF &OpcjeKSeF::tworzPola(double &y)
{
    QWidget *s = strona();
    const auto etykieta = [s](double y, const QString &tekst) {
        if (s)
            return static_cast<QLabel *>(new NAPIS(s, QPointF(10, y), tekst));
        return static_cast<QLabel *>(nullptr);
    };
    const auto wyswietlane = [this, s](int i, double y) {
        if (!s)
            return;
        auto *w = new QLineEdit(s);
        w->setMaxLength(100);
        umiescOdDolu(w, QPoint(120, int(y)), QSize(275, 20));
        w->setEnabled(false);
        pole(i).widget = w;
        w->setText(pole(i).tekst);
    };

    etykieta(y, QStringLiteral("Środowisko"));
    m_wybor = std::make_unique<PoleZwijane>(s, QPoint(120, int(y - 180)), QSize(275, 200));
    m_wybor->create();
    for (const Srodowisko &sr : m_srodowiska)
        m_wybor->addItem(sr.podpis);
    m_wybor->ustawDana(0);
    if (QComboBox *c = m_wybor->widget()) {
        // The list opens downwards over the rows below; its row is y.
        umiescOdDolu(c, QPoint(120, int(y)), QSize(275, 20));
        // Nothing is selected until wybierzSrodowisko sets the environment.
        c->setCurrentIndex(-1);
        // The activated signal comes only from a choice by the user, so wybierzSrodowisko can set
        // the index without starting a refresh.
        QObject::connect(c, &QComboBox::activated, c, [this](int i) {
            m_wybrane = m_srodowiska.at(size_t(i)).host;
            zmianaSrodowiska();
        });
    }
    // Heights count from the bottom, so a smaller y is the next row down; the caller gets y back
    // as the next free row.
    y -= 30;

    y = header(y, QStringLiteral("Sesja interaktywna"));
    etykieta(y, QStringLiteral("Środowisko"));
    wyswietlane(1, y);
    y -= 30;

    m_rozpocznij = std::make_unique<PrzyciskZIkona>(s, QPoint(400, int(y)), QSize(175, 55),
                                                    QStringLiteral("Rozpocznij"), 139);
    m_rozpocznij->helpLink(QStringLiteral("Naciśnij jeśli chcesz rozpocząć sesję interaktywną"));
    m_rozpocznij->activate = [this] { rozpocznij(); };
    etykieta(y, QStringLiteral("Identyfikator"));
    wyswietlane(2, y);
    y -= 30;

    etykieta(y, QStringLiteral("Kod"));
    wyswietlane(3, y);
    y -= 30;

    m_zakoncz = std::make_unique<PrzyciskZIkona>(s, QPoint(400, int(y)), QSize(175, 55),
                                                 QStringLiteral("Zakończ"), 138);
    m_zakoncz->helpLink(QStringLiteral("Naciśnij jeśli chcesz zakończyć sesję interaktywną"));
    m_zakoncz->activate = [this] { zakoncz(); };
    etykieta(y, QStringLiteral("Opis"));
    wyswietlane(4, y);
    y -= 30;

    y = header(y, QStringLiteral("Token"));
    etykieta(y, QStringLiteral("Token"));
    if (s) {
        auto *w = new QLineEdit(s);
        w->setMaxLength(64);
        w->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]*")), w));
        w->setEchoMode(QLineEdit::Password);
        // A setText from code emits no textEdited, so this runs once per edit; the cursor is put
        // back because setText moves it to the end.
        QObject::connect(w, &QLineEdit::textEdited, w, [w](const QString &t) {
            const int kursor = w->cursorPosition();
            w->setText(t.toUpper());
            w->setCursorPosition(kursor);
        });
        umiescOdDolu(w, QPoint(120, int(y)), QSize(275, 20));
        pole(5).widget = w;
    }
    y -= 30;

    y = header(y, QStringLiteral("Aplikacja"));
    m_oNapis = etykieta(y, QStringLiteral("Uruchom aplikację"));
    m_napis = QStringLiteral("Uruchom aplikację");
    y -= 30;
    m_lacze.clear();
    return *this;
}

QString OpcjeKSeF::wybraneSrodowisko() const
{
    return m_wybrane;
}

void OpcjeKSeF::wybierzSrodowisko(const QString &host)
{
    m_wybrane = host;
    // m_wybor counts from 1 with 0 for none, the combo box from 0 with -1 for none: the third host
    // gives 3 and 2. An unknown host selects nothing but stays in m_wybrane, so zapisz writes it
    // back unchanged.
    int n = 0;
    for (size_t i = 0; i < m_srodowiska.size(); ++i)
        if (m_srodowiska.at(i).host == host)
            n = int(i) + 1;
    if (m_wybor) {
        m_wybor->ustawDana(n);
        if (QComboBox *c = m_wybor->widget())
            c->setCurrentIndex(n - 1);
    }
}

void OpcjeKSeF::ustawNapis(const QString &tekst)
{
    m_napis = tekst;
    if (m_oNapis)
        m_oNapis->setText(tekst);
}

OpcjeKSeF &OpcjeKSeF::wczytaj()
{
    const auto u = oUstawieniaFirmy();
    // The environment comes first, because odswiez asks about the one chosen here.
    wybierzSrodowisko(u ? u->KSEF_SRO : QString());
    odswiez();
    pole(5).ustawDana(KSEF::token().value_or(QString()));
    return *this;
}

void OpcjeKSeF::odswiez()
{
    // The old link goes first: its address belongs to the previous state, and the early return
    // below shows none.
    if (m_oHyperLacze)
        delete m_oHyperLacze.data();
    m_lacze.clear();
    const auto api = oKSeFApi();
    if (!api || !api->ensureInitialized(wybraneSrodowisko())) {
        // The emptied code in field 3 reads as 0, so rozpocznij does not take it for an open
        // session.
        pole(1).ustawDana(QStringLiteral("brak"));
        pole(2).ustawDana(QString());
        pole(3).ustawDana(QString());
        pole(4).ustawDana(QString());
        ustawNapis(QStringLiteral("Brak aplikacji"));
        return;
    }
    const auto status = api->GetSessionStatus();
    m_lacze = QStringLiteral("https://") + api->cEnvironment + QStringLiteral("/web");
    if (strona() && m_oNapis) {
        auto *lacze = new HYPERLACZE(strona(), LAYOUTMANAGER::flowPos(m_oNapis), m_lacze);
        // The handler gets its own copy, because the next refresh clears m_lacze.
        const QString adres = m_lacze;
        lacze->activate = [adres] { OPENWEB(adres); };
        lacze->show();
        m_oHyperLacze = lacze;
    }
    ustawNapis(QStringLiteral("Uruchom aplikację"));
    pole(1).ustawDana(api->cEnvironment);
    pole(2).ustawDana(api->cIdentifier);
    if (!status) {
        pole(3).ustawDana(QStringLiteral("000"));
        pole(4).ustawDana(QStringLiteral("Brak sesji interaktywnej"));
    } else {
        // Padded to three digits, so 7 becomes 007, in line with the 000 shown without a session.
        pole(3).ustawDana(QStringLiteral("%1").arg(status->nProcessingCode, 3, 10, QLatin1Char('0')));
        pole(4).ustawDana(status->cProcessingDescription);
    }
}

void OpcjeKSeF::zmianaSrodowiska()
{
    odswiez();
}

bool OpcjeKSeF::poprawnie()
{
    const QString token = pole(5).dana();
    // An empty token passes, so the page can be saved without one. Only the length is checked, as
    // the field's validator limits the characters.
    if (!token.isEmpty() && token.size() != 64) {
        NIEPOWODZENIE(QStringLiteral("Token powinien mieć długość 64 znaków"));
        return false;
    }
    return true;
}

OpcjeKSeF &OpcjeKSeF::zapisz()
{
    const QString host = wybraneSrodowisko();
    // The host goes both into the settings object, which wczytaj reads, and into the stored
    // setting. The token is not checked here, so poprawnie has to come before.
    if (const auto u = oUstawieniaFirmy())
        u->KSEF_SRO = host;
    zapiszUstawienieFirmy(QStringLiteral("KSEF_SRO"), host);
    KSEF::token(pole(5).dana());
    return *this;
}

bool OpcjeKSeF::przelacz(bool wlaczone)
{
    // The buttons and the token field do not exist until tworzPola has run, hence the checks.
    // Fields 1 to 4 only display and stay disabled; the result is that of the base class.
    if (m_rozpocznij)
        m_rozpocznij->enable(wlaczone);
    if (m_zakoncz)
        m_zakoncz->enable(wlaczone);
    if (pole(5).widget)
        pole(5).widget->setEnabled(wlaczone);
    const bool wynik = wlaczone ? OpcjeCustom::enable() : OpcjeCustom::disable();
    invalidateRect();
    return wynik;
}

bool OpcjeKSeF::enable()
{
    return przelacz(true);
}

bool OpcjeKSeF::disable()
{
    return przelacz(false);
}

bool OpcjeKSeF::rozpocznij()
{
    // This goes by the code shown on the page, not by a fresh query: 315 refuses, while 000 or a
    // blank reads as 0 and goes on.
    if (pole(3).dana().trimmed().toInt() != 0) {
        NIEPOWODZENIE(QStringLiteral("Sesja interaktywna jest już rozpoczęta"));
        return false;
    }
    if (const auto api = oKSeFApi())
        api->ensureSession();
    // Done even without an API, so that the page shows what came of the attempt; the environment
    // and token return to their saved values.
    wczytaj();
    return true;
}

void OpcjeKSeF::zakoncz()
{
    if (const auto api = oKSeFApi())
        api->TerminateSession();
    // Reading again replaces the shown code, which rozpocznij relies on to allow a new session.
    wczytaj();
}

} // namespace kl
