#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>

namespace kl {

// The data of an invoice the e-invoice system has acquired.
struct KL_EXPORT KSeFInvoiceStatus : Object {
    QString className() const override { return QStringLiteral("KSeFInvoiceStatus"); }
    void members(Members &m) override;

    QString cAcquisitionTimestamp;
    QString cInvoiceNumber;
    // The Faktel number of the invoice; empty while it is not acquired yet.
    QString cKsefReferenceNumber;
};

KL_EXPORT std::shared_ptr<KSeFInvoiceStatus> KSEFINVOICESTATUS();

} // namespace kl
