#include "testsupport/TestSupport.h"

#include <QDir>

namespace kl::test {

QString artefactsDir()
{
    QString dir = QStringLiteral(KL_BINARY_DIR "/artefacts");
    QDir().mkpath(dir);
    return dir;
}

} // namespace kl::test
