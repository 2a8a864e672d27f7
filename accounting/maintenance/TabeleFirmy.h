#pragma once

#include "runtime/Export.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace kl {
struct TableDefinition;
}

namespace kl::wertola {

// The DBF files of the dictionary's tables in a firm's folders, as the
// maintenance walks them: each year's tables in the year's folder, the
// tables for all years once, in "Tabele".
struct KL_EXPORT PlikTabeli {
    QString sciezka;
    const TableDefinition *definicja = nullptr;
    int rok = 0; // 0 for a table of all years
};

class KL_EXPORT TabeleFirmy {
public:
    TabeleFirmy() = delete;

    // The years that have a folder named by their digits in the firm root.
    static QList<int> dostepneLata(const QString &korzen);
    // The files that exist, in the dictionary's order of names.
    static QList<PlikTabeli> pliki(const QString &korzen, const QList<int> &lata);
    // The index files the table has beside it (its CDX and its NTX files).
    static QStringList plikiIndeksow(const PlikTabeli &plik);
    // The file of that name in the folder, found without regard to case.
    static QString znajdz(const QString &katalog, const QString &nazwa);
};

} // namespace kl::wertola
