#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

class QWidget;

namespace kl {

class Sygnal;

// The waiting window shown while something runs elsewhere: a description
// and a cancel button that sets the signal given last. Without a widget
// application (a rule run from a tool or a test), or with windows switched
// off, it keeps its state and shows nothing.
class KL_EXPORT OknoOczekiwania {
public:
    explicit OknoOczekiwania(const QString &opis = {}, std::shared_ptr<Sygnal> anuluj = {});
    ~OknoOczekiwania();
    OknoOczekiwania(const OknoOczekiwania &) = delete;
    OknoOczekiwania &operator=(const OknoOczekiwania &) = delete;

    void ustawOpis(const QString &opis);
    void ustawAnuluj(std::shared_ptr<Sygnal> anuluj);
    // Closes the window; the object stays, shown no more.
    void destroy();

    QString opis() const;
    bool zamkniete() const;
    // What the cancel button does; callable from any thread.
    void anuluj();
    // Lets the window repaint and take clicks while its caller waits.
    void odswiez();
    // The window shown, null without one.
    QWidget *widget() const;

    // Windows not yet closed, in the whole process.
    static int otwarte();
    static void ustawBezOkien(bool bez);
    static bool bezOkien();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
