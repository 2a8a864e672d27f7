#pragma once

#include <QString>

namespace kl::test {

// The build folder's artefacts/ folder, made when missing: screenshots and
// other outputs a person may want to look at after a run.
QString artefactsDir();

} // namespace kl::test

namespace kl::test {

// libpq connection text of the private test server, or an empty text when
// none runs (the caller then skips: GTEST_SKIP()).
QString postgresConnInfo();

} // namespace kl::test
