#include "accounting/maintenance/Biuro.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/INIFILE.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/zasoby/BezPoswiadczen.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSysInfo>

namespace kl::wertola {

namespace {

const QString kStan = QStringLiteral(".biuro");         // in the local copy: what was fetched
const QString kWersja = QStringLiteral("Biuro.wersja"); // at the source: raised by each check-in

bool jestFtp(const QString &zrodlo)
{
    return zrodlo.startsWith(QStringLiteral("ftp://"), Qt::CaseInsensitive) ||
           zrodlo.startsWith(QStringLiteral("ftps://"), Qt::CaseInsensitive);
}

bool jestZip(const QString &zrodlo)
{
    return zrodlo.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive);
}

QString nazwaFirmy(const QString &zrodlo)
{
    const QFileInfo i(QDir::cleanPath(zrodlo));
    return jestZip(zrodlo) ? i.completeBaseName() : i.fileName();
}

QString tenKomputer()
{
    const QString uzytkownik = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    return QSysInfo::machineHostName() +
           (uzytkownik.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(uzytkownik));
}

// Where the firm is worked on: a folder source directly, unless the office
// settings ask for a local copy; a .zip source always in a local copy.
bool naKopiiLokalnej(const QString &zrodlo)
{
    return jestZip(zrodlo) || publiczne().BiuroNaLokalnejKopiiDanych;
}

bool zapiszTekst(const QString &sciezka, const QString &tekst)
{
    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(tekst.toUtf8());
    return f.commit();
}

QString czytajTekst(const QString &sciezka)
{
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).trimmed();
}

QString wersjaZrodla(const QString &zrodlo)
{
    const QString plik =
        jestZip(zrodlo) ? zrodlo + QStringLiteral(".wersja") : QDir(zrodlo).filePath(kWersja);
    return czytajTekst(plik);
}

bool ustawWersjeZrodla(const QString &zrodlo, const QString &wersja)
{
    const QString plik =
        jestZip(zrodlo) ? zrodlo + QStringLiteral(".wersja") : QDir(zrodlo).filePath(kWersja);
    return zapiszTekst(plik, wersja);
}

// Copies a folder's tree, leaving out the office's own files, into a new
// folder beside the target that is then put in its place.
bool kopiujKatalog(const QString &z, const QString &do_, QString *blad)
{
    const QString cel = QDir::cleanPath(do_);
    const QString nowy = cel + QStringLiteral(".kopiowanie");
    QDir(nowy).removeRecursively();
    QDir zrodlo(z);
    QDirIterator it(z, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QDir().mkpath(nowy);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString nazwa = zrodlo.relativeFilePath(info.absoluteFilePath());
        if (nazwa == kStan || nazwa == kWersja || nazwa == Biuro::plikBlokady(QStringLiteral(".")).mid(2) ||
            info.isSymLink())
            continue;
        const QString s = QDir(nowy).filePath(nazwa);
        if (info.isDir()) {
            QDir().mkpath(s);
        } else if (!QFile::copy(info.absoluteFilePath(), s)) {
            *blad = QStringLiteral("Nie można skopiować %1").arg(info.absoluteFilePath());
            QDir(nowy).removeRecursively();
            return false;
        }
    }
    const QString stary = cel + QStringLiteral(".poprzedni");
    QDir(stary).removeRecursively();
    if (QFileInfo::exists(cel) && !QDir().rename(cel, stary)) {
        *blad = QStringLiteral("Nie można zastąpić %1").arg(cel);
        QDir(nowy).removeRecursively();
        return false;
    }
    if (!QDir().rename(nowy, cel)) {
        QDir().rename(stary, cel);
        *blad = QStringLiteral("Nie można zastąpić %1").arg(cel);
        return false;
    }
    QDir(stary).removeRecursively();
    return true;
}

