#pragma once

#include "annual/engine/Formularz.h"
#include "annual/engine/pages_tests/NagrywajaceWyjscie.h"
#include "suite/printer/WyjscieDruku.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace kl::test {

// Everything a page draws, in page units (the page's window is the sheet).
class ZapisRysunku : public NagrywajaceWyjscie {
public:
    void Tekst(QPointF punkt, const QString &tekst) override
    {
        teksty.push_back({punkt, tekst});
        NagrywajaceWyjscie::Tekst(punkt, tekst);
    }
    void Linia(QPointF od, QPointF doPunktu) override
    {
        linie.push_back({od, doPunktu});
        NagrywajaceWyjscie::Linia(od, doPunktu);
    }
    void Prostokat(QPointF a, QPointF b, int tryb) override
    {
        if (tryb == 1)
            wypelnione.push_back(QRectF(a, b).normalized());
        NagrywajaceWyjscie::Prostokat(a, b, tryb);
    }
    // Where each text of that size was asked for, in drawing order: its
    // baseline is a fifth of the size above.
    std::vector<QPointF> gdzie(const QString &tekst, double rozmiar) const
    {
        std::vector<QPointF> w;
        for (const auto &[p, t] : teksty)
            if (t == tekst)
                w.emplace_back(p.x(), p.y() - rozmiar / 5);
        return w;
    }
    // A rule at that height across the whole frame.
    bool linia(double y) const
    {
        return std::any_of(linie.begin(), linie.end(), [y](const auto &l) {
            return l.first.y() == y && l.second.y() == y && std::min(l.first.x(), l.second.x()) == 165 &&
                   std::max(l.first.x(), l.second.x()) == 1930;
        });
    }
    // A filled band across the whole frame, from its foot to its top.
    bool tlo(double dol, double gora) const
    {
        return std::any_of(wypelnione.begin(), wypelnione.end(), [&](const QRectF &r) {
            return r.left() == 165 && r.right() == 1930 && r.top() == dol && r.bottom() == gora;
        });
    }
    // The dots of a row's leader, left to right.
    std::vector<double> kropki(double y) const
    {
        std::vector<double> x;
        for (const QPointF &p : gdzie(QStringLiteral("."), 40))
            if (std::abs(p.y() - y) < 1e-6)
                x.push_back(p.x());
        std::sort(x.begin(), x.end());
        return x;
    }
    std::vector<std::pair<QPointF, QString>> teksty;
    std::vector<std::pair<QPointF, QPointF>> linie;
    std::vector<QRectF> wypelnione;
};

// Draws onto the recording print output through a page whose window is
// the sheet.
inline std::shared_ptr<ZapisRysunku> narysuj(const std::function<void(Formularz &)> &rysuj)
{
    auto zapis = std::make_shared<ZapisRysunku>();
    oDruk() = zapis;
    Formularz f(0, 2100, 2950, 2100, 2950, nullptr, nullptr);
    f.X = 0;
    f.Y = 0;
    rysuj(f);
    oDruk().reset();
    return zapis;
}

struct Napis {
    const char *tekst;
    double rozmiar, x, y;
};

// Each text at its place; a text drawn more than once must have one
// occurrence there.
inline void sprawdzNapisy(const ZapisRysunku &z, std::initializer_list<Napis> napisy)
{
    for (const Napis &n : napisy) {
        const auto w = z.gdzie(QString::fromUtf8(n.tekst), n.rozmiar);
        ASSERT_FALSE(w.empty()) << n.tekst;
        const bool jest = std::any_of(w.begin(), w.end(), [&](const QPointF &p) {
            return std::abs(p.x() - n.x) < 1e-6 && std::abs(p.y() - n.y) < 1e-6;
        });
        EXPECT_TRUE(jest) << n.tekst << " at " << w.front().x() << "," << w.front().y();
    }
}

} // namespace kl::test
