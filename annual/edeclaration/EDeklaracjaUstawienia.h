#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

namespace kl {

// The program's settings that the e-declarations read: where the schema
// files lie, the address of the official schema repository that precedes
// every namespace path, and whether documents are checked against schemas.
struct KL_EXPORT EDeklaracjaUstawienia {
    // The core settings folder; empty: the program's folder.
    QString katalogRdzenia;
    // Empty: the core settings folder's subfolder "EDeklaracje".
    QString katalogSchematow;
    QString adresRepozytorium = QStringLiteral("http://crd.gov.pl");
    // The options' switch for checking XML documents; none while the
    // program has no options object.
    std::optional<bool> sprawdzajPoprawnoscDokumentowXml;

    QString KatalogSchematow() const;
    // The repository address followed by the path ("/wzor/2024/01/31/13222/").
    QString Przestrzen(const QString &sciezka) const;
};

// The settings in force; set at start-up (and by tests) before any build.
KL_EXPORT EDeklaracjaUstawienia &ustawieniaEDeklaracji();

} // namespace kl
