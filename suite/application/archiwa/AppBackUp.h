#pragma once

#include "runtime/Export.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace kl {

// The backup engine: a window with the archive file to write and its
// password, packing cKatalogArchiwizacji (a folder followed by "*.*", with
// its subfolders) into a zip or 7z archive chosen by the file's extension.
// A subclass sets the members and then calls init, which refuses with cBlad
// when bWarunek does not hold, else opens the window; the work runs from
// the caller's event loop (or from wykonaj). The hooks run before packing
// (przedRozpoczeciem) and after a backup that was written (poZakonczeniu).
// An object destroyed while its window is still open first waits for the
// window to end.
class KL_EXPORT AppBackUp {
public:
    AppBackUp();
    virtual ~AppBackUp();
    AppBackUp(const AppBackUp &) = delete;
    AppBackUp &operator=(const AppBackUp &) = delete;

    std::function<bool()> bWarunek;
    QString cBlad;
    QString cKatalogArchiwizacji;
    QString cOpis;
    // The SQL tables are brought to the files before packing (lSqlAktualizacja).
    bool lSQL = true;
    // What brings the DBF files up to the SQL server's data; none: nothing to do.
    static std::function<void()> &lSqlAktualizacja();

    // The window, null when refused, when ended, or without a widget application.
    QWidget *okno() const;
    // The backup into the file, as the window's button runs it (the hooks
    // included); false with the failure shown.
    bool wykonaj(const QString &plik, const QString &haslo = {});
    // The window ends without a backup.
    void anuluj();

    bool wykonana() const { return m_wykonana; }
    QString archiwum() const { return m_archiwum; }
    // Whether init refused for bWarunek.
    bool odmowiono() const { return m_odmowiono; }

    static void initClass() {}

protected:
    void init();
    virtual void przedRozpoczeciem() {}
    virtual void poZakonczeniu() {}

private:
    QPointer<QWidget> m_okno;
    bool m_wykonana = false;
    bool m_odmowiono = false;
    QString m_archiwum;
};

} // namespace kl
