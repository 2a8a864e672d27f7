#include "ZestawienieFuzz.h"

#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Serializer.h"
#include "suite/functions/DialogPresenter.h"
#include "suite/functions/Processes.h"

#include <cstddef>
#include <cstdint>

using namespace kl;

// The body of a .pit file as the document hands it to a new set: the stored
// value list read by the serialiser, then Importuj. Whatever the list holds,
// the set either takes it or refuses it; it never crashes.
namespace {

// Every question answered no, no message shown: a fuzz run has no user.
class Cicho : public DialogPresenter {
public:
    bool ask(const QString &, const QString &, bool) override { return false; }
    void notice(const QString &, const QString &) override {}
    void failure(const QString &, const QString &) override {}
    void fatal(const QString &, const QString &) override {}
    void endProgram(int) override { throw 0; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static Cicho cicho;
    setDialogPresenter(&cicho);
    // A file of another year never starts a program here.
    ustawUruchamiacz([](const QString &, const QStringList &) { return false; });
    zainstalujProfilFuzz();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    QString error;
    auto lista = Serializer::read(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)), &error);
    if (!lista)
        return 0;
    FormularzZestawienie z;
    if (z.Importuj(*lista, QStringLiteral("/nonexistent/fuzz.pit"))) {
        // What was taken in must go out again.
        (void)Serializer::write(Value(z.Eksportuj()), &error);
    }
    return 0;
}
