#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kl::wertola {

// What the main window reads of components that lie above it or outside
// this program: the network login's user, the registers of the accounting
// documents, the warehouse module's default warehouse and the company
// setting that says whether the firm keeps a warehouse. The program's start
// (or the module) installs what it has; an empty entry reads as "none".
struct KL_EXPORT ModulyOkna {
    // The logged-in user's name in the network version; empty: none.
    std::function<QString()> uzytkownik;
    // Ewidencje: whether registers are in use, the number of the register
    // shown, and the change of the shown register.
    std::function<bool()> ewidencjeAktywne;
    std::function<int()> pokazNumerEwidencji;
    std::function<QString(int)> krotkiNumer;
    std::function<void()> zmienPokazywanaEwidencje;
    // The default warehouse's code (cDomyslnyMagazyn) and the company's
    // warehouse setting: a logical value, or none when it holds none.
    std::function<QString()> domyslnyMagazyn;
    std::function<std::optional<bool>()> gospodarkaMagazynowa;
};

KL_EXPORT ModulyOkna &modulyOkna();

// The short number of a register: three digits with leading zeros.
KL_EXPORT QString krotkiNumerEwidencji(int numer);
// The register label's text, "" when registers are not in use.
KL_EXPORT QString tekstEwidencji();
// The warehouse label's text, "" unless the company's setting is a logical
// value.
KL_EXPORT QString tekstMagazynu();
// The user name, trimmed; "" outside a network login.
KL_EXPORT QString zalogowanyUzytkownik();
// The program's name as the title shows it.
KL_EXPORT QString nazwaProgramu();

// The warehouse module's document-entry window class: any number of them may
// be open at once.
inline const QString klasaWprowadzaniaDokumentowMagazynu = QStringLiteral("WPROWADZANIEDOKUMENTOWMAGAZYNU");

} // namespace kl::wertola
