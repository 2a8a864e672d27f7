/*
 * Checks, repairs and re-indexes the firm's database in one run that starts in the constructor.
 * Init works out which years exist and which are to be indexed, and Start then takes the steps in
 * a fixed order: version check, removal of old files, structure, connection test, indexes, data.
 * The network version and the quick mode skip the steps that change the local files. Errors of
 * single tables collect in m_bledy and are shown together at the end, while a failed SQL
 * connection sets m_zakonczono and stops the run. The selected work area is saved and put back
 * around the steps that move it.
 */
#include "accounting/maintenance/Indeksowanie.h"

#include "accounting/maintenance/AutomatyczneArchiwum.h"
#include "accounting/maintenance/SerwerSqlKonserwacji.h"
#include "accounting/maintenance/TabeleFirmy.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/AKTUALIZATORINTERNETOWY.h"
#include "suite/application/NumerWersji.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/core/widgets/PytanieNaCzas.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/Paths.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/DictionaryTables.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/Xql.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>

namespace kl::wertola {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void trace(const QString &tekst)
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
}

// Gives the firm root with one closing separator, so callers can append names directly. An empty
// root stays empty: adding "/" would turn it into the root of the file system.
QString korzen()
{
    QString k = publiczne().KatalogKorzenia;
    if (!k.isEmpty() && !k.endsWith(QLatin1Char('/')) && !k.endsWith(QLatin1Char('\\')))
        k += QLatin1Char('/');
    return k;
}

QString rokTekst(int rok)
{
    return QString::number(rok);
}

