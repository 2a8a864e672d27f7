#pragma once

#include "basics/registers/Ewidencje.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/fields/PoleZwijane.h"

#include <QComboBox>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace kl {

// The drop-down field in which the user picks a register. In the plain mode
// it offers no register and the firm's registers (a working register); in the
// show mode also all registers (a register to show). Item i shows entry i of
// Ewidencje::OdczytajEwidencje, read once when the field is made.
class KL_EXPORT PoleNumeruEwidencji : public PoleZwijane {
public:
    // pos and size are the field's own, from the parent's bottom-left corner;
    // the field makes room below for its opened list.
    PoleNumeruEwidencji(QWidget *parent, QPoint pos, QSize size, bool pokazywanieEwidencji = false);

    // Makes the control and fills its items.
    PoleNumeruEwidencji &create();
    // Selects the entry whose key column is exactly that value (the last one
    // when several are); no match leaves the selection as it was.
    PoleNumeruEwidencji &ustawDana(const Value &numer);

    // The key column of the selected entry: the number to show in the show
    // mode, the number otherwise; 0 when nothing is selected.
    Value pobierzDana() const;
    Value pobierzNumerEwidencji() const;
    Value pobierzPokazNumerEwidencji() const;
    bool domyslna() const;
    QString opis() const;

    const QList<Ewidencje::Wpis> &ewidencje() const { return aEwidencje; }
    bool pokazywanieEwidencji() const { return lPokazywanieEwidencji; }
    // The position and size the base class was given: lowered and grown by
    // the room for the opened list.
    QPoint polozenie() const { return m_polozenie; }
    QSize rozmiar() const { return m_rozmiar; }

    // The room kept below the field for its opened list.
    static constexpr int WysokoscListy = 180;

private:
    const Ewidencje::Wpis *wybrany() const;

    QList<Ewidencje::Wpis> aEwidencje;
    bool lPokazywanieEwidencji = false;
    QPoint m_polozenie;
    QSize m_rozmiar;
};

} // namespace kl
