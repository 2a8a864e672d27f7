#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <optional>

namespace kl {

// Turns a value tree into bytes and back: every kind of value, objects by
// class name, arrays and objects shared as often as they occur in the tree.
// The byte layout is described in runtime/SERIALIZER.md. Neither direction
// throws: a failure gives an empty result and a message in *error.
class KL_EXPORT Serializer {
public:
    // The layout this build writes; files of a later layout are refused.
    static constexpr quint16 FormatVersion = 1;
    // Arrays and objects nested inside one another, at most.
    static constexpr int MaxDepth = 512;

    // Makes the callable of a code block read back from its source; null
    // when the source does not compile (the read then fails).
    using BlockCompiler = std::function<BlockRef(const QString &source)>;

    Serializer() = delete;

    // The bytes of v, or an empty array when v cannot be stored (a code block
    // without source, a text that is not valid UTF-16, a date outside the
    // years 1-9999, a reference without its array, object or block, nesting
    // deeper than MaxDepth); the message names the place in the tree.
    static QByteArray write(const Value &v, QString *error = nullptr);

    // The value the bytes hold, or nullopt with a message naming the byte
    // offset. Objects are made only of classes in ClassRegistry. Either the
    // whole tree comes back or nothing does.
    static std::optional<Value> read(QByteArrayView data, QString *error = nullptr);

    // Installs the compiler for code blocks read back (an empty function
    // removes it). Without one a block keeps its source and evaluates to
    // undefined.
    static void setBlockCompiler(BlockCompiler compile);
};

} // namespace kl
