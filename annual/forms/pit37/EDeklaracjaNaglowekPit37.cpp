/*
 * Fills the header of the PIT-37 e-declaration from the year's edition table and, when a form
 * store is given, from that store. Without a store the codes are still set, but purpose, year and
 * office stay as they were. The base class's Stworz runs last, on the finished fields.
 */
#include "annual/forms/pit37/EDeklaracjaNaglowekPit37.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzDane.h"
#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "annual/forms/pit37/Pit37.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekPit37 &EDeklaracjaNaglowekPit37::Stworz()
{
    const pit37::WydanieEDeklaracji &w = pit37::wydanieEDeklaracji();
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("PIT-37"), QString::fromLatin1(w.kodSystemowy), QStringLiteral("PIT"),
                QStringLiteral("Z"), QString::fromLatin1(w.wersjaSchemy));
    oKodFormularza = Value(kod);
    cWariantFormularza = QString::fromLatin1(w.wariant);
    lCelZlozeniaWymagany = true;
    cCelZlozeniaPoz = QString::fromLatin1(w.celPoz);
    if (oFD) {
        // The sum of the boxes can also be 0 (none) or 3 (both), which the
        // schema does not know; such a purpose is left out and noted.
        const bool zlozenie = !oFD->WSub(pit37::PozycjaCelu, 1).isZero();
        const bool korekta = !oFD->WSub(pit37::PozycjaCelu, 2).isZero();
        cCelZlozenia = zlozenie == korekta ? QString() : korekta ? QStringLiteral("2") : QStringLiteral("1");
        cRok = oFD->Pole(w.pozycjaRoku);
        // Also records whether the office was a near match; EDeklaracjaPit37::Stworz reads that
        // flag to add its remark.
        cKodUrzedu = EDeklaracja::PrzygotujKodUrzedu(oFD->Pole(w.pozycjaUrzedu), &lUrzadPrzyblizony);
    }
    EDeklaracjaNaglowek::Stworz();
    return *this;
}

namespace {
// The comma expression registers the class while static objects are initialised, so it can be
// found by name.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekPit37>(QStringLiteral("EDeklaracjaNaglowekPit37")),
     true);
} // namespace

} // namespace kl
