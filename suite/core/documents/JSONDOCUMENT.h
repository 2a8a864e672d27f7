#pragma once

#include "runtime/Export.h"

#include <QJsonValue>
#include <QString>

#include <memory>
#include <vector>

namespace kl {

class JSONOBJECT;
using JsonNode = std::shared_ptr<JSONOBJECT>;

// A JSON document read from text, walked with the same paths as XML: each
// step of "/a/b" names a member of an object. A member is a node of its
// own whose one child is its value; an array's children are its elements,
// an object's its members.
class KL_EXPORT JSONDOCUMENT {
public:
    // false, with the parser's reason, for text that is not JSON.
    bool load(const QString &unused, const QString &text);
    bool load(const QString &text) { return load({}, text); }
    QString blad() const { return m_blad; }

    // The first member on the path, null when there is none.
    JsonNode selectSingleNode(const QString &path) const;
    std::vector<JsonNode> select(const QString &path) const;

private:
    QJsonValue m_root;
    QString m_blad;
};

class KL_EXPORT JSONOBJECT {
public:
    // A member (with its name) or a bare value (an array element, the value
    // of a member).
    JSONOBJECT(QString name, QJsonValue value, bool member);

    QString name() const { return m_name; }
    bool member() const { return m_member; }
    // Texts as they are, numbers in their shortest exact form, true/false,
    // empty for null, objects and arrays.
    QString getValue() const;
    std::vector<JsonNode> getChildList() const;
    JsonNode selectSingleNode(const QString &path) const;
    std::vector<JsonNode> select(const QString &path) const;
    QString selectValue(const QString &path) const;

private:
    QString m_name;
    QJsonValue m_value;
    bool m_member;
};

} // namespace kl
