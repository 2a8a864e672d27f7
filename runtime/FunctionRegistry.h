#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

using Function = std::function<Value(const ValueList &)>;

// The callable functions of a process, by name. Names are looked up
// case-insensitively, as stored texts (forms-tree items, toolbar macros,
// keyboard shortcuts, booking conditions) spell them freely. Texts compiled
// from storage can reach only what is registered here.
class KL_EXPORT FunctionRegistry {
public:
    static FunctionRegistry &instance();

    // A later registration of the same name replaces the earlier one (a tax
    // year's variant over the model's function).
    void add(const QString &name, Function fn);
    bool contains(const QString &name) const;
    std::optional<Function> find(const QString &name) const;
    // Calls a registered function; nullopt when there is none of that name.
    std::optional<Value> call(const QString &name, const ValueList &args = {}) const;
    QStringList names() const;
    void remove(const QString &name);

private:
    FunctionRegistry();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
