#pragma once

#include "runtime/Export.h"

#include <QScrollBar>

#include <functional>

namespace kl {

// A scroll bar of the form pane. Positions count page pixels hidden to the
// left (horizontal) or above (vertical); its place on the parent is given
// from the parent's lower-left corner, y upwards. The notification gets
// (position, command): 3 page back, 4 page forward, 6 end of dragging the
// box, 7 end of scrolling, 1 and 2 single steps, 5 tracking.
class KL_EXPORT SuwakFormularza : public QScrollBar {
public:
    // typ 1 horizontal, 2 vertical.
    explicit SuwakFormularza(int typ);

    int typ() const { return m_typ; }
    void ustawZakres(double od, double doWartosci);
    void ustawRozmiarSuwaka(double rozmiar);
    double rozmiarSuwaka() const { return pageStep(); }
    double pozycja() const { return sliderPosition(); }
    void ustawPozycje(double pozycja);
    void ustawRodzica(QWidget *rodzic);
    void ustawPolozenie(double x, double y);
    void ustawRozmiar(double w, double h);
    bool utworzony() const { return m_utworzony; }
    void utworz() { m_utworzony = true; }

    std::function<void(double, int)> powiadomienie;

private:
    void zglos(int polecenie);
    void ulozNaRodzicu();

    int m_typ;
    bool m_utworzony = false;
    double m_x = 0, m_y = 0, m_w = 0, m_h = 0;
};

} // namespace kl
