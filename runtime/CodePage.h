#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace kl {

// The single-byte code pages of the files the suite shares with other
// programs: 852 for DBF text, Windows 1250 where a file format names it.
enum class CodePage { Cp852, Cp1250 };

KL_EXPORT QString decode(CodePage cp, const char *bytes, qsizetype length);
KL_EXPORT QString decode(CodePage cp, const QByteArray &bytes);
// A character the code page lacks becomes '?'.
KL_EXPORT QByteArray encode(CodePage cp, QStringView text);
// Writes at most `capacity` bytes into out; returns how many were written.
KL_EXPORT qsizetype encodeInto(CodePage cp, QStringView text, char *out, qsizetype capacity);
// Whether every character of text exists in the code page.
KL_EXPORT bool representable(CodePage cp, QStringView text);

} // namespace kl
