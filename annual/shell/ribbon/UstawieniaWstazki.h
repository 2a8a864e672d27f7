#pragma once

#include "runtime/Export.h"

#include <QString>

namespace kl {

// The ribbon's settings: the host of the finance ministry's web pages, on
// which the public search of public-benefit organisations lies.
struct KL_EXPORT UstawieniaWstazki {
    QString hostMinisterstwaFinansow = QStringLiteral("www.podatki.gov.pl");

    // The search page's address on that host.
    QString adresWyszukiwarkiOPP() const;
};

// The settings in force: the host from the user's settings (value
// "HostMinisterstwaFinansow" of "Software\\Kalmir"), else the default; tests
// may set them.
KL_EXPORT UstawieniaWstazki &ustawieniaWstazki();

} // namespace kl
