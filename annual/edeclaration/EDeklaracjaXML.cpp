/*
 * Builds the XML document of an e-declaration, saves it to a file and checks it against a schema.
 * StworzXML must run first, since saving and checking both work on the oXMLDocument it creates. It
 * writes the parts in a fixed order, with virtual-style hooks for derived declarations, and two
 * flags move the statement and the instructions within that order. The check finds the newest
 * matching schema in the configured folder and reports through dialogs, an output text and its
 * result.
 */
#include "annual/edeclaration/EDeklaracja.h"

#include "annual/edeclaration/EDeklaracjaCzesc.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "suite/functions/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace kl {

// Writes nothing by default, so a declaration used as an attachment has to override this to appear
// under its parent.
void EDeklaracja::StworzXMLW(const XmlNode &) {}

void EDeklaracja::StworzXML()
{
    oXMLDocument = std::make_shared<XMLDOCUMENT>();
    const XmlNode korzen = oXMLDocument->GetRootElement();
    // Kept in a member because DodajOswiadczenie and DodajPouczenie take no parent and write
    // nothing while it is empty.
    oXMLDeklaracja = korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Deklaracja")));
    // Header, first subject, second subject: the order of this list is the order in the document.
    // A part that is not set is skipped.
    for (const Value *c : {&oNaglowek, &oPodmiot, &oPodmiot2})
        if (const auto czesc = kl::czesc<EDeklaracjaCzesc>(*c))
            czesc->StworzXML(oXMLDeklaracja);
    StworzPoPodmiocieXML(oXMLDeklaracja);
    DodajPozycjeXML(oXMLDeklaracja);
    DodajOswiadczeniaIPouczeniaXML();
    DodajZalacznikiXML(oXMLDeklaracja);
    // DodajOswiadczeniaIPouczeniaXML leaves the instructions out under this same flag, so they are
    // written once, either there or here after the attachments.
    if (lNajpierwZalacznikiPotemPouczenie)
        DodajPouczenie();
}

void EDeklaracja::StworzPoPodmiocieXML(const XmlNode &) {}

XmlNode EDeklaracja::DodajPozycjeXML(const XmlNode &rodzic)
{
    // This element is created even when there are no rows, unlike the one for attachments, which
    // is left out when the list is empty.
    const XmlNode e = rodzic->addChild(XMLOBJECT::nowy(rodzic, QStringLiteral("PozycjeSzczegolowe")));
    if (aPozycje.isArray())
        for (const Value &p : aPozycje.items())
            if (auto wpis = std::dynamic_pointer_cast<EDeklaracjaWpis>(p.object()))
                wpis->StworzXML(e);
    return e;
}

XmlNode EDeklaracja::DodajZalacznikiXML(const XmlNode &rodzic)
{
    if (!aZalaczniki.isArray() || aZalaczniki.items().empty())
        return nullptr;
    const XmlNode e = rodzic->addChild(XMLOBJECT::nowy(rodzic, QStringLiteral("Zalaczniki")));
    for (const Value &z : aZalaczniki.items())
        if (auto zal = std::dynamic_pointer_cast<EDeklaracja>(z.object()))
            zal->StworzXMLW(e);
    return e;
}

void EDeklaracja::DodajOswiadczeniaIPouczeniaXML()
{
    // With attachments first, the statement is written here whichever way this flag stands, since
    // the instructions come later. Without that, the flag decides which of the two leads.
    if (lNajpierwOswiadczeniePotemPouczenie)
        DodajOswiadczenie();
    if (!lNajpierwZalacznikiPotemPouczenie)
        DodajPouczenie();
    if (!lNajpierwOswiadczeniePotemPouczenie)
        DodajOswiadczenie();
}

void EDeklaracja::DodajOswiadczenie()
{
    if (oXMLDeklaracja && !cOswiadczenie.isEmpty())
        lisc(oXMLDeklaracja, oXMLDeklaracja, QStringLiteral("Oswiadczenie"), cOswiadczenie);
}

