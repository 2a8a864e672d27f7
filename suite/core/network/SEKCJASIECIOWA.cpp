/*
 * Lets programs that share a firm's folder exclude one another by locking the first byte of a file
 * there. Entering opens the section's file, takes the lock and records the descriptor under the
 * section's name; leaving takes the descriptor out of that record, unlocks and closes it. The
 * record and the waiting time are guarded by one mutex, which is not held while a lock is waited
 * for. The guard class wraps one entry and its leave.
 */
#include "suite/core/network/SEKCJASIECIOWA.h"

#include "runtime/dbf/ByteRangeLock.h"
#include "suite/functions/tables/FirmContext.h"

#include <QCryptographicHash>
#include <QDir>

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <mutex>

namespace kl {

namespace {

std::mutex g_mutex;
// The lock file descriptor of each section this process holds.
std::map<QString, int> g_otwarte;
std::chrono::milliseconds g_czas{30'000};

} // namespace

QString SEKCJASIECIOWA::plikSekcji(const QString &nazwa)
{
    const QString korzen = KatalogKorzenia();
    if (korzen.isEmpty())
        return {};
    // The name may hold any letters; the file gets a name every file system takes.
    const QByteArray skrot =
        QCryptographicHash::hash(nazwa.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // The same name gives the same 16 hex digits in every process, which is how they all meet on
    // one file.
    return QDir(korzen).filePath(QStringLiteral("SekcjaSieciowa_") + QString::fromLatin1(skrot) +
                                 QStringLiteral(".lck"));
}

bool SEKCJASIECIOWA::wejdz(const QString &nazwa, bool czekaj)
{
    const QString plik = plikSekcji(nazwa);
    if (plik.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(plik).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // g_mutex must be free here: czasOczekiwania() takes it, and opusc needs it to let a waiting
    // thread in.
    const dbf::LockResult wynik =
        czekaj ? dbf::lockBytesWithin(fd, 0, 1, true, czasOczekiwania()) : dbf::tryLockBytes(fd, 0, 1, true);
    if (wynik != dbf::LockResult::Locked) {
        ::close(fd);
        return false;
    }
    std::lock_guard<std::mutex> blokada(g_mutex);
    auto it = g_otwarte.find(nazwa);
    if (it != g_otwarte.end()) {
        // Only after its holder in this process left; that descriptor is stale.
        ::close(it->second);
        it->second = fd;
    } else {
        g_otwarte.emplace(nazwa, fd);
    }
    return true;
}

bool SEKCJASIECIOWA::opusc(const QString &nazwa)
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> blokada(g_mutex);
        auto it = g_otwarte.find(nazwa);
        if (it == g_otwarte.end())
            return false;
        fd = it->second;
        // Forgotten before the unlock, so a thread that gets the section next finds no old entry
        // under this name.
        g_otwarte.erase(it);
    }
    dbf::unlockBytes(fd, 0, 1);
    ::close(fd);
    return true;
}

bool SEKCJASIECIOWA::wewnatrz(const QString &nazwa)
{
    std::lock_guard<std::mutex> blokada(g_mutex);
    return g_otwarte.count(nazwa) > 0;
}

std::chrono::milliseconds SEKCJASIECIOWA::czasOczekiwania()
{
    std::lock_guard<std::mutex> blokada(g_mutex);
    return g_czas;
}

void SEKCJASIECIOWA::ustawCzasOczekiwania(std::chrono::milliseconds czas)
{
    std::lock_guard<std::mutex> blokada(g_mutex);
    g_czas = czas;
}

SekcjaSieciowaStraz::SekcjaSieciowaStraz(QString nazwa, bool czekaj)
    : m_nazwa(std::move(nazwa)), m_wejscie(SEKCJASIECIOWA::wejdz(m_nazwa, czekaj))
{
}

SekcjaSieciowaStraz::~SekcjaSieciowaStraz()
{
    opusc();
}

void SekcjaSieciowaStraz::opusc()
{
    if (m_wejscie) {
        // Cleared first, so an early leave followed by the destructor leaves only once.
        m_wejscie = false;
        SEKCJASIECIOWA::opusc(m_nazwa);
    }
}

} // namespace kl
