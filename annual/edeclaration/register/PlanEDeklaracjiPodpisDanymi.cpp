// Signing the selected e-declaration with authorisation data: the data
// window, the income amount the accounting program keeps, and the signed
// document with the authorisation element.
#include "annual/compose/POLEDATY.h"
#include "annual/compose/POLEWYBIORCZE.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/ZmienneProgramu.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTime>

namespace kl {

namespace {

const QString kDwaWiersze = QString(2, QChar(13));
const QString kPrzestrzenPodpisu =
    QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/");

QString nazwa(const EDeklaracja &e)
{
    return e.PobierzNazweDoWyswietlenia().trimmed();
}

// The person of the e-declaration's first subject, when it is a natural
// person with its identification.
std::shared_ptr<EDeklaracjaIdentyfikatorOsobyFizycznej> osobaFormularza(const EDeklaracja &e)
{
    // A null result matters to both callers: the data window opens with empty fields, and
    // PodpiszDanymi asks whether to go on without a comparison.
    const auto podmiot = czesc<EDeklaracjaOsobaFizyczna>(e.oPodmiot);
    return podmiot ? czesc<EDeklaracjaIdentyfikatorOsobyFizycznej>(podmiot->oOsoba) : nullptr;
}

QString bezKresek(const QString &s)
{
    // Removes from a copy, as QString::remove changes the string itself: "123-456-78-90" gives
    // "1234567890".
    return QString(s).remove(QLatin1Char('-')).trimmed();
}

// A year-month-day (or day-month-year) text as a date; an empty date when
// it is none.
QDate jakoData(const QString &rokMiesiacDzien)
{
    const QStringList czesci = EDeklaracja::PrzygotujDate(rokMiesiacDzien.trimmed()).split(QLatin1Char('-'));
    if (czesci.size() != 3)
        return {};
    // toInt gives 0 for text that is not a number, and QDate treats a zero year, month or day as
    // invalid, so garbled parts end as an invalid date.
    return QDate(czesci[2].trimmed().toInt(), czesci[1].trimmed().toInt(), czesci[0].trimmed().toInt());
}

QString rokMiesiacDzien(const QDate &d)
{
    // An invalid date gives empty text, which PodpiszDanymi relies on both to find a missing birth
    // date and to compare with a form that has none.
    return d.isValid() ? EDeklaracja::PrzygotujDate(d.toString(QStringLiteral("dd-MM-yyyy"))) : QString();
}

// The amount field of the data window: a non-negative amount with up to two
// decimals; a comma is taken for the point.
class PoleKwotyDoPodpisu : public QLineEdit {
public:
    PoleKwotyDoPodpisu(QWidget *rodzic, QPoint pozycja, QSize rozmiar) : QLineEdit(rodzic)
    {
        // The pattern admits an empty field, "1250" and "1250,5", but no sign. It limits what is
        // typed; text set by the program is not checked against it.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,14}([.,]\\d{0,2})?")), this));
        setAlignment(Qt::AlignRight);
        umiescOdDolu(this, pozycja, rozmiar);
    }
    void ustawDana(const Decimal &kwota) { setText(kwota.toString(2)); }
    Decimal pobierzDana() const
    {
        // The comma is replaced before parsing: "1250,50" is read as 1250.50. An empty field or
        // text that does not parse counts as 0.
        const QString t = text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
        const auto d = Decimal::parse(t.toStdString());
        return d ? *d : Decimal(0);
    }
};

// The program has no open firm of the accounting program: the company
// tables are read through a firm context of our own for as long as it takes.
class FirmaDoOdczytu {
public:
    FirmaDoOdczytu()
    {
        // A context that is already current is used as it is, and then there is nothing for the
        // destructor to undo.
        if (FirmContext::current())
            return;
        FirmContext::Settings s;
        s.root = zmienneProgramu().KatalogKorzenia;
        s.year = profil().rokTekst().toInt();
        m_wlasna = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_wlasna.get());
    }
    ~FirmaDoOdczytu()
    {
        // The current context is cleared here, before the member is destroyed, so the global
        // pointer does not outlive the object it points to.
        if (m_wlasna)
            FirmContext::setCurrent(nullptr);
    }
    // A copy would have to share the one context that the destructor withdraws, so copying is
    // ruled out.
    FirmaDoOdczytu(const FirmaDoOdczytu &) = delete;
    FirmaDoOdczytu &operator=(const FirmaDoOdczytu &) = delete;

private:
    // Null when a context was already current at construction; the destructor takes that as the
    // sign to leave it in place.
    std::unique_ptr<FirmContext> m_wlasna;
};

// The named fields of the first record of a table opened by path; a field
// the table lacks gives an undefined value. None when it cannot be opened.
std::optional<ValueList> pierwszyRekord(const QString &sciezka, const QStringList &pola)
{
    // Needs a current FirmContext, as the table is read from that context's current work area;
    // PobierzKwote sets one up first.
    if (!QFileInfo(sciezka).isFile() || OTWORZZBIOR(sciezka) <= 0)
        return std::nullopt;
    // One place for each requested field, in the same order. An empty table leaves them undefined
    // but still returns a list, unlike a table that cannot be opened.
    ValueList w(size_t(pola.size()));
    WorkArea *a = FirmContext::current()->areas().current();
    if (a && a->goTop() && !a->eof())
        for (qsizetype i = 0; i < pola.size(); ++i)
            if (a->fieldPos(pola[i]) > 0)
                w[size_t(i)] = a->get(pola[i]);
    // Reached on each path after a successful opening, so a search through many folders does not
    // pile up open tables.
    ZAMKNIJZBIOR();
    return w;
}

Decimal liczba(const Value &v)
{
    // Undefined and non-numeric values become 0, so a missing year field simply fails the
    // comparison in PobierzKwote.
    return v.isNumber() ? v.number() : Decimal(0);
}

} // namespace

