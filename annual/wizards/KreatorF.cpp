#include "annual/wizards/KreatorF.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <QWidget>

namespace kl {

KreatorF &KreatorF::INIT(const QString &tytul, QSize rozmiar, const Value &trzeci, const QString &naglowek,
                         bool wysrodkuj)
{
    init(tytul, rozmiar, trzeci, naglowek, wysrodkuj);
    return *this;
}

void KreatorF::INITCLASS()
{
    Kreator::initClass();
}

KreatorF &KreatorF::OdswiezFormularz()
{
    if (!oAktywneZestawienie())
        return *this;
    // Held here: the recomputation may reach code that replaces the variable.
    const std::shared_ptr<FormularzDane> dane = oAktywnyFormularzDane();
    if (!dane)
        return *this;
    dane->UaktualnijFormularz();
    // Change rules first, then the drawing, so the page shows their outcome.
    ODRYSUJBIEAZACYFORMULARZ();
    return *this;
}

bool KreatorF::destroy()
{
    const bool wynik = Kreator::destroy();
    if (QWidget *glowne = GOkno().okno) {
        glowne->activateWindow();
        glowne->setFocus(Qt::OtherFocusReason);
    }
    return wynik;
}

} // namespace kl
