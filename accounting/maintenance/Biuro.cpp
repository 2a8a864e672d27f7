/*
 * Brings an office firm's data to this computer at start and sends them back at exit. checkOut
 * turns the source text into a folder, an archive or an FTP archive, and for archives takes a lock
 * and unpacks into a working folder. It then sets gFirmaZrodlo, KatalogKorzenia and gFirma before
 * the other folders are recomputed. checkIn starts from gFirmaZrodlo and compares the lock kept in
 * memory with the one beside the archive. It packs the copy and deletes it once it was sent or
 * given up. A mark file in the working folder links the two: it tells a finished unpack from a
 * broken one.
 */
#include "accounting/maintenance/Biuro.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/office/OknoDanychLokalnych.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/dbf/DbfTable.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/biuro/FTPSCLIENT.h"
#include "suite/core/biuro/LOCKFILE.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/core/logowanie/LOGOWANIE.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/PytanieNaCzas.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Paths.h"
#include "suite/functions/pliki/PlikiBiura.h"
#include "suite/functions/tables/DictionaryTables.h"
#include "suite/functions/zasoby/BezPoswiadczen.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kl::wertola {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Holds the lock from checkOut to checkIn. Null means that no archive was checked out in this run,
// which checkIn treats as a conflict and asks about.
std::unique_ptr<LOCKFILE> &blokada()
{
    static std::unique_ptr<LOCKFILE> l;
    return l;
}

// An empty function means that no recomputation was installed; odswiezSciezkiProgramu then takes
// its own steps.
std::function<void()> &odswiezanie()
{
    static std::function<void()> f;
    return f;
}

// The test looks at the last four characters in any case, so "Alfa.ZIP" is an archive too. Callers
// rely on this length when they chop 4 characters to get the bare name.
bool jestArchiwum(const QString &zrodlo)
{
    return zrodlo.right(4).toLower() == QStringLiteral(".zip");
}

bool maSeparator(const QString &tekst)
{
    return tekst.contains(QLatin1Char('\\')) || tekst.contains(QLatin1Char('/'));
}

void slad(const QString &tekst)
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
}

// The folder recomputation the shell installed; without it the same steps
// for an office firm at check-out: no year is open yet, so the year data
// folder becomes the root itself.
void odswiezSciezkiProgramu()
{
    if (odswiezanie()) {
        odswiezanie()();
        return;
    }
    // Order matters: odswiezSciezki() may rewrite KatalogKorzenia for a folder source, so
    // KatalogDanych is copied from it afterwards. The same call gives KatalogRdzenia back
    // unchanged, and the value for the firm is set after it.
    ZmiennePubliczne &p = publiczne();
    Biuro::odswiezSciezki();
    p.KatalogRdzenia = p.KatalogProgramu + QStringLiteral("/Rdzen/WL/");
    p.KatalogDanych = p.KatalogKorzenia;
    QDir().mkpath(p.KatalogBiura);
}

// Another program on this computer has the working copy open when its
// Kontrola.dbf cannot be had exclusively.
bool kopiaZajeta(const QString &w)
{
    const QString kontrola = w + QStringLiteral("/Kontrola.dbf");
    // No file, no conflict: this lets a first check-out pass, when the working folder does not
    // exist yet.
    if (!QFileInfo::exists(kontrola))
        return false;
    auto otwarta = dbf::DbfTable::open(kontrola, {dbf::Share::Exclusive, false});
    // Any failed open counts as busy, whatever its cause.
    if (!otwarta)
        return true;
    otwarta.table->close();
    return false;
}

QString dataPliku(const QString &plik)
{
    const QDateTime t = QFileInfo(plik).lastModified();
    return t.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
           t.time().toString(QStringLiteral("HH:mm:ss"));
}

