#pragma once

#include "basics/rates/KrajRekord.h"
#include "runtime/Export.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kl {

// Country codes and names: the built-in table of the EU member states (Poland
// twice, once as two blanks, and Great Britain), the repository of every
// country from table KRAJ, read once per process, and the look-ups between
// codes, names and the Polish locative phrase. The home country may be
// written as an empty code.
class KL_EXPORT KodKraju {
public:
    KodKraju() = delete;

    // Loads the repository while it is empty.
    static void ensureKraj();
    // Adds the built-in codes, two blanks first, to a drop-down field (any
    // type with addItem(text) and ustawDana(n)) and marks its first line.
    template <class PoleZwijane> static PoleZwijane &dodajDoPolaZwijanego(PoleZwijane &pole)
    {
        for (const QString &k : pobierz())
            pole.addItem(k);
        pole.ustawDana(1);
        return pole;
    }
    // The two-letter code of a name; a two-character argument as it is; two
    // blanks when the name is not found.
    static QString kod(const QString &nazwaLubKod);
    // From the built-in table: the Polish name, the preposition with the
    // place form ("w Niemczech"), the place form alone; empty when unknown.
    static QString kraj(const QString &kod);
    static QString wKraju(const QString &kod);
    static QString kraju(const QString &kod);
    // The codes of the built-in table, in its order.
    static QStringList pobierz();
    // An EU member state other than Poland, by code or name.
    static bool uniaEuropejska(const QString &kodLubNazwa);
    // The Polish name of a three-letter code; the code padded to three
    // characters when the repository has no such row.
    static QString Alpha3Nazwa(const QString &alpha3);
    // The canonical Polish name of a name or code; the text upper-cased when
    // unknown.
    static QString NormalizujNazweKraju(const QString &nazwa);
    // Empty, or Poland.
    static bool toPolska(const QString &nazwa);
    // {the address without the country at its end, the country's canonical
    // name or the empty text}.
    static QStringList parsujKraj(const QString &adres);
    // The first country name found anywhere in the text, as the candidate
    // spells it; empty when none.
    static QString znajdzKraj(const QString &tekst);
    // Portugal for its two special codes "XA" and "XM".
    static QString prawdziwyKodKraju(const QString &kod);

private:
    struct Wiersz {
        QString kod, nazwa, przyimek, miejscownik;
    };
    static const std::vector<Wiersz> &aKod();
    static std::vector<KrajRekord> &aKraj();
    static const Wiersz *wierszKodu(const QString &kod);
    // The repository row match: t is trimmed and upper-cased.
    static bool pasuje(const KrajRekord &r, const QString &t);
    // The repository followed by the Czech and Dutch aliases.
    static std::vector<KrajRekord> kandydaci();
    friend struct KodKrajuTestAccess;
};

} // namespace kl
