/*
 * Packs folders into zip or 7z archives and lists, unpacks or reads them back, using libarchive.
 * ZIP turns a mask into a folder and a filter for ZIPKATALOG, which walks the folder and writes
 * each entry to a temporary file that replaces the target at the end. Reading goes through
 * przejdz, which refuses entries that are not allowed and hands the others to a callback; listing,
 * unpacking and fetching one entry differ in that callback. An error text is given only where the
 * caller passes a place for it.
 */
#include "suite/core/archiwa/ZIP.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <archive.h>
#include <archive_entry.h>

#include <cstdio>
#include <memory>

namespace kl {

namespace {

// Freeing also closes an archive that is still open, so an early return needs no clean-up of its
// own.
struct ZwolnijZapis {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct ZwolnijOdczyt {
    void operator()(archive *a) const { archive_read_free(a); }
};
using Zapis = std::unique_ptr<archive, ZwolnijZapis>;
using Odczyt = std::unique_ptr<archive, ZwolnijOdczyt>;

void ustaw(QString *blad, const QString &tekst)
{
    if (blad)
        *blad = tekst;
}

QString bladArchiwum(archive *a)
{
    // The library may have no text for the failure; a general phrase stands in then.
    const char *t = archive_error_string(a);
    return t ? QString::fromUtf8(t) : QStringLiteral("błąd archiwum");
}

bool siedemZip(const QString &archiwum)
{
    // The ending alone picks the format, in either case: "kopia.7Z" is 7z, and a name with another
    // ending becomes a zip.
    return archiwum.endsWith(QStringLiteral(".7z"), Qt::CaseInsensitive);
}

QString nazwaWpisu(archive_entry *e)
{
    const char *utf8 = archive_entry_pathname_utf8(e);
    // The UTF-8 form is null when the name cannot be converted; the raw bytes are then read in the
    // local encoding. Backslashes become slashes, so "a\b.txt" is checked and stored as "a/b.txt".
    QString n = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(e));
    return n.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool otworzDoOdczytu(Odczyt &a, const QString &plik, const QString &haslo, QString *blad)
{
    a.reset(archive_read_new());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_7zip(a.get());
    archive_read_support_filter_all(a.get());
    // The password has to be known before the entries are read, so it is added ahead of opening.
    if (!haslo.isEmpty())
        archive_read_add_passphrase(a.get(), haslo.toUtf8().constData());
    const QByteArray nazwa = QFile::encodeName(plik);
    if (archive_read_open_filename(a.get(), nazwa.constData(), 65536) != ARCHIVE_OK) {
        ustaw(blad, QStringLiteral("%1: %2").arg(plik, bladArchiwum(a.get())));
        return false;
    }
    return true;
}

bool zapiszPlik(archive *a, const QString &sciezka, const QString &nazwa, QString *blad)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly)) {
        ustaw(blad, QStringLiteral("%1: %2").arg(sciezka, plik.errorString()));
        return false;
    }
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname_utf8(e, nazwa.toUtf8().constData());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    // The header is written before the data, so the size has to be set from the open file in
    // advance.
    archive_entry_set_size(e, plik.size());
    archive_entry_set_mtime(e, QFileInfo(plik).lastModified().toSecsSinceEpoch(), 0);
    // Only a full success counts here; a mere warning fails the file too.
    const bool naglowek = archive_write_header(a, e) == ARCHIVE_OK;
    archive_entry_free(e);
    if (!naglowek) {
        ustaw(blad, bladArchiwum(a));
        return false;
    }
    QByteArray bufor;
    // An empty read means either the end of the file or an error, so the file's error state is
    // asked after the loop.
    while (!(bufor = plik.read(1 << 16)).isEmpty()) {
        if (archive_write_data(a, bufor.constData(), size_t(bufor.size())) < 0) {
            ustaw(blad, bladArchiwum(a));
            return false;
        }
    }
    if (plik.error() != QFileDevice::NoError) {
        ustaw(blad, QStringLiteral("%1: %2").arg(sciezka, plik.errorString()));
        return false;
    }
    return true;
}

