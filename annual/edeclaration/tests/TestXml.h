#pragma once

#include "suite/core/documents/XMLDOCUMENT.h"

#include <QString>
#include <QStringList>

namespace kl::test {

// An element tree in one line: Name[attr=value,...](children) or Name=text;
// "Name=" is an element with empty text, "Name" one without text or children.
inline QString uklad(const XmlNode &e)
{
    if (!e)
        return QStringLiteral("-");
    QString w = e->name();
    QStringList atr;
    for (const auto &[n, v] : e->attributes())
        atr << n + QLatin1Char('=') + v;
    if (!atr.isEmpty())
        w += QLatin1Char('[') + atr.join(QLatin1Char(',')) + QLatin1Char(']');
    const auto dzieci = e->getChildList();
    if (!dzieci.empty()) {
        QStringList d;
        for (const XmlNode &c : dzieci)
            d << uklad(c);
        return w + QLatin1Char('(') + d.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return w + QLatin1Char('=') + e->getValue();
}

} // namespace kl::test
