#pragma once

#include "runtime/Export.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace kl {

class RIBBONBUTTON;
class RIBBONTAB;

// The core library's ribbon: a command bar of tabs, each with captioned
// sections of picture buttons. It is placed from its parent's lower-left
// corner in device pixels. The content is built first, then create makes the
// buttons' windows; layOut places the sections in the room the parent
// leaves, compacting compactable sections from the right when it is short.
class KL_EXPORT RIBBON : public QWidget {
public:
    RIBBON(QWidget *rodzic, QPoint polozenie, QSize rozmiar);
    ~RIBBON() override;

    // A new tab at the end; the first tab is the one shown.
    RIBBONTAB &addTab();
    const std::vector<std::unique_ptr<RIBBONTAB>> &tabs() const { return m_zakladki; }

    // The text colour as a colour value (red, green and blue in one number;
    // 0 is black).
    void setForeground(int kolor);
    int foreground() const { return m_kolorTekstu; }
    QColor kolorTekstu() const;

    RIBBON &create();
    bool utworzona() const { return m_utworzona; }
    RIBBON &layOut();
    // Asks every button whether it can be used and repaints those whose
    // answer changed; the ribbon also does this on its own a few times a
    // second.
    void odswiez();

    // The buttons of every tab, in order; the first one with that caption.
    std::vector<RIBBONBUTTON *> przyciski() const;
    RIBBONBUTTON *przycisk(const QString &nazwa) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    std::vector<std::unique_ptr<RIBBONTAB>> m_zakladki;
    int m_kolorTekstu = 0;
    bool m_utworzona = false;
    QTimer m_odswiezanie;
};

} // namespace kl
