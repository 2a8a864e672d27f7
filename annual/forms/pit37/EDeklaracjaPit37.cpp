/*
 * Builds the PIT-37 e-declaration from a form store and keeps the result of sending it. Stworz
 * makes the header, persons, positions, attachments and tax amounts, then hands over to the base
 * class; StworzXML adds the year's namespaces to the node the base has built. The edition table is
 * the shared source of codes, positions and namespace paths, for the header class too. After
 * sending, the reference number and status go into positions 3 and 4 of the return in the active
 * set.
 */
#include "annual/forms/pit37/EDeklaracjaPit37.h"

#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaUstawienia.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/MagicznaLiczbaWyswietlania.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/ordzu/UslugiOrdZU.h"
#include "annual/forms/pit37/EDeklaracjaNaglowekPit37.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Conversions.h"

#include <algorithm>
#include <vector>

namespace kl {

namespace pit37 {

namespace {

// These are paths, not whole namespaces: StworzXML passes each through the settings' Przestrzen
// before using it. The constants hold the paths shared by several years, so changing one changes
// each row that names it.
constexpr const char *kEtd2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/DefinicjeTypy/";
constexpr const char *kKusex = "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyUrzedowSkarbowychExWUS/";
constexpr const char *kKk = "/xml/schematy/dziedzinowe/mf/2023/09/06/eD/KodyKrajow/";
constexpr const char *kKw = "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/KodyWalut/";
constexpr const char *kZzu2022 = "/xml/schematy/dziedzinowe/mf/2022/09/13/eD/ORDZU/";

// Newest first; the namespaces of 2018 to 2020 are not kept.
const WydanieEDeklaracji kWydania[] = {
    {2024, "PIT-37 (30)", "30", "2-0E", 0, "P_7", 5, 6, 2, false, "/wzor/2024/10/29/13556/", kEtd2022, kKusex,
     kKk, kKw, "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PIT2K/",
     "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITD/", "/xml/schematy/dziedzinowe/mf/2024/10/17/eD/PITO3X/",
     kZzu2022},
    {2023, "PIT-37 (30)", "30", "1-0E", 0, "P_7", 5, 6, 2, false, "/wzor/2023/11/06/12974/", kEtd2022, kKusex,
     kKk, kKw, "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PIT2K/",
     "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITD/", "/xml/schematy/dziedzinowe/mf/2023/10/23/eD/PITO3X/",
     kZzu2022},
    {2022, "PIT-37 (29)", "29", "2-0E", 10, "P_10", 5, 9, 2, false, "/wzor/2023/03/13/12275/", kEtd2022,
     kKusex, nullptr, kKw, "/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PIT2K/",
     "/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PITD/", "/xml/schematy/dziedzinowe/mf/2022/10/27/eD/PITO3X/",
     kZzu2022},
    {2021, "PIT-37 (28)", "28", "1-0E", 10, "P_10", 5, 9, 1, false, "/wzor/2022/01/03/11181/",
     "/xml/schematy/dziedzinowe/mf/2021/06/09/eD/DefinicjeTypy/", kKusex, nullptr, kKw,
     "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PIT2K/", "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITD/",
     "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/PITO3X/",
     "/xml/schematy/dziedzinowe/mf/2021/12/23/eD/ORDZU/"},
    {2020, "PIT-37 (27)", "27", "1-0E", 10, "P_10", 5, 9, 1, false, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr},
    {2019, "PIT-37 (26)", "26", "2-0E", 10, "P_10", 5, 9, 0, true, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr},
    {2018, "PIT-37 (25)", "25", "1-0E", 10, "P_10", 5, 9, 0, true, nullptr, nullptr, nullptr, nullptr,
     nullptr, nullptr, nullptr, nullptr, nullptr},
};

} // namespace

// A year without a row gets the first one, so a call for 2025 returns the 2024 edition. This is
// why the newest edition must stay at the top of the table. The reference points into a constant
// table and stays valid for the whole run.
const WydanieEDeklaracji &wydanieEDeklaracji(int rok)
{
    for (const WydanieEDeklaracji &w : kWydania)
        if (w.rok == rok)
            return w;
    return kWydania[0];
}

} // namespace pit37

EDeklaracjaPit37::EDeklaracjaPit37(FormularzDane *fd) : EDeklaracjaWspolne(fd)
{
    // The subjects' Polish addresses go without the post office.
    lPoczta = false;
}

void EDeklaracjaPit37::members(Members &m)
{
    EDeklaracja::members(m);
    m.member("cWyliczonyPodatek", cWyliczonyPodatek);
    m.member("cKwotaPodatku", cKwotaPodatku);
    m.member("cNadwyzkaPodatku", cNadwyzkaPodatku);
}

// Works without a form store too: the person is then taken as 1, the return as not joint, and the
// amounts as zero.
void EDeklaracjaPit37::Stworz()
{
    const FormularzZestawienie *z = oFD ? oFD->Zestawienie() : nullptr;
    const int osoba = oFD && oFD->nSklada ? *oFD->nSklada : 1;
    const bool wspolnie = z && z->nSklada == 2;

    // A header that is already there is kept, so one set beforehand is not overwritten.
    if (!oNaglowek.isObject()) {
        auto n = std::make_shared<EDeklaracjaNaglowekPit37>(oFD);
        n->Stworz();
        oNaglowek = Value(n);
    }
    if (const auto naglowek = Naglowek()) {
        WymaganaWartoscNiezerowa(Value(naglowek->cKodUrzedu),
                                 QStringLiteral("Nie rozpoznano kodu Urzędu Skarbowego."));
        const auto pit37 = czesc<EDeklaracjaNaglowekPit37>(oNaglowek);
        if (pit37 && pit37->lUrzadPrzyblizony && oFD)
            UwagaPrzyblizonegoUrzedu(oFD->Pole(6), naglowek->cKodUrzedu);
        // The header leaves the purpose empty when neither or both boxes are ticked; the remark
        // asks the user for exactly one.
        if (!SprawdzCelZlozenia(naglowek->cCelZlozenia))
            DodajUwage(QStringLiteral("Zaznacz w poz. 7 jeden cel złożenia zeznania: złożenie zeznania albo "
                                      "korekta zeznania."));
    }

    lNajpierwOswiadczeniePotemPouczenie = true;
    lNajpierwZalacznikiPotemPouczenie = true;
    cPouczenia = Value(QStringLiteral("1"));
    cOswiadczenie = QStringLiteral("1");

    // Comes before the block below, which changes the prefixes of the second person held in
    // oPodmiot2.
    StworzPodmioty();
    // The spouse: an unprefixed person whose children carry "etd:", and an
    // address wrapper that takes the subject's (empty) prefix.
    if (const auto p2 = czesc<EDeklaracjaOsobaFizyczna>(oPodmiot2)) {
        p2->cPrzedrostek.clear();
        p2->cPrzedrostekDlaDzieci.clear();
        if (const auto o = p2->Osoba()) {
            o->cPrzedrostek.clear();
            o->lDziedziczPrzedrostek = false;
            o->cPrzedrostekDlaDzieci = QStringLiteral("etd:");
        }
        // Two levels are set differently here: the wrapper inherits the prefix, while the address
        // inside it does not.
        if (const auto a = p2->Adres()) {
            a->lDziedziczPrzedrostek = true;
            if (const auto wlasciwy = a->Adres())
                wlasciwy->lDziedziczPrzedrostek = false;
        }
    }

    DodajPozycjePit37();
    DodajZalacznikiPit37(osoba, wspolnie);

    const auto W = [this](int n) { return oFD ? oFD->W(n) : Decimal(); };
    // The calculated tax is written even when it is zero. Positions 138 and 139 are written just
    // when above zero, so a return with nothing to pay does not gain a zero amount.
    cWyliczonyPodatek = Value(MAGICZNALICZBAWYSWIETLANIA(W(137), 2));
    if (W(138) > Decimal(0))
        cKwotaPodatku = Value(MAGICZNALICZBAWYSWIETLANIA(W(138), 2));
    if (W(139) > Decimal(0))
        cNadwyzkaPodatku = Value(MAGICZNALICZBAWYSWIETLANIA(W(139), 2));

    // The base class finishes the work, so the parts and amounts above have to be in place by now.
    EDeklaracja::Stworz();
}

// Adds the attachments in a fixed order: PIT/O copies, PIT/D, PIT-2K, ORD-ZU. Here osoba is the
// filer's number, 1 or 2. Without a set there is nothing to look in and nothing is added.
void EDeklaracjaPit37::DodajZalacznikiPit37(int osoba, bool wspolnie)
{
    FormularzZestawienie *z = oFD ? oFD->Zestawienie() : nullptr;
    if (!z)
        return;
    const QString glowny = QStringLiteral("PIT37");
    std::vector<const FormularzDane *> dolaczone;
    // Skips a missing store and one already taken, comparing by address, so no store goes in
    // twice. A store counts as taken before the attempt to attach it. The result tells the caller
    // whether it was really attached.
    const auto dolacz = [&](const char *przedrostek, const std::shared_ptr<FormularzDane> &fd) {
        if (!fd || std::find(dolaczone.begin(), dolaczone.end(), fd.get()) != dolaczone.end())
            return false;
        dolaczone.push_back(fd.get());
        return DodajJakoZalacznik(QString::fromLatin1(przedrostek), QString(), fd.get());
    };

    // Every PIT/O that position 151 counts: the filer's and, in a joint
    // return, the partner's, each copy in its number's order.
    const int partner = wspolnie ? 3 - osoba : 0;
    // In a joint return of person 2 the partner is 3 - 2 = 1, so the copies of 2 come first and
    // then those of 1. In a separate return the partner is 0 and the range check below passes over
    // it; the check also keeps the index into nPit37PitO at 1 or 2.
    for (const int o : {osoba, partner}) {
        if (o < 1 || o > 2)
            continue;
        // Copies are numbered from 1. A number with no store behind it is passed over, and the
        // later ones are still tried.
        for (int nr = 1; nr <= z->nPit37PitO[o]; ++nr)
            dolacz("zo3x", z->ZnajdzFormularz(o, QStringLiteral("PITO"), nr, glowny));
    }

    // The set's PIT/D goes only with the return it is bound to: a PIT-37,
    // and this person's unless the return is joint.
    bool zPitD = false;
    // For example, with separate returns and nPitDKogo equal to 2, person 1's return goes without
    // the PIT/D; in a joint return nPitDKogo does not matter. The store is looked up under person
    // 1 in both cases.
    if (z->lPitD && z->nPitDGdzie == 3 && (wspolnie || z->nPitDKogo == osoba))
        zPitD = dolacz("zd", z->ZnajdzFormularz(1, QStringLiteral("PITD")));
    // The PIT-2K depends on the PIT/D having been attached, not merely flagged: if dolacz refused
    // the PIT/D, the PIT-2K stays out as well.
    if (zPitD)
        dolacz("z2k", z->ZnajdzFormularz(1, QStringLiteral("PIT2K")));

    const auto ordzu = z->ZnajdzFormularz(osoba, QStringLiteral("ORDZU"), std::nullopt, glowny);
    // Finding a store is not enough here; CZYCOSJESTORDZU decides whether it goes along.
    if (CZYCOSJESTORDZU(ordzu.get()))
        dolacz("zzu", ordzu);
}

// The base class has to build the node first, since the namespaces are attributes of that node. If
// it made none, there is nothing to add.
void EDeklaracjaPit37::StworzXML()
{
    EDeklaracja::StworzXML();
    const XmlNode d = oXMLDeklaracja;
    if (!d)
        return;
    const pit37::WydanieEDeklaracji &w = pit37::wydanieEDeklaracji();
    const EDeklaracjaUstawienia &u = ustawieniaEDeklaracji();
    const QString formularz = u.Przestrzen(QString::fromLatin1(w.wzor));
    // The form's own path is used twice: for the default namespace above and again for the tns
    // prefix.
    const std::pair<const char *, const char *> przestrzenie[] = {
        {"xmlns:etd", w.etd}, {"xmlns:kusex", w.kusex}, {"xmlns:kk", w.kk},
        {"xmlns:kw", w.kw},   {"xmlns:tns", w.wzor},    {"xmlns:z2k", w.z2k},
        {"xmlns:zd", w.zd},   {"xmlns:zo3x", w.zo3x},   {"xmlns:zzu", w.zzu},
    };
    d->setAtribute(QStringLiteral("xmlns"), formularz);
    // An edition with no path for a prefix gets no attribute for it: the 2022 and 2021 rows have
    // none for kk, so xmlns:kk is left out there.
    for (const auto &[atrybut, sciezka] : przestrzenie)
        if (sciezka)
            d->setAtribute(QString::fromLatin1(atrybut), u.Przestrzen(QString::fromLatin1(sciezka)));
}

// The rows come in reading order: year and office from the header, then the base class's rows,
// then the tax amounts.
void EDeklaracjaPit37::WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w)
{
    if (const auto n = czesc<EDeklaracjaNaglowekPit37>(oNaglowek)) {
        w.NowyWierszOpisu()
            .DodajOpis(20, QStringLiteral("Rok"))
            .DodajOpis(180, QStringLiteral("Urząd Skarbowy"));
        // The office is shown decoded instead of as its code, and the result of checking the code
        // is passed along with the field.
        w.NowyWierszPola()
            .DodajPole(20, 50, n->cRok)
            .DodajPole(180, 300, ZdekodujKodUrzedu(n->cKodUrzedu), SprawdzKodUrzedu(n->cKodUrzedu));
    }
    EDeklaracja::WypelnijWierszeIntefejsu(w);
    const std::pair<const Value *, QString> wiersze[] = {
        {&cWyliczonyPodatek, QStringLiteral("Wyliczony podatek")},
        {&cKwotaPodatku, QStringLiteral("Kwota podatku podlegająca wpłacie do urzędu skarbowego")},
        {&cNadwyzkaPodatku, QStringLiteral("Nadwyżka podatku naliczonego nad należnym")},
    };
    // An amount that Stworz left unset is not text and gets no row, so a return with tax to pay
    // and no surplus shows two rows here, not three.
    for (const auto &[wartosc, opis] : wiersze)
        if (wartosc->isText())
            w.NowyWierszPola().DodajOpis(20, opis).DodajPole(420, 120, wartosc->text());
}

