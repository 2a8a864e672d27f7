#include "accounting/maintenance/ArchiwumFirmy.h"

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

namespace kl::wertola {

namespace {

struct ZwolnijZapis {
    void operator()(archive *a) const { archive_write_free(a); }
};
struct ZwolnijOdczyt {
    void operator()(archive *a) const { archive_read_free(a); }
};
using Zapis = std::unique_ptr<archive, ZwolnijZapis>;
using Odczyt = std::unique_ptr<archive, ZwolnijOdczyt>;

QString bladArchiwum(archive *a)
{
    const char *t = archive_error_string(a);
    return t ? QString::fromUtf8(t) : QStringLiteral("błąd archiwum");
}

bool otworzDoOdczytu(Odczyt &a, const QString &plik, QString *blad)
{
    a.reset(archive_read_new());
    archive_read_support_format_zip(a.get());
    const QByteArray nazwa = QFile::encodeName(plik);
    if (archive_read_open_filename(a.get(), nazwa.constData(), 65536) != ARCHIVE_OK) {
        if (blad)
            *blad = QStringLiteral("%1: %2").arg(plik, bladArchiwum(a.get()));
        return false;
    }
    return true;
}

bool zapiszPlik(archive *a, const QString &sciezka, const QString &nazwa, QString *blad)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("%1: %2").arg(sciezka, plik.errorString());
        return false;
    }
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname_utf8(e, nazwa.toUtf8().constData());
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0644);
    archive_entry_set_size(e, plik.size());
    archive_entry_set_mtime(e, QFileInfo(plik).lastModified().toSecsSinceEpoch(), 0);
    const bool naglowek = archive_write_header(a, e) == ARCHIVE_OK;
    archive_entry_free(e);
    if (!naglowek) {
        *blad = bladArchiwum(a);
        return false;
    }
    QByteArray bufor;
    while (!(bufor = plik.read(1 << 16)).isEmpty()) {
        if (archive_write_data(a, bufor.constData(), size_t(bufor.size())) < 0) {
            *blad = bladArchiwum(a);
            return false;
        }
    }
    if (plik.error() != QFileDevice::NoError) {
        *blad = QStringLiteral("%1: %2").arg(sciezka, plik.errorString());
        return false;
    }
    return true;
}

bool zapiszKatalog(archive *a, const QString &nazwa, QString *blad)
{
    archive_entry *e = archive_entry_new();
    archive_entry_set_pathname_utf8(e, (nazwa + QLatin1Char('/')).toUtf8().constData());
    archive_entry_set_filetype(e, AE_IFDIR);
    archive_entry_set_perm(e, 0755);
    const bool ok = archive_write_header(a, e) == ARCHIVE_OK;
    archive_entry_free(e);
    if (!ok)
        *blad = bladArchiwum(a);
    return ok;
}

} // namespace

bool ArchiwumFirmy::bezpiecznaNazwa(const QString &nazwa)
{
    if (nazwa.isEmpty() || nazwa.startsWith(QLatin1Char('/')) || nazwa.startsWith(QLatin1Char('\\')) ||
        (nazwa.size() > 1 && nazwa[1] == QLatin1Char(':')))
        return false;
    const QStringList czesci =
        QString(nazwa).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    for (const QString &c : czesci)
        if (c == QStringLiteral(".."))
            return false;
    return true;
}

