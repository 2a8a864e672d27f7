#pragma once

#include "runtime/Export.h"

#include <QSize>
#include <QSizeF>
#include <QWidget>

namespace kl {

// The top-level window base of the suite's programs: it works in logical
// units (device pixels at display scale 1) and scales them by DPISCALE. Its
// drawing area is the client pane below whatever the subclass puts on top.
class KL_EXPORT OknoSkalowalne : public QWidget {
public:
    explicit OknoSkalowalne(QWidget *rodzic = nullptr);

    // Logical units to device pixels at the window's scale, and back.
    double ScaleSize(double dlugosc) const;
    QSize ScaleSize(QSizeF rozmiar) const;
    double DescaleSize(double piksele) const;
    QSizeF DescaleSize(QSize rozmiar) const;
    // The drawing area and its size in logical units.
    QWidget *drawingArea() const { return m_obszar; }
    QSizeF drawingAreaCurrentSize() const;

private:
    QWidget *m_obszar;
};

} // namespace kl
