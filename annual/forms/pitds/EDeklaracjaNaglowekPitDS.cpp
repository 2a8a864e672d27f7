#include "annual/forms/pitds/EDeklaracjaNaglowekPitDS.h"

#include "annual/forms/pitds/EDeklaracjaPitDS.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPitDS &EDeklaracjaNaglowekPitDS::Stworz()
{
    const pitds::WydanieEDeklaracji &w = pitds::wydanieEDeklaracji(profil().rok());
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("PIT/DS"), QString::fromLatin1(w.kodSystemowy), QString(), QString(),
                QString::fromLatin1(w.wersjaSchemy));
    oKodFormularza = Value(kod);
    cWariantFormularza = QString::fromLatin1(w.wariant);
    lCelZlozeniaWymagany = false;
    EDeklaracjaNaglowek::Stworz();
    return *this;
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPitDS>(QStringLiteral("EDeklaracjaNaglowekPitDS")),
     true);
} // namespace

} // namespace kl
