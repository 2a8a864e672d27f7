// Signed e-declarations as files: the save choice of the register window,
// writing the stored signed document, and reading one signed elsewhere.
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>
#include <QXmlStreamReader>

#include <array>
#include <optional>

namespace kl {

namespace {

// The signed document read from a file is kept whole; nothing near this
// size is an e-declaration.
constexpr qint64 NAJWIEKSZY_PLIK = 64 * 1024 * 1024;

// Compared with an element's whole namespace in przeczytaj, so the trailing # is part of the
// match.
const QString kPodpisXmlDsig = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");
// Matched as the ending of a namespace, so whatever scheme and host stand before it make no
// difference.
const QString kPodpisDanymi = QStringLiteral("/Repozytorium/Definicje/Podpis/");

// Shared by two reading failures of importujPodpisana: a file that cannot be opened or is over the
// size limit, and one that yields fewer bytes than its size.
QString komunikatImportu()
{
    return QStringLiteral("Wystąpił problem w trakcie importowania dokumentu z pliku.");
}

// The file dialog: the folder the program was in is the same afterwards, a
// name without an ending gets the default one, and the replace question is
// ours. A chooser installed for the program's files (tests install one)
// answers in its place.
std::optional<QString> wybierzPlik(const QString &tytul, const QString &proponowana, bool zapis,
                                   const QString &rozszerzenie, const QStringList &filtry)
{
    // The installed chooser is read by swapping: setting an empty one hands back the current one,
    // and the next line puts it back. Without that second call the first file dialog would
    // uninstall it.
    const Serializator::WyborPliku zainstalowany = Serializator::ustawWyborPliku({});
    Serializator::ustawWyborPliku(zainstalowany);
    // An installed chooser is not given the default ending or the filters, so the path it answers
    // with is used as it stands.
    if (zainstalowany)
        return zainstalowany(tytul, proponowana, zapis);
    return OknoWyboruPliku(GOkno().okno.data(), tytul, proponowana, zapis, rozszerzenie, filtry);
}

// The e-declaration's name as a proposed file name: a person's name must not
// make it a path elsewhere.
QString nazwaPliku(const QString &nazwa)
{
    QString w;
    // Path separators, the other characters Windows forbids in names, and control characters below
    // 32 each become an underscore: "A/B: C" gives "A_B_ C".
    for (const QChar c : nazwa)
        w += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QLatin1Char('_') : c;
    w = w.trimmed();
    // Leading dots go, so the proposal is neither a hidden file nor a step to a parent folder:
    // "../x" is ".._x" after the loop above and "_x" here. A name made of dots alone comes out
    // empty.
    while (w.startsWith(QLatin1Char('.')))
        w.remove(0, 1);
    return w;
}

bool konczySie(const QString &sciezka, const char *koncowka)
{
    // Case is ignored, so "PIT.B64" counts as ending in ".b64".
    return sciezka.endsWith(QLatin1String(koncowka), Qt::CaseInsensitive);
}

// Base64 of the standard alphabet; line breaks and blanks between the
// characters are allowed, anything else is not.
std::optional<QByteArray> zBase64(const QByteArray &tekst)
{
    // Blanks are dropped before decoding because the strict option used below would reject them
    // along with real errors.
    QByteArray zwarty;
    zwarty.reserve(tekst.size());
    for (const char c : tekst)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            zwarty += c;
    // Without the abort option QByteArray skips characters outside the alphabet, and a damaged or
    // unrelated file would decode to garbage instead of being refused.
    const auto wynik = QByteArray::fromBase64Encoding(zwarty, QByteArray::AbortOnBase64DecodingErrors);
    if (!wynik)
        return std::nullopt;
    return wynik.decoded;
}

bool wygladaNaXml(const QByteArray &tresc)
{
    // Works on a copy, because a UTF-8 byte order mark has to come off before the first visible
    // character can be tested. This is a quick test to tell plain XML from Base64; whether the XML
    // is well-formed is found out in przeczytaj.
    QByteArray t = tresc;
    if (t.startsWith("\xEF\xBB\xBF"))
        t.remove(0, 3);
    return t.trimmed().startsWith('<');
}

// What identifies a declaration: its form and schema, the year, the purpose
// and the first subject.
struct TozsamoscDeklaracji {
    QString przestrzen;
    QString kod;
    // Taken from the kodSystemowy attribute of KodFormularza, while kod is the text of the same
    // element.
    QString kodSystemowy;
    QString wariant;
    QString cel;
    QString rok;
    // The first NIP found under Podmiot1. It stays empty when the subject is given by PESEL, and
    // two empty values compare equal.
    QString nip;
    QString pesel;
    // Compares the eight fields as text. A field added to the struct joins the comparison by
    // itself, so it must be filled in przeczytaj in the same way for both documents.
    bool operator==(const TozsamoscDeklaracji &) const = default;
};

// The two signature flags are set wherever their elements are met, inside the declaration or
// around it, while tozsamosc comes from the first Deklaracja element.
struct DokumentXml {
    bool deklaracja = false;
    bool daneAutoryzujace = false;
    bool podpisElektroniczny = false;
    TozsamoscDeklaracji tozsamosc;
};

// Reads the document through: none when it is not well-formed XML or
// carries a DTD, which no signed declaration does.
std::optional<DokumentXml> przeczytaj(const QByteArray &xml)
{
    DokumentXml d;
    QXmlStreamReader r(xml);
    // Depth of the element being read, the root being 1. Each start element raises it and each end
    // element lowers it; the paths below are computed from it, so a branch that consumes an end
    // element must lower it too.
    int poziom = 0;
    int poziomDeklaracji = 0;
    bool wDeklaracji = false;
    // Names from the child of Deklaracja down to the current element, without Deklaracja itself.
    QStringList sciezka;
    const auto tekst = [&r, &poziom] {
        // The reader stands on the element's end afterwards.
        --poziom;
        // readElementText consumes the end element, so the main loop does not see it; that is why
        // the depth is lowered here. Text of nested elements is included instead of raising an
        // error.
        return r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    };
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            ++poziom;
            const QString nazwa = r.name().toString();
            const QString przestrzen = r.namespaceUri().toString();
            if (nazwa == QLatin1String("DaneAutoryzujace") && przestrzen.endsWith(kPodpisDanymi))
                d.daneAutoryzujace = true;
            if (nazwa == QLatin1String("Signature") && przestrzen == kPodpisXmlDsig)
                d.podpisElektroniczny = true;
            // The element is looked for at any depth, so a declaration wrapped in a signature's
            // own elements is found as well. A second one further on does not change the identity
            // already taken.
            if (!d.deklaracja && nazwa == QLatin1String("Deklaracja")) {
                d.deklaracja = true;
                wDeklaracji = true;
                poziomDeklaracji = poziom;
                d.tozsamosc.przestrzen = przestrzen;
                break;
            }
            if (!wDeklaracji)
                break;
            // Cuts the path back to the parent before the new name is added. With Deklaracja at
            // depth 1, KodFormularza at depth 3 keeps 3 - 1 - 1 = 1 name and the path becomes
            // "Naglowek/KodFormularza".
            sciezka.resize(poziom - poziomDeklaracji - 1);
            sciezka << nazwa;
            const QString s = sciezka.join(QLatin1Char('/'));
            TozsamoscDeklaracji &t = d.tozsamosc;
            if (s == QLatin1String("Naglowek/KodFormularza")) {
                // The attribute must be read before tekst() moves the reader on to the end of the
                // element, where it is no longer available.
                t.kodSystemowy = r.attributes().value(QLatin1String("kodSystemowy")).toString().trimmed();
                t.kod = tekst();
            } else if (s == QLatin1String("Naglowek/WariantFormularza")) {
                t.wariant = tekst();
            } else if (s == QLatin1String("Naglowek/CelZlozenia")) {
                t.cel = tekst();
            } else if (s == QLatin1String("Naglowek/Rok")) {
                t.rok = tekst();
            } else if (sciezka.front() == QLatin1String("Podmiot1") && !przestrzen.endsWith(kPodpisDanymi) &&
                       (nazwa == QLatin1String("NIP") || nazwa == QLatin1String("PESEL"))) {
                // The identifier may lie at any depth under Podmiot1, so the path's first name is
                // tested and not the whole path.
                QString &cel = nazwa == QLatin1String("NIP") ? t.nip : t.pesel;
                const QString wartosc = tekst();
                // The first non-empty value stays; a later NIP or PESEL within Podmiot1 does not
                // replace it.
                if (cel.isEmpty())
                    cel = wartosc;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // The test comes before the depth is lowered, since poziom still names the element
            // that is closing.
            if (wDeklaracji && poziom == poziomDeklaracji)
                wDeklaracji = false; // the first declaration is over
            --poziom;
            break;
        default:
            break;
        }
    }
    // A broken document ends the loop just as a complete one does, so the fields collected up to
    // the error must be dropped here.
    if (r.hasError())
        return std::nullopt;
    return d;
}

// Each outcome but Podpisana has its own message in importujPodpisana.
enum class WynikImportu { Podpisana, Nieczytelna, BezPodpisu, InnaDeklaracja };

// The signed document a file holds, as XML bytes, with its signature type;
// the file's ending decides nothing, its content does.
WynikImportu rozpoznaj(const QByteArray &plik, const EDeklaracja &eDeklaracja, QByteArray *dokument, int *typ)
{
    // The XML itself, taken directly or decoded. Both kinds of file continue as the same bytes, so
    // the checks below need not know which it was.
    QByteArray xml;
    if (wygladaNaXml(plik)) {
        xml = plik;
    } else if (const auto zdekodowany = zBase64(plik); zdekodowany && wygladaNaXml(*zdekodowany)) {
        xml = *zdekodowany;
    } else {
        return WynikImportu::Nieczytelna;
    }
    const std::optional<DokumentXml> d = przeczytaj(xml);
    if (!d || !d->deklaracja)
        return WynikImportu::Nieczytelna;
    // Tested before the identity, so an unsigned file is reported as unsigned even when it belongs
    // to another declaration.
    if (!d->daneAutoryzujace && !d->podpisElektroniczny)
        return WynikImportu::BezPodpisu;
    // The program's own document goes through the same reader, so both identities are extracted
    // and trimmed by the same rules. If it cannot be read there is nothing to match, and the
    // import is refused.
    const std::optional<DokumentXml> wlasny = przeczytaj(eDeklaracja.TekstXML().toUtf8());
    if (!wlasny || !wlasny->deklaracja || wlasny->tozsamosc != d->tozsamosc)
        return WynikImportu::InnaDeklaracja;
    *dokument = xml;
    *typ = d->daneAutoryzujace ? 4 : 3;
    // The two output parameters are written just before this return; with the other results the
    // caller's variables keep their values.
    return WynikImportu::Podpisana;
}

} // namespace

