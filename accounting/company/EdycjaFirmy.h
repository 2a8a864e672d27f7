#pragma once

#include "accounting/company/DaneFirmy.h"
#include "runtime/Export.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kl::wertola {

// The editor of the company data of the current accounting year: name, full
// name, NIP, address and legal form, kept in the year's FIRMA row. The
// creation makes and shows the window; the caller runs it modally
// (EVENTLOOP(okno())). "Zapisz" writes and closes, "Anuluj" closes.
class KL_EXPORT EdycjaFirmy {
public:
    explicit EdycjaFirmy(const QString &tytul = QStringLiteral("Dane firmy"));
    ~EdycjaFirmy();
    EdycjaFirmy(const EdycjaFirmy &) = delete;
    EdycjaFirmy &operator=(const EdycjaFirmy &) = delete;

    QWidget *okno() const;
    // 1 while the window is open, 0 once it has closed.
    int status() const;

    DaneFirmy dane() const;
    void ustawDane(const DaneFirmy &dane);

    // What "Zapisz" does: checks the fields (a name is required; a NIP, when
    // given, must have a right check digit), writes the row and closes.
    // False, with the failure message shown, when nothing was written.
    bool zapisz();
    void anuluj();
    // Whether the data were written.
    bool zapisane() const { return m_zapisane; }

    // The fields, for the tests.
    QLineEdit *poleNazwy() const { return m_nazwa; }
    QLineEdit *polePelnejNazwy() const { return m_pelna; }
    QLineEdit *poleNip() const { return m_nip; }
    QComboBox *poleFormy() const { return m_forma; }

private:
    void zamknij();

    QPointer<QWidget> m_okno;
    QLineEdit *m_nazwa = nullptr;
    QLineEdit *m_pelna = nullptr;
    QLineEdit *m_nip = nullptr;
    QLineEdit *m_ulica = nullptr;
    QLineEdit *m_nrDomu = nullptr;
    QLineEdit *m_nrLokalu = nullptr;
    QLineEdit *m_kod = nullptr;
    QLineEdit *m_miejscowosc = nullptr;
    QComboBox *m_forma = nullptr;
    bool m_zapisane = false;
};

} // namespace kl::wertola
