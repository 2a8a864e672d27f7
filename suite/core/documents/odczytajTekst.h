#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QString>

namespace kl {

// The text of a file the programs keep: UTF-8 (a leading byte-order mark is
// dropped), or Windows 1250 when the bytes are not valid UTF-8, as older
// files were written.
KL_EXPORT QString odczytajTekst(const QByteArray &bajty);

} // namespace kl
