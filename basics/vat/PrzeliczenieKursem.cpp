/*
 * Passes each conversion on to a function kept in one shared object, which starts with those of
 * Kursy. A replacement made by ustaw therefore holds for every later call until ustaw runs again.
 */
#include "basics/vat/PrzeliczenieKursem.h"

#include "basics/rates/Kursy.h"

namespace kl {

namespace {

struct Haki {
    PrzeliczenieKursem::Funkcja przelicz = Kursy::przelicz;
    PrzeliczenieKursem::Funkcja przeliczOdwrotnie = Kursy::przeliczOdwrotnie;
};

Haki &haki()
{
    static Haki h;
    return h;
}

} // namespace

Decimal PrzeliczenieKursem::przelicz(const Decimal &kwota, const Decimal &kurs, const QString &waluta)
{
    return haki().przelicz(kwota, kurs, waluta);
}

Decimal PrzeliczenieKursem::przeliczOdwrotnie(const Decimal &kwota, const Decimal &kurs,
                                              const QString &waluta)
{
    return haki().przeliczOdwrotnie(kwota, kurs, waluta);
}

void PrzeliczenieKursem::ustaw(Funkcja przelicz, Funkcja przeliczOdwrotnie)
{
    // Calling an empty std::function throws, so the Kursy conversion is stored in its place.
    haki().przelicz = przelicz ? std::move(przelicz) : Funkcja(Kursy::przelicz);
    haki().przeliczOdwrotnie =
        przeliczOdwrotnie ? std::move(przeliczOdwrotnie) : Funkcja(Kursy::przeliczOdwrotnie);
}

} // namespace kl
