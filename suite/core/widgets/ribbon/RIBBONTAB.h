#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl {

class RIBBON;
class RIBBONSECTION;

// One tab of a ribbon: its sections, left to right. A tab without a caption
// shows no tab header.
class KL_EXPORT RIBBONTAB {
public:
    explicit RIBBONTAB(RIBBON &wstazka);
    ~RIBBONTAB();
    RIBBONTAB(const RIBBONTAB &) = delete;
    RIBBONTAB &operator=(const RIBBONTAB &) = delete;

    QString name;

    // A new section at the end of the tab.
    RIBBONSECTION &addSection();
    const std::vector<std::unique_ptr<RIBBONSECTION>> &sections() const { return m_sekcje; }
    RIBBON &ribbon() const { return m_wstazka; }

private:
    RIBBON &m_wstazka;
    std::vector<std::unique_ptr<RIBBONSECTION>> m_sekcje;
};

} // namespace kl
