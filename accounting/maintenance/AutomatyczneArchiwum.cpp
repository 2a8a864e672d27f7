/*
 * Packs the firm's root folder into dated daily and monthly archives and prunes those past their
 * age. A run reads the options and goes over the archive formats, the chosen one first: old files
 * are collected for every format, while new archives are written in the chosen one alone. A failed
 * packing throws, which skips the deletion at the end of the run, so the collected files stay. The
 * table update, the password and the clean-up after a failure come from functions installed from
 * outside, each of which may be empty.
 */
#include "accounting/maintenance/AutomatyczneArchiwum.h"

#include "accounting/archives/OpcjeArchiwum.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/archiwa/APPBACKFILE.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/archiwa/ZIP.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Paths.h"
#include "suite/functions/tables/DictionaryTables.h"
#include "suite/functions/zasoby/PULAZBIOROW.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace kl::wertola {

namespace {

const QString kOpis = QStringLiteral("Wykonywanie automatycznego archiwum programu");

// A failure that ends the run the way a run-time error does.
struct BladArchiwum : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The folders built here are joined to file names by plain concatenation, so the closing slash is
// required.
QString zUkosnikiem(QString k)
{
    if (!k.endsWith(QLatin1Char('/')))
        k += QLatin1Char('/');
    return k;
}

QString ostatniaCzesc(const QString &sciezka)
{
    QString s = sciezka;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without this a path ending in a slash would give an empty name; "C:\firmy\abc\" gives "abc".
    while (s.endsWith(QLatin1Char('/')))
        s.chop(1);
    const qsizetype i = s.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? s : s.mid(i + 1);
}

// An empty gFirma gives "Archiwum/Dzienne/", and a plain name such as "abc" adds a subfolder,
// "Archiwum/Dzienne/abc/". A value with a slash or backslash is taken as a path.
QString katalogArchiwum(const QString &gFirma, const QString &rodzaj)
{
    if (gFirma.isEmpty())
        return zUkosnikiem(AutomatyczneArchiwum::katalog() + QLatin1Char('/') + rodzaj);
    if (!gFirma.contains(QLatin1Char('/')) && !gFirma.contains(QLatin1Char('\\')))
        return zUkosnikiem(AutomatyczneArchiwum::katalog() + QLatin1Char('/') + rodzaj + QLatin1Char('/') +
                           gFirma);
    // A path firm keeps its archives two levels above its own folder.
    QString baza = gFirma;
    baza.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // For "D:/biuro/firmy/abc" the two steps up lead to "D:/biuro/Archiwum/Dzienne/abc". cleanPath
    // drops a trailing slash, so it is added afterwards.
    return zUkosnikiem(QDir::cleanPath(baza + QStringLiteral("/../../Archiwum/") + rodzaj + QLatin1Char('/') +
                                       ostatniaCzesc(gFirma)));
}

QString dwie(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The fixed width, as in 2024-05-09, makes names sort by date and lets the pruning read year,
// month and day at positions 0, 5 and 8.
QString dzien(const QDate &d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(dwie(d.month()), dwie(d.day()));
}

// The leading digits of a text as a number, 0 without any.
int wartosc(const QString &t)
{
    int n = 0;
    for (const QChar c : t.trimmed()) {
        // Text that does not start with a digit gives 0, which the callers treat as no valid date.
        if (!c.isDigit())
            break;
        n = n * 10 + c.digitValue();
    }
    return n;
}

QStringList pliki(const QString &katalog, const QString &maska)
{
    return QDir(katalog).entryList({maska}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The description record is saved into the root folder first so that it is packed along with the
// data, and is deleted again afterwards.
void pakuj(const QString &archiwum, bool dzienne, const QString &opis)
{
    const QString korzen = publiczne().KatalogKorzenia;
    APPBACKFILE rekord;
    rekord.cOpis = opis;
    if (dzienne)
        rekord.lDzienne = true;
    rekord.save(korzen);
    const QString haslo =
        AutomatyczneArchiwum::hasloArchiwow() ? AutomatyczneArchiwum::hasloArchiwow()() : QString();
    QString blad;
    const bool ok = ZIP(archiwum, zUkosnikiem(korzen) + QStringLiteral("*.*"), haslo, true, dzienne, &blad);
    // Deleted before the result is looked at, so a packing that reports failure does not leave the
    // record among the firm's data.
    rekord.Delete(korzen);
    // The pruning must not take the last good archives after a failed one.
    if (!ok)
        throw BladArchiwum(blad.toStdString());
}

// Copies the new daily archive to the cloud path. A failure here only shows a message and does not
// throw: the local archive already exists, so the run goes on to the monthly archive and the
// pruning.
void kopiaWChmurze(const OpcjeArchiwum &o, const QString &archiwum, const QDate &dzis)
{
    const ZmiennePubliczne &p = publiczne();
    QString cel = o.ArchiwumChmuraPlik;
    cel.replace(QStringLiteral("%id%"),
                p.gFirmaZrodlo.isEmpty() ? QStringLiteral("Firma podstawowa") : p.gFirma);
    cel.replace(QStringLiteral("%data%"), dzien(dzis));
    QFile::remove(cel);
    // Tested by existence because remove also returns false when there was no earlier file, which
    // is no failure.
    if (QFileInfo::exists(cel)) {
        NIEPOWODZENIE(QStringLiteral("Nie można usunąć pliku archiwum w chmurze \"") + cel +
                      QStringLiteral("\". Sprawdź opcje archiwizacji."));
        return;
    }
    COPYFILE(archiwum, cel);
    if (!QFileInfo::exists(cel))
        NIEPOWODZENIE(QStringLiteral("Nie można utworzyć pliku archiwum w chmurze \"") + cel +
                      QStringLiteral("\". Sprawdź opcje archiwizacji."));
}

} // namespace

// Returns a reference to a function kept for the whole program, which is both how it is installed
// and how it is tested for being empty. The two accessors below work the same way.
std::function<void(bool)> &AutomatyczneArchiwum::UpdateDBF()
{
    static std::function<void(bool)> f;
    return f;
}

std::function<void()> &AutomatyczneArchiwum::wylaczWymuszenieSql()
{
    static std::function<void()> f;
    return f;
}

std::function<QString()> &AutomatyczneArchiwum::hasloArchiwow()
{
    static std::function<QString()> f;
    return f;
}

QString AutomatyczneArchiwum::katalog()
{
    const ZmiennePubliczne &p = publiczne();
    if (!p.KatalogProgramu.isEmpty())
        return QDir(p.KatalogProgramu).filePath(QStringLiteral("Archiwum"));
    // Without a program folder the archives go beside the root: "D:/kl/dane" gives
    // "D:/kl/Archiwum".
    QDir korzen(p.KatalogKorzenia);
    korzen.cdUp();
    return korzen.filePath(QStringLiteral("Archiwum"));
}

QString AutomatyczneArchiwum::katalogDzienny(const QString &gFirma)
{
    return katalogArchiwum(gFirma, QStringLiteral("Dzienne"));
}

QString AutomatyczneArchiwum::katalogMiesieczny(const QString &gFirma)
{
    return katalogArchiwum(gFirma, QStringLiteral("Miesięczne"));
}

AutomatyczneArchiwum::Wynik AutomatyczneArchiwum::uruchom(const Parametry &p)
{
    Wynik w;
    if (p.ustawOpis)
        p.ustawOpis(kOpis, true);
    PULAZBIOROW::zamknijWszystkie();
    const OpcjeArchiwum o = OpcjeArchiwum::wczytaj();
    const QDateTime teraz = p.teraz.isValid() ? p.teraz : QDateTime::currentDateTime();
    const QDate dzis = teraz.date();

    // The chosen format leads and the others follow without repetition, so archives made before
    // the format was changed are still pruned.
    QStringList formaty{o.ArchiwumFormat};
    for (const QString &f : {QStringLiteral("zip"), QStringLiteral("7z")})
        if (!formaty.contains(f))
            formaty.append(f);

    const ZmiennePubliczne &pub = publiczne();
    const QString nazwaProgramu = pub.NazwaProgramu;
    auto praca = [&] {
        const QString dzienny = katalogDzienny(pub.gFirma);
        const QString miesieczny = katalogMiesieczny(pub.gFirma);
        QDir().mkpath(dzienny);
        QDir().mkpath(miesieczny);
        // Filled during the loop and worked off only after it; an exception from packing leaves
        // the list unused.
        QStringList doUsuniecia;
        bool sqlDoZrobienia = true;
        // Both the daily and the monthly archive ask for the update just before packing. The flag
        // lets it run once, and a run that packs nothing skips it.
        auto aktualizujSql = [&] {
            if (sqlDoZrobienia && UpdateDBF())
                UpdateDBF()(p.lQueit);
            sqlDoZrobienia = false;
        };
        for (qsizetype i = 0; i < formaty.size(); ++i) {
            const QString &format = formaty[i];
            const bool pierwszy = i == 0;
            for (const QString &nazwa : pliki(dzienny, QStringLiteral("*.") + format)) {
                const QString t = nazwa.left(std::min<qsizetype>(10, nazwa.size() - 4));
                const QDate data(wartosc(t.mid(0, 4)), wartosc(t.mid(5, 2)), wartosc(t.mid(8, 2)));
                // A file whose name does not begin with a valid date is never pruned.
                if (t.size() < 10 || !data.isValid())
                    continue;
                // With ArchiwumDzienne at 7 and today 2024-05-10, the archive of 2024-05-03 is 7
                // days old and stays, while that of 2024-05-02 is 8 days old and goes.
                if (data.daysTo(dzis) > o.ArchiwumDzienne)
                    doUsuniecia.append(dzienny + nazwa);
            }
            QString rdzen = dzien(dzis);
            bool dzisiejszeJest = false;
            if (!p.lWymusDzienne)
                for (const QString &nazwa : pliki(dzienny, rdzen + QStringLiteral("*.") + format)) {
                    dzisiejszeJest = true;
                    // Names come sorted and carry the time, so the last one assigned is the latest
                    // archive of today.
                    if (pierwszy)
                        w.dzisiejsze = dzienny + nazwa;
                }
            // Up to here the stem was the bare date, used to search for today's files. The time
            // makes the new name distinct, as in 2024-05-10_14-30-05; colons are replaced because
            // Windows does not allow them in file names.
            rdzen +=
                QLatin1Char('_') +
                teraz.time().toString(QStringLiteral("HH:mm:ss")).replace(QLatin1Char(':'), QLatin1Char('-'));
            // Only archives of the chosen format count as today's, so a zip made this morning does
            // not stop a 7z one. A limit of 0 days switches daily archives off, even forced ones.
            if (pierwszy && (p.lWymusDzienne || !dzisiejszeJest) && o.ArchiwumDzienne > 0) {
                aktualizujSql();
                const QString archiwum = dzienny + rdzen + QLatin1Char('.') + format;
                pakuj(archiwum, true, QStringLiteral("Archiwum programu ") + nazwaProgramu);
                w.dzienne = archiwum;
                w.dzisiejsze = archiwum;
                if (o.ArchiwumChmura)
                    kopiaWChmurze(o, archiwum, dzis);
            }
            for (const QString &nazwa : pliki(miesieczny, QStringLiteral("*.") + format)) {
                const QString bez = nazwa.left(nazwa.lastIndexOf(QLatin1Char('.')));
                const qsizetype myslnik = bez.indexOf(QLatin1Char('-'));
                const int rok = wartosc(myslnik < 0 ? bez : bez.left(myslnik));
                const int miesiac = myslnik < 0 ? 0 : wartosc(bez.mid(myslnik + 1, 2));
                if (rok == 0 || miesiac == 0)
                    continue;
                // Ages are counted in whole months across years: in January 2024 the archive
                // 2023-11 gives 24289 - 24287 = 2, and goes when ArchiwumMiesieczne is 1. Names
                // without a year and month were skipped above.
                const int wiek = (dzis.year() * 12 + dzis.month()) - (rok * 12 + miesiac);
                if (wiek > o.ArchiwumMiesieczne)
                    doUsuniecia.append(miesieczny + nazwa);
            }
            if (pierwszy && p.nTrybMiesieczny < 0) {
                // Starts from the first of the month, so January 2024 leads to December 2023. The
                // archive is named after the month that has ended and is made once, by the first
                // run that finds it missing.
                const QDate poprzedni = QDate(dzis.year(), dzis.month(), 1).addMonths(-1);
                const QString archiwum = miesieczny +
                                         QStringLiteral("%1-%2.")
                                             .arg(poprzedni.year(), 4, 10, QLatin1Char('0'))
                                             .arg(dwie(poprzedni.month())) +
                                         format;
                if (!QFileInfo::exists(archiwum) && o.ArchiwumMiesieczne > 0) {
                    aktualizujSql();
                    // The program's own month names are used only when all twelve are there;
                    // otherwise Qt supplies the Polish name.
                    const QString nazwaMiesiaca =
                        pub.MiesiacE.size() == 12
                            ? pub.MiesiacE[poprzedni.month() - 1]
                            : QLocale(QLocale::Polish).standaloneMonthName(poprzedni.month());
                    pakuj(archiwum, false,
                          QStringLiteral("Archiwum programu ") + nazwaProgramu +
                              QStringLiteral(" na koniec miesiąca ") + nazwaMiesiaca.toLower() +
                              QLatin1Char(' ') + QString::number(poprzedni.year()));
                    w.miesieczne = archiwum;
                }
            }
        }
        // Old archives go only after the new ones were written.
        for (const QString &plik : std::as_const(doUsuniecia))
            if (QFile::remove(plik))
                w.usuniete.append(plik);
    };

    // With diagnostics on, nothing is caught here: the exception reaches the caller instead of
    // becoming a message and w.blad.
    if (DIAGNOSTYKA().wlaczona()) {
        praca();
        return w;
    }
    try {
        praca();
    } catch (const std::exception &e) {
        DIAGNOSTYKA().trace(QStringLiteral("AutomatycznaArchiwizacja: ") + QString::fromStdString(e.what()));
        NIEPOWODZENIE(QString::fromUtf8(KOMUNIKAT_BLEDU));
        if (wylaczWymuszenieSql())
            wylaczWymuszenieSql()();
        w.blad = true;
    }
    return w;
}

QString AutomatyczneArchiwum::wykonaj(QString *blad)
{
    const Wynik w = uruchom({});
    if (w.blad && blad)
        *blad = QString::fromUtf8(KOMUNIKAT_BLEDU);
    // A run can write the daily archive and then fail on the monthly one; the path is withheld
    // even then.
    return w.blad ? QString() : w.dzisiejsze;
}

bool AutomatyczneArchiwum::przyZakonczeniu()
{
    const OpcjeArchiwum o = OpcjeArchiwum::wczytaj();
    return o.ArchiwumNaKoncu && o.ArchiwumAutomatyczne;
}

bool AutomatyczneArchiwum::naPoczatku()
{
    return OpcjeArchiwum::wczytaj().ArchiwumNaPoczatku;
}

} // namespace kl::wertola
