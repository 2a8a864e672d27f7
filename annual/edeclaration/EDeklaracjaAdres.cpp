/*
 * Turns addresses into XML elements and into rows of the declaration window. EDeklaracjaAdres is a
 * wrapper: it writes an outer element, hands its children's prefix to the address it holds and
 * lets that address write itself inside. The held address is Polish or foreign, and each kind has
 * its own leaves, its own rows and its own choice of required fields. The fields required in the
 * XML are the same ones that are checked in the window, so the two lists must change together.
 */
#include "annual/edeclaration/EDeklaracjaAdres.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "runtime/ClassRegistry.h"

namespace kl {

// The 2022 to 2024 schemas write addresses without a prefix.

namespace {
// Spaces alone count as blank.
bool niepusty(const QString &s)
{
    return !s.trimmed().isEmpty();
}
} // namespace

EDeklaracjaAdresPolski::EDeklaracjaAdresPolski() = default;

// The two prefixes are stored with the address because StworzXML names its elements with them.
void EDeklaracjaAdresPolski::members(Members &m)
{
    m.member("lDziedziczPrzedrostek", lDziedziczPrzedrostek);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cKodKraju", cKodKraju);
    m.member("cWojewodztwo", cWojewodztwo);
    m.member("cPowiat", cPowiat);
    m.member("cGmina", cGmina);
    m.member("cUlica", cUlica);
    m.member("cNrDomu", cNrDomu);
    m.member("cNrLokalu", cNrLokalu);
    m.member("cMiejscowosc", cMiejscowosc);
    m.member("cKodPocztowy", cKodPocztowy);
    m.member("cPoczta", cPoczta);
}

// The address's own element takes cPrzedrostek, while the leaves inside it take
// cPrzedrostekDlaDzieci. Without a name given, the element is called AdresPol.
XmlNode EDeklaracjaAdresPolski::StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa)
{
    const XmlNode e =
        rodzic->addChild(XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(QStringLiteral("AdresPol"))));
    // Rows are written from top to bottom, so their order here is the order of the elements in the
    // document. The flag marks a leaf that is written even when its text is empty.
    const struct {
        const char *nazwa;
        const QString *tekst;
        bool zawsze;
    } liscie[] = {{"KodKraju", &cKodKraju, true},
                  {"Wojewodztwo", &cWojewodztwo, true},
                  {"Powiat", &cPowiat, true},
                  {"Gmina", &cGmina, true},
                  {"Ulica", &cUlica, false},
                  {"NrDomu", &cNrDomu, true},
                  {"NrLokalu", &cNrLokalu, false},
                  {"Miejscowosc", &cMiejscowosc, true},
                  {"KodPocztowy", &cKodPocztowy, true},
                  {"Poczta", &cPoczta, false}};
    // With both cUlica and cNrDomu empty, no Ulica element appears but an empty NrDomu does, so a
    // missing required value stays visible in the document.
    for (const auto &l : liscie)
        if (l.zawsze || !l.tekst->isEmpty())
            lisc(e, e, cPrzedrostekDlaDzieci + QString::fromLatin1(l.nazwa), *l.tekst);
    return e;
}

// A caption and its field share the same horizontal position, so moving one means moving the
// other. Where a last argument is given, it is the result of checking the value; street, flat
// number and post office are optional and go without one.
void EDeklaracjaAdresPolski::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    w.NowyWierszOpisu()
        .DodajOpis(20, QStringLiteral("Kraj"))
        .DodajOpis(140, QStringLiteral("Województwo"))
        .DodajOpis(280, QStringLiteral("Powiat"))
        .DodajOpis(420, QStringLiteral("Gmina"));
    // The country is shown decoded, but the check is made on the stored code itself.
    w.NowyWierszPola()
        .DodajPole(20, 100, EDeklaracja::ZdekodujKodKraju(cKodKraju), EDeklaracja::SprawdzKodKraju(cKodKraju))
        .DodajPole(140, 120, cWojewodztwo, niepusty(cWojewodztwo))
        .DodajPole(280, 120, cPowiat, niepusty(cPowiat))
        .DodajPole(420, 120, cGmina, niepusty(cGmina));
    w.NowyWierszOpisu()
        .DodajOpis(20, QStringLiteral("Ulica"))
        .DodajOpis(180, QStringLiteral("Nr Domu"))
        .DodajOpis(240, QStringLiteral("Nr Lokalu"))
        .DodajOpis(300, QStringLiteral("Miejscowość"));
    w.NowyWierszPola()
        .DodajPole(20, 140, cUlica)
        .DodajPole(180, 40, cNrDomu, niepusty(cNrDomu))
        .DodajPole(240, 40, cNrLokalu)
        .DodajPole(300, 160, cMiejscowosc, niepusty(cMiejscowosc));
    w.NowyWierszOpisu().DodajOpis(20, QStringLiteral("Kod Pocztowy"));
    // Caption and field stand in different rows, so the same test is made twice; each call adds to
    // the row begun just before it. If the two tests differed, a caption could stand over nothing.
    if (niepusty(cPoczta))
        w.DodajOpis(110, QStringLiteral("Poczta"));
    w.NowyWierszPola().DodajPole(20, 70, cKodPocztowy, niepusty(cKodPocztowy));
    if (niepusty(cPoczta))
        w.DodajPole(110, 120, cPoczta);
}

