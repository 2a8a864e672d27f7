#pragma once

#include "accounting/maintenance/Indeksowanie.h"
#include "runtime/Export.h"

#include <QString>

#include <memory>

namespace kl {
class OknoOczekiwania;
}

namespace kl::wertola {

// The close-down of the firm's database at program exit, done whole in the
// creation: the index files of every year, of "Tabele" and of the root and
// the temporary attachments go under a waiting window; then, as the options
// say, the automatic daily archive is taken (forced, never the monthly one)
// or the user is reminded of the last backup and offered one. Forced (from
// the restore) it always archives and never reminds. In the network version
// it does nothing. The exit code given is the program's: a non-zero one
// takes no archive.
class KL_EXPORT Deindeksowanie : public Indeksowanie {
public:
    explicit Deindeksowanie(int kodWyjscia = 0);
    Deindeksowanie(int kodWyjscia, bool lWymus);
    ~Deindeksowanie() override;

    // The index files removed.
    int usunieteIndeksy() const { return m_usuniete; }
    // The daily archive taken, empty when none.
    QString archiwum() const { return m_archiwum; }
    // The archive was due but failed.
    bool bladArchiwum() const { return m_bladArchiwum; }
    // The waiting window's descriptions, in order.
    const QStringList &opisyOkna() const { return m_opisyOkna; }

private:
    void Init(bool lWymus, int kodWyjscia);
    void otworzOkno(const QString &tytul, const QString &opis);
    void zamknijOkno();

    std::unique_ptr<OknoOczekiwania> m_okno;
    QStringList m_opisyOkna;
    int m_usuniete = 0;
    QString m_archiwum;
    bool m_bladArchiwum = false;
};

} // namespace kl::wertola
