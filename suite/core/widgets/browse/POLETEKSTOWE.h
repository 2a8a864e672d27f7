#pragma once

#include "runtime/Export.h"

#include <QLineEdit>
#include <QPointF>
#include <QSizeF>

namespace kl {

// The core library's one-line text field, placed at a logical position
// from its parent's bottom-left corner. The fourth construction value is
// the most characters it takes (0: no limit).
class KL_EXPORT POLETEKSTOWE : public QLineEdit {
public:
    static constexpr int WyrownanieDoLewej = 1;
    static constexpr int WyrownanieDoPrawej = 2;
    static constexpr int WyrownanieDoSrodka = 3;

    POLETEKSTOWE(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, int dlugosc = 0);

    void ustawDana(const QString &tekst);
    QString dana() const { return text(); }
    void ustawWyrownanie(int kod);
    POLETEKSTOWE &create();
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
};

} // namespace kl
