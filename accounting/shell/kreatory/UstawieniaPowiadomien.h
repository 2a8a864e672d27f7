#pragma once

#include "runtime/Export.h"
#include "suite/core/documents/INIFILE.h"

#include <QDate>
#include <QString>

namespace kl::wertola {

// What the start-up notices keep in the settings store "Ustawienia": its
// sections and keys, and the texts its values are read from and written as.
namespace ustawieniaPowiadomien {

inline const QString Aktualizacja = QStringLiteral("Aktualizacja");
inline const QString Wersja = QStringLiteral("Wersja");
inline const QString Data = QStringLiteral("Data");
inline const QString Interwal = QStringLiteral("Interwał");
inline const QString OstatniaWersja = QStringLiteral("OstatniaWersja");
inline const QString Archiwum = QStringLiteral("Archiwum");
inline const QString Ostatnie = QStringLiteral("Ostatnie");

// The interval when none, 0 or no number is stored.
constexpr int DomyslnyInterwal = 30;

KL_EXPORT INIFILE otworz();
// The running program's version (the application object's); empty without one.
KL_EXPORT QString wersjaProgramu();
// Dates as the program writes them: day, month, four-digit year, split by
// the options' date separator. A damaged text reads as the empty date.
KL_EXPORT QString tekstDaty(const QDate &data);
KL_EXPORT QDate data(const QString &tekst);
// The whole days of an interval text: its leading number; anything not a
// positive number of days gives the default.
KL_EXPORT int interwal(const QString &tekst);

} // namespace ustawieniaPowiadomien

} // namespace kl::wertola
