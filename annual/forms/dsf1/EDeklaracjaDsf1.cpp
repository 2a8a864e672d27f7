/*
 * Turns a filled DSF-1 into an e-declaration, lists it in interface rows and writes the sending
 * result back to the form. Stworz reads header, filer and amounts from the form data and keeps the
 * texts that later steps need; StworzXML takes the justification from the kept text and not from
 * the form, so Stworz has to come first. The reference number and status go to positions 2 and 3
 * of the form found by cNazwaID in the active set.
 */
#include "annual/forms/dsf1/EDeklaracjaDsf1.h"

#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/MagicznaLiczbaWyswietlania.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/dsf1/Dsf1.h"
#include "annual/forms/dsf1/EDeklaracjaNaglowekDsf1.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Conversions.h"

namespace kl {

EDeklaracjaDsf1::EDeklaracjaDsf1(FormularzDane *fd) : EDeklaracjaWspolne(fd)
{
    lPoczta = false;
}

void EDeklaracjaDsf1::members(Members &m)
{
    EDeklaracja::members(m);
    m.member("cWyliczonyPodatek", cWyliczonyPodatek);
    m.member("cKwotaPodatku", cKwotaPodatku);
    m.member("cUzasadnienie", cUzasadnienie);
}

QString EDeklaracjaDsf1::UzasadnienieKorekty() const
{
    if (!oFD || oFD->Pole(dsf1::PozycjaCelu) != QLatin1String("2"))
        return {};
    QString tekst;
    // Sub-field 1 is the purpose itself, so the text runs from 2 to 10. Trimming after each step
    // drops the gaps of empty parts: "A", "", "B" gives "A B".
    for (int s = 2; s <= 1 + dsf1::PolaUzasadnienia; ++s)
        tekst = (tekst + QLatin1Char(' ') + oFD->Pole(dsf1::PozycjaCelu, s).trimmed()).trimmed();
    return tekst;
}

void EDeklaracjaDsf1::Stworz()
{
    // A header that is already there is kept; otherwise one is built from the same form data.
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowekDsf1>(oFD);
        n->Stworz();
        oNaglowek = Value(n);
    }
    const auto naglowek = czesc<EDeklaracjaNaglowekDsf1>(oNaglowek);
    if (naglowek) {
        WymaganaWartoscNiezerowa(Value(naglowek->cKodUrzedu),
                                 QStringLiteral("Nie rozpoznano kodu Urzędu Skarbowego."));
        // A nearly matched office still yields a code, so it passes the check above and is
        // reported separately.
        if (naglowek->lUrzadPrzyblizony && oFD)
            UwagaPrzyblizonegoUrzedu(oFD->Pole(5), naglowek->cKodUrzedu);
    }
    cPouczenia = Value(QStringLiteral("1"));
    StworzPodmiot();
    // Set after StworzPodmiot, which makes the filer; the cast gives null, and no role is set, if
    // the filer is not a natural person.
    if (const auto p = czesc<EDeklaracjaOsobaFizyczna>(oPodmiot))
        p->cRola = QStringLiteral("Składający");
    EDeklaracja::Stworz();
    const auto W = [this](int n) { return oFD ? oFD->W(n) : Decimal(); };
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_20"), W(20), true);
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_21"), W(21));
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_22"), W(22));
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_23"), W(23), true);
    // P_24 and P_27 use the C variant; they are the two positions that the computation rounds to
    // whole zlotys.
    DodajPozycjeKwoteCNieujemna(QStringLiteral("P_24"), W(24), true);
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_25"), W(25), true);
    DodajPozycjeKwote2Nieujemna(QStringLiteral("P_26"), W(26));
    DodajPozycjeKwoteCNieujemna(QStringLiteral("P_27"), W(27), true);
    cWyliczonyPodatek = MAGICZNALICZBAWYSWIETLANIA(W(25), 2);
    // With nothing to pay no amount is set here, and an empty one leaves its row out of the
    // interface.
    if (W(27) > Decimal(0))
        cKwotaPodatku = MAGICZNALICZBAWYSWIETLANIA(W(27), 2);
    cUzasadnienie = UzasadnienieKorekty();
    EDeklaracja::Stworz();
}

