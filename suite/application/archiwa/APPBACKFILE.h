#pragma once

#include "runtime/Export.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace kl {

// The description record an archive of the firm's data carries: a small
// INI file in the archived folder, packed with it. A record never saved
// reads as no daily archive.
class KL_EXPORT APPBACKFILE {
public:
    QString cOpis;
    bool lDzienne = false;
    // When the record was saved (set by save).
    QDateTime dUtworzenia;

    // The record's file name inside the folder and the archive.
    static QString nazwaPliku();

    // Writes the record into the folder, whole. False when it cannot.
    bool save(const QString &katalog);
    // Removes the record from the folder; true when it is gone.
    bool Delete(const QString &katalog) const;

    // The record read from a folder or from an archive's top; none when
    // there is none or it cannot be read.
    static std::optional<APPBACKFILE> zKatalogu(const QString &katalog);
    static std::optional<APPBACKFILE> zArchiwum(const QString &archiwum, const QString &haslo = {});
    static std::optional<APPBACKFILE> zTekstu(const QByteArray &tresc);
};

} // namespace kl
