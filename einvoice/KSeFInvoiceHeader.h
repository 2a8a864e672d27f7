#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>

namespace kl {

// One row of an invoice query, the texts as the system gave them.
struct KL_EXPORT KSeFInvoiceHeader : Object {
    QString className() const override { return QStringLiteral("KSeFInvoiceHeader"); }
    void members(Members &m) override;

    QString cInvoicingDate;       // up to 12 characters
    QString cKsefReferenceNumber; // up to 38 characters
    QString cSchemaVersion;       // up to 20 characters
};

KL_EXPORT std::shared_ptr<KSeFInvoiceHeader> KSEFINVOICEHEADER();

} // namespace kl