bool zapiszKatalog(archive *a, const QString &nazwa, QString *blad)
{
    archive_entry *e = archive_entry_new();
    // The closing slash marks the entry as a folder by its name as well as by its type.
    archive_entry_set_pathname_utf8(e, (nazwa + QLatin1Char('/')).toUtf8().constData());
    archive_entry_set_filetype(e, AE_IFDIR);
    archive_entry_set_perm(e, 0755);
    const bool ok = archive_write_header(a, e) == ARCHIVE_OK;
    archive_entry_free(e);
    if (!ok)
        ustaw(blad, bladArchiwum(a));
    return ok;
}

// Every entry's header, checked; the callback takes each one in turn (with
// the archive positioned at its data) and may stop the walk.
bool przejdz(const QString &archiwum, const QString &haslo, QString *blad,
             const std::function<bool(archive *, archive_entry *, const QString &)> &wpis)
{
    Odczyt a;
    if (!otworzDoOdczytu(a, archiwum, haslo, blad))
        return false;
    archive_entry *e = nullptr;
    int r;
    // A warning still delivers a usable entry, so the walk goes on. Any other result ends the
    // loop, and the test after it tells the normal end from a failure.
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK || r == ARCHIVE_WARN) {
        const QString nazwa = nazwaWpisu(e);
        const mode_t typ = archive_entry_filetype(e);
        const bool zwykly = typ == AE_IFREG || typ == AE_IFDIR;
        // Links are asked about separately because a hard link can carry the type of a regular
        // file. One refused entry refuses the whole archive.
        if (!bezpiecznaNazwaWpisu(nazwa) || !zwykly || archive_entry_hardlink(e) ||
            archive_entry_symlink(e)) {
            ustaw(blad, QStringLiteral("Archiwum %1 zawiera niedozwolony wpis \"%2\".").arg(archiwum, nazwa));
            return false;
        }
        // A callback that returns false ends the walk as a failure with no text added here, so it
        // has to set its own.
        if (!wpis(a.get(), e, nazwa))
            return false;
    }
    if (r != ARCHIVE_EOF) {
        ustaw(blad, QStringLiteral("%1: %2").arg(archiwum, bladArchiwum(a.get())));
        return false;
    }
    return true;
}

} // namespace

bool bezpiecznaNazwaWpisu(const QString &nazwa)
{
    // Refuses absolute names and those with a drive letter, such as "C:/x"; the colon test looks
    // at the second character only.
    if (nazwa.isEmpty() || nazwa.startsWith(QLatin1Char('/')) || nazwa.startsWith(QLatin1Char('\\')) ||
        (nazwa.size() > 1 && nazwa[1] == QLatin1Char(':')))
        return false;
    // The name is compared part by part, so "a/../b" is refused while "a..b" passes.
    const QStringList czesci =
        QString(nazwa).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &c : czesci)
        if (c == QStringLiteral(".."))
            return false;
    return true;
}

