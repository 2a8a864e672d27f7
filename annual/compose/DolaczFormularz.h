#pragma once

#include "annual/compose/Kreator.h"
#include "runtime/Export.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kl {

class FormularzZestawienie;
class PoleZwijane;

// The attach-form wizard "Dołączanie formularza do deklaracji": a drop-down
// of every form the open set can still take, then a closing page that
// reports the attaching; its forward button opens the new form. Constructing
// it runs it; it returns when its window has closed.
class KL_EXPORT DolaczFormularz : public Kreator {
public:
    // {display text, identifier}
    using Wpis = std::pair<QString, QString>;

    // Runs the wizard in place of its modal loop, once the first page is
    // shown; a window still open when it returns is closed. Tests install one
    // and drive the pages; it returns the runner installed before.
    using Przebieg = std::function<void(DolaczFormularz &)>;
    static Przebieg ustawPrzebieg(Przebieg przebieg);

    DolaczFormularz();
    ~DolaczFormularz() override;

    static void INITCLASS();

    static QString dolacz(const QString &identyfikator);
    static QString uruchomFormularz(const QString &identyfikator);

    // aFormularze rebuilt from the open set.
    bool formularzeDoDodania();
    // The entries a set can take, in display order.
    static std::vector<Wpis> formularzeDoDodania(const FormularzZestawienie &z);

    void WyborFormularza();
    void Koniec();

    const std::vector<Wpis> &aFormularze() const { return m_formularze; }
    // The drop-down of the choice page while it is shown, else null.
    PoleZwijane *lista() const { return m_lista.get(); }

private:
    std::vector<Wpis> m_formularze;
    std::unique_ptr<PoleZwijane> m_lista;
};

} // namespace kl
