#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/Field.h"

#include <QString>

#include <vector>

namespace kl::wertola {

// The single-instance lock: the firm root's control table "Kontrola" held
// open with its whole-file lock, so that a second copy of the program (or
// the application server) is kept off the same firm root. The lock is a
// byte-range lock of the DBF engine: it goes with the process, and two
// handles of one process exclude each other as well.
class KL_EXPORT BlokadaKontroli {
public:
    BlokadaKontroli() = delete;

    enum class Wynik { Zalozona, Zajeta, BrakTabeli };

    // The control table of the firm root KatalogKorzenia; empty when there is
    // none (any letter case of "Kontrola.dbf" counts).
    static QString plikTabeli();
    // Opens the control table shared and tries once to lock the whole file.
    static Wynik zaloz();
    // Whether this process holds the lock.
    static bool zalozona();
    // Closes the control table, which releases the lock.
    static void zwolnij();

    // The template "Baza Danych/Szablon/Kontrola.dbf" under KatalogRdzenia,
    // written from the table's definition when it is missing. Empty when it
    // cannot be made.
    static QString szablon();
    // Makes the firm root and copies the template into it as "Kontrola.dbf".
    static bool utworzZSzablonu();
    static std::vector<dbf::Field> definicja();

    // The fatal message for a refused lock: with the application server
    // beside the program, the lock may be the server's.
    static QString komunikatZajetej(bool jestSerwer);
    static QString komunikatBrakuTabeli(const QString &katalogKorzenia);
};

} // namespace kl::wertola
