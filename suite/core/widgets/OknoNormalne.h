#pragma once

#include "runtime/Export.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kl {

// The base of the suite's non-modal windows. With a parent area the window
// is a child window inside it (a sub-window when the area is an MDI area),
// otherwise a window of its own. Sizes and positions are design units,
// scaled by DPISCALE; the size given to init is the drawing area's, the
// position counts from the parent area's bottom-left corner. Without a
// QApplication nothing is made and status stays 0.
class KL_EXPORT OknoNormalne {
public:
    OknoNormalne();
    virtual ~OknoNormalne();
    OknoNormalne(const OknoNormalne &) = delete;
    OknoNormalne &operator=(const OknoNormalne &) = delete;

    OknoNormalne &init(QWidget *parent, QPoint pos, QSize size, const QString &title);
    OknoNormalne &create();
    // 1 while the window exists (created and not destroyed), 0 otherwise.
    int status() const;

    // In design units: the drawing area's size, the window's own size.
    QSize drawingAreaCurrentSize() const;
    QSize currentSize() const;
    // Resizes the drawing area (design units); the resize block runs.
    void setDrawingAreaSize(QSize size);
    // The parent of the window's controls; null when not created.
    QWidget *drawingArea() const;
    QString title() const;
    // The smallest drawing-area size the user can make (design units).
    void minSize(QSize size);
    QSize minSize() const;

    void show();
    // Gives the window the input focus.
    void setAppFocus();
    // Takes the window off the screen and deletes its widgets; false when
    // there was none. Safe from inside a callback of its own controls.
    virtual bool destroy();

    // What closing the window by its frame does; without one it is destroyed.
    std::function<void()> close;
    // Run after the drawing area changed size.
    std::function<void()> resize;
    // Run once the window's widgets have gone (destroy, or the parent going).
    std::function<void()> zniszczone;

    // The window's outer widget: the sub-window in an MDI area, else the
    // frame; null when none.
    QWidget *okno() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
