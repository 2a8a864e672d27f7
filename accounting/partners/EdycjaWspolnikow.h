#pragma once

#include "accounting/company/OknoEdycjiDanych.h"
#include "basics/partners/Wspolnik.h"
#include "runtime/Export.h"

#include <QString>

class QLineEdit;

namespace kl::wertola {

// The editor of one owner or partner record of the current accounting year
// (a WSPOLNIK row). The creation makes and shows the window with the title
// given; the caller runs it modally (EVENTLOOP(okno())). With no record
// number it enters a new owner, else it edits that row.
class KL_EXPORT EdycjaWspolnikow : public OknoEdycjiDanych {
public:
    explicit EdycjaWspolnikow(const QString &tytul, qint64 numerRekordu = 0);

    // The record as the fields hold it.
    Wspolnik wspolnik() const;
    void ustaw(const Wspolnik &w);

    // What "Zapisz" does: a surname and a first name are required, a PESEL
    // or NIP given must have a right check digit; then the row is written
    // (appended for a new owner) and the window closes. False, with the
    // failure message shown, when nothing was written.
    bool zapisz();
    qint64 numerRekordu() const { return m_numer; }

    QLineEdit *poleImienia() const { return m_imie; }
    QLineEdit *poleNazwiska() const { return m_nazwisko; }
    QLineEdit *polePesel() const { return m_pesel; }
    QLineEdit *poleNip() const { return m_nip; }

private:
    QLineEdit *m_imie = nullptr;
    QLineEdit *m_nazwisko = nullptr;
    QLineEdit *m_pesel = nullptr;
    QLineEdit *m_nip = nullptr;
    QLineEdit *m_urzad = nullptr;
    QLineEdit *m_ulica = nullptr;
    QLineEdit *m_nrDomu = nullptr;
    QLineEdit *m_nrLokalu = nullptr;
    QLineEdit *m_kod = nullptr;
    QLineEdit *m_miejscowosc = nullptr;
    qint64 m_numer = 0;
};

} // namespace kl::wertola
