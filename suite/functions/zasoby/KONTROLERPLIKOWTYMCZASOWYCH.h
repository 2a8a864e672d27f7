#pragma once

#include "runtime/Export.h"

namespace kl {

// Counts the temporary files still being worked on (a print being spooled,
// an archive being packed), so that the shutdown can wait for them. Safe
// from any thread: the workers register from their own.
class KL_EXPORT KONTROLERPLIKOWTYMCZASOWYCH {
public:
    KONTROLERPLIKOWTYMCZASOWYCH() = delete;

    static void zarejestruj();
    // Once per zarejestruj; never below 0.
    static void zwolnij();
    static int ilosc();

    // Holds one file for its lifetime.
    class KL_EXPORT Plik {
    public:
        Plik() { zarejestruj(); }
        ~Plik() { zwolnij(); }
        Plik(const Plik &) = delete;
        Plik &operator=(const Plik &) = delete;
    };
};

} // namespace kl