int plikiWZip(const QString &zip)
{
    // Counts the entries of the archive's listing that are files; a name ending in "/" is a
    // folder. "Tabele/", "Tabele/a.dbf" and "Wersja.xml" give 2. A listing that cannot be read
    // gives 0, not an error.
    QStringList nazwy;
    if (!ArchiwumFirmy::sprawdz(zip, &nazwy, nullptr))
        return 0;
    int ile = 0;
    for (const QString &n : nazwy)
        ile += n.endsWith(QLatin1Char('/')) ? 0 : 1;
    return ile;
}

// Unpacks over what the working folder holds. The mark stays while the unpack
// runs: a copy left with it is incomplete and never sent back. A failure
// stops the start; a folder made for this unpack goes again with it.
void rozpakujDoKopii(const QString &zip, const QString &w, bool nowyKatalog)
{
    const QString znacznik = w + QLatin1Char('/') + Biuro::znacznikRozpakowania();
    {
        // The file must exist before the first entry is unpacked. Its presence is what counts, so
        // it stays empty, and the block closes it at once.
        QFile f(znacznik);
        f.open(QIODevice::WriteOnly);
    }
    QString blad;
    if (!ArchiwumFirmy::rozpakuj(zip, w, &blad)) {
        slad(QStringLiteral("Biuro: ") + bezPoswiadczen(blad));
        // A folder that was there before stays, with the mark in it. The next check-out then shows
        // it as incomplete, and brakiKopii refuses to send it.
        if (nowyKatalog)
            REMOVEDIR(w);
        // The program ends here, so the removal of the mark below is reached only after a complete
        // unpack.
        BLADKRYTYCZNY(QStringLiteral("Nie można rozpakować danych firmy.") + kCrLf + bezPoswiadczen(blad));
    }
    QFile::remove(znacznik);
}

QString pytanieKonfliktu(const QString &srodek)
{
    const QString glowa = QStringLiteral(
        "Wersja danych została zmieniona w między czasie, lub ktoś może edytować dane. Twoje dane mogą "
        "zostać utracone, lub możesz nadpisać dane. ");
    return glowa + kCrLf + srodek + kCrLf + kCrLf +
           QStringLiteral("Czy chcesz nadpisać dane na serwerze swoimi danymi?") + kCrLf + kCrLf +
           QStringLiteral("Tak - dane na serwerze zostaną nadpisane, ale inna osoba pracująca równolegle na "
                          "tych danych może je nadpisać.") +
           kCrLf +
           QStringLiteral("Nie - dane na serwerze nie zostaną nadpisane, dane zmienione lokalnie zostaną "
                          "utracone.");
}

// Why the working copy must not go over the office archive: an unpack that
// did not finish, or nothing in it. Empty when it may be sent.
QString brakiKopii(const QString &w)
{
    // The mark is tested first because a half-unpacked copy does hold files and would pass the
    // count below.
    if (QFileInfo::exists(w + QLatin1Char('/') + Biuro::znacznikRozpakowania()))
        return QStringLiteral("rozpakowanie danych firmy nie zostało ukończone");
    if (COUNTFILESINDIR(w) <= 0)
        return QStringLiteral("lokalna kopia danych firmy jest pusta");
    return {};
}

// Removes the working copy; a second pass deletes what the first left.
void usunKopie(const QString &w)
{
    REMOVEDIR(w);
    const QString katalog = NORMALIZEDIR(w);
    if (!QFileInfo(katalog).isDir())
        return;
    QDirIterator it(katalog, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString plik = it.next();
        // Windows refuses to delete a read-only file, so write permission is given before each
        // removal.
        QFile::setPermissions(plik, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(plik);
    }
    QDir(katalog).removeRecursively();
}

} // namespace

LOCKFILE *Biuro::oLockFile()
{
    // Ownership stays with blokada(): the pointer is dead after the next check-out of an archive
    // or after a check-in that finished, so callers must not keep or delete it.
    return blokada().get();
}

