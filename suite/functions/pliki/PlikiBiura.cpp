/*
 * Splits paths and FTP locations, makes temporary file names, and walks folder trees to count
 * files or find the latest modification time. FILENAME and PATH cut at the same position, so PATH
 * followed by FILENAME gives the input back. Both tree walks take in hidden files and subfolders.
 */
#include "suite/functions/pliki/PlikiBiura.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

namespace kl {

bool ISFTP(const QString &tekst)
{
    return tekst.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive) ||
           tekst.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive);
}

namespace {

// Where the file name starts: after the last separator of either kind, but
// never inside the authority of an FTP location.
int poczatekNazwy(const QString &sciezka)
{
    // Without a separator lastIndexOf gives -1, so the name starts at 0: "a/b.txt" gives 2,
    // "b.txt" gives 0.
    int od = std::max(sciezka.lastIndexOf(QLatin1Char('/')), sciezka.lastIndexOf(QLatin1Char('\\'))) + 1;
    if (ISFTP(sciezka)) {
        const int autorytet = sciezka.indexOf(QStringLiteral("://")) + 3;
        if (sciezka.indexOf(QLatin1Char('/'), autorytet) < 0)
            od = sciezka.size();
    }
    return od;
}

} // namespace

QString FILENAME(const QString &sciezka)
{
    return sciezka.mid(poczatekNazwy(sciezka));
}

QString PATH(const QString &sciezka)
{
    return sciezka.left(poczatekNazwy(sciezka));
}

QString GETTEMPFILENAME()
{
    QString nazwa;
    do {
        nazwa = QDir(QDir::tempPath())
                    .filePath(QStringLiteral("kl") + QUuid::createUuid().toString(QUuid::Id128).left(12));
    } while (QFileInfo::exists(nazwa));
    return nazwa;
}

int COUNTFILESINDIR(const QString &katalog, const QStringList &pomin)
{
    if (!QFileInfo(katalog).isDir())
        return -1;
    // The masks are compiled once before the walk. Each expression is anchored, so it has to match
    // the whole file name, not a part of it.
    QList<QRegularExpression> maski;
    for (const QString &m : pomin)
        maski.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(m),
                                        QRegularExpression::CaseInsensitiveOption));
    int ile = 0;
    QDirIterator it(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString nazwa = QFileInfo(it.next()).fileName();
        bool pominiety = false;
        for (const QRegularExpression &m : maski)
            pominiety = pominiety || m.match(nazwa).hasMatch();
        if (!pominiety)
            ++ile;
    }
    return ile;
}

QStringList GETNEWESTDATEANDTIMEOFFILEINDIR(const QString &katalog)
{
    QDateTime najnowszy;
    QDirIterator it(katalog, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QDateTime czas = QFileInfo(it.next()).lastModified();
        // An invalid time means that no file was seen yet, so the first file is taken without a
        // comparison.
        if (!najnowszy.isValid() || czas > najnowszy)
            najnowszy = czas;
    }
    if (!najnowszy.isValid())
        return {QString(), QString()};
    return {najnowszy.date().toString(QStringLiteral("dd.MM.yyyy")),
            najnowszy.time().toString(QStringLiteral("HH:mm:ss"))};
}

} // namespace kl
