/*
 * Keeps one table handle for the whole process and uses its whole-file lock as the sign that the
 * firm root is taken. zaloz moves the handle into a static slot only once the lock is held, and
 * zwolnij empties that slot. When the root has no table, utworzZSzablonu copies one from the
 * template that szablon supplies, and zaloz can then be called.
 */
#include "accounting/shell/start/BlokadaKontroli.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/workarea/FileNames.h"
#include "suite/core/Diagnostyka.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kl::wertola {

namespace {

std::unique_ptr<dbf::DbfTable> &tabelaKontroli()
{
    // Empty unless zaloz succeeded. The handle must outlive that call, because closing the table
    // releases the lock.
    static std::unique_ptr<dbf::DbfTable> tabela;
    return tabela;
}

QString zUkosnikiem(QString katalog)
{
    // An empty path stays empty so that callers can recognise an unset root; a slash added here
    // would name the root of the file system.
    if (!katalog.isEmpty() && !katalog.endsWith(QLatin1Char('/')))
        katalog += QLatin1Char('/');
    return katalog;
}

} // namespace

std::vector<dbf::Field> BlokadaKontroli::definicja()
{
    // Only the lock is used; the columns say which program made the firm.
    return {dbf::Field::text(QStringLiteral("PROGRAM"), 40), dbf::Field::text(QStringLiteral("WERSJA"), 20),
            dbf::Field::date(QStringLiteral("UTWORZONO"))};
}

QString BlokadaKontroli::plikTabeli()
{
    const QString korzen = zUkosnikiem(publiczne().KatalogKorzenia);
    if (korzen.isEmpty())
        return {};
    const QString plik = findFile(korzen, QStringLiteral("Kontrola.dbf"));
    return QFileInfo(plik).isFile() ? plik : QString();
}

BlokadaKontroli::Wynik BlokadaKontroli::zaloz()
{
    // The table must not be opened twice: two handles of one process exclude each other, so a
    // repeated call would be refused by the program's own lock.
    if (zalozona())
        return Wynik::Zalozona;
    const QString plik = plikTabeli();
    if (plik.isEmpty())
        return Wynik::BrakTabeli;
    auto otwarta = dbf::DbfTable::open(plik, {dbf::Share::Shared, false});
    if (!otwarta) {
        // Held exclusively elsewhere, or unreadable: either way not ours.
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("Kontrola: ") + otwarta.error);
        return Wynik::Zajeta;
    }
    // One attempt, no waiting: a copy that holds it is running.
    if (!otwarta.table->lockFile(std::chrono::milliseconds(0)))
        return Wynik::Zajeta;
    tabelaKontroli() = std::move(otwarta.table);
    return Wynik::Zalozona;
}

bool BlokadaKontroli::zalozona()
{
    return tabelaKontroli() && tabelaKontroli()->hasFileLock();
}

void BlokadaKontroli::zwolnij()
{
    // Does nothing when no lock is held, so the shutdown may call it after a start that never got
    // that far.
    if (auto &t = tabelaKontroli()) {
        t->unlockAll();
        t->close();
        t.reset();
    }
}

QString BlokadaKontroli::szablon()
{
    const QString katalog = zUkosnikiem(publiczne().KatalogRdzenia) + QStringLiteral("Baza Danych/Szablon/");
    const QString plik = katalog + QStringLiteral("Kontrola.dbf");
    // An existing template is taken as it is; its columns are not compared with definicja.
    if (QFileInfo(plik).isFile())
        return plik;
    if (!QDir().mkpath(katalog))
        return {};
    // Made beside its final name and renamed, so a half-made template is
    // never taken for one.
    const QString tymczasowy = katalog + QStringLiteral("Kontrola.tmp.dbf");
    {
        auto nowa = dbf::DbfTable::create(tymczasowy, definicja(), dbf::MemoKind::None);
        // A failed close counts as a failed creation, and the unfinished file is removed.
        if (!nowa || !nowa.table->close()) {
            QFile::remove(tymczasowy);
            return {};
        }
    }
    if (!QFile::rename(tymczasowy, plik)) {
        QFile::remove(tymczasowy);
        // QFile::rename does not overwrite, so it also fails when another process has put the
        // template there first; that file is then used.
        return QFileInfo(plik).isFile() ? plik : QString();
    }
    return plik;
}

bool BlokadaKontroli::utworzZSzablonu()
{
    const QString korzen = zUkosnikiem(publiczne().KatalogKorzenia);
    if (korzen.isEmpty() || !QDir().mkpath(korzen))
        return false;
    const QString wzor = szablon();
    if (wzor.isEmpty())
        return false;
    // QFile::copy does not overwrite either: an existing target gives false and stays untouched.
    return QFile::copy(wzor, korzen + QStringLiteral("Kontrola.dbf"));
}

QString BlokadaKontroli::komunikatZajetej(bool jestSerwer)
{
    return jestSerwer ? QStringLiteral("Program lub serwer aplikacji został już uruchomiony.")
                      : QStringLiteral("Program został już uruchomiony.");
}

QString BlokadaKontroli::komunikatBrakuTabeli(const QString &katalogKorzenia)
{
    return QStringLiteral("Program nie odnalazł pliku \"Kontrola\" w katalogu ") + katalogKorzenia;
}

} // namespace kl::wertola
