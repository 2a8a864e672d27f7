#pragma once

#include "runtime/Export.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kl {

// The SQL configuration window: the connection text of the program's SQL
// server (libpq form) and whether the program server on this computer keeps
// its data there, stored in SQLMANAGER::plikUstawien(), section "SQL". A
// password is never stored: it stays in the SQL server's password file.
// Shown at once; deleted when closed.
class KL_EXPORT OknoKonfiguracjiSQL : public QDialog {
public:
    explicit OknoKonfiguracjiSQL(QWidget *rodzic = nullptr);

    // False, with a message, when nothing could be stored.
    bool zapisz();
    // Whether a connection text names a password.
    static bool zawieraHaslo(const QString &polaczenie);

    QLineEdit *polaczenie() const { return m_polaczenie; }
    QCheckBox *lokalny() const { return m_lokalny; }

private:
    QLineEdit *m_polaczenie = nullptr;
    QCheckBox *m_lokalny = nullptr;
};

} // namespace kl
