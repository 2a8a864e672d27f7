#pragma once

#include "annual/compose/Kreator.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <functional>
#include <memory>

namespace kl {

class FormularzDane;

// The special agricultural production wizard "Kreator Działów Specjalnych
// Produkcji Rolnej": fills one row of a PIT/DS branch table. Opened with
// (page 1 or 2, the field of the row's branch number on that page); returns
// after its window is gone.
class KL_EXPORT KreatorDS : public Kreator {
public:
    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install
    // one and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(KreatorDS &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    KreatorDS(int strona, int pole);
    ~KreatorDS() override;
    static void INITCLASS();

    bool otwarty() const { return m_otwarty; }
    // The row found at opening: the position of its branch code (the size
    // is in the next one) and its sub-field; what the row held then.
    int nPoleDzialu() const { return m_nPoleDzialu; }
    int nSubPoleDzialu() const { return m_nSubPoleDzialu; }
    const std::shared_ptr<FormularzDane> &oFD() const { return m_oFD; }
    Decimal nDzial() const { return m_nDzial; }
    Decimal nIle() const { return m_nIle; }

    // The choice of branch and size; also its own rebuild block.
    void WyborDS();
    // The result page, after the row is written.
    void Koniec(int nKod, const Decimal &nRozmiar);

private:
    bool WpiszDaneDoFormularza(int nKod, const Decimal &nRozmiar);
    void init(int strona, int pole);

    int m_nPoleDzialu = 0;
    int m_nSubPoleDzialu = 0;
    std::shared_ptr<FormularzDane> m_oFD;
    Decimal m_nDzial;
    Decimal m_nIle;
    bool m_otwarty = false;
};

} // namespace kl
