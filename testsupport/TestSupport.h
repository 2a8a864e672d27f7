#pragma once

#include <QString>

namespace kl::test {

// The build folder's artefacts/ folder, made when missing: screenshots and
// other outputs a person may want to look at after a run.
QString artefactsDir();

} // namespace kl::test
