#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace kl {

// The application object of a suite program: its build version, its
// command-line arguments and the loading splash shown while it starts.
class KL_EXPORT APLIKACJA {
public:
    explicit APLIKACJA(QString wersja);
    ~APLIKACJA();
    APLIKACJA(const APLIKACJA &) = delete;
    APLIKACJA &operator=(const APLIKACJA &) = delete;

    const QString &wersja() const { return m_wersja; }

    // The command-line arguments, in order, as the program's entry stores them.
    QStringList aParametry;
    // Whether the text is one of the arguments (exact, case-sensitive).
    bool parametr(const QString &tekst) const;

    // Checks what the program needs to run: a settings folder for the user
    // (registry and options live there) and a writable temporary folder.
    // False, with a trace line when diagnostics are on, when one is missing.
    bool SprawdzWymagania();

    // The loading splash: a frameless window with the program's name (cNazwa,
    // or the application's display name when that is empty) and version.
    // Nothing is shown without a widget application.
    void RozpocznijLadowanie();
    void ZakonczLadowanie();
    QWidget *oknoLadowania() const { return m_ladowanie; }

    QString cNazwa;

private:
    QString m_wersja;
    QPointer<QWidget> m_ladowanie;
};

// The program-wide application object oApp; empty until the program's entry
// makes it.
KL_EXPORT std::shared_ptr<APLIKACJA> &oApp();

} // namespace kl
