#include "accounting/maintenance/Deindeksowanie.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/TabeleFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"

#include <QFile>
#include <QWidget>

namespace kl::wertola {

Deindeksowanie::Deindeksowanie(int kodWyjscia)
{
    // The server keeps the network version's tables: nothing to close here.
    if (publiczne().wersjaSieciowa)
        return;
    const QString korzen = publiczne().KatalogKorzenia;
    OknoOczekiwania okno(QStringLiteral("Przygotowanie bazy danych do zamknięcia"));
    if (QWidget *w = okno.widget())
        w->setWindowTitle(QStringLiteral("Zamykanie bazy danych"));
    // Index files are built again at the next start; a file that cannot go
    // now is left for then.
    for (const PlikTabeli &p : TabeleFirmy::pliki(korzen, TabeleFirmy::dostepneLata(korzen))) {
        for (const QString &indeks : TabeleFirmy::plikiIndeksow(p)) {
            if (QFile::remove(indeks))
                ++m_usuniete;
            else if (DIAGNOSTYKA().wlaczona())
                DIAGNOSTYKA().trace(QStringLiteral("Deindeksowanie: nie usunięto ") + indeks);
        }
        okno.odswiez();
    }
    if (kodWyjscia == 0 && AutomatyczneArchiwum::przyZakonczeniu()) {
        okno.ustawOpis(QStringLiteral("Wykonywanie automatycznego archiwum programu"));
        okno.odswiez();
        QString blad;
        m_archiwum = AutomatyczneArchiwum::wykonaj(&blad);
        if (m_archiwum.isEmpty())
            NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać automatycznego archiwum programu.") +
                          QChar(13) + blad);
    }
    okno.destroy();
}

} // namespace kl::wertola
