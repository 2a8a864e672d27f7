#pragma once

#include "StronaTestowa.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace kl::test {

// Sections drawn through a real page into the page bitmap at display scale 1.
class RysunekStrony : public ::testing::Test {
protected:
    void SetUp() override
    {
        FORMULARZEINIT();
        DPISCALE::ustawNScale(1.0);
        STWORZBITMAPYFORMULARZY();
    }
    void TearDown() override { DPISCALE::ustawNScale(std::nullopt); }

    // A page whose background is the given drawing, drawn anew.
    QImage narysuj(const std::function<void(Formularz &)> &tlo)
    {
        Formularz f(0, 2100, 2950, 800, 1123, nullptr, nullptr);
        f.Tlo = tlo;
        StanFormularzy &s = stanFormularzy();
        s.oForm->wyczysc();
        f.Rysuj(s.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
        return s.oForm->obraz()->copy();
    }
    // The ink in a rectangle of page units.
    int ink(const QImage &img, double x1, double y1, double x2, double y2) const
    {
        return atrament(img, QRectF(QPointF(x1, y1), QPointF(x2, y2)),
                        stanFormularzy().oForm->rozmiar().height());
    }
};

} // namespace kl::test