void PlanEDeklaracji::zapiszWybor()
{
    // Without a selected declaration, sending data or a stored signature there is no choice to
    // offer, and the plain save runs without the window.
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja || !oWybranaEDeklaracja->Wysylka() ||
        oWybranaEDeklaracja->Wysylka()->nStatus < 1) {
        zapiszPlik();
        return;
    }
    OknoModalne okno;
    okno.init(QSize(400, 92), QStringLiteral("Zapis E-Deklaracji"));
    okno.close = [&okno] { okno.destroy(); };
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (!obszar)
        return;

    const QSize rozmiar(150, 25);
    PrzyciskZIkona niepodpisana(obszar, std::nullopt, rozmiar, QStringLiteral("Zapisz niepodpisaną"), 48);
    // The file is saved first and the window closed after it, whatever became of the save. The
    // callbacks refer to the local window, which outlives the buttons because it is declared
    // before them.
    niepodpisana.activate = [this, &okno] {
        zapiszPlik();
        okno.destroy();
    };
    niepodpisana.ustawSkrotKlawiszowy(Qt::Key_F3);
    PrzyciskZIkona podpisana(obszar, std::nullopt, rozmiar, QStringLiteral("Zapisz podpisaną"), 48);
    podpisana.activate = [this, &okno] {
        zapiszPodpisana();
        okno.destroy();
    };
    podpisana.ustawSkrotKlawiszowy(Qt::Key_F4);
    PrzyciskZIkona anuluj(obszar, std::nullopt, rozmiar, QStringLiteral("Anuluj"), 24);
    anuluj.activate = [&okno] { okno.destroy(); };
    anuluj.ustawSkrotKlawiszowy(Qt::Key_F10);

    // Spread evenly across the area, in the middle of its height.
    const QSize obszarRozmiar = okno.drawingAreaCurrentSize();
    const std::array<PrzyciskZIkona *, 3> przyciski = {&niepodpisana, &podpisana, &anuluj};
    // Four equal gaps surround the three buttons. In an area 530 wide the gap is (530 - 450) / 4 =
    // 20 and the buttons start at 20, 190 and 360; an area narrower than the buttons gives a gap
    // of 0.
    const int odstep = std::max(0, (obszarRozmiar.width() - 3 * rozmiar.width()) / 4);
    const int y = std::max(0, (obszarRozmiar.height() - rozmiar.height()) / 2);
    for (int i = 0; i < 3; ++i)
        przyciski[size_t(i)]->setPos(QPoint(odstep + i * (rozmiar.width() + odstep), y));

    okno.show();
    okno.wykonaj();
}

