// Sending the current e-declaration to the gateway and asking for its
// receipt (UPO).
#include "annual/edeclaration/register/PlanEDeklaracji.h"

#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/Dialogs.h"
#include "suite/gateway/DEPESZER.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTime>

#include <exception>
#include <stdexcept>

namespace kl {

namespace {

// Carries a signed e-declaration to the gateway, then asks for the receipt that confirms it. The
// send step accepts a declaration only in state 1, logs the attempt, stores the gateway's answer
// in the declaration's send record and passes straight on to the receipt check, which can also run
// alone later. That check turns the gateway's status into the next state, and moves to 4 only
// after the receipt has been parsed and its reference number matched or accepted by the user. Both
// steps keep their results in the same EDeklaracjaWysylka, whose nStatus decides what may be done
// next. The hash reader works from the receipt stored there and contacts nobody.
const QString kBrak = QStringLiteral("\r\r");

QString nazwa(const EDeklaracja &e)
{
    return e.PobierzNazweDoWyswietlenia().trimmed();
}

// Local clock time to the second, such as 09:05:07, used both in the log and as the stored time of
// sending.
QString teraz()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The filer as the send log names them: NIP, PESEL, first name and surname
// of the first subject's identification; empty without one.
QString skladajacy(const EDeklaracja &e)
{
    // Stays null when the subject is of neither type below; the cast of a null pointer then gives
    // null again, and the result is an empty string.
    std::shared_ptr<Object> osoba;
    if (const auto p = std::dynamic_pointer_cast<EDeklaracjaOsobaFizyczna>(e.oPodmiot.object()))
        osoba = p->oOsoba.object();
    else if (const auto d =
                 std::dynamic_pointer_cast<EDeklaracjaPodmiotDowolnyBezAdresu>(e.oPodmiot.object()))
        osoba = d->oOsoba.object();
    const auto o = std::dynamic_pointer_cast<EDeklaracjaIdentyfikatorOsobyFizycznej>(osoba);
    if (!o)
        return {};
    // The trim works only on the ends: with no NIP the leading space goes, but with no PESEL two
    // spaces remain between the NIP and the first name.
    return (o->cNIP + QLatin1Char(' ') + o->cPESEL + QLatin1Char(' ') + o->cImiePierwsze + QLatin1Char(' ') +
            o->cNazwisko)
        .trimmed();
}

// Three lines for every send attempt, written before the document goes out.
// The log never stops a send: whatever goes wrong here is ignored.
void zapiszDziennikWysylki(const EDeklaracja &e, const QString &adres)
{
    // The folder is created on first use. The result of mkpath needs no check, because a missing
    // folder makes the open below fail and the function then returns.
    const QString katalog = KatalogProgramu() + QStringLiteral("/Raporty");
    QDir().mkpath(katalog);
    QFile plik(katalog + QStringLiteral("/DepeszerRef.log"));
    // Append keeps the entries of earlier attempts, and Text turns each newline into the
    // platform's own line ending.
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    const QString linie = QStringLiteral("wysylam ") + dtoc(QDate::currentDate()) + QLatin1Char(' ') +
                          teraz() + QStringLiteral(" :: ") + e.cNazwaPelna + QLatin1Char('\n') +
                          QStringLiteral("  na adres ") + adres + QLatin1Char('\n') +
                          QStringLiteral("  dla ") + skladajacy(e) + QLatin1Char('\n');
    plik.write(linie.toUtf8());
    plik.close();
}

// The gateway's status as the send state keeps it.
int stanZeStatusuBramki(int status)
{
    // States as the rest of the code uses them: 1 signed and ready to send, 2 sent and awaiting
    // the result, 3 failed, 4 confirmed. So 200 gives 4, 301 gives 2 and 404 gives 3.
    if (status >= 200 && status <= 299)
        return 4;
    if (status >= 300 && status <= 399)
        return 2;
    if (status == 102)
        return 2;
    // Back to state 1, the only one wyslij accepts, so the declaration can be sent again.
    if (status == 101)
        return 1;
    // Takes whatever the tests above left, including 100 and numbers below it. State 3 blocks
    // another send, but sprawdz may still ask again while no receipt is stored.
    return 3;
}

// The element anywhere in the document: the gateway wraps the receipt in its
// signature.
XmlNode znajdzElement(const std::vector<XmlNode> &wezly, const QString &nazwaElementu)
{
    // Depth first in document order: a node is tested before its children, and the first match
    // ends the search.
    for (const XmlNode &w : wezly) {
        const QString n = w->name();
        // The prefix is ignored, whichever one the document uses: both Potwierdzenie and
        // ns:Potwierdzenie match, while XPotwierdzenie does not, since the colon is required.
        if (n == nazwaElementu || n.endsWith(QLatin1Char(':') + nazwaElementu))
            return w;
        if (XmlNode z = znajdzElement(w->getChildList(), nazwaElementu))
            return z;
    }
    return nullptr;
}

// Parses the receipt into the caller's document and returns its confirmation element, or null when
// the text is blank, does not load or lacks that element. The document belongs to the caller, so
// it stays in scope while the node is being read.
XmlNode potwierdzenie(XMLDOCUMENT &doc, const QString &upo)
{
    if (upo.trimmed().isEmpty() || !doc.load(QString(), upo))
        return nullptr;
    // Starts from the root element itself, so a receipt without any wrapping is found as well.
    return znajdzElement(doc.select(QStringLiteral("/*")), QStringLiteral("Potwierdzenie"));
}

} // namespace

// Returns the production address without asking unless diagnostics are on; only then does the user
// choose an environment. An empty result means there is nowhere to send, as after Anuluj, and both
// callers stop on it.
QString PlanEDeklaracji::UstalAdresWysylki()
{
    const UstawieniaDepeszera &u = ustawieniaDepeszera();
    if (!DIAGNOSTYKA().wlaczona())
        return u.adresProdukcyjny;

    enum class Srodowisko { Produkcyjne, Testowe, Zadne };
    // Production holds unless a button sets something else.
    Srodowisko wybor = Srodowisko::Produkcyjne;
    OknoModalne okno;
    okno.init(QSize(430, 80), QStringLiteral("Wysyłanie E-Deklaracji"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (obszar) {
        auto *napis =
            new QLabel(QStringLiteral("Wybierz środowisko do którego chcesz wysłać E-Deklarację"), obszar);
        umiescOdDolu(napis, QPoint(20, 48), QSize(400, 20));
    }
    PrzyciskZIkona system(obszar, QPoint(10, 10), QSize(130, 25), QStringLiteral("System E-Deklaracji"), 7);
    system.ustawSkrotKlawiszowy(Qt::Key_F2);
    // The handlers capture wybor and okno by reference, which works because the window runs inside
    // this function. The choice is set before the window is destroyed, and the switch below reads
    // it once wykonaj returns.
    system.activate = [&] {
        wybor = Srodowisko::Produkcyjne;
        okno.destroy();
    };
    PrzyciskZIkona testowe(obszar, QPoint(150, 10), QSize(130, 25), QStringLiteral("Środowisko testowe"), 95);
    testowe.ustawSkrotKlawiszowy(Qt::Key_F5);
    testowe.activate = [&] {
        wybor = Srodowisko::Testowe;
        okno.destroy();
    };
    PrzyciskZIkona anuluj(obszar, QPoint(290, 10), QSize(130, 25), QStringLiteral("Anuluj"), 24);
    anuluj.activate = [&] {
        wybor = Srodowisko::Zadne;
        okno.destroy();
    };
    okno.show();
    // Enter picks the production system; the focus is set after show, when the button is already
    // on screen.
    if (QPushButton *b = system.widget()) {
        b->setDefault(true);
        b->setFocus();
    }
    okno.wykonaj();

    switch (wybor) {
    case Srodowisko::Zadne:
        return {};
    case Srodowisko::Testowe:
        return u.adresTestowy;
    case Srodowisko::Produkcyjne:
        break;
    }
    return u.adresProdukcyjny;
}

// Sends the signed document after the user's consent. Send data are written only once the gateway
// accepts, so a refusal leaves state 1 and the user can try again.
void PlanEDeklaracji::wyslij()
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    // A shared pointer of its own keeps this declaration alive through the dialogs below, even if
    // the window's selection changes meanwhile.
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> w = e->Wysylka();
    if (!w)
        return;
    const QString NAZWA = nazwa(*e);
    // Together with the next test this lets through state 1 alone: 2, 3 and 4 count as sent, 0 and
    // below as unsigned.
    if (w->nStatus >= 2) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + NAZWA + QStringLiteral(" została już wysłana."));
        return;
    }
    if (w->nStatus < 1) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + NAZWA +
                      QStringLiteral(" nie została jeszcze podpisana."));
        return;
    }

    DEPESZER depeszer;
    depeszer.URL = UstalAdresWysylki();
    if (depeszer.URL.isEmpty())
        return;
    // Judged from the address itself, case-sensitively, and used only to choose the wording of the
    // question.
    const bool testowe = depeszer.URL.contains(QLatin1String("test"));
    const QString pytanie =
        testowe
            ? QStringLiteral("Chcesz wysłać E-Deklarację ") + NAZWA +
                  QStringLiteral(" do środowiska testowego systemu E-Deklaracji.") + kBrak +
                  QStringLiteral("Wysyłka ta nie ma żadnych konsekwencji prawnych.") + kBrak +
                  QStringLiteral("Jeśli zdecydujesz się na wysłanie do systemu E-Deklaracji po wysłaniu do "
                                 "środowiska testowego, zmień stan wysyłki i wybierz odpowiedni adres.")
            : QStringLiteral("Chcesz wysłać E-Deklarację ") + NAZWA +
                  QStringLiteral(" na adres systemu E-Deklaracji.") + kBrak +
                  QStringLiteral("W przypadku potwierdzenia, ponowna wysyłka może nie być możliwa.") + kBrak +
                  QStringLiteral("Czy jesteś pewien, że chcesz wysłać teraz?");
    if (!PYTANIE(pytanie))
        return;

    // Comes after consent, so a declined send leaves no entry, and before the call, so an attempt
    // that fails is still on record.
    zapiszDziennikWysylki(*e, depeszer.URL);

    bool przyjeta = false;
    try {
        przyjeta = depeszer.SendDocument(w->cPodpisanaB64, w->nTypPodpisu == 2 || w->nTypPodpisu == 4,
                                         QString(), 2, false);
        if (przyjeta) {
            // From here a second wyslij is refused, while sprawdz, which needs at least 2, is
            // allowed.
            w->nStatus = 2;
            w->dDataWysylki = QDate::currentDate();
            w->cCzasWysylki = teraz();
            w->cGS_URL = depeszer.Url();
            w->cGS_RefID = depeszer.RefID();
            w->nGS_Status = depeszer.Status();
            e->UzupelnijNumerReferencyjny();
            w->cGS_Opis = depeszer.Opis();
            w->cGS_UPO = depeszer.UPO();
            oSerializator().ZapiszWL(QStringLiteral("100"), QStringLiteral("Wysłana e-deklaracja"));
            if (PYTANIE(QStringLiteral("Wysłano e-deklarację ") + NAZWA + QLatin1Char('.') + kBrak +
                        QStringLiteral("Czy chcesz zapisać zestawienie teraz?") + kBrak +
                        QStringLiteral(
                            "Zapisanie zestawienia jest zalecane dla zachowania numeru referencyjnego.")))
                oSerializator().Zapisz();
        }
    } catch (const std::exception &) {
        NIEPOWODZENIE(
            QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAZWA + QLatin1Char('.') + kBrak +
            QStringLiteral("Spróbuj ponownie uruchomić program i ponownie wysłać e-deklarację.") + kBrak +
            QStringLiteral("Sprawdź czy masz zainstalowany .NET Framework 3.5 i/lub skontaktuj się z nami."));
        return;
    }
    // A refusal without an exception: the send record is unchanged, and the gateway object's own
    // error text is shown.
    if (!przyjeta) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się wysłać e-deklaracji ") + NAZWA + QLatin1Char('.') +
                      kBrak + depeszer.Error());
        return;
    }
    // Reached only after an accepted send. The state is now 2, so the check below does not stop at
    // "already processed" even if the answer to the send carried a receipt.
    sprawdz(500);
}