bool pobierz(const QString &zrodlo, const QString &lokalny, QString *blad)
{
    if (jestZip(zrodlo)) {
        const QString nowy = QDir::cleanPath(lokalny) + QStringLiteral(".pobierane");
        QDir(nowy).removeRecursively();
        if (!ArchiwumFirmy::rozpakuj(zrodlo, nowy, blad)) {
            QDir(nowy).removeRecursively();
            return false;
        }
        QDir(QDir::cleanPath(lokalny)).removeRecursively();
        if (!QDir().rename(nowy, QDir::cleanPath(lokalny))) {
            *blad = QStringLiteral("Nie można utworzyć %1").arg(lokalny);
            return false;
        }
        return true;
    }
    return kopiujKatalog(zrodlo, lokalny, blad);
}

bool wyslij(const QString &lokalny, const QString &zrodlo, QString *blad)
{
    if (jestZip(zrodlo))
        return ArchiwumFirmy::utworz(lokalny, zrodlo, blad, {kStan});
    return kopiujKatalog(lokalny, zrodlo, blad);
}

void odswiezKatalogDanych(const QString &staryKorzen)
{
    ZmiennePubliczne &p = publiczne();
    QString rok;
    if (!staryKorzen.isEmpty() && p.KatalogDanych.startsWith(staryKorzen))
        rok = p.KatalogDanych.mid(staryKorzen.size());
    p.KatalogDanych = p.KatalogKorzenia + rok;
}

} // namespace

QString Biuro::plikBlokady(const QString &zrodlo)
{
    if (jestZip(zrodlo))
        return zrodlo + QStringLiteral(".lck");
    return QDir(zrodlo).filePath(QStringLiteral("Biuro.lck"));
}

QString Biuro::katalogRoboczy(const QString &zrodlo)
{
    if (!naKopiiLokalnej(zrodlo))
        return QDir::cleanPath(zrodlo) + QLatin1Char('/');
    QString biuro = publiczne().KatalogBiura;
    if (biuro.isEmpty())
        biuro = QDir(publiczne().KatalogProgramu).filePath(QStringLiteral("Biuro"));
    return QDir(biuro).filePath(nazwaFirmy(zrodlo)) + QLatin1Char('/');
}

void Biuro::odswiezSciezki()
{
    ZmiennePubliczne &p = publiczne();
    p.KatalogBiura = QDir(p.KatalogProgramu).filePath(QStringLiteral("Biuro"));
    const INIFILE ustawienia(QDir(p.KatalogBiura).filePath(QStringLiteral("Biuro.ini")));
    const auto tak = [&](const QString &klucz) {
        return ustawienia.get(QStringLiteral("Inne"), klucz)
                   .compare(QStringLiteral("tak"), Qt::CaseInsensitive) == 0;
    };
    if (tak(QStringLiteral("UzywajZdalnegoKatalogu"))) {
        const QString zdalny = ustawienia.get(QStringLiteral("Inne"), QStringLiteral("ZdalnyKatalogDanych"));
        if (!zdalny.isEmpty())
            p.KatalogBiura = QDir::cleanPath(zdalny);
    }
    p.BiuroNaLokalnejKopiiDanych = tak(QStringLiteral("PracujNaLokalnejKopiiDanych"));
    if (!p.gFirmaZrodlo.isEmpty())
        p.KatalogKorzenia = katalogRoboczy(p.gFirmaZrodlo);
    QDir().mkpath(p.KatalogBiura);
}

