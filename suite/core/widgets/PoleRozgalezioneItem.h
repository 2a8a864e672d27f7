#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <memory>
#include <vector>

class QTreeWidgetItem;

namespace kl {

class PoleRozgalezione;

// One item of a tree list: a caption, the caller's data (xDane, undefined
// for an item that only groups others) and the items under it.
class KL_EXPORT PoleRozgalezioneItem : public std::enable_shared_from_this<PoleRozgalezioneItem> {
public:
    using Ref = std::shared_ptr<PoleRozgalezioneItem>;

    static Ref nowy(const QString &caption, const Value &dane = Value());

    QString caption() const { return m_caption; }
    const std::vector<Ref> &children() const { return m_children; }
    // Null at the top level.
    PoleRozgalezioneItem *parent() const { return m_parent; }

    Value xDane;

private:
    explicit PoleRozgalezioneItem(const QString &caption, const Value &dane);
    friend class PoleRozgalezione;

    QString m_caption;
    std::vector<Ref> m_children;
    PoleRozgalezioneItem *m_parent = nullptr;
    // The row that shows the item while its list has a widget.
    QTreeWidgetItem *m_widok = nullptr;
};

} // namespace kl