void EDeklaracja::DodajPouczenie()
{
    if (!oXMLDeklaracja)
        return;
    for (const auto &[czlon, nazwa] : {std::pair{&cPouczenia, QStringLiteral("Pouczenia")},
                                       std::pair{&cPouczenie, QStringLiteral("Pouczenie")}}) {
        // A list gives numbered elements counted from 1, so two texts in cPouczenia become
        // Pouczenia1 and Pouczenia2. A single text keeps the plain name and is skipped when empty.
        if (czlon->isArray()) {
            int i = 0;
            for (const Value &t : czlon->items())
                lisc(oXMLDeklaracja, oXMLDeklaracja, nazwa + QString::number(++i), t.text());
        } else if (czlon->isText() && !czlon->text().isEmpty()) {
            lisc(oXMLDeklaracja, oXMLDeklaracja, nazwa, czlon->text());
        }
    }
}

namespace {

// "name.PIT" becomes "name.xml"; the folders of the path stay as they are.
QString bezPit(const QString &plik, bool *zmieniono)
{
    *zmieniono = plik.endsWith(QLatin1String(".pit"), Qt::CaseInsensitive);
    // The 4 is the length of ".pit" with its dot.
    return *zmieniono ? plik.left(plik.size() - 4) + QStringLiteral(".xml") : plik;
}

// Names compared with their runs of digits as numbers: v9 before v10.
int porownajNaturalnie(const QString &a, const QString &b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ki = i, kj = j;
            while (ki < a.size() && a[ki].isDigit())
                ++ki;
            while (kj < b.size() && b[kj].isDigit())
                ++kj;
            // Leading zeros are dropped so that the longer run is the larger number: "9" against
            // "10" is decided by 1 digit against 2. Runs of equal length compare as text, and
            // nothing is converted to an integer, so long runs cannot overflow. "007" and "7"
            // count as equal and the comparison moves on.
            const QString na = a.mid(i, ki - i).remove(QRegularExpression(QStringLiteral("^0+")));
            const QString nb = b.mid(j, kj - j).remove(QRegularExpression(QStringLiteral("^0+")));
            if (na.size() != nb.size())
                return na.size() < nb.size() ? -1 : 1;
            if (const int r = na.compare(nb))
                return r;
            i = ki;
            j = kj;
            continue;
        }
        const int r = QString::compare(QString(a[i]), QString(b[j]), Qt::CaseInsensitive);
        if (r != 0)
            return r;
        ++i;
        ++j;
    }
    // One name is used up here, so the one with characters left is the greater: "a" against "a1"
    // gives 0 - 1 = -1.
    return int(a.size() - i) - int(b.size() - j);
}

// A file name without the characters no file system takes.
QString normalizujNazwePliku(const QString &nazwa)
{
    QString w;
    // Each forbidden or control character becomes one underscore, so "a/b" is suggested as "a_b"
    // and cannot be taken for a folder and a file.
    for (const QChar c : nazwa)
        w += QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32 ? QLatin1Char('_') : c;
    return w.trimmed();
}

} // namespace

EDeklaracja &EDeklaracja::ZapiszDoPliku()
{
    // The current chooser is obtained by swapping in an empty one, then put straight back; leaving
    // out the second call would lose it for the next save.
    const WyborPliku wybor = ustawWyborPliku({});
    ustawWyborPliku(wybor);
    if (!wybor || !oXMLDocument)
        return *this;
    // Only a refusal to overwrite goes round again and asks for another name. An empty name means
    // the user cancelled.
    for (;;) {
        QString plik = wybor(normalizujNazwePliku(PobierzKodNazwe()));
        if (plik.isEmpty())
            return *this;
        bool zmieniono = false;
        // The extension is changed before the existence test, so the overwrite question concerns
        // the file that will really be written.
        plik = bezPit(plik, &zmieniono);
        if (zmieniono)
            NIEPOWODZENIE(
                QStringLiteral("Próbujesz nadpisać plik z zestawieniem rocznym. Jeśli chcesz zapisać "
                               "zestawienie, zamknij okno e-deklaracji i skorzystaj z przycisku Zapisz z "
                               "górnego paska.") +
                QStringLiteral("\r\rE-deklaracja zostanie zapisana do pliku ") + plik);
        if (QFileInfo::exists(plik) && !PYTANIE(QStringLiteral("Taki plik już istnieje, nadpisać?")))
            continue;
        if (!oXMLDocument->save({}, plik))
            NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać pliku ") + plik + QStringLiteral(": ") +
                          oXMLDocument->blad());
        return *this;
    }
}

