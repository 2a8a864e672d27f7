/*
 * Builds a row of buttons and computes its layout in logical units, turned into pixels only when
 * applied. dodaj makes a button without a position, so rozmiesc has to run after the last one is
 * added. The row owns the buttons, and the pointers it hands out stay valid while it lives, even
 * as more are added.
 */
#include "suite/core/widgets/RAMKAPRZYCISKOW.h"

#include "suite/core/display/DPISCALE.h"

#include <QPushButton>
#include <QWidget>

#include <cmath>

namespace kl {

namespace {

constexpr int kOdstep = 10;
constexpr int kWysokosc = 25;

int px(double jednostki)
{
    return int(std::lround(DPISCALE::Scale(jednostki)));
}

} // namespace

RAMKAPRZYCISKOW::RAMKAPRZYCISKOW(QWidget *rodzic) : m_rodzic(rodzic) {}

RAMKAPRZYCISKOW::~RAMKAPRZYCISKOW() = default;

PrzyciskZIkona *RAMKAPRZYCISKOW::dodaj(const QString &podpis, int ikona, const QString &pomoc,
                                       std::function<void()> akcja)
{
    auto p = std::make_unique<PrzyciskZIkona>(m_rodzic.data(), std::nullopt,
                                              QSize(px(dlugoscPrzycisku), px(kWysokosc)), podpis, ikona);
    if (!pomoc.isEmpty())
        p->helpLink(pomoc);
    p->activate = std::move(akcja);
    m_przyciski.push_back(std::move(p));
    return m_przyciski.back().get();
}

void RAMKAPRZYCISKOW::rozmiesc(int uklad)
{
    const int n = ilosc();
    if (n == 0)
        return;
    const double skala = DPISCALE::nScale();
    const double w = m_rodzic ? m_rodzic->width() / skala : 0;
    double dlugosc = dlugoscPrzycisku;
    double x = kOdstep;
    // Three buttons of 100 take 320 with their two gaps; in a width of 500 the row starts at 170
    // when right-aligned and at 90 when centred.
    const double rzad = n * dlugosc + (n - 1) * kOdstep;
    switch (uklad) {
    case DoLewej:
        break;
    case Wysrodkowane:
        x = (w - rzad) / 2;
        break;
    case Rozciagniete:
        // The n + 1 gaps include both margins: three buttons in 500 get (500 - 40) / 3, about
        // 153.3 each. The lower limit keeps the width positive when the area is too narrow.
        dlugosc = std::max(1.0, (w - (n + 1) * kOdstep) / n);
        break;
    default:
        x = w - kOdstep - rzad;
        break;
    }
    for (const auto &p : m_przyciski) {
        // Resized before setPos, which places the button by its current size. x adds up unrounded,
        // so rounding errors do not pile up along the row.
        if (QPushButton *b = p->widget())
            b->resize(px(dlugosc), px(kWysokosc));
        p->setPos(QPoint(px(x), px(kOdstep)));
        x += dlugosc + kOdstep;
    }
}

} // namespace kl
