#pragma once

#include "runtime/Export.h"

#include <QLabel>
#include <QPointF>
#include <QSizeF>

#include <optional>

namespace kl {

// The core library's text label, transparent, placed at a logical position
// from its parent's bottom-left corner. Without a size it is as wide as its
// text and 16 units high.
class KL_EXPORT NAPIS : public QLabel {
public:
    NAPIS(QWidget *rodzic, QPointF pozycja, const QString &tekst,
          std::optional<QSizeF> rozmiar = std::nullopt);

    void ustawTekst(const QString &tekst);
    QString tekst() const { return text(); }
};

} // namespace kl