QString EDeklaracja::ZnajdzSchemat(const QString &klucz, const QString &katalog)
{
    QString poczatek = klucz;
    // Turns the key into the form used in file names: "PIT-36 (30)" becomes "PIT-36(30)". The
    // closing bracket matters for the prefix test, as "PIT-36(3)" does not match a file of variant
    // 30.
    poczatek.remove(QLatin1Char(' '));
    poczatek.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QDir dir(katalog);
    QStringList pliki;
    for (const QString &p : dir.entryList(QDir::Files))
        if (p.startsWith(poczatek, Qt::CaseInsensitive) &&
            p.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive))
            pliki << p;
    if (pliki.isEmpty())
        return {};
    // Of several editions of one schema the newest: the greatest name when
    // the numbers in it are compared as numbers.
    const QString najnowszy =
        *std::max_element(pliki.begin(), pliki.end(), [](const QString &a, const QString &b) {
            // Names equal in natural order, such as v01 and v1, are settled by plain comparison,
            // so the choice does not depend on the order of the folder listing.
            const int r = porownajNaturalnie(a, b);
            return r != 0 ? r < 0 : a < b;
        });
    return dir.filePath(najnowszy);
}

bool EDeklaracja::SprawdzSchemat(bool cicho, QString *komunikat)
{
    QString m;
    const QString klucz = PobierzTyp() + QStringLiteral(" (") + PobierzWariant() + QLatin1Char(')');
    const EDeklaracjaUstawienia &u = ustawieniaEDeklaracji();
    // Common ending for the results below. It reads `m` by reference, so the message must be set
    // before the call. `cicho` silences the dialogs only; the caller still gets the text through
    // `komunikat`.
    const auto zakoncz = [&](bool wynik) {
        if (!cicho && !m.isEmpty()) {
            if (wynik)
                POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(m);
            else
                NIEPOWODZENIE(m);
        }
        if (komunikat)
            *komunikat = m;
        return wynik;
    };
    // Checking switched off in the options: nothing is checked, and nothing
    // claims the document passed.
    if (u.sprawdzajPoprawnoscDokumentowXml && !*u.sprawdzajPoprawnoscDokumentowXml) {
        m = QStringLiteral("Wyłączono sprawdzanie poprawności schematu w Administracja\\Ustawienia\\Opcje -> "
                           "Administracja\\Ogólne\\Sprawdzaj poprawność dokumentów XML");
        if (!cicho)
            POWIADOMIENIE(m);
        if (komunikat)
            *komunikat = m;
        return false;
    }
    const QString katalog = u.KatalogSchematow();
    const QString sciezka = ZnajdzSchemat(klucz, katalog);
    if (sciezka.isEmpty()) {
        m = QStringLiteral("Brak zdefiniowanej struktury dokumentu XML dla typu dokumentu o kodzie ") + klucz;
        return zakoncz(false);
    }
    if (!QFileInfo::exists(sciezka)) {
        m = QStringLiteral("Brak pliku \"") + sciezka +
            QStringLiteral("\" struktury dokumentu XML dla typu dokumentu o kodzie ") + klucz;
        return zakoncz(false);
    }
    // The catalog shipped with the schemas maps the official addresses of
    // the types they import to the files beside them.
    const QString katalogXml = QDir(katalog).filePath(QStringLiteral("catalog.xml"));
    // The catalog is shared by all documents, so it is set only when it differs, and before
    // validation, which needs it to resolve the imported types.
    if (QFileInfo::exists(katalogXml) && XMLDOCUMENT::katalog() != katalogXml)
        XMLDOCUMENT::ustawKatalog(katalogXml);
    // Three outcomes are kept apart: valid, invalid and not checked. No document or an exception
    // during validation leaves this empty, so neither is reported as an invalid structure, though
    // the function returns false for both.
    std::optional<bool> wynik;
    try {
        if (oXMLDocument)
            wynik = oXMLDocument->schemaValidate(sciezka);
    } catch (...) {
        wynik.reset();
    }
    if (!wynik) {
        m = QStringLiteral("Struktura nie może być sprawdzona");
        return zakoncz(false);
    }
    m = *wynik ? QStringLiteral("Struktura pliku XML jest prawidłowa")
               : QStringLiteral("Struktura pliku XML nie jest prawidłowa");
    return zakoncz(*wynik);
}

} // namespace kl
