#pragma once

#include "runtime/Export.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QStringList>

class QComboBox;
class QWidget;

namespace kl {

// A drop-down field. Its lines are numbered from 1 in the order they were
// added, and one of them (or none) is marked. Lines and mark are kept here,
// so that code that fills a field runs the same with or without a widget;
// create makes the widget (on a drawing area, placed from its bottom-left
// corner), which then shows the lines and follows the user's choice.
class KL_EXPORT PoleZwijane {
public:
    explicit PoleZwijane(QWidget *parent = nullptr, QPoint pos = {}, QSize size = {});
    ~PoleZwijane();
    PoleZwijane(const PoleZwijane &) = delete;
    PoleZwijane &operator=(const PoleZwijane &) = delete;

    // Makes the widget when there is a parent and a QApplication.
    PoleZwijane &create();
    // Appends one line; a field without a mark gets its first line marked.
    void addItem(const QString &tekst);
    // Marks line n; any number that is no line leaves none marked.
    void ustawDana(int n);
    // The marked line, 0 when none is.
    int dana() const { return m_dana; }
    const QStringList &linie() const { return m_linie; }

    // Null when no widget was made or it has gone with its window.
    QComboBox *widget() const { return m_widget; }

private:
    QWidget *m_rodzic;
    QPoint m_polozenie;
    QSize m_rozmiar;
    QStringList m_linie;
    int m_dana = 0;
    QPointer<QComboBox> m_widget;
};

} // namespace kl