void EDeklaracjaDsf1::StworzXML()
{
    // The base has to run first: it leaves the root node in oXMLDeklaracja, and the namespaces and
    // attachments below are put on that node.
    EDeklaracja::StworzXML();
    const XmlNode d = oXMLDeklaracja;
    const EDeklaracjaUstawienia &u = ustawieniaEDeklaracji();
    const QString formularz = u.Przestrzen(QStringLiteral("/wzor/2024/01/31/13222/"));
    d->setAtribute(QStringLiteral("xmlns"), formularz);
    d->setAtribute(QStringLiteral("xmlns:etd"),
                   u.Przestrzen(QStringLiteral("/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/")));
    d->setAtribute(QStringLiteral("xmlns:kk"),
                   u.Przestrzen(QStringLiteral("/xml/schematy/dziedzinowe/mf/2023/09/06/eD/KodyKrajow/")));
    d->setAtribute(QStringLiteral("xmlns:kusex"),
                   u.Przestrzen(QStringLiteral(
                       "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyUrzedowSkarbowychExWUS/")));
    d->setAtribute(QStringLiteral("xmlns:zzu"),
                   u.Przestrzen(QStringLiteral("/xml/schematy/dziedzinowe/mf/2022/09/13/eD/ORDZU/")));
    d->setAtribute(QStringLiteral("xmlns:tns"), formularz);
    // A correction carries its justification in the namespace declared for it.
    if (!cUzasadnienie.isEmpty()) {
        const XmlNode z = d->addChild(XMLOBJECT::nowy(d, QStringLiteral("Zalaczniki")));
        const XmlNode ordzu = z->addChild(XMLOBJECT::nowy(d, QStringLiteral("zzu:ORD-ZU")));
        ordzu->addChild(XMLOBJECT::nowy(d, QStringLiteral("zzu:P_13"), cUzasadnienie));
    }
}

void EDeklaracjaDsf1::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    if (const auto n = czesc<EDeklaracjaNaglowekDsf1>(oNaglowek)) {
        w.NowyWierszOpisu()
            .DodajOpis(20, QStringLiteral("Rok"))
            .DodajOpis(180, QStringLiteral("Urząd Skarbowy"));
        w.NowyWierszPola()
            .DodajPole(20, 50, n->cRok)
            .DodajPole(180, 300, ZdekodujKodUrzedu(n->cKodUrzedu), SprawdzKodUrzedu(n->cKodUrzedu));
    }
    // The base's rows fall between the header row and the amounts, so the place of this call sets
    // the order shown.
    EDeklaracja::WypelnijWierszeIntefejsu(w);
    if (!cWyliczonyPodatek.isEmpty())
        w.NowyWierszPola()
            .DodajOpis(20, QStringLiteral("Danina solidarnościowa"))
            .DodajPole(420, 120, cWyliczonyPodatek);
    if (!cKwotaPodatku.isEmpty())
        w.NowyWierszPola()
            .DodajOpis(20, QStringLiteral("Należna danina solidarnościowa - kwota do zapłaty"))
            .DodajPole(420, 120, cKwotaPodatku);
}

namespace {

// Redraws whichever form is open, which need not be the one just changed; with none open the new
// data simply wait in the set.
void odswiez(EDeklaracja &ed)
{
    if (const auto pokazany = oAktywnyFormularzDane()) {
        pokazany->UaktualnijFormularz();
        ed.OdrysujBiezacyFormularz();
    }
}

} // namespace

void EDeklaracjaDsf1::UzupelnijNumerReferencyjny()
{
    const auto z = oAktywneZestawienie();
    const auto fd = z ? z->ZnajdzFormularzEDeklaracji(cNazwaID) : nullptr;
    if (!fd)
        return;
    const auto wysylka = Wysylka();
    fd->T(2, wysylka ? wysylka->cGS_RefID : QString());
    const int status = wysylka ? wysylka->nGS_Status : 0;
    // Status 0 is shown as blank; a status of 200 becomes "200", by str with width 3 and no
    // decimals.
    fd->T(3, status == 0 ? QString() : str(Decimal(status), 3, 0));
    odswiez(*this);
}

void EDeklaracjaDsf1::UsunNumerReferencyjny()
{
    const auto z = oAktywneZestawienie();
    const auto fd = z ? z->ZnajdzFormularzEDeklaracji(cNazwaID) : nullptr;
    if (!fd)
        return;
    fd->T(2, QString());
    fd->T(3, QString());
    odswiez(*this);
}

namespace {
// Registers the class at static initialisation under the name that className returns; the two must
// match for an object to be recreated by name.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaDsf1>(QStringLiteral("EDeklaracjaDsf1")), true);
} // namespace

} // namespace kl
