/*
 * Builds the PIT-2K attachment of an e-declaration from the form's positions. Stworz makes the
 * header, instruction and subjects first, then adds the positions and hands over to the base
 * class. The edition table supplies the year's codes and instruction.
 */
#include "annual/forms/pit2k/EDeklaracjaPit2K.h"

#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/NaglowekZalacznika.h"
#include "annual/engine/FormularzDane.h"
#include "annual/forms/pit2k/EDeklaracjaNaglowekPit2K.h"
#include "annual/profile/YearProfile.h"
#include "runtime/ClassRegistry.h"

namespace kl {

namespace {

constexpr int kRodzaj = 9;

// The person's element takes no prefix and keeps none of the attachment's;
// its children are of the common types.
void bezPrzedrostka(const Value &podmiot)
{
    // Gives null when there is no such person, so a missing spouse is passed over.
    const auto p = czesc<EDeklaracjaOsobaFizyczna>(podmiot);
    if (!p)
        return;
    if (const auto o = p->Osoba()) {
        o->lDziedziczPrzedrostek = false;
        o->cPrzedrostek.clear();
        o->cPrzedrostekDlaDzieci = QStringLiteral("etd:");
    }
}

} // namespace

const pit2k::WydanieEDeklaracji &pit2k::wydanieEDeklaracji(int rok)
{
    return wydanieRoku(WydaniaEDeklaracji, rok);
}

void EDeklaracjaPit2K::Stworz()
{
    // A header already in place is kept.
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowekPit2K>();
        n->Stworz();
        oNaglowek = Value(n);
    }
    cPouczenie = Value(QString::fromUtf8(pit2k::wydanieEDeklaracji(profil().rok()).pouczenie));
    StworzPodmioty();
    bezPrzedrostka(oPodmiot);
    bezPrzedrostka(oPodmiot2);

    // Without a form the header, instruction and subjects are still made. Boxes 1 and 3 ticked
    // give two P_9 elements, with 1 and 3.
    if (oFD) {
        // Each ticked box of the kind gives an element of its own.
        for (int k = 1; k <= 4; ++k)
            if (oFD->WSub(kRodzaj, k) == Decimal(1))
                DodajPozycje(QStringLiteral("P_9"), Value(QString::number(k)), false);
        DodajKwoty2(10, 11, true);
        DodajPozycjeRok(QStringLiteral("P_12"), oFD->W(12), false);
        DodajPozycjeRok(QStringLiteral("P_13"), oFD->W(13), false);
        DodajPozycjeRok(QStringLiteral("P_14"), oFD->W(14), true);
        DodajKwoty2(15, std::nullopt, true);
    }
    // Runs last, when all the parts set above are in place.
    EDeklaracja::Stworz();
}

namespace {
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaPit2K>(QStringLiteral("EDeklaracjaPit2K")), true);
} // namespace

} // namespace kl