EDeklaracjaAdresZagraniczny::EDeklaracjaAdresZagraniczny() = default;

// A foreign address has no province, county, commune or post office, so none is stored.
void EDeklaracjaAdresZagraniczny::members(Members &m)
{
    m.member("lDziedziczPrzedrostek", lDziedziczPrzedrostek);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cKodKraju", cKodKraju);
    m.member("cKodPocztowy", cKodPocztowy);
    m.member("cMiejscowosc", cMiejscowosc);
    m.member("cUlica", cUlica);
    m.member("cNrDomu", cNrDomu);
    m.member("cNrLokalu", cNrLokalu);
}

XmlNode EDeklaracjaAdresZagraniczny::StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa)
{
    const XmlNode e =
        rodzic->addChild(XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(QStringLiteral("AdresZagr"))));
    // Only the country and the town are always written here; the house number and the postal code,
    // required in a Polish address, are left out when empty. The postal code comes before the
    // town, unlike in the Polish table.
    const struct {
        const char *nazwa;
        const QString *tekst;
        bool zawsze;
    } liscie[] = {{"KodKraju", &cKodKraju, true},       {"KodPocztowy", &cKodPocztowy, false},
                  {"Miejscowosc", &cMiejscowosc, true}, {"Ulica", &cUlica, false},
                  {"NrDomu", &cNrDomu, false},          {"NrLokalu", &cNrLokalu, false}};
    for (const auto &l : liscie)
        if (l.zawsze || !l.tekst->isEmpty())
            lisc(e, e, cPrzedrostekDlaDzieci + QString::fromLatin1(l.nazwa), *l.tekst);
    return e;
}

void EDeklaracjaAdresZagraniczny::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    w.NowyWierszOpisu()
        .DodajOpis(20, QStringLiteral("Kraj"))
        .DodajOpis(160, QStringLiteral("Miejscowość"))
        .DodajOpis(300, QStringLiteral("Kod Pocztowy"));
    // Just the two required values carry a check, matching the flags in the table of StworzXML.
    w.NowyWierszPola()
        .DodajPole(20, 120, EDeklaracja::ZdekodujKodKraju(cKodKraju), EDeklaracja::SprawdzKodKraju(cKodKraju))
        .DodajPole(160, 120, cMiejscowosc, niepusty(cMiejscowosc))
        .DodajPole(300, 60, cKodPocztowy);
    w.NowyWierszOpisu()
        .DodajOpis(20, QStringLiteral("Ulica"))
        .DodajOpis(180, QStringLiteral("Nr Domu"))
        .DodajOpis(250, QStringLiteral("Nr Lokalu"));
    w.NowyWierszPola().DodajPole(20, 160, cUlica).DodajPole(180, 50, cNrDomu).DodajPole(250, 50, cNrLokalu);
}

EDeklaracjaAdres::EDeklaracjaAdres() = default;

// The wrapper has no rows of its own and shows nothing while it holds no address.
void EDeklaracjaAdres::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    if (const auto a = Adres())
        a->WypelnijWierszeIntefejsu(w);
}

void EDeklaracjaAdres::members(Members &m)
{
    m.member("lDziedziczPrzedrostek", lDziedziczPrzedrostek);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cRodzajAdresu", cRodzajAdresu);
    m.member("oAdres", oAdres);
}

// A Polish address is only the default: a foreign one has to be put in oAdres before this call,
// and is then kept. Calling again changes nothing.
EDeklaracjaAdres &EDeklaracjaAdres::Stworz()
{
    if (!oAdres.isObject()) {
        auto a = std::make_shared<EDeklaracjaAdresPolski>();
        a->Stworz();
        oAdres = Value(a);
    }
    return *this;
}

XmlNode EDeklaracjaAdres::StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa)
{
    // The outer element is added even when there is no address to put in it, and then stays
    // without children.
    const XmlNode e = rodzic->addChild(
        XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(QStringLiteral("AdresZamieszkaniaSiedziby"))));
    // The attribute is left out altogether when no kind is set, rather than written empty.
    if (!cRodzajAdresu.isEmpty())
        e->setAtribute(QStringLiteral("rodzajAdresu"), cRodzajAdresu);
    if (const auto a = Adres()) {
        // Has to come before the address writes itself, since the prefixes are read at the moment
        // its elements are named.
        a->dziedzicz(cPrzedrostekDlaDzieci);
        // No name is passed, so the class of the held address decides between AdresPol and
        // AdresZagr.
        a->StworzXML(e);
    }
    return e;
}

namespace {
// Each class is registered under its own name, the wrapper as well as both kinds of address,
// because the wrapper stores the held address as a separate object. A new kind of address would
// need its own entry here.
[[maybe_unused]] const bool zarejestrowane =
    (ClassRegistry::instance().add<EDeklaracjaAdres>(QStringLiteral("EDeklaracjaAdres")),
     ClassRegistry::instance().add<EDeklaracjaAdresPolski>(QStringLiteral("EDeklaracjaAdresPolski")),
     ClassRegistry::instance().add<EDeklaracjaAdresZagraniczny>(
         QStringLiteral("EDeklaracjaAdresZagraniczny")),
     true);
} // namespace

} // namespace kl
