/*
 * Turns the zipped monthly tables in the year folders into unpacked month folders, in three passes
 * over the same years. The first brings old file names to one pattern, the second unpacks and
 * verifies what matches that pattern, and the third clears the zips that are left. The order
 * matters: the second pass does not see an archive that still has its old name, and the third
 * needs the set of failed archives that the second fills.
 */
#include "accounting/archives/PrzenoszenieTabel.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/archiwa/ZIP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace kl::wertola {

namespace {

// m must be 1 to 12. The public list of month names is used only when it holds exactly 12, which
// keeps the index m - 1 in range.
QString nazwaMiesiaca(int m)
{
    static const QStringList domyslne = {
        QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
        QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
        QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
        QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")};
    const QStringList &lista = publiczne().MiesiacE.size() == 12 ? publiczne().MiesiacE : domyslne;
    return lista[m - 1];
}

QString dwieCyfry(int m)
{
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

QStringList lista(const QString &katalog, const QString &maska)
{
    // A folder that does not exist gives an empty list, so callers need not check whether a year
    // is there. QDir matches the mask without regard to case.
    return QDir(katalog).entryList({maska}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// Cuts the name at its last dot and keeps the folder: "2015/ST-03.zip" gives "2015/ST-03". A dot
// in first place is not taken for an extension.
QString bezRozszerzenia(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    const QString nazwa = info.fileName();
    const qsizetype kropka = nazwa.lastIndexOf(QLatin1Char('.'));
    return info.dir().filePath(kropka > 0 ? nazwa.left(kropka) : nazwa);
}

// Every file entry of the archive lies in the folder with its size.
bool sprawdzone(const QString &archiwum, const QString &katalog)
{
    QStringList nazwy;
    if (!ZIPSPRAWDZ(archiwum, &nazwy))
        return false;
    for (const QString &n : std::as_const(nazwy)) {
        if (n.endsWith(QLatin1Char('/')))
            continue;
        const std::optional<QByteArray> tresc = ZIPWPIS(archiwum, n);
        const QFileInfo plik(QDir(katalog).filePath(n));
        // An entry that cannot be read, is absent from the folder or differs in size fails the
        // whole archive. Contents are not compared byte by byte.
        if (!tresc || !plik.isFile() || plik.size() != tresc->size())
            return false;
    }
    return true;
}

} // namespace

int PrzenoszenieTabel::wykonaj(const QString &korzen)
{
    // An empty root would turn the year folders into paths relative to the working directory.
    if (korzen.isEmpty())
        return 0;
    const QDir k(korzen);
    auto katalogRoku = [&](int rok) { return k.filePath(QString::number(rok)); };

    for (int rok = OSTATNI_ROK; rok >= PIERWSZY_ROK; --rok) {
        const QString katalog = katalogRoku(rok);
        for (int m = 1; m <= 12; ++m) {
            const QString nowa = katalog + QStringLiteral("/ST-") + dwieCyfry(m) + QStringLiteral(".zip");
            // QFile::rename does not overwrite, and its result is ignored because the source is
            // usually absent. Both old forms lead to the same new name, so when a month has both,
            // the one with the month's name wins and the other keeps its old name.
            QFile::rename(
                katalog + QStringLiteral("/ŚrodkiTrwałe-") + nazwaMiesiaca(m) + QStringLiteral(".zip"), nowa);
            QFile::rename(katalog + QStringLiteral("/$rodkiTrwale-") + dwieCyfry(m) + QStringLiteral(".zip"),
                          nowa);
        }
    }

    int rozpakowane = 0;
    QSet<QString> zachowane; // archives whose unpacking failed
    for (int rok = OSTATNI_ROK; rok >= PIERWSZY_ROK; --rok) {
        const QString katalog = katalogRoku(rok);
        for (const QString &nazwa : lista(katalog, QStringLiteral("ST-*.zip"))) {
            const QString archiwum = katalog + QLatin1Char('/') + nazwa;
            const QString miesiac = bezRozszerzenia(archiwum);
            if (QFileInfo(archiwum).size() <= 0)
                continue; // an empty one goes with the other zips
            QDir().mkpath(miesiac);
            // The archive is the only copy of the month until its files
            // were found in the month folder.
            if (!UNZIP(archiwum, miesiac) || !sprawdzone(archiwum, miesiac)) {
                zachowane.insert(archiwum);
                continue;
            }
            QFile::remove(archiwum);
            // The index files go after the check, which would otherwise miss them and reject the
            // archive.
            for (const QString &ntx : lista(miesiac, QStringLiteral("*.ntx")))
                QFile::remove(miesiac + QLatin1Char('/') + ntx);
            ++rozpakowane;
        }
    }

    for (int rok = OSTATNI_ROK; rok >= PIERWSZY_ROK; --rok) {
        const QString katalog = katalogRoku(rok);
        for (const QString &nazwa : lista(katalog, QStringLiteral("*.zip"))) {
            const QString plik = katalog + QLatin1Char('/') + nazwa;
            // An old-named archive still here could not take its new name
            // (one of that month was there): it was never unpacked.
            const bool staraNazwa = nazwa.startsWith(QStringLiteral("ŚrodkiTrwałe-"), Qt::CaseInsensitive) ||
                                    nazwa.startsWith(QStringLiteral("$rodkiTrwale-"), Qt::CaseInsensitive);
            // The lookup works because both passes build the path in the same way, from folder,
            // slash and name. An empty archive is removed under either name.
            if (!zachowane.contains(plik) && !(staraNazwa && QFileInfo(plik).size() > 0))
                QFile::remove(plik);
        }
    }
    return rozpakowane;
}

} // namespace kl::wertola
