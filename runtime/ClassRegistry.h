#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kl {

// The classes a stored file may rebuild, by name (case-insensitive). This is
// the allow-list of the serialiser: a class that is not registered here is
// never made from a file.
class KL_EXPORT ClassRegistry {
public:
    using Factory = std::function<ObjectRef()>;

    static ClassRegistry &instance();

    void add(const QString &className, Factory make);
    template <typename T>
    void add(const QString &className)
    {
        add(className, [] { return ObjectRef(std::make_shared<T>()); });
    }
    bool contains(const QString &className) const;
    // A new empty object of that class; null when the class is not registered.
    ObjectRef make(const QString &className) const;
    QStringList names() const;

private:
    ClassRegistry();
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace kl
