#pragma once

#include <QString>

class QLineEdit;
class QPushButton;
class QWidget;

namespace kl {

// The archive window shared by backup and restore: an optional description, the archive file with a
// "Wybierz..." button, the password, and the action and "Anuluj" buttons. The caller connects the
// action and cancel buttons; the window is created hidden.
struct OknoPlikuArchiwum {
    QWidget *okno = nullptr;
    QLineEdit *plik = nullptr;
    QLineEdit *haslo = nullptr;
    QPushButton *akcja = nullptr;
    QPushButton *anuluj = nullptr;

    // doZapisu: the file chooser asks for a file to write (backup) rather than one to read (restore).
    static OknoPlikuArchiwum zbuduj(const QString &tytul, const QString &opis, const QString &etykietaPliku,
                                    const QString &etykietaHasla, const QString &nazwaAkcji, bool doZapisu);
};

} // namespace kl
