#include "suite/core/documents/XMLDOCUMENT.h"

#include <QStringList>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

namespace kl {

struct XMLDOCUMENT::Impl {
    xmlDocPtr doc = nullptr;
    QString blad;
    ~Impl()
    {
        if (doc)
            xmlFreeDoc(doc);
    }
};

namespace {

QString tekst(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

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
    const QStringList kroki = sciezka.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (kroki.isEmpty())
        return {};
    std::vector<xmlNodePtr> biezace;
    for (xmlNodePtr n : poziom)
        if (pasuje(n, kroki.front(), lokalne))
            biezace.push_back(n);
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

std::vector<XmlNode> opakuj(const std::shared_ptr<XMLDOCUMENT::Impl> &doc, const std::vector<xmlNodePtr> &w)
{
    std::vector<XmlNode> r;
    r.reserve(w.size());
    for (xmlNodePtr n : w)
        r.push_back(std::make_shared<XMLOBJECT>(doc, n));
    return r;
}

} // namespace

XMLDOCUMENT::XMLDOCUMENT() : d(std::make_shared<Impl>()) {}
XMLDOCUMENT::~XMLDOCUMENT() = default;

bool XMLDOCUMENT::load(const QString &, const QString &text)
{
    // Nodes handed out keep the old tree; a new load gets a tree of its own.
    d = std::make_shared<Impl>();
    const QByteArray utf8 = text.toUtf8();
    // No XML_PARSE_NOENT, DTDLOAD or HUGE: entities stay unexpanded from
    // outside, nothing is loaded, and the parser's size limits stand.
    const int opcje = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    xmlResetLastError();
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

QString XMLOBJECT::selectValue(const QString &path, bool localNames) const
{
    const XmlNode n = selectSingleNode(path, localNames);
    return n ? n->getValue() : QString();
}

} // namespace kl
