#include "einvoice/KSEF.h"
#include "einvoice/KSeFFormularz.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

using namespace kl;

// An invoice received from the e-invoice system or read from a file: its XML
// is matched to an invoice schema by its header (system code, namespace,
// date). Whatever the text holds, a schema fits or none does, quietly.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication aplikacja(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 18)
        return 0;
    const QString tekst = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::unique_ptr<KSeFFormularz> f = KSEF::wczytaj(tekst, true))
        (void)f->kodFormularza.size();
    return 0;
}
