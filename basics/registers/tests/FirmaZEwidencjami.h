#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "basics/registers/Ewidencje.h"

#include <QString>

namespace kl::test {

// A firm whose table EWID holds the registers the test gives, and whose
// register state starts as at a process's start.
class FirmaZEwidencjami : public FirmaKsiegowa {
public:
    FirmaZEwidencjami()
    {
        Ewidencje::InitClass();
        tabela(QStringLiteral("EWID"), polaEwidencji());
    }
    ~FirmaZEwidencjami() { Ewidencje::InitClass(); }

    // The fields of EWID.
    static std::vector<dbf::Field> polaEwidencji()
    {
        using dbf::Field;
        return {Field::number(QStringLiteral("NR_EWID"), 3), Field::logical(QStringLiteral("DOMYSLNA")),
                Field::text(QStringLiteral("OPIS"), 20)};
    }

    void ewidencja(int numer, const QString &opis, bool domyslna = false)
    {
        dopisz(QStringLiteral("EWID"), {{{QStringLiteral("NR_EWID"), Value(numer)},
                                         {QStringLiteral("DOMYSLNA"), Value(domyslna)},
                                         {QStringLiteral("OPIS"), Value(opis)}}});
    }
};

} // namespace kl::test