// The files of the folder (not its subfolders) that the mask takes, letters
// of any case, in listing order.
QStringList plikiWgMaski(const QString &katalog, const QString &maska)
{
    return QDir(katalog).entryList({maska}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// A table's path without extension, as the table layer names its file: the
// file that lies there, whatever the case of its letters, or else the
// dictionary name in lower case.
QString sciezkaTabeli(const QString &katalog, const QString &nazwa)
{
    // With "Konta.dbf" in the folder the name "KONTA" gives ".../Konta"; with no such file it
    // gives ".../konta".
    const QString plik = TabeleFirmy::znajdz(katalog, nazwa + QStringLiteral(".dbf"));
    const QString baza = plik.isEmpty() ? nazwa.toLower() : QFileInfo(plik).completeBaseName();
    return QDir(katalog).filePath(baza);
}

// Pairs with wybierzObszar: one reads the selected area before a step, the other puts it back. 0
// stands for no open firm, and wybierzObszar ignores it.
int wybranyObszar()
{
    FirmContext *f = FirmContext::current();
    return f ? f->areas().selected() : 0;
}

void wybierzObszar(int numer)
{
    FirmContext *f = FirmContext::current();
    if (f && numer > 0)
        f->areas().select(numer);
}

// The run works through the table functions of the open firm; a caller
// without one gets the firm root of the program's variables for the run.
class FirmaNaCzasPrzebiegu {
public:
    explicit FirmaNaCzasPrzebiegu(const QList<int> &lata)
    {
        // With a firm already open m_firma stays null, which tells the destructor to leave that
        // firm's areas alone.
        if (FirmContext::current())
            return;
        FirmContext::Settings s;
        s.root = korzen();
        // The accounting year wins; without one the last year of the list is taken, and 0 when the
        // list is empty.
        s.year = publiczne().RokKsiegowy > 0 ? publiczne().RokKsiegowy : (lata.isEmpty() ? 0 : lata.last());
        s.month = publiczne().MiesiacKsiegowy;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
    }
    ~FirmaNaCzasPrzebiegu()
    {
        if (!m_firma)
            return;
        // The areas are closed while their context still exists. The current firm is cleared only
        // if it is still this one, so a context set meanwhile is not lost.
        m_firma->areas().closeAll();
        if (FirmContext::current() == m_firma.get())
            FirmContext::setCurrent(nullptr);
    }
    FirmaNaCzasPrzebiegu(const FirmaNaCzasPrzebiegu &) = delete;
    FirmaNaCzasPrzebiegu &operator=(const FirmaNaCzasPrzebiegu &) = delete;

private:
    std::unique_ptr<FirmContext> m_firma;
};

QString ostatniBlad()
{
    FirmContext *f = FirmContext::current();
    return f ? f->lastError() : QStringLiteral("brak otwartej firmy");
}

} // namespace

// One manager for the whole program, created by the first Init and shared by later runs.
std::shared_ptr<SQLMANAGER> &oSqlManager()
{
    static std::shared_ptr<SQLMANAGER> m;
    return m;
}

// The whole run happens inside the constructor, so the results can be read as soon as the object
// exists.
Indeksowanie::Indeksowanie(const Value &lata, const Value &lAutomatycznaArchiwizacja,
                           const Value &lPelnaPrzebudowa, const Value &lQuick)
{
    Init(lata, lAutomatycznaArchiwizacja, lPelnaPrzebudowa, lQuick);
}

// For derived classes that need single steps only. It starts nothing and leaves the lists of years
// unset, so such a class must fill m_aLata before it calls a step that walks the years.
Indeksowanie::Indeksowanie(BezStartu) {}

Indeksowanie::~Indeksowanie() = default;

void Indeksowanie::Init(const Value &lata, const Value &lAutomatycznaArchiwizacja,
                        const Value &lPelnaPrzebudowa, const Value &lQuick)
{
    const QList<int> dostepne = TabeleFirmy::dostepneLata(korzen());
    m_nLata = int(dostepne.size());
    // The two options default in opposite ways: anything but a logical value means archiving on
    // and quick mode off. Indeksuj relies on this when it passes an empty Value() for both.
    m_lAutomatycznaArchiwizacja =
        !lAutomatycznaArchiwizacja.isLogical() || lAutomatycznaArchiwizacja.logical();
    m_lQuick = lQuick.isLogical() && lQuick.logical();
    lQueit = false;
    m_aLata = dostepne;
    m_aLataIndeksowane.clear();
    // Picks the years to index: the numbers of an array, a single number, or else the last
    // available year. With 2022, 2023 and 2024 on disk and no argument only 2024 is indexed, while
    // the steps that walk m_aLata still take all three. An array without numbers leaves the list
    // empty, and then no index is created, not even for the tables in "Tabele".
    if (lata.isArray()) {
        for (const Value &v : lata.items())
            if (v.isNumber())
                m_aLataIndeksowane.append(int(v.number().toInt64()));
    } else if (lata.isNumber()) {
        m_aLataIndeksowane.append(int(lata.number().toInt64()));
    } else if (!dostepne.isEmpty()) {
        m_aLataIndeksowane.append(dostepne.last());
    }
    if (!oSqlManager())
        oSqlManager() = std::make_shared<SQLMANAGER>();
    // Comes last, because Start reads the fields set above.
    Start(lPelnaPrzebudowa);
}

std::unique_ptr<Indeksowanie> Indeksowanie::Indeksuj(const Value &lata, const Value &lPelnaPrzebudowa)
{
    Okno *okno = publiczne().GOkno;
    // Indexing needs the module windows closed. A refusal gives a null pointer, so callers must
    // test the result.
    if (okno && okno->IloscOkien() > 0) {
        if (!PYTANIE(
                QStringLiteral("Należy zamknąć wszystkie okna, aby dokonać indeksowania bazy danych. Czy "
                               "chcesz to zrobić teraz?")))
            return nullptr;
        okno->ZamknijOkna();
    }
    return std::make_unique<Indeksowanie>(lata, Value(), lPelnaPrzebudowa, Value());
}

void Indeksowanie::Start(const Value &lPelnaPrzebudowa)
{
    // Declared first so that it is destroyed last, on the early return as well: every step below
    // needs a current firm. The selected area is read after it for the same reason.
    const FirmaNaCzasPrzebiegu firma(m_aLata);
    const int wybrany = wybranyObszar();
    const bool pelna = lPelnaPrzebudowa.isLogical() && lPelnaPrzebudowa.logical();
    trace(QStringLiteral("+ Indeksowanie:Start()"));
    const QString k = korzen();
    QDir().mkpath(k + QStringLiteral("Tabele"));
    // Pooled files are closed before the steps below delete, move or rebuild what lies under them.
    PULAZBIOROW::zamknijWszystkie();

    oOkno =
        std::make_unique<OKNOPOSTEPU>(int(XDLTABLES().size()), QStringLiteral("Indeksowanie bazy danych"));
    if (QWidget *w = oOkno->widget())
        w->setWindowTitle(QStringLiteral("Indeksowanie bazy danych"));
    UstawOpis(QStringLiteral("Przygotowywanie danych"), true);

    const bool lokalna = !WersjaSieciowa();
    // The version check comes first because it sets m_lDaneNowsze, which
    // UaktualnienieStrukturyBazyDanych reads later. The old index files go before the structure of
    // their tables may change.
    if (lokalna && !m_lQuick) {
        SprawdzanieWersjiBazyDanych();
        UsuwaniePlikowIndeksowych();
        UsuwaniePlikowUaktualnien();
    }

    // The firm keeps its own copy of the mapping of the core settings.
    const QString mapowanie = publiczne().KatalogRdzenia + QStringLiteral("Ustawienia/Mapowanie.ini");
    // Copied only when the firm has no mapping yet, so changes made in the firm's own file are not
    // overwritten.
    if (QFile::exists(mapowanie) && !QFile::exists(k + QStringLiteral("Mapowanie.ini")))
        COPYFILE(mapowanie, k + QStringLiteral("Mapowanie.ini"));

    // Footers of old versions were kept as .dat files.
    bool zmiana = false;
    for (int rok : std::as_const(m_aLata)) {
        const QString f = k + rokTekst(rok);
        for (const QString &nazwa : {QStringLiteral("StopkaFaktury"), QStringLiteral("StopkaWZ")}) {
            const QString dat = f + QLatin1Char('/') + nazwa + QStringLiteral(".dat");
            if (!QFile::exists(dat))
                continue;
            // The old file stays when it could not be copied: its text is
            // the only one there is.
            if (COPYFILE(dat, f + QLatin1Char('/') + nazwa + QStringLiteral(".txt"), true))
                QFile::remove(dat);
            zmiana = true;
        }
    }
    if (zmiana && Opcje())
        Opcje()->wczytaj();

    PrzenoszenieTabel();
    XDLRESETLAZY();
    // A full local run updates every table now; the network version and the quick mode only
    // register the tables for lazy creation.
    if (lokalna && !m_lQuick)
        UaktualnienieStrukturyBazyDanych();
    else
        ZarejestrowanieLeniwychTabel();
    OczyszczaniePlikowTymczasowych();
    TestowaniePolaczenia();
    if (m_zakonczono) {
        // The program ends after a failed connection test: nothing more of
        // the run may touch the data.
        if (oOkno)
            oOkno->destroy();
        return;
    }
    // Every index is built only when a full rebuild was asked for outside the quick mode. In the
    // other cases the argument true limits the work to the SQL tables.
    if (pelna && !m_lQuick)
        TworzeniePlikowIndeksowych();
    else
        TworzeniePlikowIndeksowych(true);

    // UzupelnienieDanych() itself calls UzupelnianieTabelStalych(), so the fixed tables are filled
    // in both branches; the other conversions and the archive belong to the full local run.
    if (lokalna && !m_lQuick) {
        UstawOpis(QStringLiteral("Konwersja danych"), true);
        UzupelnienieDanych();
        if (AutomatyczneArchiwum::naPoczatku())
            AutomatycznaArchiwizacja();
    } else {
        UzupelnianieTabelStalych();
    }

    oOkno->destroy();
    PULAZBIOROW::zamknijWszystkie();
    // Done while the context held by "firma" is still current; after the function ends there may
    // be no firm to select an area in.
    wybierzObszar(wybrany);
    trace(QStringLiteral("- Indeksowanie:Start()"));

    // A failing table does not stop the run. Each failure adds one line, and the user sees them in
    // a single message after the window is gone.
    if (!m_bledy.isEmpty()) {
        m_powiodlo = false;
        NIEPOWODZENIE(QStringLiteral("Nie udało się zaindeksować wszystkich zbiorów bazy danych:") +
                      QChar(13) + m_bledy.join(QChar(13)));
    }
}

bool Indeksowanie::WersjaSieciowa() const
{
    return publiczne().wersjaSieciowa;
}

void Indeksowanie::UstawOpis(const QString &tekst, bool wymus)
{
    // Optional descriptions are dropped while the program is loading; steps that must be seen pass
    // wymus as true.
    if (!wymus && trwaLadowanie())
        return;
    // The text is recorded even when there is no window or it was closed, so m_opisy does not
    // depend on what was displayed.
    m_opisy.append(tekst);
    if (oOkno && !oOkno->zamkniete())
        if (QWidget *w = oOkno->widget())
            if (auto *etykieta = w->findChild<QLabel *>())
                etykieta->setText(tekst);
}

void Indeksowanie::TestowaniePolaczenia()
{
    SerwerSqlKonserwacji &sql = *serwerSqlKonserwacji();
    if (!sql.isSqlConfigured())
        return;
    UstawOpis(QStringLiteral("Sprawdzanie połączenia z bazą danych"));
    // Connect() gives the reason of a failure as text, and an empty text means success. The same
    // variable then takes the result of the table probes, so one message below serves both cases.
    QString powod = sql.Connect(true);
    if (!powod.isEmpty()) {
        if (oOkno)
            oOkno->destroy();
        STABLEEVENTS();
    } else {
        // The first table that cannot be read ends the probes: the server's
        // own text is not shown for it.
        const QStringList tabele = sql.aTable();
        for (const QString &t : tabele) {
            // INDEX(0) makes SQL Server scan the table itself instead of seeking in an index, so
            // damaged data show up even when no row has ID 0.
            const bool znalazl =
                XQL(QStringLiteral("#SELECT * FROM ") + t + QStringLiteral(" WITH (INDEX(0)) WHERE ID = 0"));
            // No row found and a failed query look the same in the result, so the error text tells
            // them apart. XQLCLOSE() is called only when a row was found.
            const QString blad = znalazl ? QString() : XQLERROR();
            if (znalazl)
                XQLCLOSE();
            if (!blad.isEmpty()) {
                trace(QStringLiteral("Indeksowanie:TestowaniePolaczenia(): ") + t + QStringLiteral(": ") +
                      blad);
                powod = QStringLiteral("Błąd w trakcie odczytu danych z tabeli. Brak komunikatu błędu.");
                break;
            }
        }
        if (powod.isEmpty())
            return;
    }
    const QString rada =
        WersjaSieciowa()
            ? QStringLiteral(
                  "W celu rozwiązania problemu należy sprawdzić konfigurację połączenia na serwerze, a "
                  "następnie spróbować ponownie")
            : QStringLiteral("W celu rozwiązania problemu należy poprawić konfigurację programu, a następnie "
                             "spróbować ponownie");
    NIEPOWODZENIE(QStringLiteral("Wystąpił problem w trakcie połączenia z bazą danych SQL.") + kCrLf + kCrLf +
                  powod + kCrLf + kCrLf + rada);
    // The program ends once, whether the configuration window's end or this
    // step gets there first.
    auto koniec = std::make_shared<bool>(false);
    // The flag is shared by pointer because the lambda is copied into the signal connection below;
    // with a plain bool each copy would have its own and could end the program twice.
    auto zakoncz = [koniec] {
        if (*koniec)
            return;
        *koniec = true;
        APPQUIT(1);
    };
    // Tells Start() to leave out the remaining steps if control comes back to it after the request
    // to quit.
    m_zakonczono = true;
    if (!WersjaSieciowa()) {
        if (QWidget *okno = sql.edytuj()) {
            QObject::connect(okno, &QObject::destroyed, [zakoncz] {
                POWIADOMIENIE(QStringLiteral("Zakończono konfigurację SQL."));
                zakoncz();
            });
            // Waits here while the user corrects the configuration; destroying the window shows
            // the notice and ends the program.
            EVENTLOOP(okno);
        }
    }
    // Does nothing when the window's end already got there. In the network version, or when no
    // window was opened, this is the call that ends the program.
    zakoncz();
}

void Indeksowanie::UsuwaniePlikowIndeksowych()
{
    trace(QStringLiteral("+ Indeksowanie:UsuwaniePlikowIndeksowych()"));
    // Deindeksowanie calls this step on its own, so it relies on nothing from Start() but on
    // m_aLata, which must be filled.
    const QString k = korzen();
    for (int rok : std::as_const(m_aLata))
        UsuwaniePlikowIndeksowychZKatalogu(k + rokTekst(rok));
    UsuwaniePlikowIndeksowychZKatalogu(k + QStringLiteral("Tabele"));
    // The closing separator is cut because the method adds its own. Without recursion only files
    // lying directly in the root go; the year folders and "Tabele" were handled above.
    UsuwaniePlikowIndeksowychZKatalogu(k.chopped(k.isEmpty() ? 0 : 1), false);
    const QString podkatalog = DBTABLEINDEXSUBFOLDER();
    // An empty name means that no separate index folder is in use, so nothing may be passed to
    // REMOVEDIR().
    if (!podkatalog.isEmpty()) {
        UsuwaniePlikowIndeksowychZKatalogu(podkatalog);
        REMOVEDIR(podkatalog);
    }
    const QString dokumenty = k + QStringLiteral("Dokumenty");
    const QStringList wpisy =
        QDir(dokumenty).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // Takes the direct subfolders of "Dokumenty" and deletes the temporary attachments lying right
    // in them, without going deeper.
    for (const QString &w : wpisy)
        UsuwanieTymczasowychZalacznikow(dokumenty + QLatin1Char('/') + w);
    trace(QStringLiteral("- Indeksowanie:UsuwaniePlikowIndeksowych()"));
}

void Indeksowanie::UsuwaniePlikowIndeksowychZKatalogu(const QString &katalog, bool rekurencja)
{
    for (const QString &rozszerzenie : {QStringLiteral("CDX"), QStringLiteral("NTX")})
        for (const QString &plik : plikiWgMaski(katalog, QStringLiteral("*.") + rozszerzenie))
            QFile::remove(katalog + QLatin1Char('/') + plik);
    if (!rekurencja)
        return;
    const QStringList podkatalogi =
        QDir(katalog).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    // The path is handed down without a closing separator, as the joins above expect.
    for (const QString &p : podkatalogi)
        UsuwaniePlikowIndeksowychZKatalogu(katalog + QLatin1Char('/') + p);
}

void Indeksowanie::UsuwanieTymczasowychZalacznikow(const QString &katalog)
{
    // The mask needs a dot after the prefix: "TEMP-12.pdf" goes, "TEMP-12" stays.
    for (const QString &plik : plikiWgMaski(katalog, QStringLiteral("TEMP-*.*")))
        QFile::remove(katalog + QLatin1Char('/') + plik);
}

void Indeksowanie::UsuwaniePlikowUaktualnien()
{
    const QString katalog = publiczne().KatalogProgramu + QStringLiteral("/Uaktualnienie");
    // The comparison below is strict, so an installer exactly 365 days old is still kept.
    const QDate granica = QDate::currentDate().addDays(-365);
    trace(QStringLiteral("+ Indeksowanie:UsuwaniePlikowUaktualnien()"));
    for (const QString &plik : plikiWgMaski(katalog, QStringLiteral("*.exe"))) {
        const QString sciezka = katalog + QLatin1Char('/') + plik;
        const QFileInfo info(sciezka);
        // Not every file system keeps the creation time; a modification time
        // earlier than it (a copy that kept its time) counts as the older.
        QDateTime utworzony = info.birthTime();
        const QDateTime zmieniony = info.lastModified();
        // Created 2024-06-01 but modified 2022-01-10 counts as 2022-01-10. A file with neither
        // time is kept.
        if (!utworzony.isValid() || (zmieniony.isValid() && zmieniony < utworzony))
            utworzony = zmieniony;
        if (utworzony.isValid() && utworzony.date() < granica)
            QFile::remove(sciezka);
    }
    trace(QStringLiteral("- Indeksowanie:UsuwaniePlikowUaktualnien()"));
}

void Indeksowanie::OczyszczaniePlikowTymczasowych()
{
    UstawOpis(QStringLiteral("Oczyszczanie plików tymczasowych"));
    const QString katalog = publiczne().KatalogProgramu + QStringLiteral("/Dane/Temp");
    // Only files go; folders inside the temporary folder stay.
    for (const QString &plik : plikiWgMaski(katalog, QStringLiteral("*")))
        QFile::remove(katalog + QLatin1Char('/') + plik);
}

void Indeksowanie::TworzeniePlikowIndeksowych(bool lTylkoSql)
{
    const int wybrany = wybranyObszar();
    const std::vector<const TableDefinition *> tabele = XDLTABLES();
    trace(QStringLiteral("+ Indeksowanie:TworzeniePlikowIndeksowych()"));
    UstawOpis(QStringLiteral("Tworzenie plików indeksowych"));
    const QString k = korzen();
    for (const TableDefinition *t : tabele) {
        // Counted before any table is skipped, because the window was created with the number of
        // all tables and would otherwise stop short of its end.
        if (oOkno)
            oOkno->zrob();
        if (t->isTemporaryTable)
            continue;
        // Outside the quick mode the network version creates no indexes here, SQL tables included.
        if (WersjaSieciowa() && !m_lQuick)
            continue;
        for (qsizetype j = 0; j < m_aLataIndeksowane.size(); ++j) {
            // A single table lies in "Tabele" and the others in the folder of each year. For 2023
            // and 2024 a yearly table is indexed twice, while a single one leaves the loop after
            // its first pass.
            const QString katalog =
                t->isSingleTable() ? k + QStringLiteral("Tabele") : k + rokTekst(m_aLataIndeksowane[j]);
            if (!lTylkoSql || XDLISSQLTABLE(t->name)) {
                // The third argument is true only for the first year, so it is set once for each
                // table.
                if (!XDLCREATEINDEXES(sciezkaTabeli(katalog, t->name), *t, j == 0, lQueit, false))
                    m_bledy.append(t->name + QStringLiteral(": ") + ostatniBlad());
            }
            if (t->isSingleTable())
                break;
        }
    }
    // Building the indexes may leave another area selected, so the caller's choice is put back.
    wybierzObszar(wybrany);
    trace(QStringLiteral("- Indeksowanie:TworzeniePlikowIndeksowych()"));
}

void Indeksowanie::ZarejestrowanieLeniwychTabel()
{
    const QString k = korzen();
    for (const TableDefinition *t : XDLTABLES()) {
        if (t->isTemporaryTable)
            continue;
        if (XDLISSINGLETABLE(t->name)) {
            // Single tables are registered by name alone, yearly ones by the full path of each
            // year. All of m_aLata is registered, not just the years chosen for indexing.
            XDLREGISTERCREATELAZY(t->name);
            continue;
        }
        for (int rok : std::as_const(m_aLata))
            XDLREGISTERCREATELAZY(k + rokTekst(rok) + QLatin1Char('/') + t->name);
    }
}

void Indeksowanie::SprawdzaniePlikowBazyDanych()
{
    trace(QStringLiteral("+ Indeksowanie():SprawdzaniePlikowBazyDanych"));
    UstawOpis(QStringLiteral("Sprawdzanie plików bazy danych"));
    // Two letters of the data extension with the third left open: "dbf" gives "*.db?", which also
    // takes memo files such as ".dbt".
    const QString maska = QStringLiteral("*.") + DBCOMPONENTDATAEXT(DBEDEFAULT()).left(2) + QLatin1Char('?');
    const QString k = korzen();
    for (int rok : std::as_const(m_aLata)) {
        const QString katalog = k + rokTekst(rok);
        for (const QString &plik : plikiWgMaski(katalog, maska)) {
            const TableDefinition *t = XDLTABLE(plik, true);
            // A year folder keeps only yearly tables the dictionary knows; the loop over "Tabele"
            // below applies the mirror rule. The deletion asks nothing, so taking a table out of
            // the dictionary, or changing whether it is single, also decides what happens to its
            // file here.
            if (!t || t->isTemporaryTable || t->isSingleTable())
                QFile::remove(katalog + QLatin1Char('/') + plik);
        }
    }
    const QString tabele = k + QStringLiteral("Tabele");
    for (const QString &plik : plikiWgMaski(tabele, maska)) {
        const TableDefinition *t = XDLTABLE(plik, true);
        if (!t || t->isTemporaryTable || !t->isSingleTable())
            QFile::remove(tabele + QLatin1Char('/') + plik);
    }
    trace(QStringLiteral("- Indeksowanie():SprawdzaniePlikowBazyDanych"));
}

void Indeksowanie::SprawdzanieWersjiBazyDanych()
{
    const QString plik = korzen() + QStringLiteral("Wersja.xml");
    // The stamp is written unless the file proves otherwise: a missing or unreadable file, or one
    // without the version attribute, gets the program's version.
    bool zapisz = true;
    trace(QStringLiteral("Indeksowanie:sprawdzanieWersjiBazyDanych"));
    // Both versions pass through the same normalisation, so they can be compared as plain text
    // below.
    const QString program = normalizujNumerWersji(numerWersjiProgramu(), QStringLiteral("C2"), 3);
    UstawOpis(QStringLiteral("Sprawdzanie wersji bazy danych"));
    QFile f(plik);
    if (f.exists() && f.open(QIODevice::ReadOnly)) {
        XMLDOCUMENT dokument;
        const bool wczytany = dokument.load(QString::fromUtf8(f.readAll()));
        f.close();
        const XmlNode wersja = wczytany ? dokument.selectSingleNode(QStringLiteral("/Wersja")) : nullptr;
        bool maWersje = false;
        if (wersja)
            for (const auto &[nazwa, wartosc] : wersja->attributes())
                maWersje = maWersje || nazwa == QLatin1String("wersja");
        if (maWersje) {
            const QString dane =
                normalizujNumerWersji(wersja->getAtribute(QStringLiteral("wersja")), QStringLiteral("C2"), 3);
            if (dane == program)
                zapisz = false;
            if (nowszyNumerWersji(dane, program)) {
                if (PYTANIENACZAS(QStringLiteral("Obecnie zainstalowana wersja programu ") + program +
                                  QStringLiteral(" jest starsza niż wersja danych ") + dane + kCrLf + kCrLf +
                                  QStringLiteral("Zalecane jest pobranie najnowszej wersji programu.") +
                                  kCrLf + kCrLf + QStringLiteral("Czy chcesz to zrobić teraz?"))) {
                    // Consent starts the updater and ends the program. Any other answer lets the
                    // run go on, with the data marked as newer.
                    AKTUALIZATORINTERNETOWY();
                    BLADKRYTYCZNY(QStringLiteral("Zatrzymano program"));
                }
                // Data of a newer version keep their stamp and structure:
                // an older program must not take their columns away.
                zapisz = false;
                m_lDaneNowsze = true;
            }
        }
    }
    if (!zapisz)
        return;
    // The stamp goes into a new document, so nothing of the former file is carried over. A failed
    // save is only traced, and the version is then checked again at the next start.
    XMLDOCUMENT nowy;
    const XmlNode korzenDokumentu = nowy.GetRootElement();
    const XmlNode element =
        korzenDokumentu->addChild(XMLOBJECT::nowy(korzenDokumentu, QStringLiteral("Wersja")));
    element->setAtribute(QStringLiteral("wersja"), program);
    if (!nowy.save({}, plik))
        trace(QStringLiteral("Indeksowanie:sprawdzanieWersjiBazyDanych: ") + nowy.blad());
}

void Indeksowanie::UaktualnienieStrukturyBazyDanych()
{
    if (m_lDaneNowsze) {
        trace(QStringLiteral("Indeksowanie():UaktualnienieStrukturyBazyDanych: dane nowsze niż program"));
        return;
    }
    SerwerSqlKonserwacji &sql = *serwerSqlKonserwacji();
    // The presence of the scripts folder is the switch for generating a script for each table.
    const bool skrypty = QFileInfo(SerwerSqlKonserwacji::katalogSkryptow()).isDir();
    trace(QStringLiteral("+ Indeksowanie():UaktualnienieStrukturyBazyDanych"));
    UstawOpis(QStringLiteral("Uaktualnianie struktury bazy danych"));
    const QString k = korzen();
    for (const TableDefinition *t : XDLTABLES()) {
        if (t->isTemporaryTable)
            continue;
        const QString nazwa = t->name;
        if (XDLISSINGLETABLE(nazwa)) {
            // A failure is noted and the loop goes on, so one bad table does not keep the others
            // from being updated. For yearly tables the year goes into the text, as in "NAZWA
            // (2023): ...".
            if (!XDLSTRUCTUREUPDATE(nazwa, true))
                m_bledy.append(nazwa + QStringLiteral(": ") + ostatniBlad());
        } else {
            for (int rok : std::as_const(m_aLata))
                if (!XDLSTRUCTUREUPDATE(sciezkaTabeli(k + rokTekst(rok), nazwa), true))
                    m_bledy.append(nazwa + QStringLiteral(" (") + rokTekst(rok) + QStringLiteral("): ") +
                                   ostatniBlad());
        }
        const QString duza = nazwa.toUpper();
        // Takes in a table that the server side supports but that is not yet kept in SQL: it is
        // added to the list, updated there and the list is saved. This stands before the next
        // test, which asks XDLISSQLTABLE() anew and so can include the table just added.
        if (sql.isSqlConfigured() && sql.allTables().contains(duza) && !XDLISSQLTABLE(nazwa)) {
            sql.dodajDoATable(duza);
            sql.updateSQL(lQueit, {duza});
            sql.save();
        }
        if (XDLISSQLTABLE(nazwa) && !sql.StructureUpdate(nazwa, lQueit))
            m_bledy.append(nazwa + QStringLiteral(" (SQL): ") + ostatniBlad());
        if (skrypty)
            sql.generateStructure(nazwa);
    }
    // Runs once, after the loop has dealt with the structure of every table.
    if (sql.isSqlConfigured())
        sql.CreateFunctions(lQueit);
    trace(QStringLiteral("- Indeksowanie():UaktualnienieStrukturyBazyDanych"));
}

// Each step is traced before it starts, so the last line of the trace names the step in which a
// run stopped.
void Indeksowanie::UzupelnianieTabelStalych()
{
    trace(QStringLiteral("* UzupelnianieSkladekZUS"));
    UzupelnianieSkladekZUS();
    trace(QStringLiteral("* UzupelnianieSkladekSrodkowTrwalych"));
    UzupelnianieSkladekSrodkowTrwalych();
    trace(QStringLiteral("* UzupelnianieStawekZa1Km"));
    UzupelnianieStawekZa1Km();
    trace(QStringLiteral("* UzupelnianieSkaliPodatkowej"));
    UzupelnianieSkaliPodatkowej();
    trace(QStringLiteral("* UzupelnianieUIDZaplat"));
    UzupelnianieUIDZaplat();
}

void Indeksowanie::UzupelnienieDanych()
{
    const int wybrany = wybranyObszar();
    UzupelnianieTabelStalych();
    trace(QStringLiteral("* UzupelnianieSQL"));
    SerwerSqlKonserwacji &sql = *serwerSqlKonserwacji();
    if (sql.isSqlConfigured()) {
        // A statement that fails ends the block without a word: the NULLs
        // it leaves are filled at a later start.
        QStringList polecenia;
        // Two SQL tables give two FIRMA_ID statements, followed by three for the columns of
        // OBROTYD, five in all. They run in that order, so a failure among the first also skips
        // the rest.
        for (const QString &t : sql.aTable())
            polecenia << QStringLiteral("#UPDATE ") + t +
                             QStringLiteral(" SET FIRMA_ID = 0 WHERE FIRMA_ID IS NULL");
        for (const char *pole : {"LPARA", "LFAKT", "LFISK"})
            polecenia
                << QStringLiteral("#UPDATE OBROTYD SET %1 = 0 WHERE %1 IS NULL").arg(QLatin1String(pole));
        for (const QString &p : std::as_const(polecenia)) {
            const bool wiersz = XQL(p);
            const QString blad = wiersz ? QString() : XQLERROR();
            if (wiersz)
                XQLCLOSE();
            if (!blad.isEmpty())
                break;
        }
    }
    // The queries above may have moved the selection, so the area chosen on entry is restored.
    wybierzObszar(wybrany);
}

void Indeksowanie::AutomatycznaArchiwizacja(bool lWymusDzienne, int nTrybMiesieczny)
{
    // The switch set in Init wins over both arguments, so even a forced daily archive is not taken
    // when archiving is off.
    if (!m_lAutomatycznaArchiwizacja)
        return;
    AutomatyczneArchiwum::Parametry p;
    p.lWymusDzienne = lWymusDzienne;
    p.nTrybMiesieczny = nTrybMiesieczny;
    p.lQueit = lQueit;
    // The callback holds this object by pointer and is meant for use during uruchom() below, while
    // the object is certain to exist.
    p.ustawOpis = [this](const QString &tekst, bool wymus) { UstawOpis(tekst, wymus); };
    // The archiving shows its own failure message; a setting of no daily
    // archives is no failure.
    const AutomatyczneArchiwum::Wynik w = AutomatyczneArchiwum::uruchom(p);
    m_archiwum = w.dzisiejsze;
    // Only the result flag is lowered; the indexing itself stays valid, and m_bledy gets no entry
    // that would bring up a second message.
    if (w.blad)
        m_powiodlo = false;
}

} // namespace kl::wertola