// Asks for the receipt of a declaration already sent and updates its state. The argument is handed
// on to RequestUpo unchanged.
void PlanEDeklaracji::sprawdz(int czekaj)
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> w = e->Wysylka();
    if (!w)
        return;
    const QString NAZWA = nazwa(*e);
    // Both conditions are needed: state 4 or 3 without a stored receipt may be asked about again,
    // and so may state 2 with one.
    if (w->nStatus > 2 && !w->cGS_UPO.trimmed().isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + NAZWA + QStringLiteral(" została już przetworzona."));
        return;
    }
    if (w->nStatus < 2) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + NAZWA +
                      QStringLiteral(" nie została jeszcze wysłana."));
        return;
    }
    // Without a reference number the gateway can only answer with an error,
    // which would overwrite a state the user set (sent outside the program).
    if (w->cGS_RefID.trimmed().isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Niepowodzenie podczas żądania potwierdzenia dla e-deklaracji ") +
                      NAZWA + QLatin1Char('.') + kBrak +
                      QStringLiteral("E-deklaracja nie ma numeru referencyjnego."));
        return;
    }

    DEPESZER depeszer;
    // The question goes to the address the document was sent to, since another environment would
    // not know its reference number. The user is asked only when no address was stored.
    depeszer.URL = w->cGS_URL;
    if (depeszer.URL.trimmed().isEmpty())
        depeszer.URL = UstalAdresWysylki();
    // A cancelled choice of environment ends here: nothing goes out.
    if (depeszer.URL.trimmed().isEmpty())
        return;

    try {
        // A failed request changes nothing in the send record, so the check can simply be
        // repeated.
        if (!depeszer.RequestUpo(w->cGS_RefID, QString(), QString(), czekaj)) {
            NIEPOWODZENIE(QStringLiteral("Niepowodzenie podczas żądania potwierdzenia dla e-deklaracji ") +
                          NAZWA + QLatin1Char('.') + kBrak + QStringLiteral("Błąd w czasie komunikacji."));
            return;
        }
        const int status = depeszer.Status();
        const int nowy = stanZeStatusuBramki(status);

        if (nowy == 4) {
            // Confirmed only with a receipt that reads and confirms this
            // declaration's number; otherwise the state stays as it was.
            XMLDOCUMENT doc;
            const XmlNode p = potwierdzenie(doc, depeszer.UPO());
            // Both throws end in the catch below. No field of the record has been assigned yet,
            // which is what keeps the earlier state.
            if (!p)
                throw std::runtime_error("receipt without Potwierdzenie");
            const XmlNode numerWezel = znajdzElement(p->getChildList(), QStringLiteral("NumerReferencyjny"));
            const QString numer = numerWezel ? numerWezel->getValue().trimmed() : QString();
            if (numer.isEmpty())
                throw std::runtime_error("receipt without NumerReferencyjny");
            // Compared trimmed but kept as stored: " A1 " matches A1 and is written back
            // unchanged. Only when the user accepts a different number does the receipt's own
            // number replace it.
            QString refId = w->cGS_RefID;
            if (numer != refId.trimmed()) {
                if (!PYTANIE(QStringLiteral(
                                 "Numer referencyjny z UPO różni się od wprowadzonego, najprawdopodobniej "
                                 "przesłany został duplikat.") +
                             kBrak +
                             QStringLiteral(
                                 "Czy chcesz zmienić numer referencyjny na oryginalnej e-deklaracji?"))) {
                    // Declining the other number leaves state, reference number and stored receipt
                    // untouched.
                    NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + NAZWA +
                                  QStringLiteral(" nie została potwierdzona: UPO dotyczy innego numeru "
                                                 "referencyjnego niż zapisany w e-deklaracji."));
                    return;
                }
                refId = numer;
            }
            // Every check has passed by now, so the fields change together; new checks belong
            // above this line.
            w->nStatus = 4;
            w->nGS_Status = status;
            w->cGS_RefID = refId;
            e->UzupelnijNumerReferencyjny();
            w->cGS_Opis = depeszer.Opis();
            w->cGS_UPO = depeszer.UPO();
            oSerializator().ZapiszWL(QStringLiteral("200"), QStringLiteral("E-deklaracja potwierdzona"));
            POWIADOMIENIE(QStringLiteral("E-deklaracja ") + NAZWA +
                          QStringLiteral(" została przetworzona poprawnie."));
            return;
        }

        // No receipt is verified on this path, since the state can only be 1, 2 or 3. The
        // gateway's description and receipt text replace the stored ones even when they are empty.
        w->nStatus = nowy;
        w->nGS_Status = status;
        e->UzupelnijNumerReferencyjny();
        w->cGS_Opis = depeszer.Opis();
        w->cGS_UPO = depeszer.UPO();
        const QString opis = depeszer.Opis();
        // Within state 2, status 102 asks the user to repeat the request, while 300 to 399 reports
        // processing under way. The last branch is state 1, where the document has to be sent
        // again.
        if (nowy == 3)
            NIEPOWODZENIE(QStringLiteral("Błąd w czasie przetwarzania e-deklaracji ") + NAZWA +
                          QLatin1Char('.') + kBrak + opis);
        else if (nowy == 2 && status == 102)
            POWIADOMIENIE(QStringLiteral("Spróbuj ponownie wysłać żądanie potwierdzenia dla e-deklaracji ") +
                          NAZWA + QLatin1Char('.') + kBrak + opis);
        else if (nowy == 2)
            POWIADOMIENIE(QStringLiteral("E-deklaracja ") + NAZWA +
                          QStringLiteral(" jest w trakcie przetwarzania.") + kBrak + opis);
        else
            POWIADOMIENIE(QStringLiteral("Spróbuj ponownie wysłać e-deklaracje ") + NAZWA + QLatin1Char('.') +
                          kBrak + opis);
    } catch (const std::exception &) {
        NIEPOWODZENIE(
            QStringLiteral("Nie udało się zażądać potwierdzenia dla e-deklaracji ") + NAZWA +
            QLatin1Char('.') + kBrak +
            QStringLiteral(
                "Spróbuj ponownie uruchomić program i ponownie zażądać potwierdzenia dla e-deklarację.") +
            kBrak +
            QStringLiteral("Sprawdź czy masz zainstalowany .NET Framework 3.5 i/lub skontaktuj się z nami."));
    }
}

// Reads the hash out of the stored receipt, parsing it afresh on each call. Gives an empty string
// when there is no selection, no send record, no receipt or no confirmation element in it.
QString PlanEDeklaracji::pobierzUpoHash()
{
    // Uses the selection as it stands, without calling WybierzBiezacaEDeklaracje as the other
    // steps do, so a selection must already have been made.
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> w = e ? e->Wysylka() : nullptr;
    if (!w || w->cGS_UPO.isEmpty())
        return {};
    XMLDOCUMENT doc;
    const XmlNode p = potwierdzenie(doc, w->cGS_UPO);
    if (!p)
        return {};
    QString skrot = p->selectValue(QStringLiteral("/SkrotZlozonejStruktury"));
    // Each bracket is removed on its own, so "[abc]", "[abc" and "abc" all give abc.
    if (skrot.startsWith(QLatin1Char('[')))
        skrot.remove(0, 1);
    if (skrot.endsWith(QLatin1Char(']')))
        skrot.chop(1);
    return skrot;
}

} // namespace kl
