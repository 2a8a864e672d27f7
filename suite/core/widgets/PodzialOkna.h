#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kl {

// A vertical split bar between two neighbours of one parent. Dragged with the
// mouse it shows where it will stop; on release it widens or narrows its
// predecessor (left) to its new place, moves and resizes its successor
// (right) to match, then runs the block, so the owner can lay out the rest.
class KL_EXPORT PodzialOkna : public QWidget {
public:
    explicit PodzialOkna(QWidget *rodzic);

    void ustawPoprzednika(QWidget *w) { m_poprzednik = w; }
    void ustawNastepnika(QWidget *w) { m_nastepnik = w; }
    QWidget *poprzednik() const { return m_poprzednik; }
    QWidget *nastepnik() const { return m_nastepnik; }
    // Whether the neighbours follow the bar while it is dragged.
    void ustawNaZywo(bool naZywo) { m_naZywo = naZywo; }
    // Moves the bar to x and resizes the neighbours, as a finished drag does.
    void przesunDo(int x);

    std::function<void()> poPrzesunieciu;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void ulozSasiadow();

    QPointer<QWidget> m_poprzednik;
    QPointer<QWidget> m_nastepnik;
    bool m_naZywo = false;
    bool m_ciagniety = false;
    int m_chwyt = 0;
};

} // namespace kl