// Finds the firm with this NIP among the accounting program's folders and returns its stored
// income amount. 0 is returned for an empty NIP and when nothing fits, so a caller cannot tell
// these from a stored 0.
Decimal PlanEDeklaracji::PobierzKwote(const QString &nip)
{
    const QString szukany = bezKresek(nip);
    if (szukany.isEmpty())
        return 0;
    FirmaDoOdczytu firma;
    // Declared after firma and therefore destroyed before it, while the context whose work areas
    // it refers to still exists.
    WorkAreas::Selection przywroc(FirmContext::current()->areas());

    // The Dane folder stands first, so it wins over the folders below when both hold a matching
    // firm and year.
    QStringList foldery{KatalogProgramu() + QStringLiteral("/Dane")};
    QString korzen = zmienneProgramu().KatalogKorzenia;
    if (!korzen.endsWith(QLatin1Char('/')))
        korzen += QLatin1Char('/');
    // The entries of Biuro serve as a list of names: each name that is also a folder under the
    // root is searched, in name order.
    const QDir biuro(KatalogProgramu() + QStringLiteral("/Biuro"));
    for (const QString &n :
         biuro.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo(korzen + n).isDir())
            foldery << korzen + n;

    const QString rokPodatkowy = profil().rokTekst();
    // Two years back, as in the label of the data window: in 2025 the amount must be marked with
    // 2023. The firm's table, by contrast, is looked up under the profile's year.
    const Decimal rokKwoty(QDate::currentDate().year() - 2);
    std::unique_ptr<OknoOczekiwania> czekaj;
    for (qsizetype i = 0; i < foldery.size(); ++i) {
        // The waiting window appears at the eleventh folder, so a short search does not flash it.
        // From then on it is refreshed at each folder.
        if (i == 10 && !czekaj)
            czekaj = std::make_unique<OknoOczekiwania>(QStringLiteral("Wyszukiwanie danych firmy"));
        if (czekaj)
            czekaj->odswiez();
        const QString &f = foldery[i];
        const auto dane = pierwszyRekord(f + QLatin1Char('/') + rokPodatkowy + QStringLiteral("/FIRMA.dbf"),
                                         {QStringLiteral("NIP")});
        // Both numbers are compared without dashes. A folder without the table or with a field
        // that is not text is passed over.
        if (!dane || !(*dane)[0].isText() || bezKresek((*dane)[0].text()) != szukany)
            continue;
        const auto ustaw = pierwszyRekord(f + QStringLiteral("/Tabele/USTAW.dbf"),
                                          {QStringLiteral("EDEKPODR"), QStringLiteral("EDEKPODK")});
        // A matching firm whose amount is for another year does not end the search; a later folder
        // may hold the same firm with the right year.
        if (ustaw && liczba((*ustaw)[0]) == rokKwoty)
            return liczba((*ustaw)[1]);
    }
    return 0;
}

