/*
 * Puts one or two pictures on a transparent area and sends presses on the enabled picture and
 * clicks on the area to the same clicked(). That method checks lEnabled, so disabling works even
 * when there is no second picture to show.
 */
#include "annual/shell/widgets/PrzyciskPrzezroczystyZIkona.h"

namespace kl {

namespace {

int numerObrazu(const Value &v)
{
    return int(v.number().toInt64());
}

} // namespace

PrzyciskPrzezroczystyZIkona::PrzyciskPrzezroczystyZIkona(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar,
                                                         const Value &, const Value &ikona,
                                                         std::optional<QPointF> pozycjaIkony)
    : StatykaSkalowalna(rodzic, pozycja, rozmiar)
{
    const QPointF miejsce = pozycjaIkony.value_or(QPointF(5, 5));
    create();
    if (ikona.isArray()) {
        const ValueList &numery = ikona.items();
        // An empty list falls back to picture number 0; items after the second are ignored.
        Ikona = new RYSUNEK(this, miejsce, numery.empty() ? 0 : numerObrazu(numery[0]), {}, true);
        if (numery.size() > 1) {
            IkonaDisable = new RYSUNEK(this, miejsce, numerObrazu(numery[1]), {}, true);
            IkonaDisable->hide();
        }
    } else {
        Ikona = new RYSUNEK(this, miejsce, numerObrazu(ikona), {}, true);
    }
    // The picture is a child lying over the area and takes its own presses, so it needs a handler
    // of its own.
    Ikona->lbdown = [this] { clicked(); };
    lEnabled = true;
    naKlikniecie = [this] { clicked(); };
    ustawTlo(KolorPrzezroczysty);
}

PrzyciskPrzezroczystyZIkona &PrzyciskPrzezroczystyZIkona::disable()
{
    // With a single picture nothing is swapped: it stays visible and only the flag changes.
    if (IkonaDisable) {
        IkonaDisable->show();
        if (Ikona)
            Ikona->hide();
    }
    lEnabled = false;
    return *this;
}

PrzyciskPrzezroczystyZIkona &PrzyciskPrzezroczystyZIkona::enable()
{
    if (IkonaDisable) {
        if (Ikona)
            Ikona->show();
        IkonaDisable->hide();
    }
    lEnabled = true;
    return *this;
}

PrzyciskPrzezroczystyZIkona &PrzyciskPrzezroczystyZIkona::clicked()
{
    if (!lEnabled)
        return *this;
    // The action may remove the button, so it runs on a copy.
    if (auto akcja = activate)
        akcja(*this);
    return *this;
}

} // namespace kl
