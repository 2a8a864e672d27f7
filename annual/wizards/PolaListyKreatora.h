#pragma once

#include <QPoint>

class QWidget;

namespace kl {

class POLELICZBY;
class POLEOPISU;

// What a wizard's list page shows beside its list: the marked record's
// text in a frameless, disabled description field of 500 × 40, and its
// record number in a hidden number field, the page's answer.
struct PolaListyKreatora {
    POLEOPISU *opis = nullptr;
    POLELICZBY *numer = nullptr;
};

PolaListyKreatora utworzPolaListy(QWidget *obszar, QPoint polozenieOpisu);

} // namespace kl
