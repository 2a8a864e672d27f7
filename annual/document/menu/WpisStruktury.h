#pragma once

#include "annual/shell/tree/MenuFormularzyFormularz.h"
#include "runtime/Export.h"

#include <QString>

#include <optional>
#include <vector>

namespace kl {

// One entry of the forms tree's structure: caption (none in the root
// entry), action (empty for a group node), image number, identifier and the
// entries below it in display order. Only an entry with a caption becomes a
// tree item; the root stands for the view's invisible root.
struct KL_EXPORT WpisStruktury {
    std::optional<QString> caption;
    AkcjaMenu akcja;
    int obraz = 0;
    QString info;
    std::vector<WpisStruktury> dzieci;
};

// A new entry with no children; note the order: caption, image, action.
// Group nodes are made with the first two only.
KL_EXPORT WpisStruktury MAKECHILD(const QString &caption, int obraz, AkcjaMenu akcja = {},
                                  const QString &info = QString());
// Appends the child to the parent's children and gives back the appended one.
KL_EXPORT WpisStruktury &ADDCHILD(WpisStruktury &rodzic, WpisStruktury dziecko);

} // namespace kl
