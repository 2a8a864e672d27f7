#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kl {

// One entry: the key, its text as read, and the text's words.
struct KL_EXPORT EDeklaracjaSlownikKrotka {
    QString cKlucz;
    QString cWartosc;
    QStringList aWartosci;
};

// Codes and their texts read from a schema's enumerations (each value with
// its documentation) or from a file this class wrote; looked up by key, or
// by a typed name matched word by word with the skip words left out.
class KL_EXPORT EDeklaracjaSlownik {
public:
    EDeklaracjaSlownik(const QString &xml, std::optional<QStringList> pomijaj = {});

    QString ZnajdzKlucz(const QString &tekst) const;
    QString ZnajdzWartosc(const QString &klucz) const;
    // Writes the entries whole or not at all; an empty dictionary writes nothing.
    EDeklaracjaSlownik &Zapisz(const QString &plik);

    const std::vector<EDeklaracjaSlownikKrotka> &krotki() const { return aKrotki; }

private:
    QString Pomin(const QString &tekst) const;
    QStringList Podziel(const QString &tekst) const;

    std::vector<EDeklaracjaSlownikKrotka> aKrotki;
    std::optional<QStringList> aPomijaj;
};

} // namespace kl
