#pragma once

#include "runtime/Export.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kl {

// The result panel of the send window "Wysyłka e-deklaracji": the controls
// that PlanEDeklaracji::OknoWysylkiUstawWynik fills from the send state of
// the current e-declaration. They belong to the window and go with it.
struct KontrolkiWynikuWysylki {
    QLineEdit *oPoleStatusu = nullptr;
    QLineEdit *oPoleKodu = nullptr;
    QLineEdit *oPoleRefID = nullptr;
    QLineEdit *oPoleURL = nullptr;
    QPlainTextEdit *oPoleOpisu = nullptr;
    // The "!" beside the digest: shown only when the receipt does not
    // confirm the signed document.
    QLabel *oOstrzezenieHash = nullptr;
    QLineEdit *oPoleHash = nullptr;
};

// Whether the receipt's digest confirms the signed document's: the two are
// equal once trimmed. An empty digest confirms nothing, and a digest that is
// only part of the other is another document's.
KL_EXPORT bool SkrotyZgodne(const QString &skrotDokumentu, const QString &skrotUPO);

// The address of the tax administration's public portal, named in the advice
// after a signature-related processing error.
KL_EXPORT QString AdresPortaluEDeklaracji();

} // namespace kl