// The return is found in the active set by cNazwaID, not through oFD. With no active set, or no
// matching form in it, nothing is written. A number in position 3 also has an effect elsewhere:
// the PIT-2K page opens read-only once the return carrying the PIT/D has one.
void EDeklaracjaPit37::WpiszNumerReferencyjny(const QString &numer, const QString &status)
{
    const auto z = oAktywneZestawienie();
    const auto fd = z ? z->ZnajdzFormularzEDeklaracji(cNazwaID) : nullptr;
    if (!fd)
        return;
    fd->T(3, numer);
    fd->T(4, status);
    // Whatever form is on the screen is refreshed, not necessarily this return, because its page
    // may depend on the values just written.
    if (const auto pokazany = oAktywnyFormularzDane()) {
        pokazany->UaktualnijFormularz();
        OdrysujBiezacyFormularz();
    }
}

// With no sending object both positions are emptied. A status of 0 is stored as empty text, so the
// form shows no status instead of a zero.
void EDeklaracjaPit37::UzupelnijNumerReferencyjny()
{
    const auto wysylka = Wysylka();
    const int status = wysylka ? wysylka->nGS_Status : 0;
    WpiszNumerReferencyjny(wysylka ? wysylka->cGS_RefID : QString(),
                           status == 0 ? QString() : str(Decimal(status), 3, 0));
}

// Takes the same path as writing a number, so the form on the screen is refreshed after the
// removal too.
void EDeklaracjaPit37::UsunNumerReferencyjny()
{
    WpiszNumerReferencyjny(QString(), QString());
}

namespace {
// Registers the class by name during static initialisation, as the header class does.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaPit37>(QStringLiteral("EDeklaracjaPit37")), true);
} // namespace

} // namespace kl
