/*
 * Keeps the ORDZU attachment in step with the form's purpose of filing, and adds the sub-fields
 * that hold the justification.
 */
#include "annual/forms/dsf1/Dsf1.h"

#include "annual/engine/FormularzDane.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

namespace kl::dsf1 {

void DodajPolaUzasadnieniaDlaOrdZU(FormularzDane &fd, int pozycjaCelu)
{
    for (int i = 0; i < PolaUzasadnienia; ++i)
        fd.DodajPole(pozycjaCelu, 1, 1, 2, -1);
}

void ObsluzSkladanieOrdZU(FormularzDane &fd, int pozycjaCelu)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    const bool korekta = fd.W(pozycjaCelu) == Decimal(2);
    const int osoba = fd.KtoSklada();
    const auto ordzu = z->ZnajdzFormularz(osoba, QStringLiteral("ORDZU"), std::nullopt, fd.cFormularz);
    // Purpose 2 without an attachment adds one, and another purpose with one detaches it; when
    // both already agree, the return skips rebuilding the tree.
    if (korekta && !ordzu)
        z->DodajFormularz(osoba, QStringLiteral("ORDZU"), fd.cFormularz);
    else if (!korekta && ordzu)
        z->OdlaczFormularzWskazany(ordzu);
    else
        return;
    // The forms tree shows the set's attachments.
    if (oAktywneZestawienie().get() == z)
        oSerializator().stworzMenu();
}

} // namespace kl::dsf1
