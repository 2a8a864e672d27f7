#pragma once

#include "annual/profile/YearProfile.h"

#include <functional>
#include <memory>

namespace kl::test {

// A tax year's profile, changed as the test needs before it is frozen,
// installed while this lives; the profile before is put back after.
class ZainstalowanyProfil {
public:
    explicit ZainstalowanyProfil(int rok, const std::function<void(YearProfile &)> &zmien = {})
    {
        auto p = YearProfile::dlaRoku(rok);
        if (zmien)
            zmien(*p);
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    ~ZainstalowanyProfil() { zainstalujProfil(m_poprzedni); }
    ZainstalowanyProfil(const ZainstalowanyProfil &) = delete;
    ZainstalowanyProfil &operator=(const ZainstalowanyProfil &) = delete;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

} // namespace kl::test