void Biuro::checkOut(const QString &zrodloParametr, bool lMozeBycIstniejacaLokalna)
{
    ZmiennePubliczne &p = publiczne();
    const QString zrodlo = zrodloParametr.trimmed();
    if (jestFtp(zrodlo)) {
        // This build has no FTP client: an FTP source cannot be fetched.
        NIEPOWODZENIE(QStringLiteral("Nie można pobrać danych z serwera FTP"));
        return;
    }
    if (zrodlo.isEmpty() || !QFileInfo::exists(zrodlo)) {
        NIEPOWODZENIE(QStringLiteral("Nie odnaleziono danych firmy: ") + bezPoswiadczen(zrodlo));
        return;
    }
    const QString staryKorzen = p.KatalogKorzenia;
    p.gFirma = nazwaFirmy(zrodlo);
    p.gFirmaZrodlo = zrodlo;
    odswiezSciezki();

    const QString blokada = plikBlokady(zrodlo);
    if (QFileInfo::exists(blokada)) {
        const QString kto = czytajTekst(blokada);
        if (kto.section(QLatin1Char('\n'), 0, 0) != tenKomputer() &&
            !PYTANIE(QStringLiteral("Firma jest otwarta na innym komputerze: ") +
                     kto.section(QLatin1Char('\n'), 0, 0) + QChar(13) + QChar(13) +
                     QStringLiteral("Czy mimo to chcesz otworzyć firmę?")))
            BLADKRYTYCZNY(QStringLiteral("Program zatrzymany"));
    }

    if (naKopiiLokalnej(zrodlo)) {
        const QString lokalny = katalogRoboczy(zrodlo);
        const bool jestLokalna = QFileInfo::exists(QDir(lokalny).filePath(kStan));
        bool pobrac = true;
        if (jestLokalna && !lMozeBycIstniejacaLokalna) {
            const std::optional<bool> wybor = PYTANIETAKNIEANULUJ(
                QStringLiteral("Na tym komputerze są dane firmy, które nie zostały wysłane na serwer.") +
                QChar(13) + QChar(13) + QStringLiteral("Tak - Wgraj dane z serwera") + QChar(13) +
                QStringLiteral("Nie - Pracuj na danych lokalnych") + QChar(13) +
                QStringLiteral("Anuluj - Przerwij"));
            if (!wybor) {
                p.gFirma.clear();
                p.gFirmaZrodlo.clear();
                APPQUIT(1);
                return;
            }
            pobrac = *wybor;
        } else if (jestLokalna) {
            pobrac = false;
        }
        if (pobrac) {
            QString blad;
            OknoOczekiwania okno(QStringLiteral("Trwa pobieranie danych z serwera"));
            const bool ok = pobierz(zrodlo, lokalny, &blad);
            okno.destroy();
            if (!ok) {
                NIEPOWODZENIE(QStringLiteral("Nie można pobrać danych firmy.") + QChar(13) + blad);
                p.gFirma.clear();
                p.gFirmaZrodlo.clear();
                return;
            }
            zapiszTekst(QDir(lokalny).filePath(kStan), wersjaZrodla(zrodlo));
        }
    }
    zapiszTekst(blokada,
                tenKomputer() + QLatin1Char('\n') + QDateTime::currentDateTime().toString(Qt::ISODate));
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("checkOut: ") + p.gFirma + QStringLiteral(" z ") +
                            bezPoswiadczen(zrodlo));
    odswiezKatalogDanych(staryKorzen);
}

void Biuro::checkIn()
{
    ZmiennePubliczne &p = publiczne();
    if (p.lPominCheckInFirmy || p.gFirma.isEmpty() || p.gFirmaZrodlo.isEmpty())
        return;
    const QString zrodlo = p.gFirmaZrodlo;
    if (naKopiiLokalnej(zrodlo)) {
        const QString lokalny = katalogRoboczy(zrodlo);
        const QString pobrana = czytajTekst(QDir(lokalny).filePath(kStan));
        const QString teraz = wersjaZrodla(zrodlo);
        bool wyslac = true;
        if (teraz != pobrana)
            wyslac =
                PYTANIE(QStringLiteral("Dane firmy na serwerze zostały zmienione od czasu ich pobrania.") +
                        QChar(13) + QChar(13) +
                        QStringLiteral("Czy chcesz nadpisać dane na serwerze swoimi danymi?"));
        if (!wyslac) {
            // The local copy stays, so nothing of this session is lost.
            QFile::remove(plikBlokady(zrodlo));
            return;
        }
        QString blad;
        OknoOczekiwania okno(QStringLiteral("Trwa przesyłanie danych na serwer"));
        const bool ok = wyslij(lokalny, zrodlo, &blad);
        okno.destroy();
        if (!ok) {
            NIEPOWODZENIE(
                QStringLiteral("Nie udało się przesłać danych firmy na serwer. Dane pozostają na tym "
                               "komputerze.") +
                QChar(13) + blad);
            return;
        }
        const QString nowa = QString::number(teraz.toLongLong() + 1);
        ustawWersjeZrodla(zrodlo, nowa);
        QDir(QDir::cleanPath(lokalny)).removeRecursively();
    }
    QFile::remove(plikBlokady(zrodlo));
}

} // namespace kl::wertola
