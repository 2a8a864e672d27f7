#pragma once

#include "runtime/Export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kl {

// The packer of the suite's archives. The format follows the archive's
// extension: ".7z" is 7-Zip, anything else zip. An archive is written whole:
// a temporary file beside the target, renamed over it once complete, so a
// failure leaves an older archive of that name as it was. Reading refuses
// the whole archive, before anything is written, when any entry would leave
// the target folder: an absolute path, a drive, a ".." part, a link or a
// special file.

struct OpcjeZip {
    // Empty: no password. A zip gets the traditional zip encryption; 7-Zip
    // archives cannot be written with a password here (refused).
    QString haslo;
    // With the subfolders of the folder.
    bool podkatalogi = true;
    // An entry left out: its name relative to the folder ("/" between
    // parts) and whether it is a folder.
    std::function<bool(const QString &nazwa, bool katalog)> pomin;
};

// Packs the folder's files (and subfolders) into the archive; the archive
// itself is left out when it lies in the folder. False with *blad.
KL_EXPORT bool ZIPKATALOG(const QString &katalog, const QString &archiwum, const OpcjeZip &opcje,
                          QString *blad = nullptr);

// The packer's call form: maska is a folder followed by "*.*" (either
// separator before it). lPodkatalogi: with the subfolders. lBezZalacznikow:
// the attachments of the folder's top ("*.pdf", "*.jpg", "*.jpeg", "*.bmp")
// stay out, as a daily archive's restore keeps those of the firm anyway.
KL_EXPORT bool ZIP(const QString &archiwum, const QString &maska, const QString &haslo = {},
                   bool lPodkatalogi = false, bool lBezZalacznikow = false, QString *blad = nullptr);

// The entries' names after the checks, folders with a trailing "/"; false
// with *blad for a refused or unreadable archive.
KL_EXPORT bool ZIPSPRAWDZ(const QString &archiwum, QStringList *nazwy, QString *blad = nullptr,
                          const QString &haslo = {});

// Unpacks into the folder (made when missing, with its parents), after the
// checks; existing files of the same names are replaced, each written whole.
// Every file written is compared in size with its entry. False with *blad.
KL_EXPORT bool UNZIP(const QString &archiwum, const QString &katalog, const QString &haslo = {},
                     QString *blad = nullptr);

// The content of one file entry (its name as ZIPSPRAWDZ gives it); none when
// the archive is refused or has no such entry.
KL_EXPORT std::optional<QByteArray> ZIPWPIS(const QString &archiwum, const QString &nazwa,
                                            const QString &haslo = {});

// Whether an entry's name stays inside the folder it is unpacked into.
KL_EXPORT bool bezpiecznaNazwaWpisu(const QString &nazwa);

} // namespace kl
