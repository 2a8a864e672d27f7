/*
 * Puts an archive's content in place of a target folder in steps that can be undone. After the
 * checks, przywroc unpacks into one folder beside the target, lets the hook move current entries
 * into a second one, then renames the unpacked entries into the target. Both moves are logged as
 * paths relative to the target in m_odlozoneNazwy and m_wstawione, and przywrocOdlozone replays
 * those lists backwards when a step fails. The window only feeds przywroc and anuluj, and
 * m_zakonczone lets just one of them settle how it ended.
 */
#include "suite/application/archiwa/AppBackDown.h"

#include "runtime/expr/Expression.h"
#include "suite/application/archiwa/OknoPlikuArchiwum.h"
#include "suite/core/archiwa/ZIP.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

namespace {

// Closing the window any other way than by a restore is a cancel.
class ZamkniecieOkna : public QObject {
public:
    // The filter is a child of the window and goes with it. It holds its owner weakly, so a close
    // event arriving after the owner is gone finds nothing to call.
    ZamkniecieOkna(QObject *okno, std::weak_ptr<AppBackDown *> wlasciciel)
        : QObject(okno), m_wlasciciel(std::move(wlasciciel))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The event is only observed: returning false lets the window go on closing.
        if (e->type() == QEvent::Close)
            if (const auto w = m_wlasciciel.lock())
                (*w)->anuluj();
        return false;
    }

private:
    std::weak_ptr<AppBackDown *> m_wlasciciel;
};

// A mask has to match the whole name: "*.ini" takes "Firma.INI" but not "firma.ini.bak". An empty
// list matches nothing.
bool pasuje(const QString &nazwa, const QStringList &maski)
{
    for (const QString &m : maski) {
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(m),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(nazwa).hasMatch())
            return true;
    }
    return false;
}

// Only file names are tested, so a folder whose own name fits a mask, but which holds no fitting
// file, does not count as kept.
bool zawieraZachowane(const QString &katalog, const QStringList &maski)
{
    QDirIterator it(katalog, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (pasuje(it.nextFileInfo().fileName(), maski))
            return true;
    return false;
}

void usun(const QString &sciezka)
{
    const QFileInfo info(sciezka);
    // A link to a folder is removed as a link; removing it recursively would empty the folder it
    // points to.
    if (info.isDir() && !info.isSymLink())
        QDir(sciezka).removeRecursively();
    else
        QFile::remove(sciezka);
}

// Hidden and system entries are listed too, so they are moved like the rest; without
// NoDotAndDotDot the recursion would climb out of the folder.
const QDir::Filters kWszystkie = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

} // namespace

AppBackDown::AppBackDown() : m_ja(std::make_shared<AppBackDown *>(this)) {}

AppBackDown::~AppBackDown()
{
    // The window has no parent to free it. If it was closed and deleted earlier, the QPointer is
    // null and this does nothing.
    delete m_okno.data();
}

QWidget *AppBackDown::okno() const
{
    return m_okno;
}

void AppBackDown::init()
{
    // Widgets need a QApplication; under any other application object, or none, okno stays null.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const auto o = OknoPlikuArchiwum::zbuduj(
        QStringLiteral("Przywracanie danych z archiwum"), cOpis, QStringLiteral("Plik archiwum:"),
        QStringLiteral("Hasło archiwum (jeśli jest):"), QStringLiteral("Przywróć"), false);
    auto *okno = o.okno;
    auto *plik = o.plik;
    auto *haslo = o.haslo;
    // Closing only schedules the deletion, so the window is still alive while the button handler
    // that closed it finishes.
    okno->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(o.akcja, &QPushButton::clicked, okno,
                     [this, plik, haslo] { this->przywroc(plik->text().trimmed(), haslo->text()); });
    QObject::connect(o.anuluj, &QPushButton::clicked, okno, [this] { this->anuluj(); });
    okno->installEventFilter(new ZamkniecieOkna(okno, m_ja));
    m_okno = okno;
    okno->show();
}

void AppBackDown::anuluj()
{
    if (m_zakonczone)
        return;
    // Set before closing, because close sends a Close event that the filter turns into another
    // anuluj; that nested call returns at once and bAnuluj is evaluated once.
    m_zakonczone = true;
    if (m_okno)
        m_okno->close();
    if (bAnuluj.isBlock())
        evaluateBlock(bAnuluj);
}

