#pragma once

#include <QFile>
#include <QString>

namespace kl::test {

// The gateway's published example of a receipt, kept with the tests.
inline QString przykladPotwierdzenia()
{
    QFile f(
        QStringLiteral(KL_SOURCE_DIR "/annual/edeclaration/register/tests/dane/przyklad-potwierdzenia.xml"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace kl::test
