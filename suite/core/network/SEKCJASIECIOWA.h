#pragma once

#include "runtime/Export.h"

#include <QString>

#include <chrono>

namespace kl {

// The network critical sections of the open firm: a named section is held by
// one program at a time among all programs sharing the firm's folder, through
// a byte-range lock on a file of that folder. A section is not re-entrant: a
// second entry waits for the first to leave, in this process as in any other.
class KL_EXPORT SEKCJASIECIOWA {
public:
    SEKCJASIECIOWA() = delete;

    // Enters the section. With czekaj the holder is waited for up to
    // czasOczekiwania(), otherwise the answer is given at once. False when the
    // section was not entered (held elsewhere, or no firm open).
    static bool wejdz(const QString &nazwa, bool czekaj = true);
    // Leaves a section this process entered; false when it held none.
    static bool opusc(const QString &nazwa);
    // Whether this process holds the section.
    static bool wewnatrz(const QString &nazwa);

    // How long wejdz waits; 30 seconds unless set.
    static std::chrono::milliseconds czasOczekiwania();
    static void ustawCzasOczekiwania(std::chrono::milliseconds czas);

    // The lock file of a section in the firm's root folder; empty without a
    // firm.
    static QString plikSekcji(const QString &nazwa);
};

// Leaves the section on every path out of a scope that entered it.
class KL_EXPORT SekcjaSieciowaStraz {
public:
    SekcjaSieciowaStraz(QString nazwa, bool czekaj = true);
    ~SekcjaSieciowaStraz();
    SekcjaSieciowaStraz(const SekcjaSieciowaStraz &) = delete;
    SekcjaSieciowaStraz &operator=(const SekcjaSieciowaStraz &) = delete;

    bool wejscie() const { return m_wejscie; }
    // Leaves now, before the end of the scope.
    void opusc();

private:
    QString m_nazwa;
    bool m_wejscie = false;
};

} // namespace kl
