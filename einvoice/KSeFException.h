#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QString>

#include <memory>

namespace kl {

// One detail of an error the e-invoice system reported.
struct KL_EXPORT KseFExceptionDetail : Object {
    QString className() const override { return QStringLiteral("KseFExceptionDetail"); }
    void members(Members &m) override;

    KseFExceptionDetail() = default;
    KseFExceptionDetail(int kod, QString opis)
        : nExceptionCode(kod), cExceptionDescription(std::move(opis)), maKod(true), maOpis(true)
    {
    }

    int nExceptionCode = 0;
    QString cExceptionDescription;
    // A detail made without arguments holds nothing in either member.
    bool maKod = false;
    bool maOpis = false;
};

// The error the e-invoice system reported for the last failed call.
struct KL_EXPORT KSeFException : Object {
    QString className() const override { return QStringLiteral("KSeFException"); }
    // The detail list reads as an array of detail objects.
    void members(Members &m) override;

    QString cReferenceNumber;
    QString cServiceCode;
    QString cServiceCtx;
    QString cServiceName;
    QString cTimeStamp;
    QList<KseFExceptionDetail> aExceptionDetailList;

    // What the failure dialog shows: with diagnostics on the five header
    // lines and each detail with its code, otherwise the descriptions alone.
    QString toString() const;
};

KL_EXPORT std::shared_ptr<KSeFException> KSEFEXCEPTION();
KL_EXPORT KseFExceptionDetail KSEFEXCEPTIONDETAIL(int kod, const QString &opis);

} // namespace kl
