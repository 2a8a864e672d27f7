/*
 * Wraps a push button that may be absent: state is kept in Impl and passed on to the widget when
 * there is one. A click and the shortcut both run activate, read at that moment, so it can be
 * assigned after construction. Both Qt objects have Qt parents that may destroy them first, hence
 * the QPointers.
 */
#include "suite/core/widgets/PrzyciskZIkona.h"

#include "suite/core/widgets/IkonaRdzenia.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace kl {

struct PrzyciskZIkona::Impl {
    QPointer<QPushButton> przycisk;
    QPointer<QShortcut> skrot;
    QString podpis;
    QString pomoc;
    int ikona = 0;
    int klawisz = 0;
    QPoint polozenie;
    QSize rozmiar;
    bool wlaczony = true;
};

PrzyciskZIkona::PrzyciskZIkona(QWidget *parent, std::optional<QPoint> pos, QSize size, const QString &caption,
                               int icon)
    : d(std::make_unique<Impl>())
{
    d->podpis = caption;
    d->ikona = icon;
    d->rozmiar = size;
    d->polozenie = pos.value_or(QPoint());
    if (!parent || !oknaDostepne())
        return;
    d->przycisk = new QPushButton(ikonaRdzenia(icon), caption, parent);
    d->przycisk->resize(size);
    // Without a position none is remembered either, so uaktualnijPolozenia passes the button over
    // until setPos is called.
    if (pos)
        umiescOdDolu(d->przycisk, *pos, size);
    // The block may close the window, so it runs on a copy taken beforehand.
    QObject::connect(d->przycisk, &QPushButton::clicked, [this] {
        if (auto blok = activate)
            blok();
    });
}

PrzyciskZIkona::~PrzyciskZIkona()
{
    // The shortcut is a child of the window, so deleting the button would not remove it. Both
    // handlers hold this object's address, so they must go with it.
    delete d->skrot.data();
    delete d->przycisk.data();
}

void PrzyciskZIkona::helpLink(const QString &text)
{
    d->pomoc = text;
    if (d->przycisk) {
        d->przycisk->setToolTip(text);
        d->przycisk->setStatusTip(text);
        d->przycisk->setWhatsThis(text);
    }
}

QString PrzyciskZIkona::helpLink() const
{
    return d->pomoc;
}

void PrzyciskZIkona::ustawSkrotKlawiszowy(int key)
{
    d->klawisz = key;
    // Done before the return, so key 0 just removes the old shortcut and a new key replaces it
    // instead of adding a second one. The key is remembered even without a button.
    delete d->skrot.data();
    if (!d->przycisk || key == 0)
        return;
    // The shortcut belongs to the window, so it works wherever the focus is.
    QWidget *okno = d->przycisk->window();
    d->skrot = new QShortcut(QKeySequence(key), okno);
    d->skrot->setContext(Qt::WindowShortcut);
    QObject::connect(d->skrot, &QShortcut::activated, [this] {
        // The shortcut hangs on the window and does not follow the button's enabled state, so it
        // is checked here.
        if (!d->przycisk || !d->przycisk->isEnabled())
            return;
        if (auto blok = activate)
            blok();
    });
}

int PrzyciskZIkona::skrotKlawiszowy() const
{
    return d->klawisz;
}

void PrzyciskZIkona::setPos(QPoint pos)
{
    d->polozenie = pos;
    if (d->przycisk)
        umiescOdDolu(d->przycisk, pos, d->przycisk->size());
}

QPoint PrzyciskZIkona::pos() const
{
    return d->polozenie;
}

QSize PrzyciskZIkona::currentSize() const
{
    // The widget's size comes first because RAMKAPRZYCISKOW::rozmiesc resizes the widget directly;
    // the stored size stays as given at construction.
    return d->przycisk ? d->przycisk->size() : d->rozmiar;
}

void PrzyciskZIkona::enable(bool on)
{
    d->wlaczony = on;
    if (d->przycisk)
        d->przycisk->setEnabled(on);
}

bool PrzyciskZIkona::isEnabled() const
{
    // Gives what enable last set; the widget itself would also report false under a disabled
    // parent.
    return d->wlaczony;
}

QString PrzyciskZIkona::caption() const
{
    return d->podpis;
}

int PrzyciskZIkona::icon() const
{
    return d->ikona;
}

QPushButton *PrzyciskZIkona::widget() const
{
    return d->przycisk;
}

} // namespace kl
