/*
 * Resets, recalculates and names one year's set of tax forms. The stores in aFormularzDane hold
 * the figures, while flags and counters beside them say which forms exist, so a full reset has to
 * clear both together. The constructor runs through that same reset, which takes the year text
 * from the profile, so the profile must be in place before a set is built. Recalculation and the
 * switch for extra sums are handed to the stores in list order.
 */
#include "annual/engine/FormularzZestawienie.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzDane.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

// Six pairs and one single value. Pairs 2 and 5 and the last entry start absent, the other pairs
// at zero, so a missing value stays distinct from a computed 0.
Value pustyDzieciUZ()
{
    const auto zera = [] { return Value::array({Value(0), Value(0)}); };
    const auto brak = [] { return Value::array({Value(), Value()}); };
    return Value::array({zera(), brak(), zera(), zera(), brak(), zera(), Value()});
}

} // namespace

FormularzZestawienie::FormularzZestawienie()
{
    Wyczysc();
}

FormularzZestawienie::~FormularzZestawienie() = default;

// Resets member by member: a field added to the class must be added here too, or a reused set
// keeps its old value. Zainicjalizowany() answers false afterwards.
FormularzZestawienie &FormularzZestawienie::Wyczysc()
{
    aFormularzDane.clear();
    lInicjalizacja = true;
    aEDeklaracje.clear();
    aPit11 = Para<ValueList>();
    aDzieci.clear();
    aDzieciUZ = pustyDzieciUZ();
    for (int osoba = 1; osoba <= 2; ++osoba) {
        aDaneOsobowe[osoba] = DaneOsoby();
        // A fresh DaneOsoby leaves this text empty, which is neither "0" nor "1", so the mark is
        // written after the reset.
        aDaneOsobowe[osoba][14] = QStringLiteral("0");
    }
    cRok = profil().rokTekst();
    for (QString *t : {&cWLUID, &cWLKodInformacji, &cWLOpis, &cWLInformacjaSzczegolowa, &cWLKatalogDanych,
                       &cWLWspolnikImie, &cWLWspolnikNazwisko, &cWLWspolnikNIP, &cWLWspolnikPESEL})
        t->clear();
    cInfoImportowania.clear();
    lWczytanyZStarszychLat = lTrybEksperta = lDodatkoweSumatory = false;
    lReczneSkladkiUbezpieczenDlaOdliczenDzieci = false;
    nSklada = 1;
    nOpcjaWspolnegoRozliczania = 1;
    lWychowujeSamotnieDzieci = false;
    lPitD = false;
    nPitDKogo = 1;
    nPitDGdzie = 1;
    lPit2K = false;
    for (Para<bool> *f : {&lPit28,      &lPit36,      &lPit36L,     &lPit37,      &lPit28WL,     &lPit36WL,
                          &lPit36LWL,   &lPit36PitZ,  &lPit36LPitZ, &lPit36PitIP, &lPit36LPitIP, &lPitM,
                          &lPit38,      &lPit39,      &lPit28OrdZU, &lPit36OrdZU, &lPit36LOrdZU, &lPit37OrdZU,
                          &lPit38OrdZU, &lPit39OrdZU, &lDsf1OrdZU,  &lDsf1})
        *f = Para<bool>();
    for (Para<int> *n : {&nPit36PitB,    &nPit36LPitB, &nPit36PitBR,  &nPit36LPitBR, &nPit36PitMIT,
                         &nPit36LPitMIT, &nPit36PitDS, &nPit36LPitDS, &nPit36PitO,   &nPit36LPitO,
                         &nPit37PitO,    &nPit28PitO,  &nPit28Pit28B, &nPit36Opcja,  &nPitZG,
                         &nPitZGGdzie,   &nPit36PitWZ, &nPit36LPitWZ, &nPit28Pit28A, &nPit28PitWZR})
        *n = Para<int>();
    return *this;
}

// Stores are emptied in place and flags and counters stay, so the list of forms still agrees with
// them. Personal data stay as well.
FormularzZestawienie &FormularzZestawienie::WyczyscFormularze()
{
    for (const auto &fd : aFormularzDane)
        fd->Wyczysc();
    aEDeklaracje.clear();
    aPit11 = Para<ValueList>();
    aDzieci.clear();
    aDzieciUZ = pustyDzieciUZ();
    return *this;
}

FormularzZestawienie &FormularzZestawienie::ObliczWszystko(int nIle)
{
    // At least one pass runs: 0 or -2 counts as 1. A further pass lets a form use results that a
    // later form in the list produced in the pass before.
    for (int przebieg = 0; przebieg < std::max(1, nIle); ++przebieg)
        for (size_t i = 0; i < aFormularzDane.size(); ++i)
            aFormularzDane[i]->Oblicz();
    return *this;
}

