/*
 * Writes and previews the identification of a person or an organisation. StworzXML appends one
 * element under the parent and then its leaves, in the order of the statements, while the preview
 * method adds a row of captions followed by a row of boxes at matching x positions. The element's
 * own name takes cPrzedrostek and the leaves take cPrzedrostekDlaDzieci, so a parent that passes
 * its prefix on must do so before the part is written. The format checks shown in the preview come
 * from EDeklaracja and do not hold back the XML.
 */
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "runtime/ClassRegistry.h"

namespace kl {

namespace {
bool niepusty(const QString &s)
{
    // Text of spaces alone counts as empty here. The XML methods test isEmpty() on the raw text
    // instead, so a name of two spaces is marked doubtful in the preview and still gets its
    // element.
    return !s.trimmed().isEmpty();
}
} // namespace

EDeklaracjaIdentyfikatorOsobyFizycznej::EDeklaracjaIdentyfikatorOsobyFizycznej()
{
    // Only the leaves get a prefix by default. lDziedziczPrzedrostek stays false, so dziedzicz()
    // leaves both prefixes as they are unless the flag is set.
    cPrzedrostekDlaDzieci = QStringLiteral("etd:");
}

void EDeklaracjaIdentyfikatorOsobyFizycznej::members(Members &m)
{
    m.member("lDziedziczPrzedrostek", lDziedziczPrzedrostek);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cNIP", cNIP);
    m.member("cImiePierwsze", cImiePierwsze);
    m.member("cNazwisko", cNazwisko);
    m.member("cDataUrodzenia", cDataUrodzenia);
    m.member("cPESEL", cPESEL);
    m.member("nWyborNIPPESEL", nWyborNIPPESEL);
}

XmlNode EDeklaracjaIdentyfikatorOsobyFizycznej::StworzXML(const XmlNode &rodzic,
                                                          const std::optional<QString> &nazwa)
{
    // With an empty cPrzedrostek and no name given, the element is "OsobaFizyczna" and its leaves
    // are named like "etd:NIP".
    const XmlNode e = rodzic->addChild(
        XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(QStringLiteral("OsobaFizyczna"))));
    const QString p = cPrzedrostekDlaDzieci;
    const bool wybor = nWyborNIPPESEL.isNumber();
    // The leaves are made in the subject's context, as the parent hands it.
    if (wybor) {
        // A made choice writes its leaf even when the number is empty, so choice 0 with an empty
        // cNIP still gives an empty NIP element. The chosen leaf also comes first, before the
        // names.
        if (nWyborNIPPESEL.number().isZero())
            lisc(rodzic, e, p + QStringLiteral("NIP"), cNIP);
        else
            lisc(rodzic, e, p + QStringLiteral("PESEL"), cPESEL);
    }
    if (!cNIP.isEmpty() && !wybor)
        lisc(rodzic, e, p + QStringLiteral("NIP"), cNIP);
    if (!cImiePierwsze.isEmpty())
        lisc(rodzic, e, p + QStringLiteral("ImiePierwsze"), cImiePierwsze);
    if (!cNazwisko.isEmpty())
        lisc(rodzic, e, p + QStringLiteral("Nazwisko"), cNazwisko);
    if (!cDataUrodzenia.isEmpty())
        lisc(rodzic, e, p + QStringLiteral("DataUrodzenia"), cDataUrodzenia);
    // Without a choice PESEL follows the birth date, while NIP stands ahead of the names. Both are
    // written when both are filled in, and neither when both are empty.
    if (!cPESEL.isEmpty() && !wybor)
        lisc(rodzic, e, p + QStringLiteral("PESEL"), cPESEL);
    return e;
}

