/*
 * Writes and reads the small description file that goes with an archive: a section header followed
 * by key=value lines in UTF-8. Loading from a folder and from inside a ZIP differ just in how they
 * get the bytes; both end in zTekstu, which undoes the escaping that save applied.
 */
#include "suite/application/archiwa/APPBACKFILE.h"

#include "suite/core/archiwa/ZIP.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace kl {

namespace {

QString wiersz(const QString &tresc)
{
    // One line per field: line breaks of the description are kept escaped.
    QString t = tresc;
    // Backslashes must be doubled first. Done last, it would also double the one in a fresh
    // line-break escape, and the break would read back as a backslash and an n.
    return t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

QString zWiersza(const QString &w)
{
    QString t;
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (w[i] == QLatin1Char('\\') && i + 1 < w.size()) {
            // The character after a backslash is consumed here, so a doubled backslash followed by
            // n gives a backslash and an n, not a line break. A lone backslash at the end is kept
            // as it is.
            const QChar c = w[++i];
            t += c == QLatin1Char('r') ? QChar(u'\r') : c == QLatin1Char('n') ? QChar(u'\n') : c;
        } else {
            t += w[i];
        }
    }
    return t;
}

} // namespace

QString APPBACKFILE::nazwaPliku()
{
    return QStringLiteral("AppBackFile.ini");
}

bool APPBACKFILE::save(const QString &katalog)
{
    dUtworzenia = QDateTime::currentDateTime();
    QSaveFile plik(QDir(katalog).filePath(nazwaPliku()));
    if (!plik.open(QIODevice::WriteOnly))
        return false;
    const QString tresc =
        QStringLiteral("[Archiwum]\ncOpis=") + wiersz(cOpis) + QStringLiteral("\nlDzienne=") +
        (lDzienne ? QStringLiteral("T") : QStringLiteral("F")) + QStringLiteral("\ndUtworzenia=") +
        dUtworzenia.toString(Qt::ISODate) + QLatin1Char('\n');
    // QSaveFile remembers a failed write and then makes commit return false, leaving any earlier
    // file in place, so the result isn't checked here.
    plik.write(tresc.toUtf8());
    return plik.commit();
}

bool APPBACKFILE::Delete(const QString &katalog) const
{
    const QString sciezka = QDir(katalog).filePath(nazwaPliku());
    // A file that was already absent counts as deleted.
    return QFile::remove(sciezka) || !QFile::exists(sciezka);
}

std::optional<APPBACKFILE> APPBACKFILE::zTekstu(const QByteArray &tresc)
{
    const QStringList linie = QString::fromUtf8(tresc).split(QLatin1Char('\n'));
    if (linie.isEmpty() || linie.first().trimmed() != QStringLiteral("[Archiwum]"))
        return std::nullopt;
    APPBACKFILE r;
    for (const QString &l : linie) {
        // The first equals sign divides the line, so a description may contain more of them:
        // "cOpis=a=b" gives "a=b". The header line has none and is skipped.
        const qsizetype rowna = l.indexOf(QLatin1Char('='));
        if (rowna < 0)
            continue;
        const QString klucz = l.left(rowna).trimmed();
        // Trimming also removes the carriage return left by CRLF line ends.
        const QString wartosc = l.mid(rowna + 1).trimmed();
        if (klucz == QStringLiteral("cOpis"))
            r.cOpis = zWiersza(wartosc);
        else if (klucz == QStringLiteral("lDzienne"))
            r.lDzienne = wartosc.compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0;
        else if (klucz == QStringLiteral("dUtworzenia"))
            r.dUtworzenia = QDateTime::fromString(wartosc, Qt::ISODate);
    }
    return r;
}

std::optional<APPBACKFILE> APPBACKFILE::zKatalogu(const QString &katalog)
{
    QFile plik(QDir(katalog).filePath(nazwaPliku()));
    if (!plik.open(QIODevice::ReadOnly))
        return std::nullopt;
    return zTekstu(plik.readAll());
}

std::optional<APPBACKFILE> APPBACKFILE::zArchiwum(const QString &archiwum, const QString &haslo)
{
    const std::optional<QByteArray> tresc = ZIPWPIS(archiwum, nazwaPliku(), haslo);
    if (!tresc)
        return std::nullopt;
    return zTekstu(*tresc);
}

} // namespace kl
