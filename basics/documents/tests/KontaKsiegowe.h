#pragma once

#include "basics/documents/tests/WierszKsiegowy.h"
#include "suite/functions/tables/TableFunctions.h"

namespace kl::test {

// Table KONTA of the tests: ROK, KONTO, STRUKTURA, NAZWA, NAJEM_PRYW, NAJEM_TYP.
inline std::vector<dbf::Field> polaKont()
{
    using dbf::Field;
    return {Field::number(QStringLiteral("ROK"), 4),       Field::number(QStringLiteral("KONTO"), 4),
            Field::number(QStringLiteral("STRUKTURA"), 2), Field::text(QStringLiteral("NAZWA"), 80),
            Field::logical(QStringLiteral("NAJEM_PRYW")),  Field::number(QStringLiteral("NAJEM_TYP"), 1)};
}

inline Wiersz konto(int rok, int numer, const char *nazwa, bool najemPrywatny = false, int najemTyp = 0,
                    int struktura = 1)
{
    return {{QStringLiteral("ROK"), rok},
            {QStringLiteral("KONTO"), numer},
            {QStringLiteral("STRUKTURA"), struktura},
            {QStringLiteral("NAZWA"), QString::fromUtf8(nazwa)},
            {QStringLiteral("NAJEM_PRYW"), najemPrywatny},
            {QStringLiteral("NAJEM_TYP"), najemTyp}};
}

// Writes a field of record n of a table, leaving the selection as it was.
inline void zmienPole(FirmaKsiegowa &f, const QString &tabela, qint64 n, const QString &pole, const Value &v)
{
    const int wybrany = f.firm().areas().selected();
    ASSERT_GT(OTWORZZBIOR(tabela), 0);
    f.biezacy().goTo(n);
    ASSERT_TRUE(RECLOCK());
    ASSERT_TRUE(f.biezacy().put(QStringView(pole), v));
    RECUNLOCK();
    ZAMKNIJZBIOR();
    f.firm().areas().select(wybrany);
}

} // namespace kl::test
