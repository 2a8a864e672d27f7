#pragma once

#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace kl {

// A key-and-text dictionary (tax offices, countries, …) read from the
// enumeration values of a schema file and their documentation texts. A
// name is matched against the texts with the skip words left out; a match
// that is not exact is flagged, so that the caller can show what it chose.
class KL_EXPORT SLOWNIK {
public:
    // The entries come from the file named for the dictionary with
    // ustawZrodlo, else from the newest schema file in the folder set with
    // ustawKatalog that the dictionary's name stands for ("KODUS", "KRAJ").
    explicit SLOWNIK(const QString &nazwa, const QStringList &pomijane = {});
    // From one schema file (its enumerations) or, for a file that is not a
    // schema, from lines "key<TAB>text".
    static SLOWNIK zPliku(const QString &nazwa, const QString &plik, const QStringList &pomijane = {});

    static void ustawZrodlo(const QString &nazwa, const QString &plik);
    static void ustawKatalog(const QString &katalog);
    static QString katalog();

    // The key of the entry that best matches the name, "" when none does;
    // przyblizone tells whether the match was not exact.
    QString ZnajdzKlucz(const QString &tekst, bool *przyblizone = nullptr) const;
    // The text of the entry with exactly that key, "" when there is none.
    QString ZnajdzWartosc(const QString &klucz) const;
    // Writes the entries as "key<TAB>text" lines, whole or not at all.
    bool Zapisz(const QString &plik) const;

    const QString &nazwa() const { return m_nazwa; }
    const QString &plik() const { return m_plik; }
    const std::vector<std::pair<QString, QString>> &wpisy() const { return m_wpisy; }
    void dodaj(const QString &klucz, const QString &tekst);

private:
    SLOWNIK() = default;
    void wczytaj(const QString &plik);
    QString normalizuj(const QString &tekst) const;

    QString m_nazwa;
    QString m_plik;
    QStringList m_pomijane;
    std::vector<std::pair<QString, QString>> m_wpisy;
    std::vector<QString> m_znormalizowane;
};

} // namespace kl
