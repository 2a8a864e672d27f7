/*
 * Loads pairs of key and text from XML and finds a key from a typed name, or a text from a key.
 * The constructor walks the tree once and stores each text with its words already split; the
 * searches then only read that list. Skip words are taken out of both the stored and the typed
 * text by the same functions, so the two sides compare alike. Zapisz writes the pairs in a form
 * the constructor can read back.
 */
#include "annual/edeclaration/EDeklaracjaSlownik.h"

#include "suite/core/documents/XMLDOCUMENT.h"

#include <functional>

namespace kl {

namespace {

// The documentation under an enumeration value: the first found in each
// branch below it gives an entry.
void pobierzWartosc(const XmlNode &e, const QString &klucz, const std::function<void(const QString &)> &dodaj)
{
    if (!e)
        return;
    for (const XmlNode &c : e->getChildList()) {
        if (c->GetName() == QLatin1String("xsd:documentation") ||
            c->GetName() == QLatin1String("documentation")) {
            dodaj(c->GetValue());
            // Leaves only this level: two branches under one enumeration, each with its own
            // documentation, give two entries with the same key.
            return;
        }
        pobierzWartosc(c, klucz, dodaj);
    }
}

} // namespace

EDeklaracjaSlownik::EDeklaracjaSlownik(const QString &xml, std::optional<QStringList> pomijaj)
    : aPomijaj(std::move(pomijaj))
{
    XMLDOCUMENT doc;
    // XML that cannot be loaded leaves the dictionary empty, and both searches then return empty
    // text.
    if (!doc.load(xml))
        return;
    const XmlNode korzen = doc.selectSingleNode(QStringLiteral("*"));
    // A parsed document names elements without their prefix; the schema's
    // own elements are told by their local names.
    std::function<void(const XmlNode &)> pobierzKlucze = [&](const XmlNode &e) {
        if (!e)
            return;
        for (const XmlNode &c : e->getChildList()) {
            if (c->GetName() == QLatin1String("enumeration")) {
                const QString klucz = c->GetAtribute(QStringLiteral("value"));
                // An enumeration with no documentation below it gives no entry.
                pobierzWartosc(c, klucz, [&](const QString &t) {
                    aKrotki.push_back({klucz, t, Podziel(t)});
                });
            } else if (c->GetName() == QLatin1String("Wartosc")) {
                const QString t = c->GetValue();
                // This is the form Zapisz writes. The words are not stored in it but split again
                // here, with the skip list of this object.
                aKrotki.push_back({c->GetAtribute(QStringLiteral("klucz")), t, Podziel(t)});
            } else {
                pobierzKlucze(c);
            }
        }
    };
    pobierzKlucze(korzen);
}

QString EDeklaracjaSlownik::Pomin(const QString &tekst) const
{
    // Without a skip list the text comes back as it is; with one it is also trimmed and put in
    // upper case.
    if (!aPomijaj)
        return tekst;
    QString t = tekst.trimmed().toUpper();
    for (const QString &p : *aPomijaj) {
        const QString w = p.toUpper();
        // An empty skip word would be found at the same place over and over, and the loop below
        // would never end.
        if (w.isEmpty())
            continue;
        QString wynik;
        qsizetype od = 0;
        for (qsizetype i = t.indexOf(w); i >= 0; i = t.indexOf(w, od)) {
            // A space takes the place of the removed word so that its neighbours do not run
            // together. Skipping "URZĄD" in "OPOLE URZĄD 1" leaves several spaces between "OPOLE"
            // and "1", which Podziel swallows.
            wynik += t.mid(od, i - od) + QLatin1Char(' ');
            od = i + w.size();
        }
        t = (wynik + t.mid(od)).trimmed();
    }
    return t;
}

QStringList EDeklaracjaSlownik::Podziel(const QString &tekst) const
{
    QStringList slowa;
    QString t = Pomin(tekst).trimmed();
    while (!t.isEmpty()) {
        const qsizetype p = t.indexOf(QLatin1Char(' '));
        if (p >= 0) {
            slowa << t.left(p).trimmed().toUpper();
            // Trimming the rest drops repeated spaces, so no empty words arise.
            t = t.mid(p + 1).trimmed();
        } else {
            slowa << t.toUpper();
            t.clear();
        }
    }
    return slowa;
}

QString EDeklaracjaSlownik::ZnajdzKlucz(const QString &tekst) const
{
    int najlepszeTrafienia = 0;
    int najmniejszaRoznica = 99;
    QString klucz;
    const QString S = Pomin(tekst).trimmed().toUpper();
    const QStringList W = Podziel(S);
    if (W.isEmpty())
        return {};
    // Spaces at both ends let the first and last words match like the others, and only as whole
    // words.
    const QString s = QLatin1Char(' ') + S + QLatin1Char(' ');
    for (const EDeklaracjaSlownikKrotka &e : aKrotki) {
        const QString T = QLatin1Char(' ') + Pomin(e.cWartosc).trimmed().toUpper() + QLatin1Char(' ');
        int h1 = 0;
        for (const QString &w : W)
            if (T.contains(QLatin1Char(' ') + w + QLatin1Char(' ')))
                ++h1;
        int h2 = 0;
        for (const QString &v : e.aWartosci)
            if (s.contains(QLatin1Char(' ') + v + QLatin1Char(' ')))
                ++h2;
        const int nW = int(W.size());
        const int nE = int(e.aWartosci.size());
        // Every typed word is in the entry and every entry word is in the typed text: nothing can
        // be closer, so the search stops at the first such entry.
        if (h1 == nW && h2 == nE)
            return e.cKlucz;
        // Counts the unmatched words on both sides. Typed "OPOLE" against "PIERWSZY OPOLE" has h1
        // = 1 and h2 = 1, so d = 0 + 1 = 1, and the entry stays a candidate until a better one
        // comes.
        const int d = (nW - h1) + (nE - h2);
        // An entry qualifies when one side is wholly contained in the other. It replaces the
        // candidate only with a smaller difference and no fewer hits, so the earlier entry wins a
        // tie.
        if (h1 == nW && najlepszeTrafienia <= h1 && najmniejszaRoznica > d) {
            najlepszeTrafienia = h1;
            najmniejszaRoznica = d;
            klucz = e.cKlucz;
        }
        if (h2 == nE && najlepszeTrafienia <= h2 && najmniejszaRoznica > d) {
            najlepszeTrafienia = h2;
            najmniejszaRoznica = d;
            klucz = e.cKlucz;
        }
    }
    return klucz;
}

QString EDeklaracjaSlownik::ZnajdzWartosc(const QString &klucz) const
{
    for (const EDeklaracjaSlownikKrotka &e : aKrotki)
        if (e.cKlucz == klucz)
            return e.cWartosc;
    return {};
}

EDeklaracjaSlownik &EDeklaracjaSlownik::Zapisz(const QString &plik)
{
    if (aKrotki.empty())
        return *this;
    XMLDOCUMENT doc;
    const XmlNode korzen = doc.GetRootElement();
    const XmlNode s = korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Slownik")));
    for (const EDeklaracjaSlownikKrotka &e : aKrotki) {
        const XmlNode w = s->addChild(XMLOBJECT::nowy(s, QStringLiteral("Wartosc"), e.cWartosc));
        w->setAtribute(QStringLiteral("klucz"), e.cKlucz);
    }
    doc.save({}, plik);
    return *this;
}

} // namespace kl
