#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "basics/tax/CzyOdliczacKwoteWolna.h"
#include "basics/tax/Ryczalt.h"

namespace kl::test {

// A firm of 2024 with the year table ROK (in the tables of all years), and
// the program's switches put back when the test ends.
class FirmaZRokiem : public FirmaKsiegowa {
public:
    FirmaZRokiem() { tabela(QStringLiteral("ROK"), polaRoku(), false); }
    ~FirmaZRokiem()
    {
        ustawRyczalt({});
        ustawCzyOdliczacKwoteWolna({});
    }

    static std::vector<dbf::Field> polaRoku()
    {
        using dbf::Field;
        std::vector<Field> pola{Field::number(QStringLiteral("ROK_KS"), 4)};
        for (int n = 1; n <= 9; ++n) {
            pola.push_back(Field::number(QStringLiteral("STAWKAR%1").arg(n), 6, 2));
            pola.push_back(Field::number(QStringLiteral("SUMAR%1").arg(n), 3));
        }
        for (int n = 1; n <= 4; ++n) {
            pola.push_back(Field::number(QStringLiteral("STAWKA%1").arg(n), 6, 2));
            pola.push_back(Field::number(QStringLiteral("PROG_RUP%1").arg(n), 1));
        }
        for (int n = 1; n <= 3; ++n)
            pola.push_back(Field::number(QStringLiteral("PROG_POD%1").arg(n), 12, 2));
        pola.push_back(Field::number(QStringLiteral("ILOSC_PR"), 2));
        pola.push_back(Field::number(QStringLiteral("KW_ZM_POD"), 10, 2));
        pola.push_back(Field::number(QStringLiteral("ULGA_POD"), 10, 2));
        return pola;
    }

    // One ROK row of the year with the given fields.
    void rok(int rok, Wiersz pola)
    {
        pola.insert(pola.begin(), {QStringLiteral("ROK_KS"), Value(rok)});
        dopisz(QStringLiteral("ROK"), {pola});
    }
};

} // namespace kl::test
