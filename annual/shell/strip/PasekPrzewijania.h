#pragma once

#include "runtime/Export.h"

#include <QPointF>
#include <QScrollBar>
#include <QSizeF>

#include <functional>

namespace kl {

// The window layer's scroll bar. Positions count page pixels hidden to the
// left (horizontal) or above (vertical); its place on the parent is given in
// pixels from the parent's lower-left corner, y upwards. The scroll handler
// gets (position, command): 1 and 2 single steps back and forward, 3 page
// back, 4 page forward, 5 tracking, 6 end of dragging the box, 7 end of
// scrolling.
class KL_EXPORT PasekPrzewijania : public QScrollBar {
public:
    static constexpr int POZIOMY = 1;
    static constexpr int PIONOWY = 2;

    explicit PasekPrzewijania(QWidget *rodzic = nullptr, QPointF pozycja = {}, QSizeF rozmiar = {});

    int typ() const { return m_typ; }
    void ustawTyp(int typ);

    // The created state: the bar stands on its parent (given or the one it
    // has) and takes part in the form pane's layout.
    void utworz(QWidget *rodzic = nullptr);
    bool utworzony() const { return m_utworzony; }

    void ustawRodzica(QWidget *rodzic);
    void ustawPolozenie(double x, double y);
    void ustawRozmiar(double w, double h);
    QPointF polozenie() const { return m_polozenie; }
    QSizeF rozmiar() const { return m_rozmiar; }

    void ustawZakres(double od, double doWartosci);
    void ustawRozmiarSuwaka(double rozmiar);
    double rozmiarSuwaka() const { return pageStep(); }
    double pozycja() const { return sliderPosition(); }
    void ustawPozycje(double pozycja);

    std::function<void(double, int)> powiadomienie;

protected:
    bool event(QEvent *e) override;

private:
    void zglos(int polecenie);
    void ulozNaRodzicu();

    int m_typ = PIONOWY;
    bool m_utworzony = false;
    QPointF m_polozenie;
    QSizeF m_rozmiar;
};

} // namespace kl
