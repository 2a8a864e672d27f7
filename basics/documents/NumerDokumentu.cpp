/*
 * Reduces a document number to a bare key, so that two spellings of one number compare equal, and
 * offers the same method to stored texts through the class object registered at load time. For
 * example "fv 12/2024" becomes "FV 12/2024", then " 12/2024", then "122024" followed by blanks up
 * to 45 characters.
 */
#include "basics/documents/NumerDokumentu.h"

#include "basics/documents/KlasaRegul.h"
#include "suite/functions/TextFunctions.h"

namespace kl {

QString NumerDokumentu::normalizuj(const QString &numer)
{
    static const QString kDozwolone = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QString t = numer.toUpper();
    // Cutting leaves the prefix's blank in front, so a second prefix right
    // behind the first stays.
    for (const QString &prefiks : {QStringLiteral("WN "), QStringLiteral("FV "), QStringLiteral("FS ")})
        if (STARTSWITH(t, prefiks))
            t = t.mid(prefiks.size() - 1);
    QString wynik;
    wynik.reserve(t.size());
    // This also drops the blank that the prefix cut left in front, along with slashes, dashes and
    // letters outside A-Z.
    for (const QChar c : t)
        if (kDozwolone.contains(c))
            wynik += c;
    return FILL(wynik, 45);
}

namespace {
const bool zarejestrowana = klasaRegul::zarejestruj(QStringLiteral("NUMERDOKUMENTU"),
                                                    [](const ValueList &) { return NUMERDOKUMENTU(); });
} // namespace

Value NUMERDOKUMENTU()
{
    return klasaRegul::obiekt(QStringLiteral("NumerDokumentu"), {{"normalizuj", [](const ValueList &a) {
                                                                      return Value(NumerDokumentu::normalizuj(
                                                                          klasaRegul::argument(a, 0).text()));
                                                                  }}});
}

} // namespace kl
