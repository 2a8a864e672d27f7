#pragma once

#include "runtime/Export.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kl {

// The base of the suite's modal windows: a top-level window with one drawing
// area, shown modal to the application, with its own event loop. Sizes given
// to init, centruj and minSize are the window's outer size, frame included;
// positions on the drawing area count from its bottom-left corner
// (umiescOdDolu). Without a QApplication nothing is made and status stays 0.
class KL_EXPORT OknoModalne {
public:
    OknoModalne();
    virtual ~OknoModalne();
    OknoModalne(const OknoModalne &) = delete;
    OknoModalne &operator=(const OknoModalne &) = delete;

    OknoModalne &init(QSize size, const QString &title);
    OknoModalne &create();
    // 1 while the window exists (created and not destroyed), 0 otherwise.
    int status() const;

    QSize currentSize() const;
    QSize drawingAreaCurrentSize() const;
    // The parent of the window's controls; null when not created.
    QWidget *drawingArea() const;
    QString title() const;

    // Gives the window that outer size and puts it in the middle of the screen.
    void centruj(QSize size);
    void minSize(QSize size);
    QSize minSize() const;
    // Shows the window, modal to the application; returns at once.
    void show();
    // Runs the window's event loop until the window is destroyed; returns at
    // once when it is not shown.
    void wykonaj();
    // Closes the window and ends its event loop; false when there was none.
    // Safe from inside a callback of the window's own controls.
    virtual bool destroy();

    // The close block: what closing the window by its frame does; without
    // one the window is destroyed.
    std::function<void()> close;
    // The input-focus block: run each time the window becomes the active one
    // (when it is shown, and again after a window it opened has closed).
    std::function<void()> setInputFocus;

    // The top-level widget (for pictures of the window); null when none.
    QWidget *okno() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
