#pragma once

#include "annual/compose/Kreator.h"
#include "runtime/Export.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class FormularzDane;
class PoleZwijane;

// The wizard "Kreator OPP": the user picks a public-benefit organisation
// from the table OPP and types the specific purpose; the KRS number, the
// purpose and the request for the largest amount are written into one
// return of the open set, or into all of them, each recomputed (its rules
// bring the amount down to what the return allows). Constructing it runs
// it; without an open set, or with a set already sent, it opens nothing,
// and the 2018 program has no such wizard. The programs of 2019 to 2021
// list the organisations of the shared file under the core settings folder.
class KL_EXPORT KreatorOPPOkno : public Kreator {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install
    // one and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(KreatorOPPOkno &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    // {label of the choice list, person (1 taxpayer, 2 spouse), form id}.
    struct Wpis {
        QString etykieta;
        int osoba = 1;
        QString formularz;
    };

    explicit KreatorOPPOkno(bool doAktywnegoFormularza = false);
    ~KreatorOPPOkno() override;
    static void INITCLASS();

    bool otwarty() const { return m_otwarty; }
    const std::vector<Wpis> &aFormularze() const { return m_formularze; }

    void Start();
    void WyborFormularza();
    void WyborOPP();
    void Koniec(const QString &cKRS, const QString &cCelSzczegolowy);
    void BrakFormularzy();

private:
    void init(bool doAktywnegoFormularza);
    bool UzupelnijTabliceFormularzy();
    void DodajPowitanie();
    void OkreslPolaWFormularzu(int wpis = 0);
    bool WpiszDaneDoFormularza(const QString &cKRS, const QString &cCelSzczegolowy);

    bool m_bDoAktywnegoFormularza = false;
    std::vector<Wpis> m_formularze;
    int m_nPoleNumeruKRS = 0;
    int m_nPoleKwotyNaOPP = 0;
    int m_nPoleCeluSzczegolowego = 0;
    std::shared_ptr<FormularzDane> m_oFD;
    bool m_bWszystkieFormularze = false;
    bool m_otwarty = false;
    std::unique_ptr<PoleZwijane> m_lista;
};

} // namespace kl
