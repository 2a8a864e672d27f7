#pragma once

#include "annual/edeclaration/EDeklaracjaZalacznika.h"
#include "annual/edeclaration/NaglowekZalacznika.h"

namespace kl {

// The PIT/MIT of one person for one main return, written into that
// return's e-declaration: the header, the filer (creation parameter 1), the
// fixed-asset rows of every copy of the person for that return and the
// monthly tax base of the first of them.
class KL_EXPORT EDeklaracjaPitMIT : public EDeklaracjaZalacznika {
public:
    explicit EDeklaracjaPitMIT(FormularzDane *fd = nullptr)
        : EDeklaracjaZalacznika(fd, QStringLiteral("Zalacznik_PIT_MIT"), PodmiotyZalacznika::PrzyParametrze1,
                                true)
    {
    }
    QString className() const override { return QStringLiteral("EDeklaracjaPitMIT"); }
    void Stworz() override;

private:
    void wiersze(const FormularzDane &kopia);
};

namespace pitmit {

// The codes of one tax year's edition of the attachment.
using WydanieEDeklaracji = WydanieNaglowkaBezCelu;
inline constexpr WydanieEDeklaracji WydaniaEDeklaracji[] = {
    {2024, "PITMIT (2)", "2", "5-0E"}, {2023, "PITMIT (2)", "2", "5-0E"}, {2022, "PITMIT (2)", "2", "4-0E"},
    {2021, "PITMIT (2)", "2", "3-0E"}, {2020, "PITMIT (2)", "2", "2-0E"}, {2019, "PITMIT (2)", "2", "1-0E"},
    {2018, "PITMIT (1)", "1", "1-0E"},
};
// The edition of a tax year; the newest one for any other year.
KL_EXPORT const WydanieEDeklaracji &wydanieEDeklaracji(int rok);

} // namespace pitmit

} // namespace kl
