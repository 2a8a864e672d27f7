#pragma once

#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class INIFILE;

// The ledger-entry options that the import of received invoices follows:
// whether such invoices go into the revenue and expense book and the VAT
// register, the book columns of sales and purchases, and the transaction
// kind of the part not subject to VAT. The accounting program's entry module
// owns them; the import finds them by name (opcjeWpisu), so this library
// does not link to that module.
class KL_EXPORT OpcjeWpisu {
public:
    struct Kolumna {
        int nKolumna = 0;
    };

    virtual ~OpcjeWpisu();

    bool lImportujPKPIR = true;
    Kolumna oPrzychod{7};
    Kolumna oKoszt{10};
    bool lImportujVAT = true;
    // Empty: the part not subject to VAT stays in the main entry.
    std::optional<int> nJPKFAtransakcjaNiePodlega;

    // Reads the options from the firm's settings file, section
    // "ImportFaktur": "KsiegaPrzychodow" and "RejestrVAT" (T/N),
    // "KolumnaPrzychodu", "KolumnaKosztu", "TransakcjaNiePodlega" (numbers;
    // an empty or absent key keeps the default above).
    virtual void CzytajZINI(const INIFILE &ini);
};

// The class of the entry options by its name "OpcjeWpisu": what the entry
// module registered, or these options when it registered none.
KL_EXPORT std::unique_ptr<OpcjeWpisu> opcjeWpisu();
// An empty function goes back to these options.
KL_EXPORT void zarejestrujOpcjeWpisu(std::function<std::unique_ptr<OpcjeWpisu>()> klasa);

} // namespace kl
