/*
 * Builds the DSF-1 header: fixed form codes first, then purpose, year and tax office from the form
 * data when there are any.
 */
#include "annual/forms/dsf1/EDeklaracjaNaglowekDsf1.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzDane.h"
#include "runtime/ClassRegistry.h"

namespace kl {

EDeklaracjaNaglowekDsf1 &EDeklaracjaNaglowekDsf1::Stworz()
{
    auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
    kod->Stworz(QStringLiteral("DSF-1"), QStringLiteral("DSF-1 (2)"), QStringLiteral("DSF"),
                QStringLiteral("Z"), QStringLiteral("2-0E"));
    oKodFormularza = Value(kod);
    cWariantFormularza = QStringLiteral("2");
    lCelZlozeniaWymagany = true;
    if (oFD) {
        cCelZlozenia = oFD->Pole(6, 1);
        cRok = oFD->Pole(4);
        // The flag set here makes EDeklaracjaDsf1::Stworz add its note about a nearly matched
        // office.
        cKodUrzedu = EDeklaracja::PrzygotujKodUrzedu(oFD->Pole(5), &lUrzadPrzyblizony);
    }
    cCelZlozeniaPoz = QStringLiteral("P_6");
    // The base runs last, once the fields it builds on are set.
    EDeklaracjaNaglowek::Stworz();
    return *this;
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaNaglowekDsf1>(QStringLiteral("EDeklaracjaNaglowekDsf1")), true);
} // namespace

} // namespace kl
