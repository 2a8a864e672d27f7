/*
 * Builds the send window and keeps its fields in step with the current e-declaration. OknoWysylki
 * lays out the fields and a row of buttons whose actions are mostly the register's own methods,
 * which change the send record. OknoWysylkiUstawWynik then reads that record afresh and turns the
 * state and result code into texts; it runs once after the window is shown and again through
 * setInputFocus. It also compares the digest of the signed document with the one in the receipt.
 * The window owns its buttons and deletes itself after it is destroyed.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/OknoWysylki.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace kl {

// An empty document digest matches nothing, not even an empty receipt digest, so two missing
// values do not pass as a confirmation. Surrounding blanks are ignored, but letter case counts.
bool SkrotyZgodne(const QString &skrotDokumentu, const QString &skrotUPO)
{
    const QString dokument = skrotDokumentu.trimmed();
    return !dokument.isEmpty() && dokument == skrotUPO.trimmed();
}

QString AdresPortaluEDeklaracji()
{
    return QStringLiteral("https://www.podatki.gov.pl/e-deklaracje/");
}

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The digest of the signed document as stored; a text that is not Base64
// has none, rather than the digest of whatever part of it happened to decode.
QString skrotPodpisanej(const QString &b64)
{
    if (b64.isEmpty())
        return {};
    // Stored Base64 may be wrapped into lines, and the strict decoder below stops at any character
    // outside its alphabet. Blanks and line breaks therefore go first: "QU", CR LF, "JD" becomes
    // "QUJD" and decodes to "ABC".
    QByteArray tekst = b64.toLatin1();
    tekst.erase(std::remove_if(tekst.begin(), tekst.end(),
                               [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; }),
                tekst.end());
    const auto wynik = QByteArray::fromBase64Encoding(tekst, QByteArray::AbortOnBase64DecodingErrors);
    // A failed decoding gives an empty digest, which SkrotyZgodne treats as no match.
    return wynik ? PlanEDeklaracji::obliczHash(*wynik) : QString();
}

// The panel only shows: every field is read-only before it takes its value.
void ustawPole(QLineEdit *pole, const QString &tekst)
{
    if (!pole)
        return;
    pole->setReadOnly(true);
    pole->setText(tekst);
    // setText leaves the cursor at the end, which would show the tail of a long address or digest;
    // moving it to 0 shows the beginning.
    pole->setCursorPosition(0);
}

// Multi-line texts come with CR LF; the field breaks lines at LF.
void ustawOpis(QPlainTextEdit *pole, QString tekst)
{
    if (!pole)
        return;
    pole->setReadOnly(true);
    // The pairs must go before the single CRs. In the other order each CR LF would turn into two
    // LFs and put a blank line after every line.
    tekst.replace(CRLF, QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    pole->setPlainText(tekst);
}

// The send window. It lives until it is destroyed and then lets go of
// itself, as nothing else keeps it.
class OknoWysylkiEDeklaracji : public OknoModalne {
public:
    // Deletion is queued only when the base class reports success; after a refusal the object
    // stays alive and usable.
    bool destroy() override
    {
        if (!OknoModalne::destroy())
            return false;
        // The close button calls destroy from its own handler, and both button and handler belong
        // to this object, so deleting here would pull them away while they run. The application
        // object carries the queued call, so it does not depend on the window's widgets still
        // existing.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [this] { delete this; }, Qt::QueuedConnection);
        return true;
    }

    KontrolkiWynikuWysylki kontrolki;
    // Held here because the buttons must outlive OknoWysylki, which creates them and returns.
    std::vector<std::unique_ptr<PrzyciskZIkona>> przyciski;
};

QLabel *etykieta(QWidget *obszar, const QString &tekst, QPoint pozycja)
{
    auto *napis = new QLabel(tekst, obszar);
    napis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    umiescOdDolu(napis, pozycja, QSize(78, 20));
    return napis;
}

QLineEdit *pole(QWidget *obszar, const char *nazwa, QPoint pozycja, int szerokosc)
{
    auto *e = new QLineEdit(obszar);
    e->setObjectName(QString::fromLatin1(nazwa));
    e->setReadOnly(true);
    umiescOdDolu(e, pozycja, QSize(szerokosc, 20));
    return e;
}

// The button frame: one row, centred; buttons narrower than their length
// when the row would not fit the window.
void ulozPrzyciski(const std::vector<std::unique_ptr<PrzyciskZIkona>> &przyciski, int szerokosc, int y)
{
    if (przyciski.empty())
        return;
    // The first button's width stands for all. Six buttons of 125 in a width of 750 need 750, but
    // 750 - 20 - 5 * 4 leaves 710, so each shrinks to 710 / 6 = 118. The row is then 728 wide and
    // starts at x = 11. The minimum of 40 wins over fitting, so a very narrow window would let the
    // row run over.
    const int n = int(przyciski.size());
    constexpr int odstep = 4;
    int dlugosc = przyciski.front()->currentSize().width();
    const int miejsce = szerokosc - 20 - odstep * (n - 1);
    if (dlugosc * n > miejsce)
        dlugosc = std::max(40, miejsce / n);
    int x = (szerokosc - (dlugosc * n + odstep * (n - 1))) / 2;
    for (const auto &p : przyciski) {
        if (QWidget *w = p->widget())
            w->resize(dlugosc, w->height());
        p->setPos(QPoint(x, y));
        x += dlugosc + odstep;
    }
}

} // namespace

// Changes the fields and leaves the record as it is. Without a current e-declaration or a send
// record it returns early, and the fields keep what they showed before.
void PlanEDeklaracji::OknoWysylkiUstawWynik(const KontrolkiWynikuWysylki &k)
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    const auto w = oWybranaEDeklaracja->Wysylka();
    if (!w)
        return;

    const QString skrot = skrotPodpisanej(w->cPodpisanaB64);
    const QString skrotUPO = pobierzUpoHash();
    // A stored receipt that does not confirm exactly this document is
    // marked; without a receipt there is nothing to confirm yet.
    if (k.oOstrzezenieHash)
        k.oOstrzezenieHash->setVisible(w->MaUPO() && !SkrotyZgodne(skrot, skrotUPO));
    ustawPole(k.oPoleHash, skrot);

    // The defaults are the gateway's description, with code and reference number hidden. State 4
    // keeps that description, state 3 puts its own text in front of it, and the other states
    // handled below replace it.
    QString opis = w->cGS_Opis;
    QString status;
    bool pokazKod = false;
    bool pokazRef = false;
    const int kod = w->nGS_Status;
    if (w->nStatus < 1) {
        status = QStringLiteral("Nie wysłana");
        opis =
            QStringLiteral("E-deklaracja nie została jeszcze podpisana.") + CRLF + CRLF +
            QStringLiteral("Jeśli chcesz podpisać i wysłać e-deklarację przy pomocy innej aplikacji, możesz "
                           "zapisać ją i wybrać opcję zmiany stanu wysyłki.");
    } else if (w->nStatus == 1) {
        status = QStringLiteral("Nie wysłana");
        pokazKod = kod == 101;
        // The + binds tighter than the ?:, so with code 101 the text is the one sentence alone,
        // and the joined paragraphs all belong to the other case.
        opis =
            kod == 101
                ? QStringLiteral("Należy ponownie przesłać e-deklaracje.")
                : QStringLiteral("E-deklaracja została podpisana i jest gotowa do wysyłki.") + CRLF + CRLF +
                      QStringLiteral("Jeśli chcesz wysłać e-deklarację przy pomocy innej aplikacji, możesz "
                                     "zapisać ją podpisaną i wybrać opcję zmiany stanu wysyłki.");
    } else if (w->nStatus == 2) {
        status = QStringLiteral("Wysłana");
        // Only codes that say something about a pending sending are shown: 102 and 300 to 399. A
        // code of 200 in this state leaves the field blank.
        pokazKod = kod == 102 || (kod >= 300 && kod <= 399);
        pokazRef = true;
        opis = QStringLiteral("E-deklaracja została wysłana.") + CRLF + CRLF +
               (kod == 102
                    ? QStringLiteral("Należy jednak ponownie przesłać żądanie potwierdzenia.")
                    : QStringLiteral("Nie otrzymano jeszcze informacji potwierdzającej jej przetworzenie"));
    } else if (w->nStatus == 3) {
        status = QStringLiteral("Błąd w przetwarzaniu");
        pokazKod = true;
        pokazRef = true;
        // Code 403 concerns the signature, so the text advises another application before it
        // quotes the gateway; other codes get a heading and the gateway's text.
        if (kod == 403)
            opis =
                QStringLiteral("Pojawiły się błędy w czasie przetwarzania e-deklaracji związane z podpisem "
                               "e-deklaracji.") +
                CRLF + CRLF +
                QStringLiteral(
                    "Spróbuj zapisać e-deklarację na dysku i wysłać przy pomocy innej aplikacji, np. "
                    "korzystając z formularzy w formacie PDF opublikowanych na stronach dot. "
                    "E-Deklaracji:") +
                CRLF + QStringLiteral("    ") + AdresPortaluEDeklaracji() + CRLF + CRLF + w->cGS_Opis;
        else
            opis = QStringLiteral("Pojawiły się błędy w czasie przetwarzania e-deklaracji.") + CRLF + CRLF +
                   w->cGS_Opis;
    } else if (w->nStatus == 4) {
        status = QStringLiteral("Potwierdzona");
        pokazKod = true;
        pokazRef = true;
    } else if (w->nStatus == 5) {
        // Code and reference number stay hidden, as zmienStanWyslania cleared both when it set
        // this state.
        status = QStringLiteral("Wysłana zewnętrznie");
        opis = QStringLiteral("E-deklaracja została oznaczona jako wysłana przy pomocy innej aplikacji.");
    }

    ustawPole(k.oPoleStatusu, status);
    ustawPole(k.oPoleKodu, pokazKod ? QString::number(kod) : QString());
    ustawPole(k.oPoleRefID, pokazRef ? w->cGS_RefID.trimmed() : QString());
    ustawPole(k.oPoleURL, pokazRef ? w->cGS_URL.trimmed() : QString());
    ustawOpis(k.oPoleOpisu, opis);
}

void PlanEDeklaracji::OknoWysylki()
{
    if (!oknaDostepne())
        return;
    // On the heap, because the window stays open after this method returns; from show onwards it
    // is freed through its own destroy.
    auto *okno = new OknoWysylkiEDeklaracji;
    okno->init(QSize(750, 360), QStringLiteral("Wysyłka e-deklaracji"));
    okno->create();
    QWidget *obszar = okno->drawingArea();
    if (!obszar) {
        // Nothing has been shown or connected yet, so a direct delete is enough here.
        delete okno;
        return;
    }
    const QSize rozmiar = okno->drawingAreaCurrentSize();
    const int W = rozmiar.width();
    const int H = rozmiar.height();
    KontrolkiWynikuWysylki &k = okno->kontrolki;

    etykieta(obszar, QStringLiteral("Wysłano do"), QPoint(10, H - 30));
    k.oPoleURL = pole(obszar, "oPoleURL", QPoint(90, H - 30), W - 100);
    etykieta(obszar, QStringLiteral("Kod rezultatu"), QPoint(10, H - 60));
    k.oPoleKodu = pole(obszar, "oPoleKodu", QPoint(90, H - 60), 150);
    etykieta(obszar, QStringLiteral("Numer ref."), QPoint(250, H - 60));
    k.oPoleRefID = pole(obszar, "oPoleRefID", QPoint(330, H - 60), W - 340);
    etykieta(obszar, QStringLiteral("Status"), QPoint(10, H - 90));
    k.oPoleStatusu = pole(obszar, "oPoleStatusu", QPoint(90, H - 90), 150);
    etykieta(obszar, QStringLiteral("Skrót"), QPoint(250, H - 90));
    k.oPoleHash = pole(obszar, "oPoleHash", QPoint(330, H - 90), W - 340);

    // The mark fills the strip from 325 to 330, just before the digest field. It overlaps the end
    // of the label, which reaches 328, hence the translucent background. It stays hidden until the
    // first filling decides.
    auto *ostrzezenie = new QLabel(QStringLiteral("!"), obszar);
    ostrzezenie->setObjectName(QStringLiteral("oOstrzezenieHash"));
    ostrzezenie->setAttribute(Qt::WA_TranslucentBackground);
    ostrzezenie->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
    ostrzezenie->setAlignment(Qt::AlignCenter);
    umiescOdDolu(ostrzezenie, QPoint(325, H - 90), QSize(5, 20));
    ostrzezenie->hide();
    k.oOstrzezenieHash = ostrzezenie;

    auto *opis = new QPlainTextEdit(obszar);
    opis->setObjectName(QStringLiteral("oPoleOpisu"));
    opis->setReadOnly(true);
    // With H at 360 the description covers 100 to 260, clear of the three field rows, which start
    // at 270, and of the button band below 100.
    umiescOdDolu(opis, QPoint(10, 100), QSize(W - 20, H - 200));
    k.oPoleOpisu = opis;

    // A zero in pomoc or klawisz means the button gets no help link or no shortcut. The captions
    // are UTF-8 and must be read with fromUtf8 to keep their Polish letters.
    struct Opis {
        const char *podpis;
        int ikona;
        int pomoc;
        int klawisz;
        std::function<void()> akcja;
    };
    const Opis opisy[] = {
        {"Wyślij", 7, 1679, Qt::Key_F3, [this] { wyslij(); }},
        {"Potwierdź", 8, 1680, Qt::Key_F4, [this] { sprawdz(); }},
        {"Zmień stan", 77, 1681, 0, [this] { zmienStanWyslania(); }},
        {"Zmień nr ref", 116, 0, 0, [this] { zmienNumerReferencyjny(); }},
        {"Drukuj UPO", 4, 1682, Qt::Key_F5, [this] { wydrukujPotwierdzenie(); }},
        {"Zamknij", 24, 1678, Qt::Key_F10, [okno] { okno->destroy(); }},
    };
    for (const Opis &o : opisy) {
        auto p = std::make_unique<PrzyciskZIkona>(obszar, std::nullopt, QSize(125, 25),
                                                  QString::fromUtf8(o.podpis), o.ikona);
        if (o.pomoc)
            p->helpLink(QString::number(o.pomoc));
        if (o.klawisz)
            p->ustawSkrotKlawiszowy(o.klawisz);
        p->activate = o.akcja;
        okno->przyciski.push_back(std::move(p));
    }
    ulozPrzyciski(okno->przyciski, W, (100 - 25) / 2);

    // Serves as the context of the connection below: once this widget is destroyed Qt drops the
    // connection, so a register closed later does not call into a deleted window.
    QWidget *gora = okno->okno();
    // The panel follows the send state every time the window becomes active
    // again, after each dialog it opened.
    okno->setInputFocus = [this, okno] { OknoWysylkiUstawWynik(okno->kontrolki); };
    // The window works on the register's current e-declaration: it goes
    // when the register goes.
    if (QWidget *rejestr = OknoModalne::okno())
        QObject::connect(rejestr, &QObject::destroyed, gora, [okno] { okno->destroy(); });

    okno->show();
    // The first filling, should the platform not make the new window active.
    OknoWysylkiUstawWynik(k);
}

} // namespace kl