QString Biuro::znacznikRozpakowania()
{
    // rozpakujDoKopii writes this file, checkOut and brakiKopii test for it, and the local file
    // count leaves it out. All of them take the name from here, so it can be changed in one place.
    return QStringLiteral(".rozpakowywanie");
}

void Biuro::ustawOdswiezanieSciezek(std::function<void()> odswiez)
{
    // Replaces the function set before; an empty one brings back the built-in steps.
    odswiezanie() = std::move(odswiez);
}

QString Biuro::plikBlokady(const QString &zrodlo)
{
    // "Biuro/Alfa.zip" gives "Biuro/Alfa.lck". The limit keeps a text shorter than four characters
    // from being cut past its start: "ab" gives ".lck".
    return zrodlo.chopped(std::min<qsizetype>(4, zrodlo.size())) + QStringLiteral(".lck");
}

QString Biuro::katalogRoboczy(const QString &zrodlo)
{
    if (!jestArchiwum(zrodlo))
        return QDir::fromNativeSeparators(zrodlo) + QLatin1Char('/');
    // For ".../Biuro/Alfa.zip" this is "BiuroLokalne/Alfa/" under the program's folder. It must
    // stay in step with the folder checkOut builds, because checkIn packs and deletes what this
    // names.
    return publiczne().KatalogProgramu + QStringLiteral("/BiuroLokalne/") + FILENAME(zrodlo).chopped(4) +
           QLatin1Char('/');
}

void Biuro::odswiezSciezki()
{
    ZmiennePubliczne &p = publiczne();
    const QString zrodlo = p.gFirmaZrodlo;
    // An archive source leaves KatalogKorzenia alone, since checkOut points it at the working
    // copy. A source with a separator is taken as a path, and a bare "Alfa" becomes "Biuro/Alfa/"
    // under the program's folder. When checkOut calls this early, gFirmaZrodlo still has its
    // former value; the root set from it is replaced before checkOut ends.
    if (!jestArchiwum(zrodlo)) {
        if (maSeparator(zrodlo))
            p.KatalogKorzenia = zrodlo + QLatin1Char('/');
        else
            p.KatalogKorzenia = p.KatalogProgramu + QStringLiteral("/Biuro/") + zrodlo + QLatin1Char('/');
    }
    // KatalogRdzenia is borrowed below to build the path of the office settings and put back at
    // the end. A return added in between would leave the program on the office core folder.
    const QString rdzen = p.KatalogRdzenia;
    // These defaults hold when the settings file is missing or its entries are empty.
    p.KatalogBiura = p.KatalogProgramu + QStringLiteral("/Biuro");
    p.KatalogRdzenia = p.KatalogProgramu + QStringLiteral("/Rdzen/Biuro/");
    p.BiuroNaLokalnejKopiiDanych = false;
    const QString plik = p.KatalogRdzenia + QStringLiteral("Ustawienia/Ustawienia.ini");
    if (QFileInfo::exists(plik)) {
        const INIFILE ini(plik);
        const QString inne = QStringLiteral("Inne");
        const QString zdalny = ini.get(inne, QStringLiteral("ZdalnyKatalogDanych"));
        // Compared exactly: "Tak" does not count.
        if (ini.get(inne, QStringLiteral("UzywajZdalnegoKatalogu")) == QStringLiteral("tak") &&
            !zdalny.isEmpty())
            p.KatalogBiura = QDir::fromNativeSeparators(zdalny);
        // Here too only the exact "tak" switches the option on; any other text that is not empty
        // switches it off.
        const QString lokalna = ini.get(inne, QStringLiteral("PracujNaLokalnejKopiiDanych"));
        if (!lokalna.isEmpty())
            p.BiuroNaLokalnejKopiiDanych = lokalna == QStringLiteral("tak");
    }
    p.KatalogRdzenia = rdzen;
}

