#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// Where each tax year's annual-settlement program is installed, whether it
// is, and starting it for the firm. The programs of 2018 to 2024 lie in the
// program folder; any other year's is installed on its own and registered
// under the user's key "Software\Kalmir <year>".
class KL_EXPORT Kalmir {
public:
    Kalmir() = default;

    // Opens the download page of the programs; the year changes nothing.
    static void pobierz(std::optional<int> rok = {});
    // Starts the year's program for the firm. parametry: an array of texts
    // (a set file) and pairs {switch, value} (the hand-over switches), or
    // undefined. The program is not looked for first.
    static void uruchom(int rok, const Value &parametry = Value());
    static bool jestZainstalowane(int rok);

    // The download page: the user's setting "Software\Kalmir" value
    // "AdresPobierania" when it is a web address, the maker's page otherwise.
    static QString adresPobierania();

private:
    // The program of a year: its executable and arguments; an empty
    // executable when there is none to start.
    struct Wywolanie {
        QString program;
        QStringList argumenty;
    };
    static Wywolanie wywolanie(int rok, const Value &parametry);
    // The registered folder of a separately installed year's program; the
    // default year is the one before the current calendar year.
    static QString instPath(std::optional<int> rok = {});
    static QString programWKatalogu(int rok);
    friend struct KalmirTestAccess;
};

} // namespace kl
