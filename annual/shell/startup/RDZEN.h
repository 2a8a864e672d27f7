#pragma once

#include "runtime/Export.h"

namespace kl {

// The core library's start: the user's settings folder, where the core keeps
// the registry file and the options, is made when missing. The object holds
// nothing; the caller need not keep it.
class KL_EXPORT RDZEN {
public:
    RDZEN();
    bool folderUstawien() const { return m_folderUstawien; }

private:
    bool m_folderUstawien = false;
};

} // namespace kl
