#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QWidget;

namespace kl::wertola {

// One finding of the repair: its outcome ("Poprawiono", "Nie poprawiono",
// "Usunięto") and the fault.
struct KL_EXPORT UstalenieNaprawy {
    QString stan;
    QString opis;
    bool operator==(const UstalenieNaprawy &) const = default;
};

// The on-demand repair of the current year's database: a maintenance run,
// then the accounting documents (WPISY, DZIENNIK), the warehouse headers
// (OBROTYD) and lines (OBROTYT) and the goods cards (TOWAR) are checked
// record by record; what can be corrected is corrected, broken warehouse
// documents are deleted, and the findings are shown in a summary window (or
// a notice that there is none). Reached by the program's commands by name.
KL_EXPORT void NAPRAWIANIE();
// Makes NAPRAWIANIE and PRZYWRACANIESTANOWMAGAZYNOWYCH callable by name for
// the action texts of the program's commands. Runs when the library is
// loaded.
KL_EXPORT void zarejestrujNaprawy();

// The checks of NAPRAWIANIE without its preparation and ending: the five
// walks, in order, with their progress window; the findings in the order
// met.
KL_EXPORT std::vector<UstalenieNaprawy> SprawdzanieBazyDanych();

// The summary window over the findings ("Podsumowanie naprawiania bazy
// danych"), shown non-blocking; it destroys itself when closed.
KL_EXPORT QWidget *PodsumowanieNaprawy(const std::vector<UstalenieNaprawy> &ustalenia);

// What the repair reaches of other libraries that this program does not
// hold, installed by the program (tests install their own): the maintenance
// run (default: a run of Indeksowanie with its defaults), the search for
// the accounting document booked for the current OBROTYD header (default:
// WYSZUKAJDOKUMENTKSIEGOWY from the function registry, the check left out
// while none is registered), the stock of a good by the documents (default:
// RAPORTOBROTOWSKROCONY from the registry with warehouse, index, nothing and
// true; undefined leaves the check out) and the company reload (default:
// the one the program installs for the restore, BackDown::WYBIERZTAFIRME,
// else WYBIERZTAFIRME from the registry).
struct KL_EXPORT UslugiNaprawy {
    std::function<void()> konserwacja;
    std::function<bool()> dokumentKsiegowyIstnieje;
    std::function<Value(const QString &magazyn, const QString &index)> stanZDokumentow;
    std::function<void()> wybierzTaFirme;
    // The number of VAT registers in use (POLEREJESTRU:liczbaRejestrow, from
    // the registry; the register check is left out while none answers).
    std::function<std::optional<int>()> liczbaRejestrow;
    // {net, gross} of the warehouse document of that key from its lines
    // (FunkcjeMagazynu:wartoscDokumentuNettoIBrutto); none leaves the stored
    // values as they are.
    std::function<std::optional<std::pair<Decimal, Decimal>>(
        const Value &rok, const Value &symbol, const Value &miesiac, const Value &numer, bool cenyBrutto)>
        wartoscDokumentu;
    // Prints the summary's browse (the core library's browse printing);
    // without one the "Drukuj" button does nothing.
    std::function<void(const std::vector<UstalenieNaprawy> &ustalenia)> drukuj;
};
KL_EXPORT UslugiNaprawy &uslugiNaprawy();

} // namespace kl::wertola
