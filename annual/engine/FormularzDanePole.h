#pragma once

#include "runtime/Export.h"

#include <QDate>
#include <QString>

namespace kl {

class CPole;

// One sub-field of an official position: its stored content, its cap and its
// place on a form page or in a summator pane.
class KL_EXPORT FormularzDanePole {
public:
    // Decimals 2 and summator 0 unless given; content and limit empty.
    FormularzDanePole(int strona, int pole, int ilMPPrzecinku = 2, int sumator = 0);

    // The content as shown: the limit text while the limit is set and below
    // the content's value, else the content.
    QString ZawartoscWidoczna() const;
    // The page field that shows the sub-field: field nPole of page nStrona
    // of the open form; none while the form is not open or has no such field.
    CPole *Kontrolka() const;

    // Whether the content holds a date kept as a date value (as TSub of the
    // programs up to 2019 keeps one): shown as its eight digits, read as a
    // number it gives 0. A later write of other content ends it.
    bool JestData() const;

    int nStrona;
    int nPole;
    QString cZawartosc;
    QDate dZawartosc;
    // Empty: no limit.
    QString cOgraniczenie;
    int nIlMPPrzecinku;
    // 0: exchanged with its page field; else the summator it belongs to.
    int nSumator;
};

} // namespace kl
