#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

namespace kl {

class PrzegladarkaSkalowalna;
class RamkaPlanu;

// The base of the list windows: a window with a drawing area holding the
// list control (Przegladarka) over a work area (WorkSpace) and a button
// frame (Ramka) along its bottom. nazwaOkna names the window in the rights
// tests of the network version.
class KL_EXPORT PLAN : public QWidget {
public:
    PLAN();
    ~PLAN() override;

    // Builds the window in the parent (no parent: on its own) with its size
    // and title; false when the window is not to be built (an open window of
    // the same identifier is brought to the front instead).
    virtual bool Init(QWidget *rodzic, QSize rozmiar, const QString &tytul, const Value &czwarta = {},
                      int identyfikator = 0);
    static void initClass() {}

    QString nazwaOkna;
    int identyfikator = 0;
    QWidget *drawingarea = nullptr;
    PrzegladarkaSkalowalna *Przegladarka = nullptr;
    int WorkSpace = 0;
    RamkaPlanu *Ramka = nullptr;

    // The block a browse's row selection runs (its double click or Enter),
    // carried by the selection event so that it can be refused.
    void ustawBlokWyboru(PrzegladarkaSkalowalna *przegladarka, Value blok);
    Value blokWyboru(const QObject *przegladarka) const;

    // The open list window of the identifier, null when none.
    static PLAN *otwarte(int identyfikator);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;

private:
    QHash<const QObject *, Value> m_blokiWyboru;
};

} // namespace kl
