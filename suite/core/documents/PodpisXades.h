#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace kl {

class XMLDOCUMENT;

// Where the signing key and its certificate come from: a PKCS#12 file, or a
// token reached through a PKCS#11 module (by default every module p11-kit
// has registered, so every token the system knows).
struct KL_EXPORT UstawieniaPodpisuXades {
    enum class Zrodlo { PKCS12, PKCS11 };
    Zrodlo zrodlo = Zrodlo::PKCS12;
    QString plikPKCS12;
    // Empty: the modules p11-kit has registered.
    QString modulPKCS11;
    // The token's label; empty: the first token that holds a key.
    QString tokenPKCS11;

    // The user's choice kept in the registry (section "Software\Wertola
    // Borealii\Podpis": "Zrodlo" = "PKCS12" or "PKCS11", "PlikPKCS12",
    // "ModulPKCS11", "TokenPKCS11"). Passwords are never kept there.
    static UstawieniaPodpisuXades zRejestru();
};

// Asks the user for the password of the file or the token's PIN (the text
// says which); none when the user gave up. The answer is wiped after use.
using PodawanieHaslaPodpisu = std::function<std::optional<QByteArray>(const QString &pytanie)>;
// Installs the way of asking (tests answer here) and gives back the one
// before it; without one, a password dialog is shown when there is a widget
// application, and nothing is signed otherwise.
KL_EXPORT PodawanieHaslaPodpisu ustawPodawanieHaslaPodpisu(PodawanieHaslaPodpisu podawanie);
// Settings used in place of the registry's; none: the registry again.
KL_EXPORT void ustawUstawieniaPodpisuXades(std::optional<UstawieniaPodpisuXades> ustawienia);

// Signs the document with an enveloping XAdES-BES signature (RSA with
// SHA-256 over the canonical form; the document is the signature's object)
// and gives the signed document as Base64 text, or an empty text when no
// signature was made (no key, wrong password, cancelled). Kind "qualified"
// signs with the configured key; kind "external", the trusted-profile
// route, has no signing service here and makes no signature.
KL_EXPORT QString SignWithXades(const XMLDOCUMENT &dokument,
                                const QString &cTyp = QStringLiteral("qualified"));
KL_EXPORT QString SignWithXades(const XMLDOCUMENT &dokument, const QString &cTyp,
                                const UstawieniaPodpisuXades &ustawienia, const PodawanieHaslaPodpisu &haslo);
// Why the last signature on this thread was not made; no secret in it.
KL_EXPORT QString ostatniBladPodpisuXades();

} // namespace kl
