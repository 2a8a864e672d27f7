#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {

class PrzestrzenPrezentacji;
class WyjscieDruku;

// A printout that the program lays out itself rather than drawing a form
// page: page units with y growing upward from the bottom edge, drawn with the
// DRUKUJ... functions on its print space. One pass per job: the output is
// chosen when the pass begins and written when it ends; a job given up half
// way (the object goes without Koniec) leaves nothing printed or written.
class KL_EXPORT WYDRUK {
public:
    WYDRUK();
    ~WYDRUK();
    WYDRUK(const WYDRUK &) = delete;
    WYDRUK &operator=(const WYDRUK &) = delete;

    // orientacja 1 portrait, 2 landscape. A page of szerokosc x wysokosc
    // units is fitted into the sheet's printable area with its proportions
    // kept, its top edge at the area's top; without a size the page is the
    // area itself, a unit a tenth of a millimetre. pomijajWybor: the output
    // chosen already is used and nobody is asked.
    WYDRUK &Rozpocznij(int orientacja = 1, double szerokosc = 0, double wysokosc = 0,
                       bool pomijajWybor = false);
    // Whether a pass is still to be printed.
    bool Aktywny() const { return m_aktywny; }
    // Begins a pass; false when the user gave up the printer choice, which
    // ends the job.
    bool Poczatek();
    // Starts a page: called before every page, the first one included.
    void NastepnaStrona();
    // Ends the pass and the job; false when the output could not be written
    // whole.
    bool Koniec();
    // The page heading: the title in bold, centred, its box of that height
    // 100 units below the top edge; gives the y of the box's lower edge.
    double Naglowek(const QString &tytul, double wysokosc);

    // The print space of the running pass; none outside one.
    PrzestrzenPrezentacji *Przestrzen() const;
    double SzerokoscStrony() const { return m_szerokoscStrony; }
    double WysokoscStrony() const { return m_wysokoscStrony; }

private:
    void porzuc();

    int m_orientacja = 1;
    double m_szerokosc = 0;
    double m_wysokosc = 0;
    bool m_pomijajWybor = false;
    bool m_aktywny = false;
    int m_strony = 0;
    double m_szerokoscStrony = 0;
    double m_wysokoscStrony = 0;
    std::shared_ptr<WyjscieDruku> m_wyjscie;
};

// The publics of the printout running: its print space and its page's width
// and height in page units; none and 0 between printouts.
KL_EXPORT PrzestrzenPrezentacji *PrzestrzenWydruku();
KL_EXPORT double DrukarkaPX();
KL_EXPORT double DrukarkaPY();

} // namespace kl
