// The loader of the e-invoice component pair. It prepares the process for the
// protocol library once (the HTTP runtime's global set-up, which is not safe
// to repeat or undo while other threads work) and stays loaded for the rest
// of the process.
#include "runtime/Export.h"

#include <curl/curl.h>

#include <cstdint>

namespace {

struct Przygotowanie {
    Przygotowanie() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
const Przygotowanie przygotowanie;

} // namespace

extern "C" KL_EXPORT int32_t SorbinekWersja()
{
    return 1;
}
