#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "runtime/Decimal.h"

#include <ostream>

namespace kl {

inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}

namespace test {

// One accounting row, made in a fresh firm of 2024 and left current: a
// table of the given fields (DZIENNIK unless named) holding that row.
class WierszKsiegowy : public FirmaKsiegowa {
public:
    WierszKsiegowy(std::vector<dbf::Field> pola, const Wiersz &wartosci,
                   const QString &nazwa = QStringLiteral("DZIENNIK"))
    {
        tabela(nazwa, std::move(pola));
        dopisz(nazwa, {wartosci});
        otworz(nazwa);
    }
};

inline Decimal kwota(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

} // namespace test
} // namespace kl