void EDeklaracjaIdentyfikatorOsobyFizycznej::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    const QString data = QStringLiteral("Data urodzenia");
    if (nWyborNIPPESEL.isNumber()) {
        // Zero means NIP and any other number PESEL, the same test as in StworzXML, so the preview
        // shows the number that gets written.
        const bool nip = nWyborNIPPESEL.number().isZero();
        w.NowyWierszOpisu()
            .DodajOpis(20, nip ? QStringLiteral("NIP") : QStringLiteral("PESEL"))
            .DodajOpis(140, data);
        w.NowyWierszPola()
            .DodajPole(20, 100, nip ? cNIP : cPESEL,
                       nip ? EDeklaracja::SprawdzNIP(cNIP) : EDeklaracja::SprawdzPESEL(cPESEL))
            .DodajPole(140, 100, cDataUrodzenia, EDeklaracja::SprawdzDate(cDataUrodzenia));
    } else {
        // Three columns of width 100 with gaps of 20 start at 20, 140 and 260. The choice branch
        // needs only the first two, so the birth date moves left to 140 there.
        w.NowyWierszOpisu()
            .DodajOpis(20, QStringLiteral("NIP"))
            .DodajOpis(140, QStringLiteral("PESEL"))
            .DodajOpis(260, data);
        w.NowyWierszPola()
            .DodajPole(20, 100, cNIP, EDeklaracja::SprawdzNIP(cNIP))
            .DodajPole(140, 100, cPESEL, EDeklaracja::SprawdzPESEL(cPESEL))
            .DodajPole(260, 100, cDataUrodzenia, EDeklaracja::SprawdzDate(cDataUrodzenia));
    }
    w.NowyWierszOpisu()
        .DodajOpis(20, QStringLiteral("Imię pierwsze"))
        .DodajOpis(260, QStringLiteral("Nazwisko"));
    w.NowyWierszPola()
        .DodajPole(20, 220, cImiePierwsze, niepusty(cImiePierwsze))
        .DodajPole(260, 220, cNazwisko, niepusty(cNazwisko));
}

EDeklaracjaIdentyfikatorOsobyNiefizycznej::EDeklaracjaIdentyfikatorOsobyNiefizycznej()
{
    // This part takes its parent's prefix: dziedzicz() replaces both prefixes, including the
    // "etd:" set below, which therefore holds only until that call is made.
    lDziedziczPrzedrostek = true;
    cPrzedrostekDlaDzieci = QStringLiteral("etd:");
}

void EDeklaracjaIdentyfikatorOsobyNiefizycznej::members(Members &m)
{
    m.member("lDziedziczPrzedrostek", lDziedziczPrzedrostek);
    m.member("cPrzedrostek", cPrzedrostek);
    m.member("cPrzedrostekDlaDzieci", cPrzedrostekDlaDzieci);
    m.member("cNIP", cNIP);
    m.member("cPelnaNazwa", cPelnaNazwa);
    m.member("cREGON", cREGON);
}

XmlNode EDeklaracjaIdentyfikatorOsobyNiefizycznej::StworzXML(const XmlNode &rodzic,
                                                             const std::optional<QString> &nazwa)
{
    const XmlNode e = rodzic->addChild(
        XMLOBJECT::nowy(rodzic, cPrzedrostek + nazwa.value_or(QStringLiteral("OsobaNiefizyczna"))));
    // Each leaf depends on its own member alone, so with nothing filled in the result is an
    // element without children.
    if (!cNIP.isEmpty())
        lisc(rodzic, e, cPrzedrostekDlaDzieci + QStringLiteral("NIP"), cNIP);
    if (!cPelnaNazwa.isEmpty())
        lisc(rodzic, e, cPrzedrostekDlaDzieci + QStringLiteral("PelnaNazwa"), cPelnaNazwa);
    if (!cREGON.isEmpty())
        lisc(rodzic, e, cPrzedrostekDlaDzieci + QStringLiteral("REGON"), cREGON);
    return e;
}

void EDeklaracjaIdentyfikatorOsobyNiefizycznej::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    w.NowyWierszOpisu().DodajOpis(20, QStringLiteral("NIP")).DodajOpis(140, QStringLiteral("REGON"));
    w.NowyWierszPola()
        .DodajPole(20, 100, cNIP, EDeklaracja::SprawdzNIP(cNIP))
        .DodajPole(140, 100, cREGON, EDeklaracja::SprawdzREGON(cREGON));
    w.NowyWierszOpisu().DodajOpis(20, QStringLiteral("Pełna nazwa"));
    // The width of 440 spans both 220-wide columns of the person's layout less their gap.
    w.NowyWierszPola().DodajPole(20, 440, cPelnaNazwa, niepusty(cPelnaNazwa));
}

namespace {
// The constant exists for its initialiser: the comma expression registers both classes by name
// during static initialisation and then yields true.
[[maybe_unused]] const bool zarejestrowane =
    (ClassRegistry::instance().add<EDeklaracjaIdentyfikatorOsobyFizycznej>(
         QStringLiteral("EDeklaracjaIdentyfikatorOsobyFizycznej")),
     ClassRegistry::instance().add<EDeklaracjaIdentyfikatorOsobyNiefizycznej>(
         QStringLiteral("EDeklaracjaIdentyfikatorOsobyNiefizycznej")),
     true);
} // namespace

} // namespace kl