void PlanEDeklaracji::zapiszPodpisana()
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    // Shared pointers of our own keep the declaration and its sending data alive while the dialogs
    // run, even if the selection changes meanwhile.
    const std::shared_ptr<EDeklaracja> eDeklaracja = oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> wysylka = eDeklaracja->Wysylka();
    if (!wysylka)
        return;
    const QString nazwa = eDeklaracja->PobierzNazweDoWyswietlenia().trimmed();
    if (wysylka->nStatus < 1) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + nazwa +
                      QStringLiteral(" nie jest jeszcze podpisana."));
        return;
    }
    // The signature type settles the default ending and the filters: type 1 is offered as .xades
    // or .b64, the rest as .xml. The content written depends on the ending finally chosen.
    const bool kwalifikowany = wysylka->nTypPodpisu == 1;
    const QString rozszerzenie = kwalifikowany ? QStringLiteral("xades") : QStringLiteral("xml");
    const QStringList filtry =
        kwalifikowany ? QStringList{QStringLiteral("Podpisany dokument XML (*.xades)"),
                                    QStringLiteral("Podpisany i zakodowany dokument XML (*.b64)")}
                      : QStringList{QStringLiteral("Podpisany dokument XML (*.xml)")};
    // Goes round again only when the user declines to replace an existing file; the other outcomes
    // return.
    for (;;) {
        const std::optional<QString> wybrany =
            wybierzPlik(QStringLiteral("Zapis podpisanej e-deklaracji"),
                        nazwaPliku(eDeklaracja->PobierzNazweDoZapisu()), true, rozszerzenie, filtry);
        if (!wybrany || wybrany->isEmpty())
            return;
        QString sciezka = *wybrany;
        // The ending is replaced before the existence check, so the question about replacing
        // concerns the .xml file: "roczne.pit" becomes "roczne.xml".
        if (konczySie(sciezka, ".pit")) {
            sciezka = sciezka.chopped(4) + QStringLiteral(".xml");
            NIEPOWODZENIE(
                QStringLiteral("Próbujesz nadpisać plik z zestawieniem rocznym. Jeśli chcesz zapisać "
                               "zestawienie, zamknij okno e-deklaracji i skorzystaj z przycisku Zapisz z "
                               "górnego paska.\r\rE-deklaracja zostanie zapisana do pliku ") +
                sciezka);
        }
        if (QFileInfo::exists(sciezka) && !PYTANIE(QStringLiteral("Taki plik już istnieje, nadpisać?")))
            continue;

        // The stored text is Base64 and so plain ASCII, which Latin-1 carries without loss. A .b64
        // file gets it as stored, other endings get the decoded document.
        const QByteArray b64 = wysylka->cPodpisanaB64.toLatin1();
        std::optional<QByteArray> tresc = b64;
        if (!konczySie(sciezka, ".b64"))
            tresc = zBase64(b64);
        // Written whole or not at all: an existing file stays as it was
        // until the new one is complete.
        QSaveFile plik(sciezka);
        // The decoded content is tested first, so text that does not decode fails before the file
        // is opened. Without commit QSaveFile discards what was written, which covers a short
        // write too.
        if (!tresc || !plik.open(QIODevice::WriteOnly) || plik.write(*tresc) != tresc->size() ||
            !plik.commit()) {
            NIEPOWODZENIE(QStringLiteral("Wystąpił problem w trakcie zapisu dokumentu do pliku."));
            return;
        }
        return;
    }
}

