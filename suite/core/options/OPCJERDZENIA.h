#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

// The core options of the suite's programs, kept in the user's settings
// folder as the "[Opcje]" section of an INI file. A new object holds the
// defaults; wczytaj reads the stored values over them, zapisz stores them.
class KL_EXPORT OPCJERDZENIA {
public:
    // Over the default file (plikDomyslny) or over one of the caller's.
    OPCJERDZENIA();
    explicit OPCJERDZENIA(QString plik);

    // $XDG_CONFIG_HOME/WertolaBorealii/Opcje.ini.
    static QString plikDomyslny();

    // The character between day, month and year of a date: one character,
    // neither a digit nor a blank.
    QString separatorDaty = QStringLiteral(".");
    // Index files of temporary orders go to the system's temporary folder
    // rather than next to the tables.
    bool UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = true;

    // The accounting program's window options: the window interface ("MDI":
    // module windows inside the drawing area, "TDI": tab pages), the menu
    // mode (2: the drawing area takes the colour given on the command line)
    // and the dark look.
    QString interfejs = QStringLiteral("MDI");
    int trybMenu = 1;
    bool darkMode = false;
    // The toolbar: 2 large pictures, 1.5 large pictures with the 1.5 look,
    // anything else small; at most this many entries (separators count).
    double wielkoscPaskaNarzedzi = 1;
    int maxIloscIkonPaskaNarzedzi = 40;
    // The news the user asked not to be shown again ("" when it is due).
    QString Nowosci;
    // The database engine chosen for the tables; empty for the default.
    QString compoundDBE;

    // A missing file keeps the defaults and is no failure. A stored value
    // that is not a valid one keeps the value held and is named in blad().
    // False, with blad(), when the file exists but cannot be read.
    bool wczytaj();
    // Writes the options whole (a temporary file renamed over the old one),
    // keeping the file's other sections and lines. False, with blad(), when
    // the file could not be written; the old one then stays as it was.
    bool zapisz();

    const QString &plik() const { return m_plik; }
    const QString &blad() const { return m_blad; }

    static bool poprawnySeparator(const QString &separator);

private:
    QString m_plik;
    QString m_blad;
};

// The program-wide options object Opcje; empty until the application hook
// makes it.
KL_EXPORT std::shared_ptr<OPCJERDZENIA> &Opcje();

} // namespace kl
