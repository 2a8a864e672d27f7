#pragma once

#include "annual/edeclaration/EDeklaracjaZalacznika.h"
#include "annual/edeclaration/NaglowekZalacznika.h"

namespace kl {

// The PIT/DS of one person for one main return, written into that return's
// e-declaration: the header, the filer (only under PIT-36, creation
// parameter 1), the rows of parts B and C of every copy of the person for
// that return, and part D of this copy, which the main returns take from
// copy 1.
class KL_EXPORT EDeklaracjaPitDS : public EDeklaracjaZalacznika {
public:
    explicit EDeklaracjaPitDS(FormularzDane *fd = nullptr)
        : EDeklaracjaZalacznika(fd, QStringLiteral("Zalacznik_PIT_DS"), PodmiotyZalacznika::PrzyParametrze1,
                                true)
    {
    }
    QString className() const override { return QStringLiteral("EDeklaracjaPitDS"); }
    void Stworz() override;

private:
    void wierszeB(const FormularzDane &kopia);
    void wierszeC(const FormularzDane &kopia);
    bool otworzWiersz(const FormularzDane &kopia, const char *czesc, int pierwsza, int ostatnia, int wiersz);
};

namespace pitds {

// The codes of one tax year's edition of the attachment.
using WydanieEDeklaracji = WydanieNaglowkaBezCelu;
inline constexpr WydanieEDeklaracji WydaniaEDeklaracji[] = {
    {2024, "PIT/DS (6)", "6", "2-0E"}, {2023, "PIT/DS (6)", "6", "2-0E"}, {2022, "PIT/DS (6)", "6", "1-0E"},
    {2021, "PIT/DS (5)", "5", "2-0E"}, {2020, "PIT/DS (5)", "5", "1-0E"}, {2019, "PIT/DS (4)", "4", "1-0E"},
    {2018, "PIT/DS (3)", "3", "1-0E"},
};
// The edition of a tax year; the newest one for any other year.
KL_EXPORT const WydanieEDeklaracji &wydanieEDeklaracji(int rok);

} // namespace pitds

} // namespace kl
