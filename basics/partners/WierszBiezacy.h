#pragma once

#include "runtime/Conversions.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringView>

namespace kl {

class WorkArea;

// The current row of the current work area of the open firm, as the partner
// and owner rules read and write it. Without a firm or a selected area every
// read is undefined and every write refused.
namespace wiersz {

WorkArea *obszar();
// The number of the selected work area, 0 for none.
int wybrany();
void wybierz(int numer);
bool maPole(QStringView pole);
KL_EXPORT Value wartosc(QStringView pole);
// The column's text as stored; empty for a missing column.
QString tekst(QStringView pole);
bool ustaw(QStringView pole, const Value &v);

// Blanks only, zero, the empty date, false or undefined.
KL_EXPORT bool pusta(const Value &v);

} // namespace wiersz
} // namespace kl
