#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The readers under test read files; each input is written to a file in the
// process's own temporary folder first.
namespace kl::fuzz {

QString writeFile(const char *name, const uint8_t *data, size_t size);
QString writeFile(const char *name, const QByteArray &bytes);

} // namespace kl::fuzz
