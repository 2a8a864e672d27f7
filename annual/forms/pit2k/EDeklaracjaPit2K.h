#pragma once

#include "annual/edeclaration/EDeklaracjaZalacznika.h"

namespace kl {

// The set's PIT-2K written into the e-declaration of the main return that
// carries the PIT/D: the header, the person of the PIT/D and, in a joint
// settlement, the spouse, the kind of investment, its expenses, years and
// loan, and the instruction.
class KL_EXPORT EDeklaracjaPit2K : public EDeklaracjaZalacznika {
public:
    // The subjects go out whole, each with its person element and residence
    // address: the person's own prefixes set in Stworz decide how it is named.
    explicit EDeklaracjaPit2K(FormularzDane *fd = nullptr)
        : EDeklaracjaZalacznika(fd, QStringLiteral("Zalacznik_PIT-2K"), PodmiotyZalacznika::Zawsze, false)
    {
    }
    QString className() const override { return QStringLiteral("EDeklaracjaPit2K"); }
    void Stworz() override;
};

namespace pit2k {

// The codes of one tax year's edition of the statement.
struct WydanieEDeklaracji {
    int rok;
    const char *kodSystemowy;
    const char *wariant;
    const char *wersjaSchemy;
    const char *pouczenie;
};
inline constexpr const char *PouczenieKodeksu =
    "Za podanie nieprawdy lub zatajenie prawdy i przez to narażenie podatku na uszczuplenie grozi "
    "odpowiedzialność przewidziana w Kodeksie karnym skarbowym.";
inline constexpr WydanieEDeklaracji WydaniaEDeklaracji[] = {
    {2024, "PIT-2K (9)", "9", "2-0E", "1"},
    {2023, "PIT-2K (9)", "9", "2-0E", "1"},
    {2022, "PIT-2K (9)", "9", "1-0E", "1"},
    {2021, "PIT-2K (8)", "8", "5-0E", PouczenieKodeksu},
    {2020, "PIT-2K (8)", "8", "3-0E", PouczenieKodeksu},
    {2019, "PIT-2K (8)", "8", "3-0E", PouczenieKodeksu},
    {2018, "PIT-2K (8)", "8", "3-0E", PouczenieKodeksu},
};
// The edition of a tax year; the newest one for any other year.
KL_EXPORT const WydanieEDeklaracji &wydanieEDeklaracji(int rok);

} // namespace pit2k

} // namespace kl