bool AppBackDown::usunZawartoscKatalogu(const QString &katalog, const QStringList &zachowaj)
{
    const QDir d(katalog);
    const QString cel = QDir::cleanPath(cKatalogArchiwizacji);
    const QString wzgledna = QDir(cel).relativeFilePath(QDir::cleanPath(d.absolutePath()));
    // Names are logged from the target's root. With target "D:/dane", clearing "D:/dane/f1" gives
    // the prefix "f1/", so "a.dbf" is logged as "f1/a.dbf"; clearing the target itself gives an
    // empty prefix.
    const QString przedrostek = wzgledna == QStringLiteral(".") ? QString() : wzgledna + QLatin1Char('/');
    bool ok = true;
    for (const QFileInfo &info : d.entryInfoList(kWszystkie, QDir::Name)) {
        const QString nazwa = info.fileName();
        // Links count as files: they are judged by their own name and never descended into.
        if (!info.isDir() || info.isSymLink()) {
            if (pasuje(nazwa, zachowaj))
                continue;
        } else if (zawieraZachowane(info.absoluteFilePath(), zachowaj)) {
            // The recursive call stands first, so the subfolder is cleared even when an earlier
            // entry has failed.
            ok = usunZawartoscKatalogu(info.absoluteFilePath(), zachowaj) && ok;
            continue;
        }
        // Outside a restore there is no folder to set things aside in, and the entry is deleted
        // for good.
        if (m_odlozone.isEmpty()) {
            usun(info.absoluteFilePath());
            continue;
        }
        const QString odlozony = QDir(m_odlozone).filePath(przedrostek + nazwa);
        // A rename does not create missing parent folders, so the entry's path is rebuilt in the
        // set-aside folder first.
        QDir().mkpath(QFileInfo(odlozony).absolutePath());
        if (QDir().rename(info.absoluteFilePath(), odlozony))
            m_odlozoneNazwy.append(przedrostek + nazwa);
        else
            ok = false;
    }
    return ok;
}

// Takes out what came from the archive before moving the old entries back, since a rename fails on
// a name already taken. Both lists end up empty even when some entry could not return, so the
// result is the only sign of that.
bool AppBackDown::przywrocOdlozone()
{
    const QDir cel(cKatalogArchiwizacji);
    for (const QString &w : std::as_const(m_wstawione))
        usun(cel.filePath(w));
    m_wstawione.clear();
    bool wszystkie = true;
    for (qsizetype i = m_odlozoneNazwy.size() - 1; i >= 0; --i) {
        const QString docelowa = cel.filePath(m_odlozoneNazwy[i]);
        QDir().mkpath(QFileInfo(docelowa).absolutePath());
        if (!QDir().rename(QDir(m_odlozone).filePath(m_odlozoneNazwy[i]), docelowa))
            wszystkie = false;
    }
    m_odlozoneNazwy.clear();
    return wszystkie;
}

// Renames entries one by one; a folder the target lacks moves whole, as a single log entry. If
// "f1" stayed in the target with a kept "x.ini", the archive's "f1/a.dbf" is moved in and its
// "f1/x.ini" is skipped. The first failure stops the work and leaves the undoing to przywroc.
bool AppBackDown::wstawRozpakowane(const QString &z, const QString &do_, QString *blad)
{
    const QDir zrodlo(z);
    const QDir cel(do_);
    const QString korzen = QDir::cleanPath(cKatalogArchiwizacji);
    for (const QFileInfo &info : zrodlo.entryInfoList(kWszystkie, QDir::Name)) {
        const QString docelowa = cel.filePath(info.fileName());
        const QFileInfo istniejaca(docelowa);
        // exists follows links and is false for a dangling one, so the link itself is tested as
        // well.
        if (istniejaca.exists() || istniejaca.isSymLink()) {
            // What the preparation kept stays; folders that hold kept files
            // take the rest of the archive's content.
            if (istniejaca.isDir() && info.isDir() &&
                !wstawRozpakowane(info.absoluteFilePath(), docelowa, blad))
                return false;
            continue;
        }
        if (!QDir().rename(info.absoluteFilePath(), docelowa)) {
            *blad = QStringLiteral("Nie można przenieść %1").arg(info.absoluteFilePath());
            return false;
        }
        // Relative to the target's root and not to do_, which is a subfolder in nested calls;
        // przywrocOdlozone resolves the paths from the root.
        m_wstawione.append(QDir(korzen).relativeFilePath(docelowa));
    }
    return true;
}