void PlanEDeklaracji::importujPodpisana()
{
    if (!WybierzBiezacaEDeklaracje() || !oWybranaEDeklaracja)
        return;
    const std::shared_ptr<EDeklaracja> eDeklaracja = oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> wysylka = eDeklaracja->Wysylka();
    if (!wysylka)
        return;
    const QString nazwa = eDeklaracja->PobierzNazweDoWyswietlenia().trimmed();
    // A status of 0 or 1, unsigned or signed but not sent, may take a new document; above 1 it
    // must stay what was sent.
    if (wysylka->nStatus > 1) {
        NIEPOWODZENIE(QStringLiteral("E-deklaracja ") + nazwa + QStringLiteral(" została już wysłana."));
        return;
    }
    const QStringList filtry = {QStringLiteral("Podpisany danymi dokument XML (*.xml)"),
                                QStringLiteral("Podpisany e-podpisem dokument XML (*.xades)"),
                                QStringLiteral("Podpisany i zakodowany dokument XML (*.b64)")};
    for (;;) {
        const std::optional<QString> wybrany =
            wybierzPlik(QStringLiteral("Wczytanie podpisanej e-deklaracji"), QString(), false,
                        QStringLiteral("xml"), filtry);
        if (!wybrany || wybrany->isEmpty())
            break;
        const QString sciezka = *wybrany;
        if (!QFileInfo(sciezka).isFile()) {
            if (PYTANIE(QStringLiteral("Taki plik nie istnieje.\r\rCzy chcesz spróbować ponownie?")))
                continue;
            break;
        }
        QFile plik(sciezka);
        // The size is checked before reading, so an oversized file is not loaded into memory.
        if (!plik.open(QIODevice::ReadOnly) || plik.size() > NAJWIEKSZY_PLIK) {
            NIEPOWODZENIE(komunikatImportu());
            break;
        }
        const qint64 rozmiar = plik.size();
        const QByteArray tresc = plik.read(rozmiar);
        plik.close();
        if (tresc.size() < rozmiar) {
            NIEPOWODZENIE(komunikatImportu());
            return;
        }

        // The document replaces the signed one only once it is known to be
        // a signed declaration, and this one.
        QByteArray dokument;
        int typ = 0;
        // The break in each case leaves the switch alone; the one after the switch ends the loop.
        // A refused file is therefore reported once and the dialog does not come back.
        switch (rozpoznaj(tresc, *eDeklaracja, &dokument, &typ)) {
        case WynikImportu::Nieczytelna:
            NIEPOWODZENIE(QStringLiteral("Plik nie zawiera podpisanej e-deklaracji albo jest uszkodzony."));
            break;
        case WynikImportu::BezPodpisu:
            NIEPOWODZENIE(QStringLiteral("Plik zawiera e-deklarację bez podpisu. Zaimportować można tylko "
                                         "podpisaną e-deklarację."));
            break;
        case WynikImportu::InnaDeklaracja:
            NIEPOWODZENIE(QStringLiteral("Plik zawiera inną e-deklarację niż ") + nazwa + QLatin1Char('.'));
            break;
        case WynikImportu::Podpisana:
            wysylka->nTypPodpisu = typ;
            // The XML is encoded afresh even if the file was Base64 already, so the stored text
            // has no line breaks and has the form that zapiszPodpisana expects.
            wysylka->cPodpisanaB64 = QString::fromLatin1(dokument.toBase64());
            wysylka->nStatus = 1;
            wysylka->dDataPodpisu = QDate::currentDate();
            wysylka->cCzasPodpisu = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            POWIADOMIENIE(QStringLiteral("Zaimportowano podpisaną e-deklarację ") + nazwa + QLatin1Char('.'));
            break;
        }
        break;
    }
    uaktualnijListe();
}

} // namespace kl
