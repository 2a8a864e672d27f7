/*
 * Checks a program's settings and temporary folders and runs its loading splash. The splash is a
 * parentless window that deletes itself on close, so the object follows it through a QPointer,
 * which turns null if the window is destroyed elsewhere. oApp hands out its shared pointer by
 * reference, and the program assigns into it.
 */
#include "suite/application/APLIKACJA.h"

#include "suite/core/Diagnostyka.h"
#include "suite/functions/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <QWidget>

#include <utility>

namespace kl {

APLIKACJA::APLIKACJA(QString wersja) : m_wersja(std::move(wersja)) {}

APLIKACJA::~APLIKACJA()
{
    // A program-wide object may outlive the application, and its windows with it.
    if (QCoreApplication::instance())
        ZakonczLadowanie();
}

bool APLIKACJA::parametr(const QString &tekst) const
{
    return aParametry.contains(tekst, Qt::CaseSensitive);
}

bool APLIKACJA::SprawdzWymagania()
{
    bool ok = true;
    const QString ustawienia = QFileInfo(registryFile(RegistryRoot::HKEY_CURRENT_USER)).absolutePath();
    // mkpath also succeeds when the folder exists. A failure doesn't return at once, so one call
    // checks and traces both folders.
    if (!QDir().mkpath(ustawienia)) {
        ok = false;
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("SprawdzWymagania: brak folderu ustawień ") + ustawienia);
    }
    // Opening creates a real file, which proves the folder is writable; the destructor removes it.
    QTemporaryFile proba;
    if (!proba.open()) {
        ok = false;
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("SprawdzWymagania: brak folderu plików tymczasowych ") +
                                QDir::tempPath());
    }
    return ok;
}

void APLIKACJA::RozpocznijLadowanie()
{
    // The cast gives null for an application without widgets, where constructing a QWidget would
    // abort the program.
    if (m_ladowanie || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *okno = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setObjectName(QStringLiteral("oknoLadowania"));
    okno->setAutoFillBackground(true);
    auto *uklad = new QVBoxLayout(okno);
    uklad->setContentsMargins(32, 24, 32, 24);
    const QString nazwa = cNazwa.isEmpty() ? QGuiApplication::applicationDisplayName() : cNazwa;
    auto *napis = new QLabel(nazwa, okno);
    napis->setObjectName(QStringLiteral("nazwa"));
    QFont duza = napis->font();
    duza.setPointSizeF(duza.pointSizeF() * 2);
    duza.setBold(true);
    napis->setFont(duza);
    napis->setAlignment(Qt::AlignCenter);
    uklad->addWidget(napis);
    auto *wersja = new QLabel(QStringLiteral("Ładowanie programu... ") + m_wersja, okno);
    wersja->setObjectName(QStringLiteral("wersja"));
    wersja->setAlignment(Qt::AlignCenter);
    uklad->addWidget(wersja);
    okno->adjustSize();
    if (const QScreen *ekran = QGuiApplication::primaryScreen())
        okno->move(ekran->availableGeometry().center() - okno->rect().center());
    okno->show();
    // Start-up code may run before the event loop does, so pending events are handled here to let
    // the splash paint.
    QCoreApplication::processEvents();
    m_ladowanie = okno;
}

void APLIKACJA::ZakonczLadowanie()
{
    if (m_ladowanie)
        m_ladowanie->close();
    // Delete-on-close defers the deletion to the event loop, so without this reset oknoLadowania
    // would still return the closed window for a while.
    m_ladowanie = nullptr;
}

std::shared_ptr<APLIKACJA> &oApp()
{
    static std::shared_ptr<APLIKACJA> app;
    return app;
}

} // namespace kl
