#include "suite/functions/EventLoop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace kl {

namespace {

// Ends the loop when the watched window is hidden; its destruction ends it
// through the destroyed signal.
class StrazOkna : public QObject {
public:
    StrazOkna(QWidget *okno, QEventLoop &petla) : m_petla(petla) { okno->installEventFilter(this); }

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        // Minimising hides a window too, spontaneously: that is no ending.
        if (zdarzenie->type() == QEvent::Hide && !zdarzenie->spontaneous())
            m_petla.quit();
        return QObject::eventFilter(obiekt, zdarzenie);
    }

private:
    QEventLoop &m_petla;
};

void petla(QWidget *okno)
{
    QPointer<QWidget> straz(okno);
    if (!straz || !straz->isVisible())
        return;
    QEventLoop petla;
    StrazOkna filtr(okno, petla);
    QObject::connect(okno, &QObject::destroyed, &petla, &QEventLoop::quit);
    // A window taken down between the checks above and exec().
    if (!straz || !straz->isVisible())
        return;
    petla.exec();
    if (straz)
        straz->removeEventFilter(&filtr);
}

} // namespace

void EVENTLOOP(QWidget *okno)
{
    petla(okno);
}

void EVENTLOOPEX(QWidget *okno)
{
    if (okno && okno->isVisible()) {
        okno->raise();
        okno->activateWindow();
    }
    petla(okno);
}

void STABLEEVENTS()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace kl
