#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace kl {

// One button of a button frame: its caption, its action block and its key
// (65536 + the Windows virtual-key code, 0 for none). A click sends the
// button the activation event; the action runs when that event arrives.
class KL_EXPORT PrzyciskRamki : public QPushButton {
public:
    PrzyciskRamki(const QString &caption, int ikona, int identyfikator, Value activate, QWidget *rodzic);

    QString caption() const { return text(); }
    int ikona() const { return m_ikona; }
    int identyfikator() const { return m_identyfikator; }
    // The action block; compared by identity with a browse's selection block.
    Value activate;
    int skrotKlawiszowy = 0;

    // What a click does: the activation event to the button itself.
    void aktywuj();

protected:
    bool event(QEvent *zdarzenie) override;

private:
    int m_ikona;
    int m_identyfikator;
};

// The button frame of a list window (its Ramka): a row of buttons along
// the bottom of the drawing area whose actions are blocks, so the main loop
// can tell which button carries the same action as a row selection.
class KL_EXPORT RamkaPlanu : public QWidget {
public:
    explicit RamkaPlanu(QWidget *rodzic);

    // The caption, icon number, identifier and action of a new button.
    PrzyciskRamki *dodaj(const QString &caption, int ikona, int identyfikator, Value akcja);
    // Lays the buttons out side by side at the bottom of the parent.
    void rozmiesc(int uklad = 0);
    // The button whose key is the code, null when none.
    PrzyciskRamki *przyciskKlawisza(int kod) const;

    QList<PrzyciskRamki *> Przycisk;
    int dlugoscPrzycisku = 100;
};

} // namespace kl
