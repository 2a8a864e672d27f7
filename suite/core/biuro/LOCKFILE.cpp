#include "suite/core/biuro/LOCKFILE.h"

#include "suite/core/biuro/FTPSCLIENT.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QUuid>

namespace kl {

namespace {

// An FTP lock path splits at its last "/" into the server folder and the name.
QString folderFtp(const QString &sciezka)
{
    return sciezka.left(sciezka.lastIndexOf(QLatin1Char('/')) + 1);
}

QString nazwaFtp(const QString &sciezka)
{
    return sciezka.mid(sciezka.lastIndexOf(QLatin1Char('/')) + 1);
}

QByteArray tresc(const LOCKFILE &l)
{
    return "host=" + l.host.toUtf8() + "\nuuid=" + l.uuid.toUtf8() + "\ndate=" + l.date.toUtf8() + "\n";
}

std::unique_ptr<LOCKFILE> zTresci(const QByteArray &dane)
{
    auto l = std::make_unique<LOCKFILE>();
    for (const QByteArray &wiersz : dane.split('\n')) {
        const int rowna = wiersz.indexOf('=');
        if (rowna < 0)
            continue;
        const QByteArray klucz = wiersz.left(rowna).trimmed();
        const QString wartosc = QString::fromUtf8(wiersz.mid(rowna + 1)).trimmed();
        if (klucz == "host")
            l->host = wartosc;
        else if (klucz == "uuid")
            l->uuid = wartosc;
        else if (klucz == "date")
            l->date = wartosc;
    }
    return l;
}

} // namespace

std::unique_ptr<LOCKFILE> LOCKFILE::load(const QString &sciezka)
{
    QByteArray dane;
    if (FTPSCLIENT::jestFtp(sciezka)) {
        QTemporaryDir tmp;
        if (!tmp.isValid())
            return nullptr;
        const QString lokalny = tmp.filePath(QStringLiteral("blokada.lck"));
        FTPSCLIENT ftp(folderFtp(sciezka));
        if (!ftp.download(nazwaFtp(sciezka), lokalny))
            return nullptr;
        QFile f(lokalny);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        dane = f.readAll();
    } else {
        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        dane = f.readAll();
    }
    std::unique_ptr<LOCKFILE> l = zTresci(dane);
    l->m_sciezka = sciezka;
    return l;
}

std::unique_ptr<LOCKFILE> LOCKFILE::nowa()
{
    auto l = std::make_unique<LOCKFILE>();
    l->host = tenKomputer();
    l->uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    l->date = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return l;
}

QString LOCKFILE::tenKomputer()
{
    return QSysInfo::machineHostName();
}

bool LOCKFILE::save(const QString &sciezka)
{
    if (FTPSCLIENT::jestFtp(sciezka)) {
        QTemporaryDir tmp;
        if (!tmp.isValid())
            return false;
        const QString lokalny = tmp.filePath(QStringLiteral("blokada.lck"));
        QSaveFile f(lokalny);
        if (!f.open(QIODevice::WriteOnly) || f.write(tresc(*this)) < 0 || !f.commit())
            return false;
        FTPSCLIENT ftp(folderFtp(sciezka));
        if (!ftp.upload(nazwaFtp(sciezka), lokalny))
            return false;
    } else {
        QSaveFile f(sciezka);
        if (!f.open(QIODevice::WriteOnly) || f.write(tresc(*this)) < 0 || !f.commit())
            return false;
    }
    m_sciezka = sciezka;
    return true;
}

bool LOCKFILE::remove()
{
    if (m_sciezka.isEmpty())
        return false;
    if (FTPSCLIENT::jestFtp(m_sciezka))
        return FTPSCLIENT(folderFtp(m_sciezka)).remove(nazwaFtp(m_sciezka));
    return QFile::remove(m_sciezka) || !QFileInfo::exists(m_sciezka);
}

} // namespace kl