bool AppBackDown::przywroc(const QString &archiwum, const QString &haslo)
{
    // A condition that is not set counts as fulfilled.
    if (bWarunek && !bWarunek()) {
        NIEPOWODZENIE(cBlad);
        return false;
    }
    if (archiwum.isEmpty() || !QFileInfo(archiwum).isFile()) {
        NIEPOWODZENIE(QStringLiteral("Nie wskazano pliku archiwum."));
        return false;
    }
    QString blad;
    // Refused before anything of the current data is touched.
    if (!ZIPSPRAWDZ(archiwum, nullptr, &blad, haslo)) {
        NIEPOWODZENIE(QStringLiteral("Nie można przywrócić danych z tego archiwum.") + QChar(13) + blad);
        return false;
    }
    // Read before the preparation hook runs, so the hook can consult it; a later failure leaves it
    // set.
    oAppBackFile = APPBACKFILE::zArchiwum(archiwum, haslo);

    // cleanPath drops a trailing slash, without which fileName would be empty. "D:/dane/" gives
    // the parent "D:/", the name "dane" and the unpacking folder "D:/.dane.przywracane".
    const QString korzen = QDir::cleanPath(cKatalogArchiwizacji);
    QDir().mkpath(korzen);
    const QString rodzic = QFileInfo(korzen).absolutePath();
    const QString nazwa = QFileInfo(korzen).fileName();
    const QString nowe = QDir(rodzic).filePath(QStringLiteral(".%1.przywracane").arg(nazwa));
    // A folder of its own for each run: what an earlier run could not put
    // back is never cleared by a later one.
    m_odlozone = QDir(rodzic).filePath(
        QStringLiteral(".%1.poprzednie-%2")
            .arg(nazwa, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))));
    // This folder's name is the same in each run, so leftovers of an interrupted one would
    // otherwise mix with the new content.
    QDir(nowe).removeRecursively();
    QDir(m_odlozone).removeRecursively();
    m_odlozoneNazwy.clear();
    m_wstawione.clear();

    // The whole archive is unpacked and checked before the current data
    // are touched.
    bool ok;
    {
        OknoOczekiwania czekaj(QStringLiteral("Przywracanie danych z archiwum"));
        ok = UNZIP(archiwum, nowe, haslo, &blad);
        czekaj.destroy();
    }
    if (!ok) {
        QDir(nowe).removeRecursively();
        m_odlozone.clear();
        NIEPOWODZENIE(QStringLiteral("Nie udało się przywrócić danych z archiwum.") + QChar(13) + blad);
        return false;
    }
    // The description record belongs to the archive, not to the data.
    QFile::remove(QDir(nowe).filePath(APPBACKFILE::nazwaPliku()));

    // Created only now, so a failed unpacking leaves no empty folder behind.
    QDir().mkpath(m_odlozone);
    if (!przygotowanieDoPrzywroceniaKopiiBezpieczenstwa()) {
        // What could not go back stays set aside rather than being lost.
        if (przywrocOdlozone())
            QDir(m_odlozone).removeRecursively();
        QDir(nowe).removeRecursively();
        m_odlozone.clear();
        return false;
    }
    ok = wstawRozpakowane(nowe, korzen, &blad);
    if (!ok)
        przywrocOdlozone();
    // Besides unmoved entries this drops the archive's copies of files that were kept in the
    // target.
    QDir(nowe).removeRecursively();
    // After a failed insertion the folder stays on disk, with whatever could not be moved back.
    if (ok)
        QDir(m_odlozone).removeRecursively();
    m_odlozone.clear();
    m_odlozoneNazwy.clear();
    m_wstawione.clear();
    if (!ok) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się przywrócić danych z archiwum.") + QChar(13) + blad);
        return false;
    }
    m_przywrocona = true;
    // The window closing after this is no cancel.
    m_zakonczone = true;
    if (m_okno)
        m_okno->close();
    // The hook runs with the window closed and przywrocona already true, before the user is told.
    poZakonczeniu();
    POWIADOMIENIE(QStringLiteral("Dane zostały przywrócone z archiwum."));
    return true;
}

} // namespace kl
