#include "accounting/maintenance/TabeleFirmy.h"

#include "suite/functions/tables/TableDictionary.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace kl::wertola {

QList<int> TabeleFirmy::dostepneLata(const QString &korzen)
{
    QList<int> lata;
    const QStringList katalogi = QDir(korzen).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &k : katalogi) {
        // A year's folder is named by the year's digits alone (blanks
        // around them aside): "2024", not "02024" nor "2024a".
        bool liczba = false;
        const int rok = k.trimmed().toInt(&liczba);
        if (liczba && rok != 0 && QString::number(rok) == k.trimmed())
            lata.append(rok);
    }
    std::sort(lata.begin(), lata.end());
    return lata;
}

QString TabeleFirmy::znajdz(const QString &katalog, const QString &nazwa)
{
    QDir d(katalog);
    if (d.exists(nazwa))
        return d.filePath(nazwa);
    const QStringList wpisy = d.entryList(QDir::Files);
    for (const QString &w : wpisy)
        if (w.compare(nazwa, Qt::CaseInsensitive) == 0)
            return d.filePath(w);
    return {};
}

QList<PlikTabeli> TabeleFirmy::pliki(const QString &korzen, const QList<int> &lata)
{
    QList<PlikTabeli> wynik;
    const TableDictionary &slownik = TableDictionary::instance();
    const QStringList nazwy = slownik.names();
    for (const QString &n : nazwy) {
        const TableDefinition *t = slownik.find(n);
        if (!t)
            continue;
        const QString plik = t->name.toLower() + QStringLiteral(".dbf");
        if (!t->yearTable) {
            const QString s = znajdz(QDir(korzen).filePath(QStringLiteral("Tabele")), plik);
            if (!s.isEmpty())
                wynik.append({s, t, 0});
            continue;
        }
        for (int rok : lata) {
            const QString s = znajdz(QDir(korzen).filePath(QString::number(rok)), plik);
            if (!s.isEmpty())
                wynik.append({s, t, rok});
        }
    }
    return wynik;
}

QStringList TabeleFirmy::plikiIndeksow(const PlikTabeli &p)
{
    QStringList wynik;
    const QFileInfo info(p.sciezka);
    const QString katalog = info.absolutePath();
    const QString cdx = znajdz(katalog, info.completeBaseName() + QStringLiteral(".cdx"));
    if (!cdx.isEmpty())
        wynik.append(cdx);
    if (p.definicja) {
        for (const OrderDefinition &o : p.definicja->indexes) {
            if (o.ntxFile.isEmpty())
                continue;
            const QString ntx = znajdz(katalog, o.ntxFile);
            if (!ntx.isEmpty() && !wynik.contains(ntx))
                wynik.append(ntx);
        }
    }
    return wynik;
}

} // namespace kl::wertola
