/*
 * Wraps a libxml2 tree in objects that share its ownership: the document and the nodes it hands
 * out hold the same Impl, so a node stays usable after its document object is gone or has loaded
 * another text. Reading goes from load through the path walk in idz to wrapped nodes; building
 * starts at GetRootElement, makes loose elements with nowy and hangs them in with addChild. Both
 * save and schemaValidate work from the text that Save produces. The catalog and the entity loader
 * are process-wide, so setting the catalog and validating take one mutex.
 */
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QSaveFile>
#include <QStringList>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <mutex>

namespace kl {

struct XMLDOCUMENT::Impl {
    xmlDocPtr doc = nullptr;
    QString blad;
    // Elements made and not (yet) put into the tree; freed with the document
    // unless they found a parent.
    std::vector<xmlNodePtr> luzne;
    ~Impl()
    {
        for (xmlNodePtr n : luzne)
            if (!n->parent)
                xmlFreeNode(n);
        // The document goes last, because xmlFreeNode looks through a node to its document for the
        // string dictionary.
        if (doc)
            xmlFreeDoc(doc);
    }
};

namespace {

QString tekst(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Without lokalne an element bound to prefix p is matched by "p:a" and not by "a". With it the
// prefix is ignored on both sides, so "a" and "p:a" both find that element. A name made by nowy as
// "etd:NIP" holds the colon itself and has no namespace, so the plain step "etd:NIP" finds it.
bool pasuje(xmlNodePtr n, const QString &krok, bool lokalne)
{
    if (n->type != XML_ELEMENT_NODE)
        return false;
    if (krok == QLatin1String("*"))
        return true;
    const QString nazwa = tekst(n->name);
    if (lokalne || !n->ns || !n->ns->prefix)
        return nazwa == krok ||
               (lokalne && krok.contains(QLatin1Char(':')) && krok.section(QLatin1Char(':'), 1) == nazwa);
    return tekst(n->ns->prefix) + QLatin1Char(':') + nazwa == krok;
}

// Every element reached along the path, in document order; the first
// level is `poziom` itself (the root element), or the children of a node.
std::vector<xmlNodePtr> idz(std::vector<xmlNodePtr> poziom, const QString &sciezka, bool lokalne)
{
    // Empty steps drop out, so "/a/b", "a/b" and "a//b" are one path.
    const QStringList kroki = sciezka.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (kroki.isEmpty())
        return {};
    std::vector<xmlNodePtr> biezace;
    for (xmlNodePtr n : poziom)
        if (pasuje(n, kroki.front(), lokalne))
            biezace.push_back(n);
    // Each round replaces the level by its matching children: for "/t/p/k" with two p of one k
    // each, the levels hold 1, 2 and 2 nodes.
    for (qsizetype i = 1; i < kroki.size() && !biezace.empty(); ++i) {
        std::vector<xmlNodePtr> nastepne;
        for (xmlNodePtr rodzic : biezace)
            for (xmlNodePtr c = rodzic->children; c; c = c->next)
                if (pasuje(c, kroki[i], lokalne))
                    nastepne.push_back(c);
        biezace = std::move(nastepne);
    }
    return biezace;
}

std::vector<xmlNodePtr> dzieci(xmlNodePtr n)
{
    std::vector<xmlNodePtr> w;
    for (xmlNodePtr c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            w.push_back(c);
    return w;
}

// Every call makes new wrappers, so two lookups of one element give different pointers; compare
// the objects with operator==, which looks at the node behind them.
std::vector<XmlNode> opakuj(const std::shared_ptr<XMLDOCUMENT::Impl> &doc, const std::vector<xmlNodePtr> &w)
{
    std::vector<XmlNode> r;
    r.reserve(w.size());
    for (xmlNodePtr n : w)
        r.push_back(std::make_shared<XMLOBJECT>(doc, n));
    return r;
}

QByteArray utf8(const QString &s)
{
    return s.toUtf8();
}

// The result points into b, so a temporary array serves only within the full expression that makes
// it, as in x(utf8(name)) inside a call.
const xmlChar *x(const QByteArray &b)
{
    return reinterpret_cast<const xmlChar *>(b.constData());
}

QString &katalogPlik()
{
    static QString k;
    return k;
}

std::mutex &zamekWalidacji()
{
    static std::mutex m;
    return m;
}

// Official addresses go through the catalog to local files; whatever the
// catalog does not map is refused rather than fetched.
xmlCatalogPtr &aktywnyKatalog()
{
    // While this is null, ladujLokalnie refuses every remote address.
    static xmlCatalogPtr k = nullptr;
    return k;
}

bool zdalny(const QString &url)
{
    return url.startsWith(QLatin1String("http:"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ||
           url.startsWith(QLatin1String("ftp:"), Qt::CaseInsensitive);
}

// Runs inside schemaValidate, which already holds the mutex; locking it again here would deadlock.
xmlParserInputPtr ladujLokalnie(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    QString adres = QString::fromUtf8(url ? url : id ? id : "");
    if (zdalny(adres)) {
        xmlChar *r = nullptr;
        if (aktywnyKatalog()) {
            r = xmlACatalogResolveURI(aktywnyKatalog(), x(utf8(adres)));
            // The address may be listed as a URI or as a system identifier, so both kinds of
            // catalog entry are tried.
            if (!r)
                r = xmlACatalogResolve(aktywnyKatalog(), nullptr, x(utf8(adres)));
        }
        if (!r)
            return nullptr;
        adres = tekst(r);
        xmlFree(r);
        // A catalog entry can itself lead to a remote address, which is refused as well.
        if (zdalny(adres))
            return nullptr;
    }
    if (adres.startsWith(QLatin1String("file://")))
        adres = adres.mid(7);
    return xmlNewInputFromFile(ctxt, utf8(adres).constData());
}

struct Bledy {
    QStringList teksty;
};

void zbierzBlad(void *ctx, const xmlError *e)
{
    auto *b = static_cast<Bledy *>(ctx);
    // Messages past the twentieth are dropped, which bounds the text that ends up in blad().
    if (e && e->message && b->teksty.size() < 20)
        b->teksty << QString::fromUtf8(e->message).trimmed() +
                         (e->line > 0 ? QStringLiteral(" (wiersz %1)").arg(e->line) : QString());
}

void zbierzBladZgodny(void *ctx, xmlErrorPtr e)
{
    zbierzBlad(ctx, e);
}

} // namespace

XMLDOCUMENT::XMLDOCUMENT() : d(std::make_shared<Impl>()) {}
XMLDOCUMENT::~XMLDOCUMENT() = default;

// The first parameter is ignored. After a failure the former tree is gone too, so paths find
// nothing until the next load that succeeds.
bool XMLDOCUMENT::load(const QString &, const QString &text)
{
    // Nodes handed out keep the old tree; a new load gets a tree of its own.
    d = std::make_shared<Impl>();
    const QByteArray utf8 = text.toUtf8();
    // No XML_PARSE_NOENT, DTDLOAD or HUGE: entities stay unexpanded from
    // outside, nothing is loaded, and the parser's size limits stand.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // Clears what an earlier parse left behind, so that the message fetched below belongs to this
    // one.
    xmlResetLastError();
    // Naming UTF-8 here overrides an encoding declared in the text, which no longer fits bytes
    // that toUtf8 has just made.
    d->doc = xmlReadMemory(utf8.constData(), int(utf8.size()), "dokument.xml", "UTF-8", opcje);
    if (!d->doc) {
        const xmlError *e = xmlGetLastError();
        d->blad =
            e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("niepoprawny XML");
        return false;
    }
    return true;
}

QString XMLDOCUMENT::blad() const
{
    return d->blad;
}

// Gives the document node and not the top element, so a path selected from it begins with the top
// element's name. With nothing loaded, an empty document is made for building.
XmlNode XMLDOCUMENT::GetRootElement()
{
    if (!d->doc)
        d->doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    return std::make_shared<XMLOBJECT>(d, reinterpret_cast<xmlNodePtr>(d->doc));
}

QString XMLDOCUMENT::Save() const
{
    if (!d->doc || !xmlDocGetRootElement(d->doc))
        return {};
    xmlChar *buf = nullptr;
    int len = 0;
    // The final 1 asks for indentation; libxml2 adds no blanks inside an element that has text of
    // its own, so values are kept. The buffer is the caller's to free.
    xmlDocDumpFormatMemoryEnc(d->doc, &buf, &len, "UTF-8", 1);
    const QString w = QString::fromUtf8(reinterpret_cast<const char *>(buf), len);
    xmlFree(buf);
    return w;
}

bool XMLDOCUMENT::save(const QString &, const QString &fileName)
{
    QSaveFile plik(fileName);
    if (!plik.open(QIODevice::WriteOnly)) {
        d->blad = plik.errorString();
        return false;
    }
    // A failed write is not checked here, since commit fails after one.
    plik.write(Save().toUtf8());
    if (!plik.commit()) {
        d->blad = plik.errorString();
        return false;
    }
    return true;
}

void XMLDOCUMENT::ustawKatalog(const QString &catalogFile)
{
    // Waits for a running validation, which may still be resolving addresses through the catalog
    // about to be freed.
    std::lock_guard lock(zamekWalidacji());
    katalogPlik() = catalogFile;
    if (aktywnyKatalog()) {
        xmlFreeCatalog(aktywnyKatalog());
        aktywnyKatalog() = nullptr;
    }
    if (!catalogFile.isEmpty())
        aktywnyKatalog() = xmlLoadACatalog(utf8(catalogFile).constData());
}

QString XMLDOCUMENT::katalog()
{
    std::lock_guard lock(zamekWalidacji());
    return katalogPlik();
}

// The result stays nullopt when the schema cannot be parsed or libxml2 reports an internal error.
// An empty document is false before the schema is even opened.
std::optional<bool> XMLDOCUMENT::schemaValidate(const QString &schemaFile)
{
    std::lock_guard lock(zamekWalidacji());
    d->blad.clear();
    // The tree is checked as it would be read: written out and parsed again,
    // so that prefixes written into names bind to their declarations.
    const QByteArray tekstXml = Save().toUtf8();
    if (tekstXml.isEmpty()) {
        d->blad = QStringLiteral("pusty dokument");
        return false;
    }
    Bledy bledy;
    // The loader is one setting for the whole process. It has to be swapped before the schema is
    // parsed, as that is when included and imported files are opened, and the former one is put
    // back after the last parse.
    const xmlExternalEntityLoader poprzedni = xmlGetExternalEntityLoader();
    xmlSetExternalEntityLoader(ladujLokalnie);
    std::optional<bool> wynik;
    xmlSchemaParserCtxtPtr pctx = xmlSchemaNewParserCtxt(utf8(schemaFile).constData());
    xmlSchemaPtr schemat = nullptr;
    if (pctx) {
        xmlSchemaSetParserStructuredErrors(pctx, zbierzBladZgodny, &bledy);
        schemat = xmlSchemaParse(pctx);
        xmlSchemaFreeParserCtxt(pctx);
    }
    if (schemat) {
        const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
        xmlDocPtr kopia =
            xmlReadMemory(tekstXml.constData(), int(tekstXml.size()), "dokument.xml", "UTF-8", opcje);
        if (kopia) {
            xmlSchemaValidCtxtPtr vctx = xmlSchemaNewValidCtxt(schemat);
            xmlSchemaSetValidStructuredErrors(vctx, zbierzBladZgodny, &bledy);
            const int r = xmlSchemaValidateDoc(vctx, kopia);
            // Zero means valid and a positive code invalid; a negative one means the check itself
            // failed, so wynik is left unset.
            if (r >= 0)
                wynik = r == 0;
            xmlSchemaFreeValidCtxt(vctx);
            xmlFreeDoc(kopia);
        } else {
            bledy.teksty << QStringLiteral("dokument nie jest poprawnym XML");
            wynik = false;
        }
        xmlSchemaFree(schemat);
    }
    xmlSetExternalEntityLoader(poprzedni);
    // Warnings are collected too, so a filled blad() does not by itself mean an invalid document;
    // go by the result.
    d->blad = bledy.teksty.join(QLatin1Char('\n'));
    return wynik;
}

std::vector<XmlNode> XMLDOCUMENT::select(const QString &path, bool localNames) const
{
    xmlNodePtr root = d->doc ? xmlDocGetRootElement(d->doc) : nullptr;
    if (!root)
        return {};
    return opakuj(d, idz({root}, path, localNames));
}

XmlNode XMLDOCUMENT::selectSingleNode(const QString &path, bool localNames) const
{
    auto w = select(path, localNames);
    return w.empty() ? nullptr : w.front();
}

XMLOBJECT::XMLOBJECT(std::shared_ptr<XMLDOCUMENT::Impl> doc, void *node) : m_doc(std::move(doc)), m_node(node)
{
}

// Any node of the document will do as context, the one from GetRootElement included. The name is
// stored as given, with no namespace looked up; a prefix in it binds only when the saved text is
// parsed again.
XmlNode XMLOBJECT::nowy(const XmlNode &kontekst, const QString &name)
{
    if (!kontekst)
        return nullptr;
    auto doc = kontekst->m_doc;
    if (!doc->doc)
        doc->doc = xmlNewDoc(reinterpret_cast<const xmlChar *>("1.0"));
    xmlNodePtr n = xmlNewDocNode(doc->doc, nullptr, x(utf8(name)), nullptr);
    doc->luzne.push_back(n);
    return std::make_shared<XMLOBJECT>(doc, n);
}

XmlNode XMLOBJECT::nowy(const XmlNode &kontekst, const QString &name, const QString &text)
{
    XmlNode e = nowy(kontekst, name);
    // This call takes raw text, so "A & B" goes in as it stands and is escaped on saving; the
    // content argument of xmlNewDocNode would read the & as the start of an entity.
    if (e)
        xmlNodeAddContent(static_cast<xmlNodePtr>(e->m_node), x(utf8(text)));
    return e;
}

XmlNode XMLOBJECT::addChild(const XmlNode &child)
{
    // Nodes from another document, or from this one before a new load, belong to a different Impl
    // and are turned down, since each tree frees its own nodes.
    if (!child || child->m_doc != m_doc)
        return nullptr;
    auto *rodzic = static_cast<xmlNodePtr>(m_node);
    auto *n = static_cast<xmlNodePtr>(child->m_node);
    if (n->parent)
        xmlUnlinkNode(n);
    if (rodzic->type == XML_DOCUMENT_NODE && xmlDocGetRootElement(reinterpret_cast<xmlDocPtr>(rodzic)))
        return nullptr; // a document has one top element
    xmlAddChild(rodzic, n);
    return child;
}

void XMLOBJECT::setAtribute(const QString &name, const QString &value)
{
    xmlSetProp(static_cast<xmlNodePtr>(m_node), x(utf8(name)), x(utf8(value)));
}

// Rewrites the stored name: "etd:NIP" with "zb36" or "zb36:" becomes "zb36:NIP", and with an empty
// prefix "NIP".
void XMLOBJECT::setPrefix(const QString &prefix)
{
    auto *n = static_cast<xmlNodePtr>(m_node);
    QString lokalna = tekst(n->name);
    if (lokalna.contains(QLatin1Char(':')))
        lokalna = lokalna.section(QLatin1Char(':'), 1);
    QString p = prefix;
    if (p.endsWith(QLatin1Char(':')))
        p.chop(1);
    xmlNodeSetName(n, x(utf8(p.isEmpty() ? lokalna : p + QLatin1Char(':') + lokalna)));
}

QString XMLOBJECT::name() const
{
    return tekst(static_cast<xmlNodePtr>(m_node)->name);
}

QString XMLOBJECT::getValue() const
{
    xmlChar *s = xmlNodeGetContent(static_cast<xmlNodePtr>(m_node));
    const QString w = tekst(s);
    xmlFree(s);
    return w;
}

QString XMLOBJECT::getAtribute(const QString &name) const
{
    xmlChar *s = xmlGetProp(static_cast<xmlNodePtr>(m_node),
                            reinterpret_cast<const xmlChar *>(name.toUtf8().constData()));
    const QString w = tekst(s);
    xmlFree(s);
    return w;
}

std::vector<std::pair<QString, QString>> XMLOBJECT::attributes() const
{
    std::vector<std::pair<QString, QString>> w;
    // In a loaded document the xmlns declarations are not in this list, as libxml2 keeps them
    // apart from the attributes.
    for (xmlAttrPtr a = static_cast<xmlNodePtr>(m_node)->properties; a; a = a->next) {
        xmlChar *v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
        QString nazwa = tekst(a->name);
        if (a->ns && a->ns->prefix)
            nazwa = tekst(a->ns->prefix) + QLatin1Char(':') + nazwa;
        w.emplace_back(nazwa, tekst(v));
        xmlFree(v);
    }
    return w;
}

std::vector<XmlNode> XMLOBJECT::getChildList() const
{
    return opakuj(m_doc, dzieci(static_cast<xmlNodePtr>(m_node)));
}

std::vector<XmlNode> XMLOBJECT::select(const QString &path, bool localNames) const
{
    return opakuj(m_doc, idz(dzieci(static_cast<xmlNodePtr>(m_node)), path, localNames));
}

XmlNode XMLOBJECT::selectSingleNode(const QString &path, bool localNames) const
{
    auto w = select(path, localNames);
    return w.empty() ? nullptr : w.front();
}

// A missing element and an empty one read alike; use selectSingleNode to tell them apart.
QString XMLOBJECT::selectValue(const QString &path, bool localNames) const
{
    const XmlNode n = selectSingleNode(path, localNames);
    return n ? n->getValue() : QString();
}

} // namespace kl
