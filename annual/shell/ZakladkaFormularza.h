#pragma once

#include "runtime/Export.h"

#include <QPointF>
#include <QWidget>

#include <functional>

namespace kl {

class PrzestrzenPrezentacji;

// The tab window of one page: it hands its events to the handlers the page
// installs (pointer positions in pixels from its lower-left corner) and
// shows the form pane's window surface.
class KL_EXPORT ZakladkaFormularza : public QWidget {
public:
    explicit ZakladkaFormularza(QWidget *rodzic);

    std::function<void()> naFocus;
    std::function<void()> naUtrateFocusu;
    std::function<void(QPointF)> naKlik;
    std::function<void(QPointF)> naWcisniecie;
    std::function<void(QPointF)> naWcisnieciePrawego;
    std::function<void(QPointF)> naRuch;
    std::function<void(QPointF)> naZwolnienie;
    std::function<void(QPointF)> naPodwojnyKlik;
    std::function<void()> naZmianeRozmiaru;
    std::function<void()> naMalowanie;

    // Shows the window surface again, unless the tab is being painted now.
    void odswiez();
    // The mouse pointer by system number: 0 the default, 4 while dragging.
    void ustawWskaznik(int numer);

protected:
    void paintEvent(QPaintEvent *) override;
    void focusInEvent(QFocusEvent *) override;
    void focusOutEvent(QFocusEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    // Keys go to the shown form's key handler, Tab and Shift+Tab included.
    void keyPressEvent(QKeyEvent *) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    QPointF wGore(QPointF p) const;

    bool m_malowanie = false;
    bool m_wcisniety = false;
};

} // namespace kl
