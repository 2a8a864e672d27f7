#pragma once

#include "runtime/Export.h"

#include <QPlainTextEdit>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace kl::rdzen {

// The core library's multi-line description field, placed at a logical
// position from its parent's bottom-left corner. Texts come with CR LF line
// ends and are given back as they were set.
class KL_EXPORT POLEOPISU : public QPlainTextEdit {
public:
    // przewijaniePoziome: a horizontal scroll bar instead of wrapped lines;
    // przewijaniePionowe: a vertical scroll bar when the text is longer.
    POLEOPISU(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar, bool przewijaniePoziome = false,
              bool przewijaniePionowe = true);

    void editable(bool tak);
    bool editable() const { return !isReadOnly(); }
    void border(bool tak);
    bool border() const { return m_ramka; }
    POLEOPISU &create();

    void setPos(QPointF pozycja);
    QPointF currentPos() const { return m_pozycja; }
    void setSize(QSizeF rozmiar);
    QSizeF currentSize() const { return m_rozmiar; }

    void ustawDana(const QString &tekst);
    QString PobierzDana() const;

private:
    void umiesc();
    QPointF m_pozycja;
    QSizeF m_rozmiar;
    bool m_ramka = true;
    QString m_dana;
};

} // namespace kl::rdzen
