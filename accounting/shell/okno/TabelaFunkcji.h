#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kl {
struct TableDefinition;
}

namespace kl::wertola {

// One row of the command table FUNKCJE: the command's name, its action
// text, its toolbar picture and the condition under which the toolbar
// offers it.
struct KL_EXPORT Polecenie {
    QString funkcja;
    QString makro;
    int image = 0;
    QString warunek;
};

// The command table FUNKCJE of the program's installation data, which the
// toolbar, its editor and the keyboard shortcuts read. It lies in the
// program folder (KatalogProgramu) and is made empty, with its fields and
// its name order, when it is missing.
class KL_EXPORT TabelaFunkcji {
public:
    TabelaFunkcji() = delete;

    // Fields FUNKCJA, MAKRO, IMAGE, WARUNEK; one order, on the name.
    static const TableDefinition &definicja();
    // The table's file: the program folder's FUNKCJE.dbf, or the firm's
    // tables folder when no program folder is known.
    static QString sciezka();
    // Opens the table (made first when missing) in a new work area of the
    // open firm, selected, in its name order: the area's number, -1 when it
    // cannot be opened (XQLERROR() says why). Close it with ZAMKNIJZBIOR.
    static int otworz();
    // The row the name order's search gives for the name (trimmed), on the
    // selected area opened by otworz: with an index search a shorter name
    // also finds a longer one beginning with it. None when nothing is found.
    static std::optional<Polecenie> szukaj(const QString &nazwa);
    // The current row of the selected area.
    static Polecenie biezacy();
    // Every row, in name order; opens and closes the table itself.
    static QList<Polecenie> wszystkie(QString *blad = nullptr);
};

// The action of a command: "{||" + trimmed text + "}" compiled by the safe
// expression evaluator (only registered functions are callable). None, with
// *blad, when it does not compile.
KL_EXPORT std::optional<Value> skompilujAkcje(const QString &makro, QString *blad = nullptr);
// Whether a command's condition holds: an empty text always does, otherwise
// its value must not be empty. A text that fails to compile or to evaluate
// gives false, with *blad.
KL_EXPORT bool warunekSpelniony(const QString &warunek, QString *blad = nullptr);
// The rights test of a command in the network version (the user-rights
// control, for the action text "Wywołanie funkcji " + name in quotes);
// always true in the single-user version. With komunikat, a refusal shows
// the failure message.
KL_EXPORT bool dostepDoPolecenia(const QString &nazwa, bool komunikat);
KL_EXPORT QString akcjaPolecenia(const QString &nazwa);
// Runs a command's compiled action under its rights test; false when it was
// refused or the action failed (a failure is reported with its message).
KL_EXPORT bool wykonajPolecenie(const QString &nazwa, const Value &akcja);

// The module entry functions that command texts may call by name: each one
// that no module has registered reports through the failure dialog that the
// module is not available in this build. Idempotent.
KL_EXPORT void zarejestrujFunkcjeModulow();
KL_EXPORT QStringList funkcjeModulow();
// The failure text for a module function absent from this build.
KL_EXPORT QString komunikatBrakuModulu(const QString &funkcja);

} // namespace kl::wertola
