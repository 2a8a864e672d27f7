#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/PrzyciskZIkona.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kl {

// A row of icon buttons along the bottom of a drawing area, 10 units above
// its bottom edge, 25 high and dlugoscPrzycisku wide, 10 apart. rozmiesc
// lays the row out again (also after the area changed width).
class KL_EXPORT RAMKAPRZYCISKOW {
public:
    // Arrangements: from the right edge, from the left edge, centred, and
    // spread over the whole width.
    static constexpr int DoPrawej = 0;
    static constexpr int DoLewej = 1;
    static constexpr int Wysrodkowane = 2;
    static constexpr int Rozciagniete = 3;

    explicit RAMKAPRZYCISKOW(QWidget *rodzic);
    ~RAMKAPRZYCISKOW();
    RAMKAPRZYCISKOW(const RAMKAPRZYCISKOW &) = delete;
    RAMKAPRZYCISKOW &operator=(const RAMKAPRZYCISKOW &) = delete;

    // In logical units; 100 at start.
    int dlugoscPrzycisku = 100;

    // The help topic goes to the button's help text when given.
    PrzyciskZIkona *dodaj(const QString &podpis, int ikona, const QString &pomoc,
                          std::function<void()> akcja);
    void rozmiesc(int uklad = DoPrawej);

    int ilosc() const { return int(m_przyciski.size()); }
    PrzyciskZIkona *przycisk(int i) const { return m_przyciski.at(size_t(i)).get(); }

private:
    QPointer<QWidget> m_rodzic;
    std::vector<std::unique_ptr<PrzyciskZIkona>> m_przyciski;
};

} // namespace kl
