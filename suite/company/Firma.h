#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QVariant>

#include <memory>

// The outside company library as the business rules see it: the open firm's
// record and its settings, held program-wide by the accounting program
// (oFirma, oUstawieniaFirmy), and the short names of the special partners.
namespace kl {

// The firm record: the kind of books the firm keeps.
struct KL_EXPORT Firma {
    bool kartaPodatkowa = false; // taxed by the tax card
    bool ryczalt = false;        // flat-rate tax on revenue
    bool pkpir = false;          // keeps the revenue and expense ledger
};

// The firm's settings that the rules read.
struct KL_EXPORT UstawieniaFirmy {
    // Partner data taken from the partner table when a document holds none.
    QVariant PNIDAKJN;
    // Register whose documents are entered gross (0: none).
    int REJVBRT = 0;
};

// Program-wide objects; null until the accounting program created them
// (a rule treats a missing object as its own case).
KL_EXPORT std::shared_ptr<Firma> oFirma();
KL_EXPORT void setOFirma(std::shared_ptr<Firma> firma);
KL_EXPORT std::shared_ptr<UstawieniaFirmy> oUstawieniaFirmy();
KL_EXPORT void setOUstawieniaFirmy(std::shared_ptr<UstawieniaFirmy> ustawienia);

// Short names of the incidental partner, the anonymous partner and the
// no-partner entry; "#" each, as the accounting program defines them.
KL_EXPORT QString cKontrahentIncydentalny();
KL_EXPORT QString cKontrahentAnonimowy();
KL_EXPORT QString cKontrahentBrak();
KL_EXPORT void setKontrahenciSpecjalni(const QString &incydentalny, const QString &anonimowy,
                                       const QString &brak);

} // namespace kl