// Collects the data and leaves the checking and signing to PodpiszDanymi. Sent declarations and a
// missing document are turned away before the window opens, so nobody fills it in for nothing.
void PlanEDeklaracji::OknoPodpisywaniaDanymi(std::function<void()> bZrobGdyUdaloSiePodpisac)
{
    if (!WybierzBiezacaEDeklaracje())
        return;
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const QString n = nazwa(*e);
    const std::shared_ptr<EDeklaracjaWysylka> w = e->Wysylka();
    const int status = w ? w->nStatus : 0;
    if (status != 0 && status != 1) {
        NIEPOWODZENIE(QStringLiteral("Nie można podpisać wysłanej e-deklaracji ") + n + QLatin1Char('.'));
        uaktualnijListe();
        return;
    }
    if (status == 1 && !PYTANIE(QStringLiteral("Czy na pewno chcesz ponownie podpisać e-deklarację ") + n +
                                QLatin1Char('?')))
        return;
    // These are what PodpiszDanymi needs to build the signed document and to store it.
    if (!w || !e->oXMLDocument) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się podpisać e-deklaracji ") + n + QLatin1Char('.') +
                      kDwaWiersze + QStringLiteral("Błąd w czasie przetwarzania bazy danych."));
        uaktualnijListe();
        return;
    }

    OknoModalne okno;
    okno.init(QSize(510, 190), QStringLiteral("Dane uwierzytelniające"));
    okno.create();
    okno.close = [&okno] { okno.destroy(); };
    QWidget *obszar = okno.drawingArea();
    if (obszar) {
        new NAPIS(obszar, QPointF(20, 170), QStringLiteral("NIP"));
        new NAPIS(obszar, QPointF(140, 170), QStringLiteral("PESEL"));
        new NAPIS(obszar, QPointF(260, 170), QStringLiteral("Data urodzenia"));
        new NAPIS(obszar, QPointF(20, 125), QStringLiteral("Imię"));
        new NAPIS(obszar, QPointF(260, 125), QStringLiteral("Nazwisko"));
        new NAPIS(obszar, QPointF(20, 80),
                  QStringLiteral("Kwota przychodu wykazana w zeznaniu za rok ") +
                      QString::number(QDate::currentDate().year() - 2));
    }
    // Without a widget application there is nothing to fill in.
    if (!obszar) {
        uaktualnijListe();
        return;
    }
    auto *poleNIP = new POLEWYBIORCZE(obszar, QPoint(20, 150), QSize(100, 20), QStringLiteral("1234567890-"));
    // Room for ten digits and three dashes, the form in which the number is filled in below.
    poleNIP->setMaxLength(13);
    poleNIP->setObjectName(QStringLiteral("NIP"));
    auto *polePESEL =
        new POLEWYBIORCZE(obszar, QPoint(140, 150), QSize(100, 20), QStringLiteral("1234567890"));
    polePESEL->setMaxLength(11);
    polePESEL->setObjectName(QStringLiteral("PESEL"));
    auto *poleDaty = new POLEDATY(obszar, QPoint(260, 150), QSize(100, 20));
    poleDaty->setObjectName(QStringLiteral("DataUrodzenia"));
    auto *poleImie = new POLETEKSTOWE(obszar, QPointF(20, 105), QSizeF(220, 20), 100);
    poleImie->setObjectName(QStringLiteral("Imie"));
    auto *poleNazwisko = new POLETEKSTOWE(obszar, QPointF(260, 105), QSizeF(220, 20), 100);
    poleNazwisko->setObjectName(QStringLiteral("Nazwisko"));
    auto *poleKwoty = new PoleKwotyDoPodpisu(obszar, QPoint(20, 60), QSize(100, 20));
    poleKwoty->setObjectName(QStringLiteral("Kwota"));

    PrzyciskZIkona podpisz(obszar, QPoint(250, 10), QSize(120, 25), QStringLiteral("Podpisz"), 8);
    podpisz.helpLink(QStringLiteral("1679"));
    // A refusal returns false and the window stays open with what was typed, so it can be
    // corrected. The captured fields are locals of this method, which does not return before the
    // window has finished.
    podpisz.activate = [&] {
        if (PodpiszDanymi(bZrobGdyUdaloSiePodpisac, EDeklaracja::PrzygotujNIP(Value(poleNIP->text())),
                          polePESEL->text(), poleDaty->pobierzDana().date(), poleImie->text(),
                          poleNazwisko->text(), poleKwoty->pobierzDana()))
            okno.destroy();
    };
    PrzyciskZIkona anuluj(obszar, QPoint(380, 10), QSize(120, 25), QStringLiteral("Anuluj"), 24);
    anuluj.helpLink(QStringLiteral("1678"));
    anuluj.activate = [&okno] { okno.destroy(); };

    if (const auto o = osobaFormularza(*e)) {
        const QString nip = o->cNIP;
        // Ten characters are grouped 3-3-2-2: "1234567890" is shown as "123-456-78-90". A number
        // of another length is shown unchanged.
        poleNIP->setText(nip.size() == 10
                             ? nip.mid(0, 3) + QLatin1Char('-') + nip.mid(3, 3) + QLatin1Char('-') +
                                   nip.mid(6, 2) + QLatin1Char('-') + nip.mid(8, 2)
                             : nip);
        polePESEL->setText(o->cPESEL);
        poleDaty->ustawDana(Value(jakoData(o->cDataUrodzenia)));
        poleImie->ustawDana(o->cImiePierwsze);
        poleNazwisko->ustawDana(o->cNazwisko);
    }

    okno.show();
    poleNIP->setFocus();
    // Looked up after the window is shown, because the search through the folders can take a
    // while. It runs once for the NIP filled in from the form; a NIP typed later does not start it
    // again.
    poleKwoty->ustawDana(PobierzKwote(poleNIP->text()));
    okno.wykonaj();
    uaktualnijListe();
}

