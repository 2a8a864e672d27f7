#pragma once

#include "runtime/Export.h"

#include <QString>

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

    QString name() const;
    // The text the element holds, its descendants' included.
    QString getValue() const;
    // The attribute's value, empty when the element has none of that name.
    QString getAtribute(const QString &name) const;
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
