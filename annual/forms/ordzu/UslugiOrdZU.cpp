/*
 * Keeps a return and its ORD-ZU justification in step. The return's purpose, or an explicit flag,
 * decides whether the set gains or loses the attachment, which is looked up by person and by the
 * return it belongs to.
 */
#include "annual/forms/ordzu/UslugiOrdZU.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

namespace kl {

namespace {

// The justification is nine lines; the ORD-ZU keeps them in its position 13.
constexpr int kLinieUzasadnienia = 9;
constexpr int kPozycjaUzasadnieniaOrdZU = 13;

} // namespace

void DODAJPOLAUZASADNIENIADLAORDZU(FormularzDane &fd, int pozycja)
{
    for (int i = 0; i < kLinieUzasadnienia; ++i)
        fd.DodajPole(pozycja, 1, 1, 2, -1);
}

void OBSLUZSKLADANIEORDZU(FormularzDane &fd, std::optional<int> pozycjaCelu, std::optional<bool> korekta)
{
    FormularzZestawienie *z = fd.Zestawienie();
    if (!z)
        return;
    // An explicit flag wins, even when false; with neither flag nor position the return counts as
    // a filing.
    const bool jestKorekta = korekta ? *korekta : pozycjaCelu && fd.W(*pozycjaCelu) == Decimal(2);
    const int osoba = fd.KtoSklada();
    const auto ordzu = z->ZnajdzFormularz(osoba, QStringLiteral("ORDZU"), std::nullopt, fd.cFormularz);
    // Acts only on a difference, so repeated calls add no second ORD-ZU and skip the menu rebuild.
    if (jestKorekta && !ordzu)
        z->DodajFormularz(osoba, QStringLiteral("ORDZU"), fd.cFormularz);
    else if (!jestKorekta && ordzu)
        z->OdlaczFormularzWskazany(ordzu);
    else
        return;
    // The forms tree shows the set's attachments.
    oSerializator().stworzMenu();
}

bool CZYCOSJESTORDZU(const FormularzDane *ordzu)
{
    if (!ordzu)
        return false;
    for (int s = 1; s <= kLinieUzasadnienia; ++s)
        if (!ordzu->Pole(kPozycjaUzasadnieniaOrdZU, s).trimmed().isEmpty())
            return true;
    return false;
}

} // namespace kl