FormularzZestawienie &FormularzZestawienie::PrzelaczDodatkoweSumatory()
{
    lDodatkoweSumatory = !lDodatkoweSumatory;
    for (size_t i = 0; i < aFormularzDane.size(); ++i)
        aFormularzDane[i]->ZmienionoDodatkoweSumatory(lDodatkoweSumatory);
    return *this;
}

FormularzZestawienie &FormularzZestawienie::przelaczReczneSkladkiUbezpieczenDlaOdliczenDzieci()
{
    lReczneSkladkiUbezpieczenDlaOdliczenDzieci = !lReczneSkladkiUbezpieczenDlaOdliczenDzieci;
    return *this;
}

// Elements 15 to 25 inclusive, eleven texts, are overwritten even where the taxpayer's are empty;
// the spouse's other elements stay.
void FormularzZestawienie::KopiujDaneAdresowePodatnikaDoMalzonka()
{
    for (int e = 15; e <= 25; ++e)
        aDaneOsobowe[2][e] = aDaneOsobowe[1][e];
}

// The id alone decides, not the parent: with nSklada 2 a PITO under PIT28 gets the same answer as
// one under PIT36. With nSklada 3 just PIT2K and PITD count as joint.
bool FormularzZestawienie::CzySkladanyWspolnie(const QString &formularz) const
{
    if (formularz == QLatin1String("PIT2K") || formularz == QLatin1String("PITD"))
        return true;
    return nSklada == 2 && (formularz == QLatin1String("PIT36") || formularz == QLatin1String("PIT37") ||
                            formularz == QLatin1String("PITO"));
}

QString FormularzZestawienie::TlumaczNazweNaPrzyjazna(const QString &formularz)
{
    static const std::pair<const char *, const char *> nazwy[] = {
        {"PIT2K", "Pit-2K"}, {"PITD", "Pit/D"},     {"PIT36", "Pit-36"},    {"PIT36L", "Pit-36L"},
        {"PIT37", "Pit-37"}, {"PIT38", "Pit-38"},   {"PIT39", "Pit-39"},    {"PITO", "Pit/O"},
        {"PITIP", "Pit/IP"}, {"PIT28", "Pit-28"},   {"PIT28B", "Pit-28/B"}, {"PITB", "Pit/B"},
        {"PITM", "Pit/M"},   {"PITZ", "Pit/Z"},     {"PITZG", "Pit/ZG"},    {"ORDZU", "Ord-ZU"},
        {"PITBR", "Pit/BR"}, {"PITMIT", "Pit/MIT"}, {"PITDS", "Pit/DS"},    {"DSF1", "DSF-1"},
    };
    for (const auto &[id, nazwa] : nazwy)
        if (formularz == QLatin1String(id))
            return QString::fromLatin1(nazwa);
    // The attachments only some years' programs have.
    static const std::pair<const char *, const char *> nazwyLat[] = {
        {"PITWZR", "Pit/WZR"}, {"PITWZ", "Pit/WZ"}, {"PIT28A", "Pit-28/A"}};
    // "PITWZ" becomes "Pit/WZ" when the year's profile has that form; otherwise the id itself
    // comes back, as for an unknown id.
    if (profil().formularz(formularz))
        for (const auto &[id, nazwa] : nazwyLat)
            if (formularz == QLatin1String(id))
                return QString::fromLatin1(nazwa);
    return formularz;
}

// Ids keep the order of first appearance, and three PITB copies give one entry.
QStringList FormularzZestawienie::PobierzTabliceIdFormularzy() const
{
    QStringList ids;
    for (const auto &fd : aFormularzDane)
        if (!ids.contains(fd->cFormularz))
            ids.append(fd->cFormularz);
    return ids;
}

QString FormularzZestawienie::SugerowanaNazwa() const
{
    const QString rok = profil().rokTekst();
    QString nazwa = aDaneOsobowe[1][3] + QLatin1Char(' ') + aDaneOsobowe[1][4];
    if (nSklada != 1)
        nazwa += QLatin1Char(' ') + aDaneOsobowe[2][3] + QLatin1Char(' ') + aDaneOsobowe[2][4];
    // The joining spaces are present even when the names are empty, so a plain emptiness test
    // would fail; hence the trimmed copy.
    if (nazwa.trimmed().isEmpty())
        return QStringLiteral("Zestawienie roczne ") + rok;
    return nazwa + QLatin1Char(' ') + rok;
}

} // namespace kl