// Checks the data, asks about differences from the form, adds the authorisation element to a copy
// of the document and stores the result. False means that nothing was stored.
bool PlanEDeklaracji::PodpiszDanymi(std::function<void()> bZrobGdyUdaloSiePodpisac, const QString &nip,
                                    const QString &pesel, const QDate &dataUrodzenia, const QString &imie,
                                    const QString &nazwisko, const Decimal &kwota)
{
    if (!WybierzBiezacaEDeklaracje())
        return false;
    const std::shared_ptr<EDeklaracja> e = oWybranaEDeklaracja;
    const QString n = nazwa(*e);
    // Working from saved text leaves oXMLDocument without the added element, so signing again does
    // not start from a document that already carries one.
    const QString tekst = e->oXMLDocument ? e->oXMLDocument->Save() : QString();
    const auto osoba = osobaFormularza(*e);
    const QString data = rokMiesiacDzien(dataUrodzenia);

    // Which identifier the gateway gets: the form's own choice when it made one.
    bool naNIP = !nip.trimmed().isEmpty();
    // A numeric choice in the form decides, 0 for NIP and another number for PESEL. Without it the
    // NIP is used when one was entered.
    if (osoba && osoba->nWyborNIPPESEL.isNumber())
        naNIP = osoba->nWyborNIPPESEL.number() == Decimal(0);

    // The gateway rejects authorisation data with an item missing: such a
    // document is not stored as signed.
    QStringList brakujace;
    // Only the chosen identifier is required; the other may stay empty.
    if ((naNIP ? nip : pesel).trimmed().isEmpty())
        brakujace << (naNIP ? QStringLiteral("NIP") : QStringLiteral("PESEL"));
    if (imie.trimmed().isEmpty())
        brakujace << QStringLiteral("imię");
    if (nazwisko.trimmed().isEmpty())
        brakujace << QStringLiteral("nazwisko");
    if (data.isEmpty())
        brakujace << QStringLiteral("data urodzenia");
    // The amount is tested here as well because the field's pattern limits typing only, and this
    // method can be given an amount from elsewhere.
    if (!brakujace.isEmpty() || kwota < Decimal(0)) {
        QString powod = QStringLiteral("Nie można podpisać e-deklaracji ") + n +
                        QStringLiteral(" niekompletnymi danymi autoryzującymi.") + kDwaWiersze;
        if (!brakujace.isEmpty())
            powod += QStringLiteral("Uzupełnij: ") + brakujace.join(QStringLiteral(", ")) + QLatin1Char('.');
        else
            powod += QStringLiteral("Kwota przychodu nie może być ujemna.");
        NIEPOWODZENIE(powod);
        return false;
    }

    // Returns whether the user wants to go on in spite of the warning. The second argument adds
    // the advice to correct the data, which makes sense only when there was something to compare.
    const auto ostrzez = [](const QString &pierwsza, bool zPorownania) {
        QString t = pierwsza + kDwaWiersze;
        if (zPorownania)
            t += QStringLiteral(
                     "Poproszę poprawić dane w danych do podpisu lub w formularzu i ponownie utworzyć "
                     "E-Deklarację.") +
                 kDwaWiersze;
        t += QStringLiteral("E-Deklaracja może nie być prawidłowo przetworzona.") + kDwaWiersze +
             QStringLiteral("Czy chcesz mimo tego ostrzeżenia kontynuować?");
        return PYTANIE(t);
    };
    if (osoba) {
        // The identifiers are compared only when both sides have one, since a form may carry just
        // one of the two. In each test the question comes last, so it is asked only on a
        // difference.
        const QString nipFormularza = bezKresek(osoba->cNIP);
        if (!nipFormularza.isEmpty() && !bezKresek(nip).isEmpty() && nipFormularza != bezKresek(nip) &&
            !ostrzez(QStringLiteral("NIP użyty do podpisu nie jest taki sam, jak wprowadzony do formularza."),
                     true))
            return false;
        if (!osoba->cPESEL.trimmed().isEmpty() && !pesel.trimmed().isEmpty() &&
            osoba->cPESEL.trimmed() != pesel.trimmed() &&
            !ostrzez(
                QStringLiteral("PESEL użyty do podpisu nie jest taki sam, jak wprowadzony do formularza."),
                true))
            return false;
        // Both dates pass through the same formatting, so the way of writing does not count. A
        // form without a usable date gives empty text, which differs from the entered date and
        // brings up the question.
        if (rokMiesiacDzien(jakoData(osoba->cDataUrodzenia)) != data &&
            !ostrzez(QStringLiteral("Data urodzenia użyta do podpisu nie jest taka sama, jak wprowadzona do "
                                    "formularza."),
                     true))
            return false;
        // The names are compared even when the form's are empty, and case counts: "Jan" and "JAN"
        // bring up the question.
        if (osoba->cImiePierwsze.trimmed() != imie.trimmed() &&
            !ostrzez(
                QStringLiteral("Imię użyte do podpisu nie jest takie samo, jak wprowadzone do formularza."),
                true))
            return false;
        if (osoba->cNazwisko.trimmed() != nazwisko.trimmed() &&
            !ostrzez(QStringLiteral("Nazwisko użyte do podpisu nie jest takie samo, jak wprowadzone do "
                                    "formularza."),
                     true))
            return false;
    } else if (!ostrzez(
                   QStringLiteral("Nie jest możliwe porównanie danych do osoby wprowadzonej do formularza."),
                   false)) {
        return false;
    }

    XMLDOCUMENT dokument;
    const std::vector<XmlNode> korzen = tekst.isEmpty() || !dokument.load({}, tekst)
                                            ? std::vector<XmlNode>{}
                                            : dokument.select(QStringLiteral("/Deklaracja"), true);
    // Covers a missing document, text that does not load and a root other than Deklaracja alike.
    if (korzen.empty() || !korzen.front()) {
        PorazkaPodpisywania();
        return false;
    }
    const XmlNode &deklaracja = korzen.front();
    const XmlNode dane = XMLOBJECT::nowy(deklaracja, QStringLiteral("podp:DaneAutoryzujace"));
    // The prefix is declared on the element itself, as the declaration need not know it. The
    // namespace ends in the text that przeczytaj looks for, so a document saved from here is
    // recognised as signed on import.
    dane->setAtribute(QStringLiteral("xmlns:podp"), kPrzestrzenPodpisu);
    deklaracja->addChild(dane);
    // The children appear in the document in the order of these calls. Values are trimmed here, so
    // blanks typed around them do not reach the signed document.
    const auto dodaj = [&](const QString &element, const QString &wartosc) {
        dane->addChild(XMLOBJECT::nowy(deklaracja, QStringLiteral("podp:") + element, wartosc.trimmed()));
    };
    if (naNIP)
        dodaj(QStringLiteral("NIP"), nip);
    else
        dodaj(QStringLiteral("PESEL"), pesel);
    dodaj(QStringLiteral("ImiePierwsze"), imie);
    dodaj(QStringLiteral("Nazwisko"), nazwisko);
    dodaj(QStringLiteral("DataUrodzenia"), data);
    // Written with two decimals, so 1250.5 becomes "1250.50".
    dodaj(QStringLiteral("Kwota"), kwota.toString(2));

    const std::shared_ptr<EDeklaracjaWysylka> w = e->Wysylka();
    if (!w) {
        PorazkaPodpisywania();
        return false;
    }
    // Stored as Base64 of the UTF-8 text, the form that zapiszPodpisana decodes. An earlier
    // signature is replaced only here, after the questions and the building of the document.
    w->cPodpisanaB64 = QString::fromLatin1(dokument.Save().toUtf8().toBase64());
    w->nTypPodpisu = 2;
    w->nStatus = 1;
    w->dDataPodpisu = QDate::currentDate();
    w->cCzasPodpisu = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    POWIADOMIENIE(QStringLiteral("Podpisano e-deklarację ") + n + QLatin1Char('.'));
    // The callback may be empty, and calling an empty std::function throws. It runs after the
    // status is set, which the offer to send depends on, and before the data window closes on the
    // returned true.
    if (bZrobGdyUdaloSiePodpisac)
        bZrobGdyUdaloSiePodpisac();
    return true;
}

void PlanEDeklaracji::PorazkaPodpisywania()
{
    // The selection is taken again because the message needs the declaration's name; without one
    // the failure is not announced.
    if (!WybierzBiezacaEDeklaracje())
        return;
    NIEPOWODZENIE(QStringLiteral("Nie udało się podpisać E-Deklaracji ") + nazwa(*oWybranaEDeklaracja) +
                  QLatin1Char('.') + kDwaWiersze + QStringLiteral("Błąd w czasie podpisywania."));
}

} // namespace kl