void Biuro::checkOut(const QString &zrodloParametr, bool lMozeBycIstniejacaLokalna)
{
    ZmiennePubliczne &p = publiczne();
    slad(QStringLiteral("+Biuro():checkOut(\"") + bezPoswiadczen(zrodloParametr) + QStringLiteral("\")"));

    QString zrodlo = zrodloParametr;
    // Without this a quoted "D:/Alfa.zip" would end in a quote and fail the four-character test of
    // jestArchiwum.
    zrodlo.remove(QLatin1Char('"'));
    // The internal texts are Unicode here: the code-page conversions of the
    // FTP text and the folder names are identities.
    const bool ftp = ISFTP(zrodlo);
    // "jan@Alfa" sets the user "jan" and leaves "Alfa" as the source. The first "@" splits, so
    // later ones stay in the name. FTP sources are left out because their address may hold a user
    // and an "@" of its own.
    if (!ftp && zrodlo.contains(QLatin1Char('@'))) {
        const int malpa = zrodlo.indexOf(QLatin1Char('@'));
        LOGOWANIE::ustawUzytkownika(zrodlo.left(malpa));
        slad(QStringLiteral("Użytkownik ") + LOGOWANIE::uzytkownik());
        zrodlo = zrodlo.mid(malpa + 1);
    }
    // Needed before a bare name is resolved: it sets KatalogBiura, which is joined to such names
    // below.
    odswiezSciezki();

    QString w;
    if (jestArchiwum(zrodlo)) {
        // ".zip" leaves an empty name and "...zip" leaves "..", both refused below.
        const QString nazwa = FILENAME(zrodlo).chopped(4);
        // The name makes the working folder, which the check-in removes: it
        // must name one folder inside BiuroLokalne.
        if (nazwa.isEmpty() || nazwa == QStringLiteral(".") || nazwa == QStringLiteral(".."))
            BLADKRYTYCZNY(QStringLiteral("Niepoprawna nazwa archiwum danych firmy: ") +
                          bezPoswiadczen(zrodlo));
        w = p.KatalogProgramu + QStringLiteral("/BiuroLokalne/") + nazwa;
        // Comes before the lock is touched, so a second start on this computer cannot replace the
        // lock of the one already running.
        if (kopiaZajeta(w))
            BLADKRYTYCZNY(QStringLiteral("Program jest już otwarty dla wybranej firmy"));
        if (!maSeparator(zrodlo))
            zrodlo = p.KatalogBiura + QLatin1Char('/') + zrodlo;
        // The source has its full location by now, so the lock lands beside the archive and not in
        // the current folder.
        const QString l = plikBlokady(zrodlo);
        blokada() = LOCKFILE::load(l);
        if (blokada()) {
            const QString pytanie = QStringLiteral("Dane firmy \"") + nazwa +
                                    QStringLiteral("\" zostały już otwarte na komputerze \"") +
                                    blokada()->host + QStringLiteral("\".") + kCrLf +
                                    QStringLiteral("Dane wprowadzone na innym komputerze, a nie zatwierdzone "
                                                   "mogą zostać utracone.") +
                                    kCrLf + QStringLiteral("Czy mimo to chcesz otworzyć firmę?");
            // A refusal ends the program with the other computer's lock still in place; it is
            // removed only after consent.
            if (!PYTANIENACZAS(pytanie))
                BLADKRYTYCZNY(QStringLiteral("Program zatrzymany"));
            blokada()->remove();
        }
        // A lock that cannot be written does not stop the start. checkIn then finds no lock of
        // this run beside the archive and asks before it overwrites anything.
        blokada() = LOCKFILE::nowa();
        if (!blokada()->save(l))
            slad(QStringLiteral("Biuro: nie można zapisać blokady ") + bezPoswiadczen(l));
        // checkIn finds the archive and its lock through this value, so it has to be the full
        // location, not the name as typed.
        p.gFirmaZrodlo = zrodlo;

        bool pobierz = true;
        if (QFileInfo(w).isDir()) {
            // With this flag an existing copy is used as it is, with no window and no comparison
            // with the server.
            if (lMozeBycIstniejacaLokalna) {
                pobierz = false;
            } else {
                OknoDanychLokalnych::Dane dane;
                dane.nazwa = nazwa;
                // An FTP archive is not on this computer yet, so its file count and date stay
                // unset in the window.
                if (!ftp) {
                    dane.plikiSerwera = plikiWZip(zrodlo);
                    dane.dataSerwera = dataPliku(zrodlo);
                }
                // Index files, locks, Kontrola.dbf and the unpack mark are left out so that they
                // do not raise the count of the local data.
                dane.plikiLokalne = COUNTFILESINDIR(
                    w, {QStringLiteral("*.ntx"), QStringLiteral("*.cdx"), QStringLiteral("*.lck"),
                        QStringLiteral("Kontrola.dbf"), znacznikRozpakowania()});
                const QStringList najnowszy = GETNEWESTDATEANDTIMEOFFILEINDIR(w);
                // value() gives an empty string past the end of the list, so a folder without
                // files leaves dataLokalna empty instead of failing.
                if (!najnowszy.value(0).isEmpty())
                    dane.dataLokalna = najnowszy.value(0) + QLatin1Char(' ') + najnowszy.value(1);
                // A copy whose unpack never finished is as incomplete as one
                // without its tables.
                dane.niekompletne = !QFileInfo(w + QStringLiteral("/Tabele")).isDir() ||
                                    QFileInfo::exists(w + QLatin1Char('/') + znacznikRozpakowania());
                const QString wybor = OknoDanychLokalnych::pokaz(dane);
                // "S" takes the server's data over the local copy and "L" keeps the local copy;
                // any other answer, such as a closed window, ends the program.
                if (wybor == QStringLiteral("S"))
                    pobierz = true;
                else if (wybor == QStringLiteral("L"))
                    pobierz = false;
                else
                    BLADKRYTYCZNY(QStringLiteral("Program zatrzymany"));
            }
        }
        if (pobierz) {
            // Must be read before mkpath(), after which the folder exists in either case.
            // rozpakujDoKopii uses it to delete, on failure, only a folder made in this run.
            const bool nowy = !QFileInfo(w).isDir();
            QDir().mkpath(w);
            if (ftp) {
                const QString tymczasowy = GETTEMPFILENAME() + QStringLiteral(".zip");
                FTPSCLIENT klient(PATH(zrodlo));
                if (!klient.download(FILENAME(zrodlo), tymczasowy)) {
                    slad(QStringLiteral("Biuro: ") + klient.blad());
                    QFile::remove(tymczasowy);
                    BLADKRYTYCZNY(QStringLiteral("Nie można pobrać danych z serwera FTP"));
                }
                // Deletes the downloaded archive when the block is left, also when the unpack
                // leaves it by an exception.
                struct Sprzatanie {
                    QString plik;
                    ~Sprzatanie() { QFile::remove(plik); }
                } sprzatanie{tymczasowy};
                rozpakujDoKopii(tymczasowy, w, nowy);
            } else {
                rozpakujDoKopii(zrodlo, w, nowy);
            }
        }
    } else if (maSeparator(zrodlo)) {
        w = QDir::fromNativeSeparators(zrodlo);
        // "D:/Alfa//" becomes "D:/Alfa": the last part gives gFirma below, and one separator is
        // added again for KatalogKorzenia. The size test keeps a bare "/" from becoming empty.
        while (w.size() > 1 && w.endsWith(QLatin1Char('/')))
            w.chop(1);
        p.gFirmaZrodlo = w;
    } else {
        w = p.KatalogBiura + QLatin1Char('/') + zrodlo;
        p.gFirmaZrodlo = w;
    }

    p.KatalogKorzenia = w + QLatin1Char('/');
    p.gFirma = FILENAME(w);
    // Must stay after the assignments above, because the recomputation starts from gFirmaZrodlo
    // and KatalogKorzenia.
    odswiezSciezkiProgramu();
    slad(QStringLiteral("-Biuro():checkOut ") + p.gFirma);
}

