#include "annual/edeclaration/register/DrukujUPO.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace kl;

// A receipt of the e-declaration gateway as a set keeps it: whatever the
// text holds, the reader gives the rows of a receipt or of an invalid one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 18)
        return 0;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString wersja;
    const std::vector<WierszUPO> wiersze = czytajUPO(tekst, &wersja);
    volatile size_t n = wiersze.size();
    (void)n;
    return 0;
}
