#pragma once

#include "runtime/Export.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kl {

class PrzestrzenPrezentacji;

// A row of the receipt print: a section header (one or two texts) or a
// group of fields side by side (label, value).
struct WierszUPO {
    QStringList naglowek;
    std::vector<std::pair<QString, QString>> pola;
};
// The rows a receipt prints as, read from its XML (the receipt may stand
// inside the gateway's signature); a text that holds no receipt gives the
// rows of an invalid one. The receipt's schema version goes to `wersja`.
KL_EXPORT std::vector<WierszUPO> czytajUPO(const QString &upo, QString *wersja);

// The inner text of the element's direct child of that name; empty when it
// has none.
KL_EXPORT QString UPOPOLEXML(const XmlNode &element, const QString &nazwa);
// One field cell of the receipt print: the label (when there is one) with a
// colon, then the value in bold, both wrapped to the cell's width, the cell's
// top edge at y. Gives the y below the cell.
KL_EXPORT double DRUKUJUPOPOLE(PrzestrzenPrezentacji *ps, double x, double y, double szerokosc,
                               double wysokoscEtykiety, double wysokoscWartosci, const QString &etykieta,
                               const QString &wartosc);

// The failure of both prints of a sent e-declaration, the receipt and the
// confirmation of sending.
QString komunikatBleduWydrukuPotwierdzenia();
// A printout whose output could not be written whole.
QString komunikatNieZapisanoWydruku();

} // namespace kl
