#pragma once

#include <QString>

namespace kl::test {

// The build folder's artefacts/ folder, made when missing: screenshots and
// other outputs a person may want to look at after a run.
QString artefactsDir();

} // namespace kl::test

namespace kl::test {

// libpq connection text of the private test server, or an empty text when
// none runs (the caller then skips: GTEST_SKIP()). Test binaries that run at
// the same time and declare tables of the same names with other columns each
// name a database of their own (letters, digits, '_'); it is made on first use.
QString postgresConnInfo(const QString &database = {});

} // namespace kl::test
