/*
 * Closes the firm's database at program exit, reusing the file removal of Indeksowanie without
 * running an indexing. Both constructors lead to Init, which lists the years, deletes the index
 * files and then decides between the automatic archive, a question to the user and nothing. The
 * results stay in the object for the caller to read.
 */
#include "accounting/maintenance/Deindeksowanie.h"

#include "accounting/archives/OpcjeArchiwum.h"
#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/BackUp.h"
#include "accounting/maintenance/TabeleFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"

#include <QDirIterator>
#include <QWidget>

namespace kl::wertola {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

int liczbaIndeksow(const QString &korzen)
{
    // An empty root counts as no files instead of starting a search.
    if (korzen.isEmpty())
        return 0;
    int n = 0;
    QDirIterator it(korzen, {QStringLiteral("*.cdx"), QStringLiteral("*.ntx")},
                    QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

QString tekstDaty(const QDate &d)
{
    // The separator becomes part of the format: with "." the 5th of March 2024 gives "05.03.2024".
    const QString sep = Opcje() ? Opcje()->separatorDaty : QStringLiteral(".");
    return d.toString(QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy"));
}

} // namespace

Deindeksowanie::Deindeksowanie(int kodWyjscia) : Indeksowanie(BezStartu{})
{
    // The BezStartu base constructor does no work, so no indexing starts before this call.
    Init(false, kodWyjscia);
}

Deindeksowanie::Deindeksowanie(int kodWyjscia, bool lWymus) : Indeksowanie(BezStartu{})
{
    Init(lWymus, kodWyjscia);
}

Deindeksowanie::~Deindeksowanie() = default;

void Deindeksowanie::otworzOkno(const QString &tytul, const QString &opis)
{
    m_okno = std::make_unique<OknoOczekiwania>(opis);
    if (QWidget *w = m_okno->widget())
        w->setWindowTitle(tytul);
    m_opisyOkna.append(opis);
}

void Deindeksowanie::zamknijOkno()
{
    if (m_okno)
        m_okno->destroy();
    m_okno.reset();
}

void Deindeksowanie::Init(bool lWymus, int kodWyjscia)
{
    m_lAutomatycznaArchiwizacja = true;
    // The server keeps the network version's tables: nothing to close here.
    if (WersjaSieciowa())
        return;
    const QString korzen = publiczne().KatalogKorzenia;
    // UsuwaniePlikowIndeksowych() walks m_aLata, so the years must be set before it runs.
    m_aLata = TabeleFirmy::dostepneLata(korzen);
    m_nLata = int(m_aLata.size());

    otworzOkno(QStringLiteral("Zamykanie bazy danych"),
               QStringLiteral("Przygotowanie bazy danych do zamknięcia"));
    const int przed = liczbaIndeksow(korzen);
    UsuwaniePlikowIndeksowych();
    // Counting before and after leaves out files that could not be deleted: 12 before and 2 after
    // give 10.
    m_usuniete = przed - liczbaIndeksow(korzen);
    zamknijOkno();

    const OpcjeArchiwum o = OpcjeArchiwum::wczytaj();
    if (lWymus || (o.ArchiwumNaKoncu && o.ArchiwumAutomatyczne)) {
        otworzOkno(QStringLiteral("Wykonywanie automatycznego archiwum programu"),
                   QStringLiteral("Przygotowanie bazy danych do zamknięcia"));
        // With a non-zero exit code the window opens and closes without an archive, and the return
        // below still skips the question.
        if (kodWyjscia == 0 && m_lAutomatycznaArchiwizacja) {
            AutomatyczneArchiwum::Parametry p;
            p.lWymusDzienne = true;
            p.nTrybMiesieczny = 0;
            p.ustawOpis = [this](const QString &tekst, bool wymus) {
                UstawOpis(tekst, wymus);
                if (m_okno)
                    m_okno->ustawOpis(tekst);
                m_opisyOkna.append(tekst);
            };
            const AutomatyczneArchiwum::Wynik w = AutomatyczneArchiwum::uruchom(p);
            m_archiwum = w.dzienne;
            // A missing daily archive is a failure only when the options ask for daily archives at
            // all.
            m_bladArchiwum = w.blad || (o.ArchiwumDzienne > 0 && w.dzienne.isEmpty());
        }
        zamknijOkno();
        return;
    }
    if (!o.ArchiwumNaKoncu)
        return;
    const QString poczatek =
        o.ArchiwumOstatnie.isValid()
            ? QStringLiteral("Ostatnie archiwum było wykonane w dniu ") + tekstDaty(o.ArchiwumOstatnie) +
                  QLatin1Char('.')
            : QStringLiteral("Nie można ustalić kiedy było wykonywane ostatnie archiwum.");
    if (!PYTANIE(poczatek + kCrLf + kCrLf + QStringLiteral("Czy chcesz teraz wykonać kopię bezpieczeństwa?")))
        return;
    BackUp kopia;
    // kopia is a local object, so the wait has to happen here, before the end of the function
    // destroys it.
    if (QWidget *w = kopia.okno())
        EVENTLOOP(w);
}

} // namespace kl::wertola
