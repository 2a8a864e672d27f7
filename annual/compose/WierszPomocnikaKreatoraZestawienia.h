#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace kl {

class FormularzZestawienie;
class PomocnikKreatoraZestawienia;

// One row of the set-composition tree. The same class is a model row (built
// at every refresh, holding its child rows in aDzieci, never shown) and a
// view item made from one (its children are the view's child items).
class KL_EXPORT WierszPomocnikaKreatoraZestawienia : public ElementDrzewa {
public:
    // Assigns selection members of the set it is given.
    using Akcja = std::function<void(FormularzZestawienie &)>;
    using Ref = std::shared_ptr<WierszPomocnikaKreatoraZestawienia>;

    WierszPomocnikaKreatoraZestawienia(const QString &cID, const QString &cTresc,
                                       const QString &cTooltip = {}, int nIkona = 0, Akcja bWykonaj = {});
    ~WierszPomocnikaKreatoraZestawienia() override;

    // Runs the action on the tree's set and refreshes the tree; a row
    // without an action does nothing and no refresh follows.
    void Wykonaj(PomocnikKreatoraZestawienia &drzewo);

    // The label with " [hint]" when the hint is not blank.
    QString podpis() const;

    QString cID;
    QString cTresc;
    QString cTooltip;
    int nIkona = 0;
    Akcja bWykonaj;
    std::vector<Ref> aDzieci;
};

} // namespace kl
