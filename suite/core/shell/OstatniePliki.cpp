/*
 * Keeps the desktop's shared list of recently used files through libxml2. dodajOstatniPlik loads
 * the document or starts a new one, finds or adds the file's bookmark, refreshes its times, type
 * and program entry, and writes the document back whole, so the entries of other programs are
 * carried along. ostatniePliki only reads, and returns the local files of one extension that still
 * exist. A list that cannot be read stops an addition and gives an empty result when reading.
 */
#include "suite/core/shell/OstatniePliki.h"

#include "suite/core/Diagnostyka.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

#include <unistd.h>

namespace kl {

namespace {

constexpr const char *kNsBookmark = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr const char *kNsMime = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr const char *kWlasciciel = "http://freedesktop.org";

using Dokument = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// xmlChar is an unsigned byte of UTF-8, so only the type changes; the result is valid no longer
// than its source.
const xmlChar *x(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

QString tekst(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// xmlGetProp returns a copy that must be freed here, after its text has been taken over. A missing
// attribute and an empty one both give an empty text.
QString atrybut(xmlNode *n, const char *nazwa)
{
    xmlChar *v = xmlGetProp(n, x(nazwa));
    const QString wynik = tekst(v);
    xmlFree(v);
    return wynik;
}

void ustawAtrybut(xmlNode *n, const char *nazwa, const QString &wartosc)
{
    xmlSetProp(n, x(nazwa), x(wartosc.toUtf8().constData()));
}

// Without ns the element must have no namespace at all. Namespaces are compared by address, not by
// prefix, since another program may have chosen a different prefix.
bool jestElementem(xmlNode *n, const char *nazwa, const char *ns = nullptr)
{
    if (!n || n->type != XML_ELEMENT_NODE || xmlStrcmp(n->name, x(nazwa)) != 0)
        return false;
    if (!ns)
        return !n->ns;
    return n->ns && n->ns->href && xmlStrcmp(n->ns->href, x(ns)) == 0;
}

xmlNode *dziecko(xmlNode *rodzic, const char *nazwa, const char *ns = nullptr)
{
    for (xmlNode *n = rodzic->children; n; n = n->next)
        if (jestElementem(n, nazwa, ns))
            return n;
    return nullptr;
}

// The root's declaration of the namespace, made when the list has none.
xmlNs *przestrzen(xmlNode *korzen, const char *href, const char *prefiks)
{
    if (xmlNs *ns = xmlSearchNsByHref(korzen->doc, korzen, x(href)))
        return ns;
    return xmlNewNs(korzen, x(href), x(prefiks));
}

// With a null ns, xmlNewChild gives the new element its parent's namespace, while the search wants
// none. The two agree only under a parent without a namespace, as the bookmark nodes passed here
// are.
xmlNode *dzieckoLubNowe(xmlNode *rodzic, const char *nazwa, xmlNs *ns)
{
    if (xmlNode *n = dziecko(rodzic, nazwa, ns ? reinterpret_cast<const char *>(ns->href) : nullptr))
        return n;
    return xmlNewChild(rodzic, ns, x(nazwa), nullptr);
}

// UTC with milliseconds and a closing Z, so the times do not depend on the user's time zone.
QString czasXbel()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

QString typMime(const QString &sciezka)
{
    if (sciezka.endsWith(QLatin1String(".pit"), Qt::CaseInsensitive))
        return QStringLiteral("application/x-kalmir-pit");
    // Goes by the extension alone and does not read the contents.
    return QMimeDatabase().mimeTypeForFile(sciezka, QMimeDatabase::MatchExtension).name();
}

enum class Odczyt { Brak, Wczytany, Uszkodzony };

// The list as it is on disk; a list that exists but does not parse is left
// alone, so that no other application's entries are lost.
Odczyt wczytaj(Dokument &dok)
{
    QFile f(plikOstatnich());
    if (!f.exists())
        return Odczyt::Brak;
    if (!f.open(QIODevice::ReadOnly))
        return Odczyt::Uszkodzony;
    const QByteArray bajty = f.readAll();
    // An empty file counts as no list rather than a damaged one, so the next addition can fill it.
    if (bajty.trimmed().isEmpty())
        return Odczyt::Brak;
    // Dropping blank nodes lets the formatted output in zapisz indent the tree afresh; the other
    // flags keep the parser off the network and silent.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    dok.reset(xmlReadMemory(bajty.constData(), int(bajty.size()), "recently-used.xbel", "UTF-8", opcje));
    if (!dok || !jestElementem(xmlDocGetRootElement(dok.get()), "xbel"))
        return Odczyt::Uszkodzony;
    return Odczyt::Wczytany;
}

Dokument nowaLista()
{
    Dokument dok(xmlNewDoc(x("1.0")), &xmlFreeDoc);
    xmlNode *korzen = xmlNewNode(nullptr, x("xbel"));
    // From here the document owns the root, and xmlFreeDoc frees both.
    xmlDocSetRootElement(dok.get(), korzen);
    xmlNewProp(korzen, x("version"), x("1.0"));
    xmlNewNs(korzen, x(kNsBookmark), x("bookmark"));
    xmlNewNs(korzen, x(kNsMime), x("mime"));
    return dok;
}

bool zapisz(xmlDoc *dok)
{
    xmlChar *bufor = nullptr;
    int rozmiar = 0;
    // If the dump fails, the buffer stays null with size 0, and the test below returns before the
    // list on disk is touched.
    xmlDocDumpFormatMemoryEnc(dok, &bufor, &rozmiar, "UTF-8", 1);
    const QByteArray bajty(reinterpret_cast<const char *>(bufor), rozmiar);
    xmlFree(bufor);
    if (bajty.isEmpty())
        return false;
    const QString plik = plikOstatnich();
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // flush empties Qt's buffer and fsync brings the data to disk before commit renames the
    // temporary file over the list; without them a crash could leave an incomplete list under the
    // final name.
    if (f.write(bajty) != bajty.size() || !f.flush() || ::fsync(f.handle()) != 0) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Keeps one entry per program name inside the bookmark, so opening a file again updates the entry
// instead of adding another.
void wpiszAplikacje(xmlNode *metadane, xmlNs *nsBookmark, const QString &czas)
{
    QString nazwa = QCoreApplication::applicationName();
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (nazwa.isEmpty())
        nazwa = QFileInfo(program).fileName();
    xmlNode *aplikacje = dzieckoLubNowe(metadane, "applications", nsBookmark);
    xmlNode *aplikacja = nullptr;
    for (xmlNode *n = aplikacje->children; n; n = n->next)
        if (jestElementem(n, "application", kNsBookmark) && atrybut(n, "name") == nazwa)
            aplikacja = n;
    // A missing or unreadable count is taken as 0: a new entry is stored with 1, and a stored 4
    // becomes 5.
    int ile = 0;
    if (aplikacja)
        ile = atrybut(aplikacja, "count").toInt();
    else
        aplikacja = xmlNewChild(aplikacje, nsBookmark, x("application"), nullptr);
    ustawAtrybut(aplikacja, "name", nazwa);
    // Quoted as a shell word: the desktop splits the command that way.
    ustawAtrybut(
        aplikacja, "exec",
        QStringLiteral("'%1' %u").arg(QString(program).replace(QLatin1Char('\''), QStringLiteral("'\\''"))));
    ustawAtrybut(aplikacja, "modified", czas);
    ustawAtrybut(aplikacja, "count", QString::number(ile + 1));
}

} // namespace

QString plikOstatnich()
{
    // A relative XDG_DATA_HOME is to be ignored.
    QString baza = qEnvironmentVariable("XDG_DATA_HOME");
    if (baza.isEmpty() || QDir::isRelativePath(baza))
        baza = QDir::homePath() + QStringLiteral("/.local/share");
    // cleanPath removes a trailing slash, so "/data/" gives "/data/recently-used.xbel".
    return QDir::cleanPath(baza) + QStringLiteral("/recently-used.xbel");
}

// The empty description leaves one already stored as it is.
bool dodajOstatniPlik(const QString &sciezka)
{
    return dodajOstatniPlik(sciezka, QString());
}

bool dodajOstatniPlik(const QString &sciezka, const QString &opis)
{
    const QString pelna = QFileInfo(sciezka).absoluteFilePath();
    const QString adres = QString::fromUtf8(QUrl::fromLocalFile(pelna).toEncoded());
    Dokument dok(nullptr, &xmlFreeDoc);
    switch (wczytaj(dok)) {
    case Odczyt::Uszkodzony:
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("lista ostatnich plikow nieczytelna: ") + plikOstatnich());
        return false;
    case Odczyt::Brak:
        dok = nowaLista();
        break;
    case Odczyt::Wczytany:
        break;
    }
    xmlNode *korzen = xmlDocGetRootElement(dok.get());
    xmlNs *nsBookmark = przestrzen(korzen, kNsBookmark, "bookmark");
    xmlNs *nsMime = przestrzen(korzen, kNsMime, "mime");
    const QString czas = czasXbel();

    xmlNode *zakladka = nullptr;
    for (xmlNode *n = korzen->children; n && !zakladka; n = n->next)
        if (jestElementem(n, "bookmark") && atrybut(n, "href") == adres)
            zakladka = n;
    if (!zakladka) {
        zakladka = xmlNewChild(korzen, nullptr, x("bookmark"), nullptr);
        ustawAtrybut(zakladka, "href", adres);
        // Set only for a new bookmark; the two times below change on each call.
        ustawAtrybut(zakladka, "added", czas);
    }
    ustawAtrybut(zakladka, "modified", czas);
    ustawAtrybut(zakladka, "visited", czas);
    if (!opis.isEmpty()) {
        xmlNode *desc = dzieckoLubNowe(zakladka, "desc", nullptr);
        // xmlNodeSetContent would read "&" as the start of an entity, so it only empties the node.
        // xmlNodeAddContent takes raw text, and "A & B" is escaped on saving.
        xmlNodeSetContent(desc, nullptr);
        xmlNodeAddContent(desc, x(opis.toUtf8().constData()));
    }

    xmlNode *info = dzieckoLubNowe(zakladka, "info", nullptr);
    xmlNode *metadane = nullptr;
    // The info element can hold metadata of several owners; only the block of this owner is
    // changed.
    for (xmlNode *n = info->children; n && !metadane; n = n->next)
        if (jestElementem(n, "metadata") && atrybut(n, "owner") == QLatin1String(kWlasciciel))
            metadane = n;
    if (!metadane) {
        metadane = xmlNewChild(info, nullptr, x("metadata"), nullptr);
        ustawAtrybut(metadane, "owner", QString::fromLatin1(kWlasciciel));
    }
    xmlNode *mime = dzieckoLubNowe(metadane, "mime-type", nsMime);
    ustawAtrybut(mime, "type", typMime(pelna));
    wpiszAplikacje(metadane, nsBookmark, czas);

    if (!zapisz(dok.get())) {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("nie zapisano listy ostatnich plikow: ") + plikOstatnich());
        return false;
    }
    return true;
}

std::vector<OstatniPlik> ostatniePliki(const QString &rozszerzenie)
{
    std::vector<OstatniPlik> wynik;
    Dokument dok(nullptr, &xmlFreeDoc);
    if (wczytaj(dok) != Odczyt::Wczytany)
        return wynik;
    // The result follows the order of the document, not the times of use.
    for (xmlNode *n = xmlDocGetRootElement(dok.get())->children; n; n = n->next) {
        if (!jestElementem(n, "bookmark"))
            continue;
        const QUrl adres(atrybut(n, "href"));
        if (!adres.isLocalFile())
            continue;
        const QString sciezka = adres.toLocalFile();
        // The extension is a plain suffix and needs its dot: ".pit" also accepts "A.PIT".
        if (!sciezka.endsWith(rozszerzenie, Qt::CaseInsensitive))
            continue;
        const QFileInfo info(sciezka);
        // Entries can outlast their files, so those deleted or moved since are left out.
        if (!info.isFile())
            continue;
        // With the year first and fixed widths, these time texts sort in time order.
        wynik.push_back({info.fileName(), info.absoluteFilePath(),
                         info.lastModified().toString(QStringLiteral("yyyyMMdd hh:mm:ss"))});
    }
    return wynik;
}

} // namespace kl