bool ZIPKATALOG(const QString &katalog, const QString &archiwum, const OpcjeZip &opcje, QString *blad)
{
    QDir korzen(katalog);
    if (katalog.isEmpty() || !korzen.exists()) {
        ustaw(blad, QStringLiteral("Nie ma katalogu %1").arg(katalog));
        return false;
    }
    const bool sz = siedemZip(archiwum);
    // The request is turned down before anything is written, rather than making an archive without
    // the password.
    if (sz && !opcje.haslo.isEmpty()) {
        ustaw(blad, QStringLiteral("Archiwum 7z nie może być zabezpieczone hasłem: %1").arg(archiwum));
        return false;
    }
    const QFileInfo cel(archiwum);
    // The temporary file lies in the target's own folder, so that folder must exist first and the
    // later rename stays within one file system.
    QDir().mkpath(cel.absolutePath());
    // Written beside its target and renamed over it at the end, so a
    // failure leaves any older archive of that name whole.
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.archiwum-XXXXXX"));
    if (!tymczasowy.open()) {
        ustaw(blad, QStringLiteral("%1: %2").arg(archiwum, tymczasowy.errorString()));
        return false;
    }
    // Both paths are absolute so that they can be compared with those of the walk.
    const QString sciezkaTymczasowa = QFileInfo(tymczasowy.fileName()).absoluteFilePath();
    const QString celBezwzgledny = cel.absoluteFilePath();
    QString b;
    {
        // The inner block ends the writer's life before the rename. On a failed return the
        // temporary file object removes its file.
        Zapis a(archive_write_new());
        if (sz) {
            archive_write_set_format_7zip(a.get());
        } else {
            archive_write_set_format_zip(a.get());
            // An archive asked for with a password is never written without one.
            if (!opcje.haslo.isEmpty() &&
                (archive_write_set_options(a.get(), "zip:encryption=zipcrypt") != ARCHIVE_OK ||
                 archive_write_set_passphrase(a.get(), opcje.haslo.toUtf8().constData()) != ARCHIVE_OK)) {
                ustaw(blad, QStringLiteral("%1: %2").arg(archiwum, bladArchiwum(a.get())));
                return false;
            }
        }
        bool ok = archive_write_open_filename(a.get(), QFile::encodeName(sciezkaTymczasowa).constData()) ==
                  ARCHIVE_OK;
        if (!ok)
            b = bladArchiwum(a.get());
        // Hidden and system files are packed too; without subfolders the walk stays at the top
        // level.
        QDirIterator it(katalog, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        opcje.podkatalogi ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
        QStringList pominiete; // folders left out, with what they hold
        while (ok && it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString sciezka = info.absoluteFilePath();
            // The target may lie inside the folder being packed; neither the older archive nor the
            // one being written goes into the new one.
            if (sciezka == celBezwzgledny || sciezka == sciezkaTymczasowa)
                continue;
            if (info.isSymLink())
                continue; // links stay out: a restore takes none
            const QString nazwa = korzen.relativeFilePath(sciezka);
            bool podPominietym = false;
            // The iterator still enters a folder that was left out, so its contents are dropped
            // here. The added slash keeps neighbours apart: leaving out "tmp" drops "tmp/a" but
            // not "tmp2/a".
            for (const QString &p : std::as_const(pominiete))
                podPominietym = podPominietym || nazwa.startsWith(p + QLatin1Char('/'));
            if (podPominietym)
                continue;
            if (opcje.pomin && opcje.pomin(nazwa, info.isDir())) {
                if (info.isDir())
                    pominiete.append(nazwa);
                continue;
            }
            // Folders get entries of their own, so empty ones are kept; without subfolders they
            // are left out altogether.
            if (info.isDir()) {
                if (opcje.podkatalogi)
                    ok = zapiszKatalog(a.get(), nazwa, &b);
            } else if (info.isFile()) {
                ok = zapiszPlik(a.get(), sciezka, nazwa, &b);
            }
        }
        // Closing writes the end of the archive, so a failure here, for example on a full disk,
        // makes the archive a failed one.
        if (ok && archive_write_close(a.get()) != ARCHIVE_OK) {
            b = bladArchiwum(a.get());
            ok = false;
        }
        if (!ok) {
            ustaw(blad, b);
            return false;
        }
    }
    // From here on the file no longer disappears with its object, so a failed rename has to remove
    // it by hand.
    tymczasowy.setAutoRemove(false);
    tymczasowy.close();
    // On POSIX systems std::rename replaces an existing target in one step, where QFile::rename
    // would refuse.
    if (std::rename(QFile::encodeName(sciezkaTymczasowa).constData(),
                    QFile::encodeName(celBezwzgledny).constData()) != 0) {
        QFile::remove(sciezkaTymczasowa);
        ustaw(blad, QStringLiteral("Nie można zapisać pliku %1").arg(archiwum));
        return false;
    }
    return true;
}

bool ZIP(const QString &archiwum, const QString &maska, const QString &haslo, bool lPodkatalogi,
         bool lBezZalacznikow, QString *blad)
{
    QString katalog = maska;
    if (katalog.endsWith(QStringLiteral("*.*")))
        katalog.chop(3);
    OpcjeZip o;
    o.haslo = haslo;
    o.podkatalogi = lPodkatalogi;
    if (lBezZalacznikow)
        o.pomin = [](const QString &nazwa, bool jestKatalog) {
            // Attachments are left out at the top level only: "skan.PDF" is dropped, while
            // "2024/skan.pdf" is packed.
            if (jestKatalog || nazwa.contains(QLatin1Char('/')))
                return false;
            for (const char *r : {".pdf", ".jpg", ".jpeg", ".bmp"})
                if (nazwa.endsWith(QLatin1String(r), Qt::CaseInsensitive))
                    return true;
            return false;
        };
    return ZIPKATALOG(katalog.isEmpty() ? QStringLiteral(".") : katalog, archiwum, o, blad);
}

bool ZIPSPRAWDZ(const QString &archiwum, QStringList *nazwy, QString *blad, const QString &haslo)
{
    QStringList lista;
    const bool ok = przejdz(archiwum, haslo, blad, [&](archive *a, archive_entry *e, const QString &nazwa) {
        // Folder names in the list always end with a slash, so a caller can tell them from files.
        lista.append(archive_entry_filetype(e) == AE_IFDIR && !nazwa.endsWith(QLatin1Char('/'))
                         ? nazwa + QLatin1Char('/')
                         : nazwa);
        // The entry's contents are passed over; this walk judges names and types.
        archive_read_data_skip(a);
        return true;
    });
    // The caller's list changes only on success, so a failed check leaves no partial list behind.
    if (ok && nazwy)
        *nazwy = lista;
    return ok;
}

bool UNZIP(const QString &archiwum, const QString &katalog, const QString &haslo, QString *blad)
{
    // Refused whole before anything is written.
    if (!ZIPSPRAWDZ(archiwum, nullptr, blad, haslo))
        return false;
    QDir cel(katalog);
    if (!cel.mkpath(QStringLiteral("."))) {
        ustaw(blad, QStringLiteral("Nie można utworzyć katalogu %1").arg(katalog));
        return false;
    }
    // The archive is opened a second time and walked from its start. A failure midway leaves the
    // files already unpacked in place.
    return przejdz(archiwum, haslo, blad, [&](archive *a, archive_entry *e, const QString &nazwa) {
        const QString sciezka = cel.absoluteFilePath(nazwa);
        if (archive_entry_filetype(e) == AE_IFDIR) {
            cel.mkpath(nazwa);
            return true;
        }
        // An archive need not hold entries for its folders, or may list them after their files, so
        // the parent folder is made here.
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        // Writes aside and replaces the target only at commit, so each early return below leaves
        // an older file of that name whole.
        QSaveFile plik(sciezka);
        if (!plik.open(QIODevice::WriteOnly)) {
            ustaw(blad, QStringLiteral("%1: %2").arg(sciezka, plik.errorString()));
            return false;
        }
        char bufor[65536];
        la_ssize_t n;
        qint64 razem = 0;
        while ((n = archive_read_data(a, bufor, sizeof bufor)) > 0) {
            // After a short write the total stays below the entry's size, or else commit reports
            // the write error.
            if (plik.write(bufor, n) != n)
                break;
            razem += n;
        }
        // Zero is the normal end of the data, a negative value a read error.
        if (n < 0) {
            ustaw(blad, QStringLiteral("%1: %2").arg(archiwum, bladArchiwum(a)));
            return false;
        }
        // Some entries do not state their size, and the test is left out for them. One that states
        // 100 bytes but yields 60 is refused.
        if (archive_entry_size_is_set(e) && archive_entry_size(e) != razem) {
            ustaw(blad, QStringLiteral("%1: niepełny plik %2").arg(archiwum, nazwa));
            return false;
        }
        if (!plik.commit()) {
            ustaw(blad, QStringLiteral("%1: %2").arg(sciezka, plik.errorString()));
            return false;
        }
        return true;
    });
}

std::optional<QByteArray> ZIPWPIS(const QString &archiwum, const QString &nazwa, const QString &haslo)
{
    std::optional<QByteArray> wynik;
    // Stays true when no entry matches, so an absent entry and an unreadable one both end as no
    // value, while an empty file gives an empty array.
    bool czytany = true;
    przejdz(archiwum, haslo, nullptr, [&](archive *a, archive_entry *e, const QString &n) {
        // The match is exact and case-sensitive, against names that already use forward slashes.
        if (n != nazwa || archive_entry_filetype(e) != AE_IFREG) {
            archive_read_data_skip(a);
            return true;
        }
        QByteArray tresc;
        char bufor[65536];
        la_ssize_t k;
        while ((k = archive_read_data(a, bufor, sizeof bufor)) > 0)
            tresc.append(bufor, k);
        czytany = k == 0;
        if (czytany)
            wynik = tresc;
        // Stops the walk once the entry is found. The walk then reports failure, which is why its
        // result is not looked at.
        return false;
    });
    return czytany ? wynik : std::nullopt;
}

} // namespace kl
