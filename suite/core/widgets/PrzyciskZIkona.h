#pragma once

#include "runtime/Export.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QWidget;

namespace kl {

// A push button with an icon of the core library's set, placed on a drawing
// area from its bottom-left corner. Pressing it, or its keyboard shortcut
// anywhere in its window, runs the activate block while it is enabled.
// Without a parent widget it makes no widget and only keeps its state.
class KL_EXPORT PrzyciskZIkona {
public:
    // pos left out: the button waits for setPos.
    PrzyciskZIkona(QWidget *parent, std::optional<QPoint> pos, QSize size, const QString &caption, int icon);
    ~PrzyciskZIkona();
    PrzyciskZIkona(const PrzyciskZIkona &) = delete;
    PrzyciskZIkona &operator=(const PrzyciskZIkona &) = delete;

    // The help text shown for the button.
    void helpLink(const QString &text);
    QString helpLink() const;
    // A Qt key code; 0 removes the shortcut.
    void ustawSkrotKlawiszowy(int key);
    int skrotKlawiszowy() const;

    void setPos(QPoint pos);
    QPoint pos() const;
    QSize currentSize() const;
    void enable(bool on);
    bool isEnabled() const;
    QString caption() const;
    int icon() const;

    std::function<void()> activate;

    // Null when no widget was made or it has gone with its window.
    QPushButton *widget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
