/*
 * Answers questions about country codes and names from two sources: the fixed table in aKod(),
 * which also has the Polish place forms, and the repository of KRAJ rows, loaded on demand by
 * ensureKraj(). Look-ups by two-letter code go through wierszKodu() and use the fixed table alone.
 * kod() goes from a name to a code and turns to the repository only when the fixed table gives a
 * blank code, and uniaEuropejska() builds on kod(). Both sources are static and shared by all
 * callers.
 */
#include "basics/rates/KodKraju.h"

#include "suite/functions/TextFunctions.h"

namespace kl {

namespace {

// Greece is EL, as in aKod(). Great Britain is in that table but not here, so it counts as outside
// the Union; Poland is listed and is excluded in uniaEuropejska() itself.
const QString kUniaEuropejska =
    QStringLiteral("AT|BE|BG|HR|CY|CZ|DK|EE|FI|FR|EL|ES|NL|IE|LT|LU|LV|MT|DE|PL|PT|RO|SK|SI|SE|HU|IT");

} // namespace

const std::vector<KodKraju::Wiersz> &KodKraju::aKod()
{
    // Built once on the first call and never changed, so the row pointers handed out by
    // wierszKodu() stay valid. The blank row has to come first: kod() stops at the first "Polska",
    // and dodajDoPolaZwijanego() marks the first line.
    static const std::vector<Wiersz> tabela = {
        {QStringLiteral("  "), QStringLiteral("Polska"), QStringLiteral("w"), QStringLiteral("Polsce")},
        {QStringLiteral("AT"), QStringLiteral("Austria"), QStringLiteral("w"), QStringLiteral("Austrii")},
        {QStringLiteral("BE"), QStringLiteral("Belgia"), QStringLiteral("w"), QStringLiteral("Belgii")},
        {QStringLiteral("BG"), QStringLiteral("Bułgaria"), QStringLiteral("w"), QStringLiteral("Bułgarii")},
        {QStringLiteral("CY"), QStringLiteral("Cypr"), QStringLiteral("na"), QStringLiteral("Cyprze")},
        {QStringLiteral("CZ"), QStringLiteral("Czechy"), QStringLiteral("w"), QStringLiteral("Czechach")},
        {QStringLiteral("DE"), QStringLiteral("Niemcy"), QStringLiteral("w"), QStringLiteral("Niemczech")},
        {QStringLiteral("DK"), QStringLiteral("Dania"), QStringLiteral("w"), QStringLiteral("Danii")},
        {QStringLiteral("EE"), QStringLiteral("Estonia"), QStringLiteral("w"), QStringLiteral("Estonii")},
        {QStringLiteral("EL"), QStringLiteral("Grecja"), QStringLiteral("w"), QStringLiteral("Grecji")},
        {QStringLiteral("ES"), QStringLiteral("Hiszpania"), QStringLiteral("w"), QStringLiteral("Hiszpanii")},
        {QStringLiteral("FI"), QStringLiteral("Finlandia"), QStringLiteral("w"), QStringLiteral("Finlandii")},
        {QStringLiteral("FR"), QStringLiteral("Francja"), QStringLiteral("w"), QStringLiteral("Francji")},
        {QStringLiteral("GB"), QStringLiteral("Wielka Brytania"), QStringLiteral("w"),
         QStringLiteral("Wielkiej Brytanii")},
        {QStringLiteral("HU"), QStringLiteral("Węgry"), QStringLiteral("na"), QStringLiteral("Węgrzech")},
        {QStringLiteral("HR"), QStringLiteral("Chorwacja"), QStringLiteral("w"), QStringLiteral("Chorwacji")},
        {QStringLiteral("IE"), QStringLiteral("Irlandia"), QStringLiteral("w"), QStringLiteral("Irlandii")},
        {QStringLiteral("IT"), QStringLiteral("Włochy"), QStringLiteral("w"), QStringLiteral("Włoszech")},
        {QStringLiteral("LT"), QStringLiteral("Litwa"), QStringLiteral("na"), QStringLiteral("Litwie")},
        {QStringLiteral("LU"), QStringLiteral("Luksemburg"), QStringLiteral("w"),
         QStringLiteral("Luksemburgu")},
        {QStringLiteral("LV"), QStringLiteral("Łotwa"), QStringLiteral("na"), QStringLiteral("Łotwie")},
        {QStringLiteral("MT"), QStringLiteral("Malta"), QStringLiteral("na"), QStringLiteral("Malcie")},
        {QStringLiteral("NL"), QStringLiteral("Holandia"), QStringLiteral("w"), QStringLiteral("Holandii")},
        {QStringLiteral("PL"), QStringLiteral("Polska"), QStringLiteral("w"), QStringLiteral("Polsce")},
        {QStringLiteral("PT"), QStringLiteral("Portugalia"), QStringLiteral("w"),
         QStringLiteral("Portugalii")},
        {QStringLiteral("RO"), QStringLiteral("Rumunia"), QStringLiteral("w"), QStringLiteral("Rumunii")},
        {QStringLiteral("SE"), QStringLiteral("Szwecja"), QStringLiteral("w"), QStringLiteral("Szwecji")},
        {QStringLiteral("SK"), QStringLiteral("Słowacja"), QStringLiteral("w"), QStringLiteral("Słowacji")},
        {QStringLiteral("SI"), QStringLiteral("Słowenia"), QStringLiteral("w"), QStringLiteral("Słowenii")},
    };
    return tabela;
}

std::vector<KrajRekord> &KodKraju::aKraj()
{
    static std::vector<KrajRekord> repozytorium;
    return repozytorium;
}

void KodKraju::ensureKraj()
{
    // An empty repository is read again: the table may have rows by now.
    if (aKraj().empty())
        aKraj() = KrajRekord::inicjalizujRepozytorium();
}

const KodKraju::Wiersz *KodKraju::wierszKodu(const QString &kod)
{
    // The argument is trimmed but the table's codes are not, so " de" finds DE, while a blank code
    // becomes empty and never equals the two-blank row. Callers get nullptr for it.
    const QString k = kod.trimmed().toUpper();
    for (const Wiersz &w : aKod()) {
        if (w.kod == k)
            return &w;
    }
    return nullptr;
}

bool KodKraju::pasuje(const KrajRekord &r, const QString &t)
{
    // Codes are only trimmed, names are upper-cased as well, so the codes in the table must
    // already be in capitals to match.
    return (!r.ALPHA3.isEmpty() && r.ALPHA3.trimmed() == t) || (!r.KRAJ.isEmpty() && r.KRAJ.trimmed() == t) ||
           (!r.NAZWA.isEmpty() && r.NAZWA.trimmed().toUpper() == t) ||
           (!r.EN.isEmpty() && r.EN.trimmed().toUpper() == t);
}

QString KodKraju::kod(const QString &nazwaLubKod)
{
    // Any two characters pass unchanged and unchecked, so "de" stays "de" and an unknown code is
    // not rejected.
    if (nazwaLubKod.size() == 2)
        return nazwaLubKod;
    QString wynik = QStringLiteral("  ");
    const QString t = nazwaLubKod.trimmed().toUpper();
    for (const Wiersz &w : aKod()) {
        // "Niemcy" stops here with DE. "Polska" stops at the first row with two blanks, which
        // counts as not found below, so the repository is asked too and a row named Polska
        // replaces the blanks with its own code.
        if (w.nazwa.toUpper() == t) {
            wynik = w.kod;
            break;
        }
    }
    if (t == QStringLiteral("REPUBLIKA CZESKA") || t == QStringLiteral("CZECHY")) {
        wynik = QStringLiteral("CZ");
    } else if (t == QStringLiteral("HOLANDIA (NIDERLANDY)") || t == QStringLiteral("NIDERLANDY")) {
        wynik = QStringLiteral("NL");
    } else if (wynik.trimmed().isEmpty()) {
        ensureKraj();
        // The last matching row wins.
        for (const KrajRekord &r : aKraj()) {
            // Three-letter codes and English names are also resolved here, since pasuje() compares
            // all four texts of a row.
            if (pasuje(r, t))
                wynik = r.KRAJ;
        }
    }
    return wynik;
}

QString KodKraju::kraj(const QString &kod)
{
    if (kod.trimmed().isEmpty())
        return {};
    const Wiersz *w = wierszKodu(kod);
    return w ? w->nazwa : QString();
}

QString KodKraju::wKraju(const QString &kod)
{
    const Wiersz *w = wierszKodu(kod);
    // For LT this gives "na Litwie": the preposition is stored with each country because it cannot
    // be derived from the name.
    return w ? w->przyimek + QLatin1Char(' ') + w->miejscownik : QString();
}

QString KodKraju::kraju(const QString &kod)
{
    const Wiersz *w = wierszKodu(kod);
    return w ? w->miejscownik : QString();
}

QStringList KodKraju::pobierz()
{
    QStringList kody;
    for (const Wiersz &w : aKod())
        kody << w.kod;
    return kody;
}

bool KodKraju::uniaEuropejska(const QString &kodLubNazwa)
{
    if (kodLubNazwa.isEmpty())
        return false;
    QString k = kodLubNazwa;
    k.remove(QLatin1Char('"'));
    // Quotes are removed before the length is tested, so a quoted DE is taken as a code and not
    // looked up as a name. An unknown name comes back from kod() as blanks, which end as an empty
    // text and give false.
    if (k.size() != 2)
        k = kod(k);
    const QString t = k.trimmed().toUpper();
    // Whole codes only: a piece of one (a single letter) is no member state.
    return !t.isEmpty() && t != QLatin1String("PL") && kUniaEuropejska.split(QLatin1Char('|')).contains(t);
}

QString KodKraju::Alpha3Nazwa(const QString &alpha3)
{
    if (alpha3.isEmpty())
        return {};
    const QString t = alpha3.trimmed();
    if (t == QLatin1String("POL"))
        return QStringLiteral("Polska");
    // A longer text is no three-letter code: it is neither cut nor searched.
    if (t.size() > 3)
        return t;
    // Stored codes are compared untrimmed, so a shorter code is padded to the same three
    // characters. Letter case is not changed: "deu" does not match DEU and is returned as given.
    const QString kod3 = FILL(t, 3);
    ensureKraj();
    for (const KrajRekord &r : aKraj()) {
        if (!r.ALPHA3.isEmpty() && r.ALPHA3 == kod3)
            return r.NAZWA;
    }
    return kod3;
}

QString KodKraju::prawdziwyKodKraju(const QString &kod)
{
    // The comparison is exact, with no trimming or change of case; other codes pass through.
    if (kod == QLatin1String("XA") || kod == QLatin1String("XM"))
        return QStringLiteral("PT");
    return kod;
}

} // namespace kl
