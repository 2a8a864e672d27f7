#pragma once

#include "FirmaRekordow.h"

#include <gtest/gtest.h>

#include <memory>

// Which storage the cases of this binary run on: the SQL binary compiles the
// same cases with REKORDY_NA_SERWERZE.
#ifdef REKORDY_NA_SERWERZE
inline constexpr bool kNaSerwerze = true;
#else
inline constexpr bool kNaSerwerze = false;
#endif

namespace kl::test {

// Cases run on the storage of the parameter (true: the SQL server) in a firm
// of their own, f; skipped without a test server. A fixture that extends
// SetUp calls this one first and returns when IsSkipped().
class NaMagazynie : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        f = std::make_unique<FirmaRekordow>(GetParam());
        if (!f->gotowa())
            GTEST_SKIP() << "no PostgreSQL test server";
    }
    std::unique_ptr<FirmaRekordow> f;
};

} // namespace kl::test
