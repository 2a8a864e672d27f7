/*
 * Packs a data folder into an archive file named in the window or passed to wykonaj directly. init
 * checks the condition once and remembers a refusal, which makes later wykonaj calls return false.
 * A successful run records its result and closes the window, while a failed one leaves it open for
 * another try.
 */
#include "suite/application/archiwa/AppBackUp.h"

#include "suite/application/archiwa/OknoPlikuArchiwum.h"
#include "suite/core/archiwa/ZIP.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

// One function shared by all backups, returned by reference so that a program can assign it; the
// local static exists from the first call on.
std::function<void()> &AppBackUp::lSqlAktualizacja()
{
    static std::function<void()> f;
    return f;
}

AppBackUp::AppBackUp() = default;

AppBackUp::~AppBackUp()
{
    // The window's work belongs to this object: it ends before the object.
    if (m_okno && m_okno->isVisible())
        EVENTLOOP(m_okno);
    // Closing merely hides this window, so it is freed here.
    delete m_okno.data();
}

QWidget *AppBackUp::okno() const
{
    return m_okno;
}

void AppBackUp::init()
{
    // Checked before the test for a widget application, so a refusal is recorded even where no
    // window could open.
    if (bWarunek && !bWarunek()) {
        m_odmowiono = true;
        NIEPOWODZENIE(cBlad);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const auto o = OknoPlikuArchiwum::zbuduj(
        QStringLiteral("Kopia bezpieczeństwa"), cOpis, QStringLiteral("Plik archiwum (zip lub 7z):"),
        QStringLiteral("Hasło (puste: bez hasła):"), QStringLiteral("Wykonaj"), true);
    auto *okno = o.okno;
    auto *plik = o.plik;
    auto *haslo = o.haslo;
    QObject::connect(o.akcja, &QPushButton::clicked, okno, [this, plik, haslo] {
        if (this->wykonaj(plik->text().trimmed(), haslo->text()))
            this->anuluj();
    });
    QObject::connect(o.anuluj, &QPushButton::clicked, okno, [this] { this->anuluj(); });
    m_okno = okno;
    okno->show();
}

void AppBackUp::anuluj()
{
    if (m_okno)
        m_okno->close();
}

bool AppBackUp::wykonaj(const QString &plik, const QString &haslo)
{
    if (m_odmowiono)
        return false;
    if (plik.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie wskazano pliku archiwum."));
        return false;
    }
    // The order matters: the hook and the SQL update may change files, so both come before
    // packing.
    przedRozpoczeciem();
    if (lSQL && lSqlAktualizacja())
        lSqlAktualizacja()();
    QString blad;
    bool ok;
    {
        OknoOczekiwania czekaj(QStringLiteral("Wykonywanie kopii bezpieczeństwa"));
        ok = ZIP(plik, cKatalogArchiwizacji, haslo, true, false, &blad);
        czekaj.destroy();
    }
    if (!ok) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać kopii bezpieczeństwa.") + QChar(13) + blad);
        return false;
    }
    // The result is stored before poZakonczeniu, which can then read wykonana and archiwum.
    m_wykonana = true;
    m_archiwum = QFileInfo(plik).absoluteFilePath();
    poZakonczeniu();
    POWIADOMIENIE(QStringLiteral("Kopia bezpieczeństwa została zapisana w pliku:") + QChar(13) + plik);
    return true;
}

} // namespace kl
