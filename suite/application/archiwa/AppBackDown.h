#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/application/archiwa/APPBACKFILE.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace kl {

// The restore engine: a window with the archive to restore and its
// password. The archive is checked entry by entry and unpacked whole into a
// folder beside cKatalogArchiwizacji first; only then does the preparation
// hook run (it may refuse, and it clears the target through
// usunZawartoscKatalogu), the unpacked data take the target's place, and
// poZakonczeniu runs. Until the unpacked data are all in place, what was
// cleared is only set aside, and it comes back on any failure. bWarunek and
// cBlad as in AppBackUp; bAnuluj is evaluated when the user cancels.
class KL_EXPORT AppBackDown {
public:
    AppBackDown();
    virtual ~AppBackDown();
    AppBackDown(const AppBackDown &) = delete;
    AppBackDown &operator=(const AppBackDown &) = delete;

    std::function<bool()> bWarunek;
    QString cBlad;
    QString cKatalogArchiwizacji;
    QString cOpis;
    bool lSQL = true;
    Value bAnuluj;
    // The description record of the archive being restored; empty when the
    // archive carries none.
    std::optional<APPBACKFILE> oAppBackFile;

    QWidget *okno() const;
    // The restore, as the window's button runs it; false with the failure
    // shown (or quietly, when the preparation hook stopped it).
    bool przywroc(const QString &archiwum, const QString &haslo = {});
    // The cancel of the window (its button or its close box): evaluates
    // bAnuluj once and closes.
    void anuluj();
    bool przywrocona() const { return m_przywrocona; }

    static void initClass() {}

protected:
    void init();
    // False stops the restore with the target untouched.
    virtual bool przygotowanieDoPrzywroceniaKopiiBezpieczenstwa() { return true; }
    virtual void poZakonczeniu() {}

    // Clears the folder but the files matching zachowaj (names or masks,
    // any case, at any depth; the folders holding them stay): the entries
    // are set aside, and removed only once the restored data are in place.
    // Only for the target folder, inside the preparation hook.
    bool usunZawartoscKatalogu(const QString &katalog, const QStringList &zachowaj);

private:
    bool wstawRozpakowane(const QString &z, const QString &do_, QString *blad);
    // Whether every entry set aside is back in its place.
    bool przywrocOdlozone();

    QPointer<QWidget> m_okno;
    bool m_zakonczone = false;
    bool m_przywrocona = false;
    QString m_odlozone;          // where cleared entries wait during a restore
    QStringList m_odlozoneNazwy; // relative paths set aside, in order
    QStringList m_wstawione;     // relative paths put in from the archive
    std::shared_ptr<AppBackDown *> m_ja;
};

} // namespace kl
