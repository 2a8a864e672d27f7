/*
 * Exposes the answers of the e-invoice system to code that reaches members by name, and makes
 * empty ones through the factory functions. A derived response passes the base fields first and
 * then its own. The invoice status and invoice header objects stand outside that hierarchy and
 * list only their own fields.
 */
#include "einvoice/KSeFResponse.h"

#include "einvoice/KSeFInvoiceHeader.h"

namespace kl {

void KSeFResponse::members(Members &m)
{
    m.member("nProcessingCode", nProcessingCode);
    m.member("cProcessingDescription", cProcessingDescription);
    m.member("cReferenceNumber", cReferenceNumber);
}

void KSeFSendInvoiceResponse::members(Members &m)
{
    KSeFResponse::members(m);
    m.member("cElementReferenceNumber", cElementReferenceNumber);
    m.member("cTimeStamp", cTimeStamp);
}

void KSeFStatusResponse::members(Members &m)
{
    KSeFResponse::members(m);
    m.member("cTimeStamp", cTimeStamp);
    m.member("cUpo", cUpo);
}

void KSeFStatusInvoiceResponse::members(Members &m)
{
    KSeFResponse::members(m);
    m.member("cElementReferenceNumber", cElementReferenceNumber);
    // The status is handed out as the object itself, not a copy, so changes made through it show
    // in this response. Only a KSeFInvoiceStatus is taken back; with an empty value or another
    // object the old status stays, so this method never empties the pointer.
    Value stan = oInvoiceStatus ? Value(ObjectRef(oInvoiceStatus)) : Value();
    m.member("oInvoiceStatus", stan);
    if (const auto s = std::dynamic_pointer_cast<KSeFInvoiceStatus>(stan.object()))
        oInvoiceStatus = s;
    m.member("cTimestamp", cTimestamp);
}

void KSeFInvoiceStatus::members(Members &m)
{
    m.member("cAcquisitionTimestamp", cAcquisitionTimestamp);
    m.member("cInvoiceNumber", cInvoiceNumber);
    m.member("cKsefReferenceNumber", cKsefReferenceNumber);
}

void KSeFInvoiceHeader::members(Members &m)
{
    m.member("cInvoicingDate", cInvoicingDate);
    m.member("cKsefReferenceNumber", cKsefReferenceNumber);
    m.member("cSchemaVersion", cSchemaVersion);
}

std::shared_ptr<KSeFResponse> KSEFRESPONSE()
{
    return std::make_shared<KSeFResponse>();
}

std::shared_ptr<KSeFSendInvoiceResponse> KSEFSENDINVOICERESPONSE()
{
    return std::make_shared<KSeFSendInvoiceResponse>();
}

// This type overrides neither className nor members, so by name it shows up as KSeFResponse with
// the three base fields.
std::shared_ptr<KSeFSessionStatusResponse> KSEFSESSIONSTATUSRESPONSE()
{
    return std::make_shared<KSeFSessionStatusResponse>();
}

std::shared_ptr<KSeFStatusResponse> KSEFSTATUSRESPONSE()
{
    return std::make_shared<KSeFStatusResponse>();
}

std::shared_ptr<KSeFStatusInvoiceResponse> KSEFSTATUSINVOICERESPONSE()
{
    return std::make_shared<KSeFStatusInvoiceResponse>();
}

std::shared_ptr<KSeFInvoiceStatus> KSEFINVOICESTATUS()
{
    return std::make_shared<KSeFInvoiceStatus>();
}

std::shared_ptr<KSeFInvoiceHeader> KSEFINVOICEHEADER()
{
    return std::make_shared<KSeFInvoiceHeader>();
}

} // namespace kl
