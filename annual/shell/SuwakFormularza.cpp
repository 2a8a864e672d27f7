#include "annual/shell/SuwakFormularza.h"

#include <cmath>

namespace kl {

SuwakFormularza::SuwakFormularza(int typ) : QScrollBar(typ == 1 ? Qt::Horizontal : Qt::Vertical), m_typ(typ)
{
    setVisible(false);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int akcja) {
        switch (akcja) {
        case QAbstractSlider::SliderSingleStepAdd:
            zglos(2);
            zglos(7);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            zglos(1);
            zglos(7);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            zglos(4);
            break;
        case QAbstractSlider::SliderPageStepSub:
            zglos(3);
            break;
        case QAbstractSlider::SliderMove:
            zglos(5);
            break;
        default:
            break;
        }
    });
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { zglos(6); });
}

void SuwakFormularza::zglos(int polecenie)
{
    if (powiadomienie)
        powiadomienie(sliderPosition(), polecenie);
}

void SuwakFormularza::ustawZakres(double od, double doWartosci)
{
    setRange(static_cast<int>(std::lround(od)), static_cast<int>(std::lround(doWartosci)));
}

void SuwakFormularza::ustawRozmiarSuwaka(double rozmiar)
{
    setPageStep(std::max(1, static_cast<int>(std::lround(rozmiar))));
}

void SuwakFormularza::ustawPozycje(double pozycja)
{
    const int p = static_cast<int>(std::lround(pozycja));
    setValue(p);
    setSliderPosition(p);
}

void SuwakFormularza::ustawRodzica(QWidget *rodzic)
{
    if (parentWidget() != rodzic)
        setParent(rodzic);
    ulozNaRodzicu();
}

void SuwakFormularza::ustawPolozenie(double x, double y)
{
    m_x = x;
    m_y = y;
    ulozNaRodzicu();
}

void SuwakFormularza::ustawRozmiar(double w, double h)
{
    m_w = w;
    m_h = h;
    ulozNaRodzicu();
}

void SuwakFormularza::ulozNaRodzicu()
{
    const int h = static_cast<int>(std::lround(m_h));
    const int wysokoscRodzica = parentWidget() ? parentWidget()->height() : 0;
    setGeometry(static_cast<int>(std::lround(m_x)), wysokoscRodzica - static_cast<int>(std::lround(m_y)) - h,
                static_cast<int>(std::lround(m_w)), h);
}

} // namespace kl
