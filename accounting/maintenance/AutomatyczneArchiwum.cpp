#include "accounting/maintenance/AutomatyczneArchiwum.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/core/options/OPCJERDZENIA.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::wertola {

namespace {
const QString kPrzedrostek = QStringLiteral("Automatyczne_");
}

QString AutomatyczneArchiwum::katalog()
{
    const ZmiennePubliczne &p = publiczne();
    if (!p.KatalogProgramu.isEmpty())
        return QDir(p.KatalogProgramu).filePath(QStringLiteral("Archiwum"));
    QDir korzen(p.KatalogKorzenia);
    korzen.cdUp();
    return korzen.filePath(QStringLiteral("Archiwum"));
}

QString AutomatyczneArchiwum::wykonaj(QString *blad)
{
    const QString korzen = publiczne().KatalogKorzenia;
    if (korzen.isEmpty() || !QDir(korzen).exists()) {
        if (blad)
            *blad = QStringLiteral("Nie odnaleziono katalogu danych firmy.");
        return {};
    }
    const QString firma = QFileInfo(QDir::cleanPath(korzen)).fileName();
    const QString nazwa = kPrzedrostek + firma + QLatin1Char('_') +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss")) +
                          QStringLiteral(".zip");
    const QString plik = QDir(katalog()).filePath(nazwa);
    if (!ArchiwumFirmy::utworz(korzen, plik, blad))
        return {};
    // The oldest automatic archives of the firm go.
    QDir d(katalog());
    const QStringList stare =
        d.entryList({kPrzedrostek + firma + QStringLiteral("_*.zip")}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i + ZACHOWYWANE < stare.size(); ++i)
        QFile::remove(d.filePath(stare[i]));
    return plik;
}

bool AutomatyczneArchiwum::przyZakonczeniu()
{
    const auto &o = Opcje();
    if (!o)
        return false;
    const QString v =
        INIFILE(o->plik()).get(QStringLiteral("Opcje"), QStringLiteral("ArchiwumPrzyZakonczeniu"));
    return v == QStringLiteral("1") || v.compare(QStringLiteral("T"), Qt::CaseInsensitive) == 0 ||
           v.compare(QStringLiteral("tak"), Qt::CaseInsensitive) == 0;
}

} // namespace kl::wertola
