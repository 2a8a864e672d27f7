#include "annual/forms/pitmit/EDeklaracjaPitMIT.h"

#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaPozycja.h"
#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/forms/pitmit/EDeklaracjaNaglowekPitMIT.h"
#include "annual/forms/pitmit/PitMIT.h"
#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

} // namespace

const pitmit::WydanieEDeklaracji &pitmit::wydanieEDeklaracji(int rok)
{
    return wydanieRoku(WydaniaEDeklaracji, rok);
}

void EDeklaracjaPitMIT::Stworz()
{
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowekPitMIT>();
        n->Stworz();
        oNaglowek = Value(n);
    }
    StworzPodmiot(QString(), QStringLiteral("NIP"));
    if (const auto p = czesc<EDeklaracjaOsobaFizyczna>(oPodmiot))
        p->cRola.clear();

    // One element carries the rows of every copy of the person for this
    // return, in the set's order, and the months of the first of them.
    std::vector<std::shared_ptr<FormularzDane>> kopie;
    if (const FormularzZestawienie *z = oFD ? oFD->Zestawienie() : nullptr)
        kopie = z->WybierzWszystkie(oFD->nSklada, QStringLiteral("PITMIT"), std::nullopt, oFD->cZalacznikDo);
    for (const auto &kopia : kopie)
        wiersze(*kopia);
    const FormularzDane *miesiace = kopie.empty() ? oFD : kopie.front().get();
    if (miesiace)
        for (int p = 11; p <= 22; ++p)
            DodajPozycjeKwoteCNieujemna(QStringLiteral("P_") + QString::number(p), miesiace->W(p));
    EDeklaracja::Stworz();
}

// A row goes out when its name or its number holds anything; the name is
// required once the row is there.
void EDeklaracjaPitMIT::wiersze(const FormularzDane &kopia)
{
    for (int k = 1; k <= pitmit::WierszeB; ++k) {
        if (kopia.Pole(9, k).trimmed().isEmpty() && kopia.Pole(10, k).trimmed().isEmpty())
            continue;
        DodajZbiornik(QStringLiteral("P_B")).DodajAtrybut(QStringLiteral("typ"), QStringLiteral("G"));
        DodajPozycje(QStringLiteral("P_B9"), Value(kopia.Pole(9, k)), true);
        DodajPozycjeKwote2Nieujemna(QStringLiteral("P_B10"), kopia.WSub(10, k));
        ZamknijZbiornik();
    }
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaPitMIT>(QStringLiteral("EDeklaracjaPitMIT")), true);
} // namespace

} // namespace kl