void Biuro::checkIn()
{
    ZmiennePubliczne &p = publiczne();
    if (p.gFirmaZrodlo.isEmpty() || p.lPominCheckInFirmy)
        return;
    const QString zrodlo = p.gFirmaZrodlo;
    bool wyslac = true;
    // A folder source was worked on in place: there is no copy to pack and no lock to release.
    if (!jestArchiwum(zrodlo))
        return;

    OknoOczekiwania okno(QStringLiteral("Trwa przesyłanie danych na serwer"));
    const QString l = plikBlokady(zrodlo);
    // The lock is read again from beside the archive and compared by uuid with the one kept in
    // memory. Equal uuids mean that nobody took the firm over meanwhile, and the data go back
    // without a question.
    std::unique_ptr<LOCKFILE> znaleziona = LOCKFILE::load(l);
    if (!znaleziona) {
        wyslac = PYTANIE(pytanieKonfliktu(
            QStringLiteral("Nie można ustalić, która wersja została otwarta ostatnio na serwerze.")));
    } else if (!blokada() || znaleziona->uuid != blokada()->uuid) {
        wyslac = PYTANIE(pytanieKonfliktu(QStringLiteral("Dane na serwerze są teraz otwarte na komputerze ") +
                                          znaleziona->host + QStringLiteral(".") + kCrLf +
                                          QStringLiteral("Dane zostały pobrane ") + znaleziona->date));
    }

    // Only the working copy this check-out made is packed and removed, never
    // the folder KatalogKorzenia may name by now (the network version points
    // it at the server's data).
    QString w = katalogRoboczy(zrodlo);
    // The separator is cut because the helpers below add their own.
    w.chop(1);
    if (NORMALIZEDIR(p.KatalogKorzenia) != NORMALIZEDIR(w))
        slad(QStringLiteral("Biuro: katalog firmy ") + p.KatalogKorzenia +
             QStringLiteral(" nie jest kopią ") + w);

    // True means that the working copy may be deleted, because it was sent or because the user
    // gave it up. Every failed path leaves it false, which keeps both the copy and the lock.
    bool wyslane = false;
    if (wyslac) {
        const QString braki = brakiKopii(w);
        if (!braki.isEmpty()) {
            NIEPOWODZENIE(QStringLiteral("Dane firmy nie zostały przesłane na serwer: ") + braki +
                          QStringLiteral(".") + kCrLf + QStringLiteral("Dane pozostają na tym komputerze."));
        } else if (ISFTP(zrodlo)) {
            const QString tymczasowy = GETTEMPFILENAME() + QStringLiteral(".zip");
            QString blad;
            // A packing that failed is never sent over the office archive.
            if (ArchiwumFirmy::utworz(w, tymczasowy, &blad)) {
                FTPSCLIENT klient(PATH(zrodlo));
                wyslane = klient.upload(FILENAME(zrodlo), tymczasowy);
                if (!wyslane)
                    slad(QStringLiteral("Biuro: ") + klient.blad());
            } else {
                slad(QStringLiteral("Biuro: ") + blad);
            }
            QFile::remove(tymczasowy);
        } else {
            QString blad;
            wyslane = ArchiwumFirmy::utworz(w, zrodlo, &blad);
            if (!wyslane)
                slad(QStringLiteral("Biuro: ") + blad);
        }
    } else {
        // The user chose to drop the local changes.
        wyslane = true;
    }
    if (wyslane) {
        usunKopie(w);
        if (znaleziona)
            znaleziona->remove();
        blokada().reset();
    }
    okno.destroy();
}

} // namespace kl::wertola
