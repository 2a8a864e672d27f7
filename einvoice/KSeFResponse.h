#pragma once

#include "einvoice/KSeFInvoiceStatus.h"
#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

// The answers of the e-invoice system: a common base with the processing
// code, its description and the reference number of the session or batch.
// They are runtime objects, so code that reaches them by name reads their
// members by name.
struct KL_EXPORT KSeFResponse : Object {
    QString className() const override { return QStringLiteral("KSeFResponse"); }
    void members(Members &m) override;

    int nProcessingCode = 0;
    QString cProcessingDescription;
    QString cReferenceNumber;
};

// The answer to sending one invoice.
struct KL_EXPORT KSeFSendInvoiceResponse : KSeFResponse {
    QString className() const override { return QStringLiteral("KSeFSendInvoiceResponse"); }
    void members(Members &m) override;
    QString cElementReferenceNumber;
    QString cTimeStamp;
};

// The status of the interactive session (310 while it opens, 315 active).
struct KL_EXPORT KSeFSessionStatusResponse : KSeFResponse {};

// The status of a session or batch, with its official receipt.
struct KL_EXPORT KSeFStatusResponse : KSeFResponse {
    QString className() const override { return QStringLiteral("KSeFStatusResponse"); }
    void members(Members &m) override;
    QString cTimeStamp;
    // The receipt (UPO) XML; empty when the system gave none.
    QString cUpo;
};

// The processing status of one sent invoice.
struct KL_EXPORT KSeFStatusInvoiceResponse : KSeFResponse {
    QString className() const override { return QStringLiteral("KSeFStatusInvoiceResponse"); }
    void members(Members &m) override;
    QString cElementReferenceNumber;
    // Never empty: a new response comes with an empty status.
    std::shared_ptr<KSeFInvoiceStatus> oInvoiceStatus = std::make_shared<KSeFInvoiceStatus>();
    QString cTimestamp;
    // The same member under the spelling the other responses use.
    QString &cTimeStamp() { return cTimestamp; }
    const QString &cTimeStamp() const { return cTimestamp; }
};

KL_EXPORT std::shared_ptr<KSeFResponse> KSEFRESPONSE();
KL_EXPORT std::shared_ptr<KSeFSendInvoiceResponse> KSEFSENDINVOICERESPONSE();
KL_EXPORT std::shared_ptr<KSeFSessionStatusResponse> KSEFSESSIONSTATUSRESPONSE();
KL_EXPORT std::shared_ptr<KSeFStatusResponse> KSEFSTATUSRESPONSE();
KL_EXPORT std::shared_ptr<KSeFStatusInvoiceResponse> KSEFSTATUSINVOICERESPONSE();

} // namespace kl
