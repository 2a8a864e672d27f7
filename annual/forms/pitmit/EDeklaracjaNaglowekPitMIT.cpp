#include "annual/forms/pitmit/EDeklaracjaNaglowekPitMIT.h"

#include "annual/forms/pitmit/EDeklaracjaPitMIT.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPitMIT &EDeklaracjaNaglowekPitMIT::Stworz()
{
    const pitmit::WydanieEDeklaracji &w = pitmit::wydanieEDeklaracji(profil().rok());
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("PIT/MIT"), QString::fromLatin1(w.kodSystemowy), QString(), QString(),
                QString::fromLatin1(w.wersjaSchemy));
    oKodFormularza = Value(kod);
    cWariantFormularza = QString::fromLatin1(w.wariant);
    lCelZlozeniaWymagany = false;
    EDeklaracjaNaglowek::Stworz();
    return *this;
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPitMIT>(QStringLiteral("EDeklaracjaNaglowekPitMIT")),
     true);
} // namespace

} // namespace kl
