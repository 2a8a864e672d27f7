#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>

#include <functional>

class QFormLayout;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace kl::wertola {

// The window the editors of one record share: a form of labelled fields over
// "Zapisz" and "Anuluj". Without a GUI application no window is made, and the
// editor's calls then do nothing.
class KL_EXPORT OknoEdycjiDanych {
public:
    OknoEdycjiDanych(const OknoEdycjiDanych &) = delete;
    OknoEdycjiDanych &operator=(const OknoEdycjiDanych &) = delete;

    QWidget *okno() const;
    // 1 while the window is open, 0 once it has closed.
    int status() const;
    void anuluj();
    // Whether the data were written.
    bool zapisane() const { return m_zapisane; }

protected:
    explicit OknoEdycjiDanych(const QString &tytul);
    ~OknoEdycjiDanych();

    // A text field of the form, at most dlugosc characters long.
    QLineEdit *pole(const QString &etykieta, int dlugosc);
    QFormLayout *uklad() const { return m_uklad; }
    // The buttons under the form; "Zapisz" runs zapis.
    void dodajPrzyciski(std::function<void()> zapis);
    // The record was written: the window closes.
    void zapisano();
    void zamknij();

    QPointer<QWidget> m_okno;

private:
    QVBoxLayout *m_pion = nullptr;
    QFormLayout *m_uklad = nullptr;
    bool m_zapisane = false;
};

} // namespace kl::wertola
