#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>
#include <utility>

#include <memory>
#include <vector>

namespace kl {

class XMLOBJECT;
using XmlNode = std::shared_ptr<XMLOBJECT>;

// An XML document read from text, walked with simple paths: "/a/b/c" names
// elements step by step, the first step the root element (from a node, its
// children). Nothing is fetched: no network, no DTD, no external entities.
class KL_EXPORT XMLDOCUMENT {
public:
    XMLDOCUMENT();
    ~XMLDOCUMENT();
    XMLDOCUMENT(const XMLDOCUMENT &) = delete;
    XMLDOCUMENT &operator=(const XMLDOCUMENT &) = delete;

    // load(empty, text): false, with the parser's reason, for text that is
    // not well-formed XML. The text's own encoding declaration is not
    // needed: it is already text.
    bool load(const QString &unused, const QString &text);
    bool load(const QString &text) { return load({}, text); }
    QString blad() const;

    // Building: the document-level node, under which the first element
    // added becomes the top element.
    XmlNode GetRootElement();
    // The whole document as UTF-8 XML text (empty for an empty document).
    QString Save() const;
    // Writes the document to the file whole or not at all; false, with the
    // reason in blad(), when it cannot be written.
    bool save(const QString &unused, const QString &fileName);
    // Checks the document against the schema file offline: a schema or
    // type file named by an official address is taken from the catalog set
    // with ustawKatalog, never fetched. False when invalid, nullopt when the
    // check could not run (schema unreadable); blad() holds the reasons.
    std::optional<bool> schemaValidate(const QString &schemaFile);
    // The XML catalog that maps official addresses to local files; empty
    // for none.
    static void ustawKatalog(const QString &catalogFile);
    static QString katalog();

    // The first element on the path, null when there is none. With
    // localNames, steps match elements by their names without prefix, so
    // namespace-qualified documents read with plain names.
    XmlNode selectSingleNode(const QString &path, bool localNames = false) const;
    std::vector<XmlNode> select(const QString &path, bool localNames = false) const;

    struct Impl;

private:
    std::shared_ptr<Impl> d;
};

// One element of a loaded document; keeps the document alive.
class KL_EXPORT XMLOBJECT {
public:
    XMLOBJECT(std::shared_ptr<XMLDOCUMENT::Impl> doc, void *node);

    // A new element of the document that `kontekst` belongs to, not yet in
    // the tree; with a text (an empty one too) it holds that text. The name
    // may carry a prefix ("etd:NIP").
    static XmlNode nowy(const XmlNode &kontekst, const QString &name);
    static XmlNode nowy(const XmlNode &kontekst, const QString &name, const QString &text);
    // Appends the child as the last child and gives it back.
    XmlNode addChild(const XmlNode &child);
    void setAtribute(const QString &name, const QString &value);
    // The element's prefix ("zb36" or "zb36:"); an empty prefix removes it.
    void setPrefix(const QString &prefix);
    QString GetName() const { return name(); }
    QString GetValue() const { return getValue(); }
    QString GetAtribute(const QString &n) const { return getAtribute(n); }
    std::vector<XmlNode> GetChildList() const { return getChildList(); }
    bool operator==(const XMLOBJECT &o) const { return m_node == o.m_node; }

    QString name() const;
    // The text the element holds, its descendants' included.
    QString getValue() const;
    // The attribute's value, empty when the element has none of that name.
    QString getAtribute(const QString &name) const;
    // Every attribute in document order, name and value.
    std::vector<std::pair<QString, QString>> attributes() const;
    std::vector<XmlNode> getChildList() const;
    XmlNode selectSingleNode(const QString &path, bool localNames = false) const;
    std::vector<XmlNode> select(const QString &path, bool localNames = false) const;
    // The text of the first element on the path, empty when there is none.
    QString selectValue(const QString &path, bool localNames = false) const;

private:
    std::shared_ptr<XMLDOCUMENT::Impl> m_doc;
    void *m_node;
};

} // namespace kl
