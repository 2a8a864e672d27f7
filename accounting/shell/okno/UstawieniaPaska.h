#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <map>

namespace kl::wertola {

// The stored toolbar list: the user's settings store "Pasek Narzedzi",
// section "Pasek Narzędzi", keys "Przycisk 1" … "Przycisk N", each a command
// name, "Separator" or empty. Changes are kept until save, which writes the
// file whole, keeping its other sections and lines.
class KL_EXPORT UstawieniaPaska {
public:
    UstawieniaPaska();
    explicit UstawieniaPaska(QString plik);

    static QString sekcja();
    static QString klucz(int pozycja);
    // N, the option maxIloscIkonPaskaNarzedzi.
    static int maxIlosc();

    const QString &plik() const { return m_plik; }
    QString get(int pozycja) const;
    void update(int pozycja, const QString &wartosc);
    // False, with *blad, when the file could not be written; the old one
    // then stays as it was.
    bool save(QString *blad = nullptr);
    // The list: positions 1, 2, … up to the first empty one or to n.
    QStringList lista(int n) const;

private:
    QString m_plik;
    std::map<int, QString> m_zmiany;
};

} // namespace kl::wertola
