#pragma once

#include "runtime/Export.h"

#include <QPointF>
#include <QString>

#include <memory>

namespace kl {

class Czcionka;
class PrzestrzenPrezentacji;

// The output object of a print job, as it stands in oDruk. A system printer
// (jestDrukarka) is drawn on through its presentation space, which printing
// makes the page's own; any other output offers the drawing operations
// below, in device units with y upwards.
class KL_EXPORT WyjscieDruku {
public:
    virtual ~WyjscieDruku();

    // Of the runtime's printer class, or derived from it.
    virtual bool jestDrukarka() const = 0;
    // The runtime's PDF writer.
    virtual bool jestPdf() const = 0;
    // The surface the job draws on.
    virtual PrzestrzenPrezentacji &przestrzen() = 0;
    // Starts the next sheet; the first one is there from the start.
    virtual void nowaStrona() = 0;
    // Finishes the document; false when it could not be written.
    virtual bool zakoncz() = 0;

    virtual void UstawKolor(int pierwszy, int drugi);
    virtual void UstawCzcionke(const Czcionka *czcionka);
    virtual double SzerokoscTekstu(const QString &tekst);
    virtual void Linia(QPointF od, QPointF doPunktu);
    virtual void Prostokat(QPointF lewyDolny, QPointF prawyGorny, int tryb = 0);
    virtual void Tekst(QPointF punkt, const QString &tekst);
};

// The output of the running print job; empty while pages are drawn for the
// screen.
KL_EXPORT std::shared_ptr<WyjscieDruku> &oDruk();

} // namespace kl
