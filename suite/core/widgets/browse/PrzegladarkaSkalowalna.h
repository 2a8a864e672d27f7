#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QFrame;
class QScrollBar;

namespace kl {

// The core library's scalable browse: a list of records in columns under a
// header, read through navigation operations that its owner installs. It
// keeps a window of rows around the current record, as the xBase browse
// does: every move goes through the skip operation, the rows are read
// again on refreshAll and the current row on refreshCurrent. Position and
// size are logical units from the parent's bottom-left corner.
class KL_EXPORT PrzegladarkaSkalowalna : public QWidget {
public:
    // What the browse reads the records through; all act on the record
    // source's current record.
    struct Nawigacja {
        // Moves n records (back when negative); the number actually moved.
        std::function<qint64(qint64)> skip;
        std::function<void()> goFirst;
        std::function<void()> goLast;
        std::function<qint64()> position;
        std::function<qint64()> physPosition;
        std::function<qint64()> lastPosition;
        std::function<qint64()> firstPosition;
        // Whether there is no record to stand on (nothing visible).
        std::function<bool()> brakRekordu;
    };

    // The moves of the browse's own key handling.
    enum class Ruch { WierszWyzej, WierszNizej, StronaWyzej, StronaNizej, Poczatek, Koniec, Wybor };

    PrzegladarkaSkalowalna(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar);
    ~PrzegladarkaSkalowalna() override;

    void ustawNawigacje(Nawigacja nawigacja);
    const Nawigacja &nawigacja() const { return m_nawigacja; }

    // A column: its data action (read with the source on the row's
    // record), its width in characters and its heading. Its number, from 1.
    int addColumn(std::function<Value()> dane, int szerokosc, const QString &naglowek);
    // How many lines the headings have room for (nWiersze); a carriage
    // return in a heading starts its next line.
    void ustawWierszeNaglowka(int wiersze);
    int colCount() const { return static_cast<int>(m_kolumny.size()); }
    // The header area of a column (from 1), parent of its heading; null
    // for a number the browse has not.
    QWidget *naglowekKolumny(int numer) const;

    void ustawKolorKursora(const QColor &kolor);
    QColor kolorKursora() const { return m_kolorKursora; }
    void ustawKursorWiersza(bool tak);

    // The rows in view and the row of the current record (from 0).
    int rowCount() const;
    int rowPos() const { return m_biezacy; }
    // Pixel measures of the header and the rows, and where the rows lie.
    int wysokoscNaglowka() const;
    int wysokoscWiersza() const;
    QRect obszarWierszy() const;
    // The texts of the rows read last, row by row, column by column.
    const std::vector<QStringList> &wiersze() const { return m_wiersze; }

    // Reads every row in view again around the current record.
    void refreshAll();
    // Reads the current row again.
    void refreshCurrent();
    void goTop();
    void goBottom();
    // A move of the browse's own key handling; the owner hears of a new
    // row through itemMarked, of a choice through itemSelected.
    void przesun(Ruch ruch);

    // The owner's actions.
    std::function<void()> naItemMarked;
    std::function<void()> naItemSelected;
    std::function<void()> naSetInputFocus;
    std::function<void()> naKillInputFocus;

    // The handlers; each runs the owner's action of the same name.
    virtual PrzegladarkaSkalowalna &itemMarked();
    virtual PrzegladarkaSkalowalna &itemSelected();
    virtual PrzegladarkaSkalowalna &SetInputFocus();
    virtual PrzegladarkaSkalowalna &killInputFocus(const Value &a = {}, const Value &b = {});
    // Lays the header, rows and scroll bar out for the new size.
    virtual PrzegladarkaSkalowalna &resize(QSize stary, QSize nowy);
    using QWidget::resize;
    // Forgets the columns and the source; the window stays until deleted.
    virtual PrzegladarkaSkalowalna &destroy();

    QWidget *wlasciciel() const { return m_wlasciciel ? m_wlasciciel.data() : parentWidget(); }
    void ustawWlasciciela(QWidget *wlasciciel) { m_wlasciciel = wlasciciel; }

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;
    void keyPressEvent(QKeyEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseDoubleClickEvent(QMouseEvent *zdarzenie) override;
    void wheelEvent(QWheelEvent *zdarzenie) override;
    void focusInEvent(QFocusEvent *zdarzenie) override;
    void focusOutEvent(QFocusEvent *zdarzenie) override;

private:
    struct Kolumna {
        std::function<Value()> dane;
        int szerokosc = 10;
        QString naglowek;
        QFrame *obszar = nullptr;
    };

    qint64 skip(qint64 n);
    QStringList czytajWiersz() const;
    void rozmiescNaglowki();
    void ustawSuwak();
    void przejdzDoWiersza(int wiersz);

    Nawigacja m_nawigacja;
    std::vector<Kolumna> m_kolumny;
    std::vector<QStringList> m_wiersze;
    int m_wierszeNaglowka = 1;
    int m_biezacy = 0;
    QColor m_kolorKursora{150, 250, 150};
    bool m_kursorWiersza = true;
    QScrollBar *m_suwak = nullptr;
    QPointer<QWidget> m_wlasciciel;
    bool m_ustawianieSuwaka = false;
};

} // namespace kl