bool ArchiwumFirmy::utworz(const QString &katalog, const QString &plikZip, QString *blad,
                           const QStringList &pomin)
{
    QString b;
    QDir korzen(katalog);
    if (!korzen.exists()) {
        if (blad)
            *blad = QStringLiteral("Nie ma katalogu %1").arg(katalog);
        return false;
    }
    QFileInfo cel(plikZip);
    QDir().mkpath(cel.absolutePath());
    // The archive is written beside its target and renamed over it at the
    // end, so a failure leaves any older archive of that name whole.
    QTemporaryFile tymczasowy(cel.absolutePath() + QStringLiteral("/.archiwum-XXXXXX.zip"));
    if (!tymczasowy.open()) {
        if (blad)
            *blad = QStringLiteral("%1: %2").arg(plikZip, tymczasowy.errorString());
        return false;
    }
    const QString sciezkaTymczasowa = tymczasowy.fileName();
    const QString celBezwzgledny = cel.absoluteFilePath();
    {
        Zapis a(archive_write_new());
        archive_write_set_format_zip(a.get());
        const QByteArray nazwa = QFile::encodeName(sciezkaTymczasowa);
        bool ok = archive_write_open_filename(a.get(), nazwa.constData()) == ARCHIVE_OK;
        if (!ok)
            b = bladArchiwum(a.get());
        QDirIterator it(katalog, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (ok && it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString nazwaWpisu = korzen.relativeFilePath(info.absoluteFilePath());
            const QString pierwsza = nazwaWpisu.section(QLatin1Char('/'), 0, 0);
            if (pomin.contains(pierwsza, Qt::CaseInsensitive))
                continue;
            if (info.absoluteFilePath() == celBezwzgledny || info.absoluteFilePath() == sciezkaTymczasowa)
                continue;
            if (info.isSymLink())
                continue; // links stay out: a restore takes none
            if (info.isDir())
                ok = zapiszKatalog(a.get(), nazwaWpisu, &b);
            else if (info.isFile())
                ok = zapiszPlik(a.get(), info.absoluteFilePath(), nazwaWpisu, &b);
        }
        if (ok && archive_write_close(a.get()) != ARCHIVE_OK) {
            b = bladArchiwum(a.get());
            ok = false;
        }
        if (!ok) {
            if (blad)
                *blad = b;
            return false;
        }
    }
    tymczasowy.setAutoRemove(false);
    tymczasowy.close();
    if (std::rename(QFile::encodeName(sciezkaTymczasowa).constData(),
                    QFile::encodeName(celBezwzgledny).constData()) != 0) {
        QFile::remove(sciezkaTymczasowa);
        if (blad)
            *blad = QStringLiteral("Nie można zapisać pliku %1").arg(plikZip);
        return false;
    }
    return true;
}

bool ArchiwumFirmy::sprawdz(const QString &plikZip, QStringList *nazwy, QString *blad)
{
    Odczyt a;
    if (!otworzDoOdczytu(a, plikZip, blad))
        return false;
    QStringList lista;
    archive_entry *e = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char *utf8 = archive_entry_pathname_utf8(e);
        const QString nazwa =
            utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(e));
        const mode_t typ = archive_entry_filetype(e);
        const bool zwykly = typ == AE_IFREG || typ == AE_IFDIR;
        if (!bezpiecznaNazwa(nazwa) || !zwykly || archive_entry_hardlink(e) || archive_entry_symlink(e)) {
            if (blad)
                *blad = QStringLiteral("Archiwum %1 zawiera niedozwolony wpis \"%2\".").arg(plikZip, nazwa);
            return false;
        }
        lista.append(nazwa);
        archive_read_data_skip(a.get());
    }
    if (r != ARCHIVE_EOF) {
        if (blad)
            *blad = QStringLiteral("%1: %2").arg(plikZip, bladArchiwum(a.get()));
        return false;
    }
    if (nazwy)
        *nazwy = lista;
    return true;
}

bool ArchiwumFirmy::rozpakuj(const QString &plikZip, const QString &katalog, QString *blad)
{
    if (!sprawdz(plikZip, nullptr, blad))
        return false;
    Odczyt a;
    if (!otworzDoOdczytu(a, plikZip, blad))
        return false;
    QDir cel(katalog);
    cel.mkpath(QStringLiteral("."));
    archive_entry *e = nullptr;
    int r;
    while ((r = archive_read_next_header(a.get(), &e)) == ARCHIVE_OK) {
        const char *utf8 = archive_entry_pathname_utf8(e);
        QString nazwa = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(e));
        nazwa.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString sciezka = cel.absoluteFilePath(nazwa);
        if (archive_entry_filetype(e) == AE_IFDIR) {
            cel.mkpath(nazwa);
            continue;
        }
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QSaveFile plik(sciezka);
        if (!plik.open(QIODevice::WriteOnly)) {
            if (blad)
                *blad = QStringLiteral("%1: %2").arg(sciezka, plik.errorString());
            return false;
        }
        char bufor[65536];
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), bufor, sizeof bufor)) > 0)
            plik.write(bufor, n);
        if (n < 0) {
            if (blad)
                *blad = QStringLiteral("%1: %2").arg(plikZip, bladArchiwum(a.get()));
            return false;
        }
        if (!plik.commit()) {
            if (blad)
                *blad = QStringLiteral("%1: %2").arg(sciezka, plik.errorString());
            return false;
        }
    }
    if (r != ARCHIVE_EOF) {
        if (blad)
            *blad = QStringLiteral("%1: %2").arg(plikZip, bladArchiwum(a.get()));
        return false;
    }
    return true;
}

} // namespace kl::wertola
