// Finding a country in names and address texts: the part of KodKraju that
// turns free text into a country.

#include "basics/rates/KodKraju.h"

#include "suite/functions/BezPolskichZnakow.h"

namespace kl {

std::vector<KrajRekord> KodKraju::kandydaci()
{
    ensureKraj();
    // A copy is extended, so the aliases never enter the shared repository, where pasuje() would
    // see them. They stand last, and rows of the table are therefore tried first.
    std::vector<KrajRekord> lista = aKraj();
    lista.emplace_back(QString(), QString(), QStringLiteral("Republika Czeska"), QStringLiteral("Czechy"));
    lista.emplace_back(QString(), QString(), QStringLiteral("Holandia"),
                       QStringLiteral("Holandia (Niderlandy)"));
    lista.emplace_back(QString(), QString(), QStringLiteral("Holandia"), QStringLiteral("Niderlandy"));
    return lista;
}

QString KodKraju::NormalizujNazweKraju(const QString &nazwa)
{
    const QString t = nazwa.trimmed().toUpper();
    if (t.isEmpty())
        return {};
    // These fixed answers come before the repository is touched, so they work even when no firm is
    // open.
    if (t == QLatin1String("PL") || t == QLatin1String("POLSKA") || t == QLatin1String("POLAND"))
        return QStringLiteral("Polska");
    if (t == QLatin1String("CZECHY"))
        return QStringLiteral("Republika Czeska");
    if (t == QLatin1String("HOLANDIA (NIDERLANDY)") || t == QLatin1String("NIDERLANDY"))
        return QStringLiteral("Holandia");
    ensureKraj();
    for (const KrajRekord &r : aKraj()) {
        // The first matching row wins here, unlike in kod(), where the last one does.
        if (pasuje(r, t))
            return r.NAZWA;
    }
    return t;
}

bool KodKraju::toPolska(const QString &nazwa)
{
    return nazwa.trimmed().isEmpty() || NormalizujNazweKraju(nazwa) == QLatin1String("Polska");
}

QStringList KodKraju::parsujKraj(const QString &adres)
{
    const std::vector<KrajRekord> lista = kandydaci();
    const QString a = adres.trimmed();
    const QString aWielkie = a.toUpper();
    for (const KrajRekord &r : lista) {
        for (const QString *imie : {&r.NAZWA, &r.EN}) {
            const QString n = imie->trimmed().toUpper();
            // An empty name would match every address ending with a comma.
            if (n.isEmpty())
                continue;
            // The name must be the whole address or follow a blank or comma, so the end of a
            // longer word is not taken for a country. With a row for Niemcy, "Polna 1, Radom,
            // Niemcy" splits into "Polna 1, Radom" and "Niemcy".
            if (!(aWielkie.endsWith(QLatin1Char(' ') + n) || aWielkie.endsWith(QLatin1Char(',') + n) ||
                  aWielkie == n))
                continue;
            // The country is cut by the length of its upper-cased name, which relies on
            // upper-casing not changing that length.
            const QString krajWAdresie = a.right(n.size());
            QString reszta = a.left(a.size() - n.size()).trimmed();
            if (reszta.endsWith(QLatin1Char(',')))
                reszta = reszta.chopped(1).trimmed();
            return {reszta, NormalizujNazweKraju(krajWAdresie)};
        }
    }
    return {a, QString()};
}

QString KodKraju::znajdzKraj(const QString &tekst)
{
    const std::vector<KrajRekord> lista = kandydaci();
    const QString t = BEZPOLSKICHZNAKOW(tekst.trimmed()).toUpper();
    for (const KrajRekord &r : lista) {
        for (const QString *imie : {&r.NAZWA, &r.EN}) {
            const QString n = imie->trimmed();
            const QString klucz = BEZPOLSKICHZNAKOW(n).toUpper();
            // Both sides lose Polish letters and case, so "Wegry" finds "Węgry". An empty key is
            // skipped because every text contains it. The order of candidates decides, not the
            // position in the text.
            if (!klucz.isEmpty() && t.contains(klucz))
                return n;
        }
    }
    return {};
}

} // namespace kl
