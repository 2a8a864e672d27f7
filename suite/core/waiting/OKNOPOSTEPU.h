#pragma once

#include "runtime/Export.h"

#include <QString>

#include <memory>

class QWidget;

namespace kl {

class Sygnal;

// The progress window of a task of known length: one zrob() per step.
// Without a widget application, or with windows switched off
// (OknoOczekiwania::ustawBezOkien), it only counts.
class KL_EXPORT OKNOPOSTEPU {
public:
    OKNOPOSTEPU(int kroki, const QString &tekst);
    ~OKNOPOSTEPU();
    OKNOPOSTEPU(const OKNOPOSTEPU &) = delete;
    OKNOPOSTEPU &operator=(const OKNOPOSTEPU &) = delete;

    // One step done; steps past the last are not counted.
    void zrob();
    // The cancel signal the window's "Anuluj" sets; the work that shares it
    // ends its walks once it is set.
    void ustawAnuluj(std::shared_ptr<Sygnal> anuluj);
    void destroy();

    int kroki() const;
    int zrobione() const;
    QString tekst() const;
    bool zamkniete() const;
    QWidget *widget() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
