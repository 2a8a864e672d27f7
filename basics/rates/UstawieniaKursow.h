#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// What the rate classes read of the running program and of the
// installation: the public setting MagazynIMPP, the option
// AktualizacjaKursyZrodlo of the program's options, and the addresses of
// the rate services. Read at every call, from any thread.
class KL_EXPORT UstawieniaKursow {
public:
    UstawieniaKursow() = delete;

    // Decimals of warehouse unit prices; 2 until the program sets it.
    static int MagazynIMPP();
    static void ustawMagazynIMPP(int miejsca);

    // The central bank's address the user chose; empty: the web API.
    static QString AktualizacjaKursyZrodlo();
    static void ustawAktualizacjaKursyZrodlo(const QString &adres);

    // The installation's addresses of the services: the user's setting
    // "Software\WertolaBorealii\Kursy" values "AdresApiNBP", "AdresPlikiNBP",
    // "AdresWwwNBP" and "AdresEBC", or the services' own when not set.
    static QString adresApiNBP();
    static QString adresPlikiNBP();
    static QString adresWwwNBP();
    // Ends with "/".
    static QString adresEBC();
};

} // namespace kl
