#include "suite/functions/zasoby/PYTANIEZMOZLIWOSCIAUKRYCIA.h"

#include "suite/functions/Dialogs.h"
#include "suite/functions/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace kl {

namespace {

QByteArray klucz(const QString &tekst)
{
    return QCryptographicHash::hash(tekst.toUtf8(), QCryptographicHash::Sha256).toHex();
}

QSet<QByteArray> ukryte()
{
    QSet<QByteArray> klucze;
    QFile f(plikUkrytychPytan());
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &linia : f.readAll().split('\n')) {
            if (!linia.trimmed().isEmpty())
                klucze.insert(linia.trimmed());
        }
    }
    return klucze;
}

} // namespace

QString plikUkrytychPytan()
{
    return QFileInfo(registryFile(RegistryRoot::HKEY_CURRENT_USER)).absolutePath() +
           QStringLiteral("/ukryte-pytania.txt");
}

bool pytanieUkryte(const QString &tekst)
{
    return ukryte().contains(klucz(tekst));
}

// Written whole or not at all; a choice that cannot be kept only costs the
// user the question once more.
void ukryjPytanie(const QString &tekst)
{
    QSet<QByteArray> klucze = ukryte();
    klucze.insert(klucz(tekst));
    QDir().mkpath(QFileInfo(plikUkrytychPytan()).absolutePath());
    QSaveFile f(plikUkrytychPytan());
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &k : klucze)
        f.write(k + '\n');
    f.commit();
}

bool PYTANIEZMOZLIWOSCIAUKRYCIA(const QString &tekst)
{
    if (pytanieUkryte(tekst))
        return false;
    return PYTANIE(tekst);
}

} // namespace kl
