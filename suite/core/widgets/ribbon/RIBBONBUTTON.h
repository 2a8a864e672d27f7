#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kl {

class PrzyciskWstazki;
class RIBBONSECTION;

// One button of a ribbon section: a caption under a picture of the ribbon's
// picture set. Whether it can be used is asked of its condition whenever the
// ribbon needs to know; nothing is stored.
class KL_EXPORT RIBBONBUTTON {
public:
    explicit RIBBONBUTTON(RIBBONSECTION &sekcja);
    ~RIBBONBUTTON();
    RIBBONBUTTON(const RIBBONBUTTON &) = delete;
    RIBBONBUTTON &operator=(const RIBBONBUTTON &) = delete;

    // The ribbon passes two empty values and the clicked button.
    using Akcja = std::function<void(const Value &, const Value &, RIBBONBUTTON *)>;

    QString name;
    int image = 0;
    // Shown while the button cannot be used; none: the picture in grey.
    std::optional<int> imageDisabled;
    Akcja activate;
    // None: always usable.
    std::function<bool()> canActivate;

    RIBBONSECTION &section() const { return m_sekcja; }
    bool czyMoznaUzyc() const;
    // The picture number shown now; with no picture for the unusable state
    // the normal one (drawn greyed).
    int obrazTeraz() const;
    // A click as the ribbon takes it: runs activate when the button can be
    // used; false when it could not be used.
    bool kliknij();
    // The button's window, made by the ribbon's create; null before.
    QWidget *widget() const;

private:
    friend class RIBBON;
    RIBBONSECTION &m_sekcja;
    QPointer<PrzyciskWstazki> m_widget;
};

} // namespace kl
