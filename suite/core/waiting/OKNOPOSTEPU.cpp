/*
 * Counts the steps of a task and mirrors them in two places: the observer, if one is installed,
 * and a small dialog, which is made only when a widget application runs, windows are allowed and
 * the constructor is called on the application's thread. Construction opens, zrob advances, and
 * destroy or the destructor closes once. Events are processed along the way, because the caller's
 * work keeps the thread from its event loop.
 */
#include "suite/core/waiting/OKNOPOSTEPU.h"

#include "runtime/net/Sygnal.h"

#include "suite/core/waiting/ObserwatorOkien.h"
#include "suite/core/waiting/OknoOczekiwania.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

struct OKNOPOSTEPU::Impl {
    int kroki = 0;
    int zrobione = 0;
    QString tekst;
    bool zamkniete = false;
    // Guarded pointers: the window deletes itself once closed, and they then turn null instead of
    // dangling.
    QPointer<QWidget> okno;
    QPointer<QProgressBar> pasek;
    std::shared_ptr<Sygnal> anuluj;
};

OKNOPOSTEPU::OKNOPOSTEPU(int kroki, const QString &tekst) : d(std::make_unique<Impl>())
{
    d->kroki = kroki > 0 ? kroki : 0;
    d->tekst = tekst;
    if (ObserwatorOkien *o = obserwatorOkien())
        o->otworz(tekst, d->kroki);
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    // Widgets may live only on the application's thread; elsewhere the object goes on counting
    // without a window.
    if (OknoOczekiwania::bezOkien() || !app || QThread::currentThread() != app->thread())
        return;
    auto *okno = new QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    okno->setWindowTitle(QStringLiteral("Proszę czekać"));
    okno->setAttribute(Qt::WA_DeleteOnClose);
    auto *uklad = new QVBoxLayout(okno);
    auto *etykieta = new QLabel(tekst, okno);
    etykieta->setWordWrap(true);
    etykieta->setMinimumWidth(320);
    uklad->addWidget(etykieta);
    d->pasek = new QProgressBar(okno);
    // A range of 0 to 0 would make QProgressBar show a busy animation, so a task without steps
    // gets 0 to 1 and stays empty.
    d->pasek->setRange(0, d->kroki > 0 ? d->kroki : 1);
    d->pasek->setValue(0);
    uklad->addWidget(d->pasek);
    d->okno = okno;
    okno->show();
    QCoreApplication::processEvents();
}

OKNOPOSTEPU::~OKNOPOSTEPU()
{
    destroy();
}

void OKNOPOSTEPU::zrob()
{
    if (d->zamkniete || d->zrobione >= d->kroki)
        return;
    ++d->zrobione;
    if (ObserwatorOkien *o = obserwatorOkien())
        o->krok();
    if (d->pasek) {
        d->pasek->setValue(d->zrobione);
        // With a cancel bound, the user's click must get through.
        QCoreApplication::processEvents(d->anuluj ? QEventLoop::AllEvents
                                                  : QEventLoop::ExcludeUserInputEvents);
    }
}

void OKNOPOSTEPU::destroy()
{
    if (d->zamkniete)
        return;
    // Set before the observer is told, so a later call, such as the destructor's, cannot tell it
    // twice.
    d->zamkniete = true;
    if (ObserwatorOkien *o = obserwatorOkien())
        o->zamknij();
    if (d->okno)
        d->okno->close();
}

void OKNOPOSTEPU::ustawAnuluj(std::shared_ptr<Sygnal> anuluj)
{
    d->anuluj = std::move(anuluj);
    if (!d->okno || !d->anuluj || d->okno->findChild<QPushButton *>(QStringLiteral("Anuluj")))
        return;
    auto *przycisk = new QPushButton(QStringLiteral("Anuluj"), d->okno);
    przycisk->setObjectName(QStringLiteral("Anuluj"));
    d->okno->layout()->addWidget(przycisk);
    // The button holds the signal weakly: it does not prolong its life, and a click after the
    // signal is gone sets nothing.
    std::weak_ptr<Sygnal> slaby = d->anuluj;
    QObject::connect(przycisk, &QPushButton::clicked, przycisk, [slaby, przycisk] {
        if (const std::shared_ptr<Sygnal> s = slaby.lock())
            s->signal();
        przycisk->setEnabled(false);
    });
}

int OKNOPOSTEPU::kroki() const
{
    return d->kroki;
}

int OKNOPOSTEPU::zrobione() const
{
    return d->zrobione;
}

QString OKNOPOSTEPU::tekst() const
{
    return d->tekst;
}

bool OKNOPOSTEPU::zamkniete() const
{
    return d->zamkniete;
}

QWidget *OKNOPOSTEPU::widget() const
{
    return d->okno;
}

} // namespace kl
