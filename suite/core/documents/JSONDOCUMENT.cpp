/*
 * Parses JSON text with Qt and hands out its parts as shared nodes that are walked by
 * slash-separated paths. The document and its nodes resolve paths through the same helper, `idz`,
 * from the root or from a node's own value. Each node holds its own QJsonValue, so it stays usable
 * after the document is loaded again or destroyed.
 */
#include "suite/core/documents/JSONDOCUMENT.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QStringList>

namespace kl {

namespace {

// Members named by the path below a value; a member's value is walked
// through, so "/a/b" reaches b inside the value of a.
std::vector<JsonNode> idz(const QJsonValue &start, const QString &sciezka)
{
    // Empty parts are skipped, so "/a/b", "a/b" and "a//b" are the same path, and "/" or an empty
    // text selects nothing.
    const QStringList kroki = sciezka.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (kroki.isEmpty())
        return {};
    std::vector<std::pair<QString, QJsonValue>> biezace{{QString(), start}};
    for (const QString &krok : kroki) {
        std::vector<std::pair<QString, QJsonValue>> nastepne;
        for (const auto &[nazwa, wartosc] : biezace) {
            // Arrays and plain values have no named members, so a path ends without a match there;
            // elements are reached through getChildList.
            if (!wartosc.isObject())
                continue;
            const QJsonObject o = wartosc.toObject();
            // Names compare with regard to case, "*" takes every member, and members come in
            // QJsonObject's key order, not the order of the text.
            for (auto it = o.begin(); it != o.end(); ++it)
                if (krok == QLatin1String("*") || it.key() == krok)
                    nastepne.emplace_back(it.key(), it.value());
        }
        biezace = std::move(nastepne);
    }
    std::vector<JsonNode> w;
    for (const auto &[nazwa, wartosc] : biezace)
        w.push_back(std::make_shared<JSONOBJECT>(nazwa, wartosc, true));
    return w;
}

} // namespace

bool JSONDOCUMENT::load(const QString &, const QString &text)
{
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &e);
    m_blad.clear();
    // Cleared before the check, so after a failed load no path finds anything of the former
    // document.
    m_root = QJsonValue();
    if (e.error != QJsonParseError::NoError) {
        m_blad = e.errorString();
        return false;
    }
    m_root = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    return true;
}

std::vector<JsonNode> JSONDOCUMENT::select(const QString &path) const
{
    return idz(m_root, path);
}

JsonNode JSONDOCUMENT::selectSingleNode(const QString &path) const
{
    auto w = select(path);
    return w.empty() ? nullptr : w.front();
}

JSONOBJECT::JSONOBJECT(QString name, QJsonValue value, bool member)
    : m_name(std::move(name)), m_value(std::move(value)), m_member(member)
{
}

QString JSONOBJECT::getValue() const
{
    switch (m_value.type()) {
    case QJsonValue::String:
        return m_value.toString();
    case QJsonValue::Double:
        // The shortest text that reads back as the same number, never with an
        // exponent: 0.0106, not 0.010600000000000001 or 1.06e-02.
        return QString::number(m_value.toDouble(), 'f', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return m_value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return {};
    }
}

std::vector<JsonNode> JSONOBJECT::getChildList() const
{
    std::vector<JsonNode> w;
    // For {"a":[1,2]} the member a gives one unnamed node holding the array, and that node gives
    // two more, for 1 and 2.
    if (m_member) {
        w.push_back(std::make_shared<JSONOBJECT>(QString(), m_value, false));
    } else if (m_value.isArray()) {
        for (const QJsonValue &e : m_value.toArray())
            w.push_back(std::make_shared<JSONOBJECT>(QString(), e, false));
    } else if (m_value.isObject()) {
        const QJsonObject o = m_value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            w.push_back(std::make_shared<JSONOBJECT>(it.key(), it.value(), true));
    }
    return w;
}

std::vector<JsonNode> JSONOBJECT::select(const QString &path) const
{
    return idz(m_value, path);
}

JsonNode JSONOBJECT::selectSingleNode(const QString &path) const
{
    auto w = select(path);
    return w.empty() ? nullptr : w.front();
}

QString JSONOBJECT::selectValue(const QString &path) const
{
    // A missing member and a member that is null, an object or an array all read as an empty text
    // here.
    const JsonNode n = selectSingleNode(path);
    return n ? n->getValue() : QString();
}

} // namespace kl
