/*
 * Shows a waiting dialog with a cancel button, or only keeps its state when no window can be
 * shown. A click goes through anuluj to the shared signal; ending the work is left to whoever
 * watches that signal. The mutex guards the description, the signal and the closed flag. While the
 * caller's work holds the application's thread, odswiez lets the dialog repaint and take clicks.
 */
#include "suite/core/waiting/OknoOczekiwania.h"

#include "suite/core/waiting/ObserwatorOkien.h"

#include "runtime/net/Sygnal.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <mutex>

namespace kl {

namespace {

// Counts open objects, with or without a window: raised by the constructor, lowered once by
// destroy.
std::atomic<int> g_otwarte{0};
std::atomic<bool> g_bezOkien{false};

bool moznaPokazac()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    return !g_bezOkien && app && QThread::currentThread() == app->thread();
}

} // namespace

struct OknoOczekiwania::Impl {
    mutable std::mutex mutex;
    QString opis;
    std::shared_ptr<Sygnal> anuluj;
    bool zamkniete = false;
    QPointer<QWidget> okno;
    QPointer<QLabel> etykieta;
    QMetaObject::Connection klik;
};

OknoOczekiwania::OknoOczekiwania(const QString &opis, std::shared_ptr<Sygnal> anuluj)
    : d(std::make_unique<Impl>())
{
    d->opis = opis;
    d->anuluj = std::move(anuluj);
    ++g_otwarte;
    if (ObserwatorOkien *o = obserwatorOkien())
        o->otworz(opis, 0);
    if (!moznaPokazac())
        return;
    auto *okno = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    okno->setWindowTitle(QStringLiteral("Proszę czekać"));
    okno->setAttribute(Qt::WA_DeleteOnClose);
    auto *uklad = new QVBoxLayout(okno);
    d->etykieta = new QLabel(opis, okno);
    d->etykieta->setWordWrap(true);
    d->etykieta->setMinimumWidth(320);
    uklad->addWidget(d->etykieta);
    auto *przycisk = new QPushButton(QStringLiteral("Anuluj"), okno);
    przycisk->setObjectName(QStringLiteral("anuluj"));
    uklad->addWidget(przycisk, 0, Qt::AlignHCenter);
    // The lambda holds a bare this, so the connection is kept for destroy to cut.
    d->klik = QObject::connect(przycisk, &QPushButton::clicked, okno, [this] { this->anuluj(); });
    d->okno = okno;
    okno->show();
    // Lets the dialog appear before the caller's work takes the thread.
    QCoreApplication::processEvents();
}

OknoOczekiwania::~OknoOczekiwania()
{
    destroy();
}

void OknoOczekiwania::ustawOpis(const QString &opis)
{
    {
        std::lock_guard lock(d->mutex);
        d->opis = opis;
    }
    if (d->etykieta)
        d->etykieta->setText(opis);
}

void OknoOczekiwania::ustawAnuluj(std::shared_ptr<Sygnal> anuluj)
{
    std::lock_guard lock(d->mutex);
    d->anuluj = std::move(anuluj);
}

void OknoOczekiwania::destroy()
{
    {
        std::lock_guard lock(d->mutex);
        if (d->zamkniete)
            return;
        // Claimed under the lock, so of two concurrent calls only one lowers the counter and tells
        // the observer.
        d->zamkniete = true;
    }
    --g_otwarte;
    if (ObserwatorOkien *o = obserwatorOkien())
        o->zamknij();
    // The widget goes later than this object may: no click may reach it.
    QObject::disconnect(d->klik);
    if (d->okno)
        d->okno->close();
}

QString OknoOczekiwania::opis() const
{
    std::lock_guard lock(d->mutex);
    return d->opis;
}

bool OknoOczekiwania::zamkniete() const
{
    std::lock_guard lock(d->mutex);
    return d->zamkniete;
}

void OknoOczekiwania::anuluj()
{
    std::shared_ptr<Sygnal> s;
    {
        std::lock_guard lock(d->mutex);
        // Copied under the lock and signalled outside it: the copy keeps the signal alive even if
        // ustawAnuluj replaces it meanwhile, and the mutex is not held during the call.
        s = d->anuluj;
    }
    if (s)
        s->signal();
}

void OknoOczekiwania::odswiez()
{
    QCoreApplication *app = QCoreApplication::instance();
    // On other threads this does nothing; on the application's thread it handles pending events
    // for about 20 ms at most, so the work soon goes on.
    if (app && QThread::currentThread() == app->thread())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QWidget *OknoOczekiwania::widget() const
{
    return d->okno;
}

int OknoOczekiwania::otwarte()
{
    return g_otwarte;
}

void OknoOczekiwania::ustawBezOkien(bool bez)
{
    // Read when a window is about to be made, here and in the progress window; one already open
    // stays.
    g_bezOkien = bez;
}

bool OknoOczekiwania::bezOkien()
{
    return g_bezOkien;
}

} // namespace kl
