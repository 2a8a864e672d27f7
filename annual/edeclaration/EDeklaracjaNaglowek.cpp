/*
 * Writes the declaration's header and its form code as XML. The header appends its own element
 * first, then lets the form code part write itself under it, and goes on with its leaves in a
 * fixed order in which only the purpose of filing can move. Both classes ignore the name argument
 * and use element names without the prefix members. A form fills in its values and calls Stworz()
 * before writing, so that a form code part exists.
 */
#include "annual/edeclaration/EDeklaracjaNaglowek.h"

#include "runtime/ClassRegistry.h"

namespace kl {

void EDeklaracjaNaglowekKodFormularza::members(Members &m)
{
    m.member("cKodFormularza", cKodFormularza);
    m.member("cKodSystemowy", cKodSystemowy);
    m.member("cKodPodatku", cKodPodatku);
    m.member("cRodzajZobowiazania", cRodzajZobowiazania);
    m.member("cWersjaSchemy", cWersjaSchemy);
}

EDeklaracjaNaglowekKodFormularza &EDeklaracjaNaglowekKodFormularza::Stworz(const QString &kod,
                                                                           const QString &kodSystemowy,
                                                                           const QString &kodPodatku,
                                                                           const QString &rodzaj,
                                                                           const QString &wersja)
{
    // Every field is overwritten, so arguments left out clear what was set before.
    cKodFormularza = kod;
    cKodSystemowy = kodSystemowy;
    cKodPodatku = kodPodatku;
    cRodzajZobowiazania = rodzaj;
    cWersjaSchemy = wersja;
    return *this;
}

XmlNode EDeklaracjaNaglowekKodFormularza::StworzXML(const XmlNode &rodzic, const std::optional<QString> &)
{
    // The element is written even when the code is empty, unlike the header's leaves. The parent
    // serves both as the context and as the place to append.
    const XmlNode e = lisc(rodzic, rodzic, QStringLiteral("KodFormularza"), cKodFormularza);
    // The table pairs each attribute name with a pointer to its member, so the values are read
    // without copying. Its order is the order in which the attributes are set, and an empty value
    // leaves its attribute out.
    const std::pair<const char *, const QString *> atrybuty[] = {{"kodPodatku", &cKodPodatku},
                                                                 {"kodSystemowy", &cKodSystemowy},
                                                                 {"rodzajZobowiazania", &cRodzajZobowiazania},
                                                                 {"wersjaSchemy", &cWersjaSchemy}};
    for (const auto &[nazwa, wartosc] : atrybuty)
        if (!wartosc->isEmpty())
            e->setAtribute(QString::fromLatin1(nazwa), *wartosc);
    return e;
}

void EDeklaracjaNaglowek::members(Members &m)
{
    m.member("oKodFormularza", oKodFormularza);
    m.member("cWariantFormularza", cWariantFormularza);
    m.member("lCelZlozeniaWymagany", lCelZlozeniaWymagany);
    m.member("lCelZlozeniaPoRokOkres", lCelZlozeniaPoRokOkres);
    m.member("cCelZlozenia", cCelZlozenia);
    m.member("cCelZlozeniaPoz", cCelZlozeniaPoz);
    m.member("cRok", cRok);
    m.member("cRokPoz", cRokPoz);
    m.member("cOkres", cOkres);
    m.member("cOkresPoz", cOkresPoz);
    m.member("lOkresKwartal", lOkresKwartal);
    m.member("cOkresOd", cOkresOd);
    m.member("cOkresDo", cOkresDo);
    m.member("cOkresOdPoz", cOkresOdPoz);
    m.member("cOkresDoPoz", cOkresDoPoz);
    m.member("cKodUrzedu", cKodUrzedu);
}

EDeklaracjaNaglowek &EDeklaracjaNaglowek::Stworz()
{
    // Any object already held is kept, so a form code filled in beforehand survives this call.
    if (!oKodFormularza.isObject()) {
        auto kod = std::make_shared<EDeklaracjaNaglowekKodFormularza>();
        kod->Stworz();
        oKodFormularza = Value(kod);
    }
    return *this;
}

XmlNode EDeklaracjaNaglowek::StworzXMLCelZlozenia(const XmlNode &naglowek)
{
    // Null tells that no element was made; the header's StworzXML does not use the result.
    if (cCelZlozenia.isEmpty())
        return nullptr;
    const XmlNode e = XMLOBJECT::nowy(naglowek, QStringLiteral("CelZlozenia"), cCelZlozenia);
    if (!cCelZlozeniaPoz.isEmpty())
        e->setAtribute(QStringLiteral("poz"), cCelZlozeniaPoz);
    return naglowek->addChild(e);
}

XmlNode EDeklaracjaNaglowek::StworzXML(const XmlNode &rodzic, const std::optional<QString> &)
{
    const XmlNode n = rodzic->addChild(XMLOBJECT::nowy(rodzic, QStringLiteral("Naglowek")));
    // Writes a leaf with an optional "poz" attribute. The text decides: without it there is no
    // element, even when a position is set.
    const auto zPoz = [&](const QString &nazwa, const QString &tekst, const QString &poz) {
        if (tekst.isEmpty())
            return;
        const XmlNode e = lisc(n, n, nazwa, tekst);
        if (!poz.isEmpty())
            e->setAtribute(QStringLiteral("poz"), poz);
    };
    // When the member holds no form code part, the header simply goes without that element.
    if (const auto kod = KodFormularza())
        kod->StworzXML(n);
    if (!cWariantFormularza.isEmpty())
        lisc(n, n, QStringLiteral("WariantFormularza"), cWariantFormularza);
    // This test and its opposite after the periods exclude each other, so the purpose is written
    // at most once: before the year by default, or after "OkresDo" when the flag is set.
    if (!lCelZlozeniaPoRokOkres)
        StworzXMLCelZlozenia(n);
    zPoz(QStringLiteral("Rok"), cRok, cRokPoz);
    // One member serves both kinds of period and the flag picks the name: cOkres "3" becomes
    // "Kwartal" with the flag and "Miesiac" without it.
    zPoz(lOkresKwartal ? QStringLiteral("Kwartal") : QStringLiteral("Miesiac"), cOkres, cOkresPoz);
    zPoz(QStringLiteral("OkresOd"), cOkresOd, cOkresOdPoz);
    zPoz(QStringLiteral("OkresDo"), cOkresDo, cOkresDoPoz);
    if (lCelZlozeniaPoRokOkres)
        StworzXMLCelZlozenia(n);
    if (!cKodUrzedu.isEmpty())
        lisc(n, n, QStringLiteral("KodUrzedu"), cKodUrzedu);
    return n;
}

namespace {
// Registers both classes by name during static initialisation; the value itself is always true.
[[maybe_unused]] const bool zarejestrowane =
    (ClassRegistry::instance().add<EDeklaracjaNaglowek>(QStringLiteral("EDeklaracjaNaglowek")),
     ClassRegistry::instance().add<EDeklaracjaNaglowekKodFormularza>(
         QStringLiteral("EDeklaracjaNaglowekKodFormularza")),
     true);
} // namespace

} // namespace kl
