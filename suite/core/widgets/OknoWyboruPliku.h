#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kl {

// The file dialog of the programs: the folder the program was in is the same
// afterwards, a name without an ending gets the default one, and replacing
// a file is asked by the caller, not the dialog. None when cancelled or
// without a widget application.
KL_EXPORT std::optional<QString> OknoWyboruPliku(QWidget *rodzic, const QString &tytul,
                                                 const QString &proponowana, bool zapis,
                                                 const QString &rozszerzenie, const QStringList &filtry);

} // namespace kl
