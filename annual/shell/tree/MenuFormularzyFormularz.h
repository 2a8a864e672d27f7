#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"

#include <QString>

#include <functional>

namespace kl {

// What choosing a forms-tree item does: a callable with no arguments, or
// empty for an item that does nothing.
using AkcjaMenu = std::function<Value()>;

// The inert action: does nothing and gives nothing. Put into an item's
// onClick, or into the tree's marked-item handler, it makes it inactive.
KL_EXPORT Value akcjaBezczynna();
// Whether an action is the inert one.
KL_EXPORT bool jestBezczynna(const AkcjaMenu &akcja);

// One item of the forms tree.
class KL_EXPORT MenuFormularzyFormularz : public ElementDrzewa {
public:
    MenuFormularzyFormularz();
    ~MenuFormularzyFormularz() override;

    // What choosing the item does; made inert before the item is removed.
    AkcjaMenu onClick;
    // The item's key among its siblings ("PIT360", "PITB000"); with the
    // caption, what tells an unchanged item.
    QString info;
};

} // namespace kl
