#pragma once

#include "runtime/Export.h"

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

namespace kl {

class RIBBONBUTTON;
class RIBBONTAB;

// A captioned group of buttons on a ribbon tab. A compactable section is
// drawn with small buttons when the ribbon is short of room.
class KL_EXPORT RIBBONSECTION {
public:
    explicit RIBBONSECTION(RIBBONTAB &zakladka);
    ~RIBBONSECTION();
    RIBBONSECTION(const RIBBONSECTION &) = delete;
    RIBBONSECTION &operator=(const RIBBONSECTION &) = delete;

    QString name;
    bool compactable = true;

    // A new button at the end of the section.
    RIBBONBUTTON &addButton();
    const std::vector<std::unique_ptr<RIBBONBUTTON>> &buttons() const { return m_przyciski; }
    RIBBONTAB &tab() const { return m_zakladka; }

    // Set by the ribbon's layOut: the section's place on the ribbon and
    // whether it is drawn compacted.
    QRect obszar() const { return m_obszar; }
    bool zwinieta() const { return m_zwinieta; }

private:
    friend class RIBBON;
    RIBBONTAB &m_zakladka;
    std::vector<std::unique_ptr<RIBBONBUTTON>> m_przyciski;
    QRect m_obszar;
    bool m_zwinieta = false;
};

} // namespace kl
