/*
 * Runs button actions by way of an event: a click or a shortcut calls aktywuj, which sends the
 * button the activation event, and event evaluates the block. The frame holds its buttons in its
 * layout and in Przycisk, in the same order.
 */
#include "suite/core/plan/RamkaPlanu.h"

#include "runtime/expr/Expression.h"
#include "suite/core/plan/ZdarzeniaKontrolek.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace kl {

PrzyciskRamki::PrzyciskRamki(const QString &caption, int ikona, int identyfikator, Value a, QWidget *rodzic)
    : QPushButton(caption, rodzic), activate(std::move(a)), m_ikona(ikona), m_identyfikator(identyfikator)
{
    connect(this, &QPushButton::clicked, this, [this] { aktywuj(); });
}

void PrzyciskRamki::aktywuj()
{
    QEvent zdarzenie(ZdarzeniaKontrolek::aktywacja());
    QCoreApplication::sendEvent(this, &zdarzenie);
}

bool PrzyciskRamki::event(QEvent *zdarzenie)
{
    if (zdarzenie->type() == ZdarzeniaKontrolek::aktywacja()) {
        // The enabled state is tested here because a shortcut calls aktywuj directly, past
        // QPushButton's own check.
        if (isEnabled() && activate.isBlock())
            evaluateBlock(activate);
        return true;
    }
    return QPushButton::event(zdarzenie);
}

RamkaPlanu::RamkaPlanu(QWidget *rodzic) : QWidget(rodzic)
{
    auto *uklad = new QHBoxLayout(this);
    uklad->setContentsMargins(5, 5, 5, 5);
    uklad->addStretch();
}

PrzyciskRamki *RamkaPlanu::dodaj(const QString &caption, int ikona, int identyfikator, Value akcja)
{
    auto *p = new PrzyciskRamki(caption, ikona, identyfikator, std::move(akcja), this);
    p->setMinimumWidth(dlugoscPrzycisku);
    // The index is the count before the append, so a third button goes in at 2, after the others
    // and ahead of the stretch that keeps the row to the left.
    static_cast<QHBoxLayout *>(layout())->insertWidget(Przycisk.size(), p);
    Przycisk.append(p);
    return p;
}

void RamkaPlanu::rozmiesc(int)
{
    if (QWidget *r = parentWidget()) {
        const int h = sizeHint().height();
        setGeometry(0, r->height() - h, r->width(), h);
    }
    show();
}

PrzyciskRamki *RamkaPlanu::przyciskKlawisza(int kod) const
{
    for (PrzyciskRamki *p : Przycisk)
        if (kod != 0 && p->skrotKlawiszowy == kod)
            return p;
    return nullptr;
}

} // namespace kl
