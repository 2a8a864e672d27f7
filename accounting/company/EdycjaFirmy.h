#pragma once

#include "accounting/company/DaneFirmy.h"
#include "accounting/company/OknoEdycjiDanych.h"
#include "runtime/Export.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace kl::wertola {

// The editor of the company data of the current accounting year: name, full
// name, NIP, address and legal form, kept in the year's FIRMA row. The
// creation makes and shows the window; the caller runs it modally
// (EVENTLOOP(okno())). "Zapisz" writes and closes, "Anuluj" closes.
class KL_EXPORT EdycjaFirmy : public OknoEdycjiDanych {
public:
    explicit EdycjaFirmy(const QString &tytul = QStringLiteral("Dane firmy"));

    DaneFirmy dane() const;
    void ustawDane(const DaneFirmy &dane);

    // What "Zapisz" does: checks the fields (a name is required; a NIP, when
    // given, must have a right check digit), writes the row and closes.
    // False, with the failure message shown, when nothing was written.
    bool zapisz();

    // The fields, for the tests.
    QLineEdit *poleNazwy() const { return m_nazwa; }
    QLineEdit *polePelnejNazwy() const { return m_pelna; }
    QLineEdit *poleNip() const { return m_nip; }
    QComboBox *poleFormy() const { return m_forma; }

private:
    QLineEdit *m_nazwa = nullptr;
    QLineEdit *m_pelna = nullptr;
    QLineEdit *m_nip = nullptr;
    QLineEdit *m_ulica = nullptr;
    QLineEdit *m_nrDomu = nullptr;
    QLineEdit *m_nrLokalu = nullptr;
    QLineEdit *m_kod = nullptr;
    QLineEdit *m_miejscowosc = nullptr;
    QComboBox *m_forma = nullptr;
};

} // namespace kl::wertola
