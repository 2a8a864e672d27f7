#include "annual/forms/pit2k/EDeklaracjaNaglowekPit2K.h"

#include "annual/forms/pit2k/EDeklaracjaPit2K.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPit2K &EDeklaracjaNaglowekPit2K::Stworz()
{
    const pit2k::WydanieEDeklaracji &w = pit2k::wydanieEDeklaracji(profil().rok());
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("PIT-2K"), QString::fromLatin1(w.kodSystemowy), QStringLiteral("PIT"),
                QString(), QString::fromLatin1(w.wersjaSchemy));
    oKodFormularza = Value(kod);
    cWariantFormularza = QString::fromLatin1(w.wariant);
    lCelZlozeniaWymagany = false;
    EDeklaracjaNaglowek::Stworz();
    return *this;
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPit2K>(QStringLiteral("EDeklaracjaNaglowekPit2K")),
     true);
} // namespace

} // namespace kl
