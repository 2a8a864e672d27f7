// The set's forms: created from the flags, found by person, id, copy number
// and parent.
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

Value naWartosc(const std::optional<int> &n)
{
    // A missing value becomes undefined, which zgodne reads as no restriction.
    return n ? Value(*n) : Value();
}

Value naWartosc(const std::optional<QString> &t)
{
    return t ? Value(*t) : Value();
}

KryteriaFormularza kryteria(std::optional<int> sklada, std::optional<QString> formularz,
                            std::optional<int> zalacznikNr, std::optional<QString> zalacznikDo)
{
    return {naWartosc(sklada), naWartosc(formularz), naWartosc(zalacznikNr), naWartosc(zalacznikDo)};
}

bool zgodne(const Value &kryterium, const Value &pole)
{
    // An undefined value on either side fits. A search for copy 2 therefore also accepts a form
    // that has no copy number, and not only a search without a number accepts every copy.
    return kryterium.isUndefined() || pole.isUndefined() || kryterium == pole;
}

bool pasuje(const FormularzDane &fd, const KryteriaFormularza &k)
{
    // All four fields must agree. The form's id is the one field here that cannot be missing.
    return zgodne(k.nSklada, naWartosc(fd.nSklada)) && zgodne(k.cFormularz, Value(fd.cFormularz)) &&
           zgodne(k.nZalacznikNr, naWartosc(fd.nZalacznikNr)) &&
           zgodne(k.cZalacznikDo, naWartosc(fd.cZalacznikDo));
}

bool liczbaLubBrak(const Value &v)
{
    // A criterion may be left out, but when given it must be of its own kind; a text in place of a
    // number makes the whole search fail.
    return v.isNumber() || v.isUndefined();
}

bool tekstLubBrak(const Value &v)
{
    return v.isText() || v.isUndefined();
}

// Whose parent return an attachment of that person hangs on: in a joint
// settlement the joint returns are the taxpayer's.
Value osobaRodzica(int rozliczenie, const Value &osoba, const Value &zalacznikDo)
{
    // A single settlement has one person, so the person asked for does not matter.
    if (rozliczenie == 1)
        return Value(1);
    // PIT36L is not among these, so in a joint settlement its attachments stay with the person
    // asked for. A PIT37 attachment of person 2 has its parent under person 1.
    if (rozliczenie == 2 &&
        (zalacznikDo == Value("PIT28") || zalacznikDo == Value("PIT36") || zalacznikDo == Value("PIT37")))
        return Value(1);
    return osoba;
}

} // namespace

void FormularzZestawienie::StworzFormularze()
{
    // The forms are created once per set. The flag is cleared before the year's own function runs,
    // so a nested call does nothing, and a second call cannot add every form again.
    if (!lInicjalizacja)
        return;
    lInicjalizacja = false;
    profil().warianty().stworzFormularze.wpis(*this);
}

// The creation plan, one entry for each form and parent. Its order becomes the order of
// aFormularzDane within a loop, and so decides which form a loose search meets first. An id may
// occur several times with different parents, as PITO does under four returns.
std::vector<KrokTworzenia> krokiTworzeniaModelu()
{
    using Z = FormularzZestawienie;
    using P = KrokTworzenia::Petla;
    const QString P28 = QStringLiteral("PIT28"), P36 = QStringLiteral("PIT36"), P36L = QStringLiteral("PIT36L"),
                  P37 = QStringLiteral("PIT37"), PO = QStringLiteral("PITO"), OZ = QStringLiteral("ORDZU");
    // A form that exists once or not at all, by a flag for each person.
    const auto jeden = [](P p, const QString &id, Para<bool> Z::*f, std::optional<QString> rodzic = {}) {
        return KrokTworzenia{p, id, std::move(rodzic), f, nullptr, nullptr};
    };
    // An attachment in numbered copies, as many as the person's count says.
    const auto kopie = [](P p, const QString &id, Para<int> Z::*n, std::optional<QString> rodzic = {}) {
        return KrokTworzenia{p, id, std::move(rodzic), nullptr, n, nullptr};
    };
    return {
        {P::Zestaw, QStringLiteral("PIT2K"), {}, nullptr, nullptr, &Z::lPit2K},
        {P::Zestaw, QStringLiteral("PITD"), {}, nullptr, nullptr, &Z::lPitD},
        jeden(P::A, P36, &Z::lPit36),
        jeden(P::A, P37, &Z::lPit37),
        kopie(P::A, PO, &Z::nPit28PitO, P28),
        kopie(P::A, PO, &Z::nPit36PitO, P36),
        kopie(P::A, PO, &Z::nPit36LPitO, P36L),
        kopie(P::A, PO, &Z::nPit37PitO, P37),
        jeden(P::A, OZ, &Z::lPit36OrdZU, P36),
        jeden(P::A, OZ, &Z::lPit37OrdZU, P37),
        jeden(P::B, P28, &Z::lPit28),
        kopie(P::B, QStringLiteral("PIT28B"), &Z::nPit28Pit28B),
        jeden(P::B, P36L, &Z::lPit36L),
        jeden(P::B, QStringLiteral("PIT38"), &Z::lPit38),
        jeden(P::B, QStringLiteral("PIT39"), &Z::lPit39),
        kopie(P::B, QStringLiteral("PITB"), &Z::nPit36LPitB, P36L),
        kopie(P::B, QStringLiteral("PITB"), &Z::nPit36PitB, P36),
        kopie(P::B, QStringLiteral("PITBR"), &Z::nPit36LPitBR, P36L),
        kopie(P::B, QStringLiteral("PITBR"), &Z::nPit36PitBR, P36),
        jeden(P::B, QStringLiteral("PITIP"), &Z::lPit36PitIP, P36),
        jeden(P::B, QStringLiteral("PITIP"), &Z::lPit36LPitIP, P36L),
        kopie(P::B, QStringLiteral("PITMIT"), &Z::nPit36LPitMIT, P36L),
        kopie(P::B, QStringLiteral("PITMIT"), &Z::nPit36PitMIT, P36),
        kopie(P::B, QStringLiteral("PITDS"), &Z::nPit36LPitDS, P36L),
        kopie(P::B, QStringLiteral("PITDS"), &Z::nPit36PitDS, P36),
        jeden(P::B, QStringLiteral("PITM"), &Z::lPitM),
        jeden(P::B, QStringLiteral("PITZ"), &Z::lPit36PitZ, P36),
        jeden(P::B, QStringLiteral("PITZ"), &Z::lPit36LPitZ, P36L),
        jeden(P::B, OZ, &Z::lPit28OrdZU, P28),
        jeden(P::B, OZ, &Z::lPit36LOrdZU, P36L),
        jeden(P::B, OZ, &Z::lPit38OrdZU, QStringLiteral("PIT38")),
        jeden(P::B, OZ, &Z::lPit39OrdZU, QStringLiteral("PIT39")),
        jeden(P::B, OZ, &Z::lDsf1OrdZU, QStringLiteral("DSF1")),
        kopie(P::B, QStringLiteral("PITZG"), &Z::nPitZG),
        jeden(P::B, QStringLiteral("DSF1"), &Z::lDsf1),
    };
}

// Carries out a plan in three rounds: the set's own forms, then loop A for each person, then loop
// B for each person. Within a loop the whole plan is run for person 1 before person 2, so the
// forms of one person stay together.
void stworzWedlugKrokow(FormularzZestawienie &z, const std::vector<KrokTworzenia> &kroki)
{
    using P = KrokTworzenia::Petla;
    const auto krok = [&z](const KrokTworzenia &k, int o) {
        // The first member pointer that is set decides how the step works, so a step should carry
        // just one.
        if (k.flagaZestawu) {
            if (z.*k.flagaZestawu)
                z.StworzFormularz(o, k.cFormularz, std::nullopt, k.cZalacznikDo);
        } else if (k.flaga) {
            if ((z.*k.flaga)[o])
                z.StworzFormularz(o, k.cFormularz, std::nullopt, k.cZalacznikDo);
        } else if (k.kopie) {
            // Copies are numbered from 1: a count of 2 creates copies 1 and 2, and a count of 0
            // creates none.
            for (int nr = 1; nr <= (z.*k.kopie)[o]; ++nr)
                z.StworzFormularz(o, k.cFormularz, nr, k.cZalacznikDo);
        }
    };
    // Forms of the set belong to no single person's flags and are created once, under person 1.
    for (const KrokTworzenia &k : kroki)
        if (k.petla == P::Zestaw)
            krok(k, 1);
    // Joint returns and every PIT/O exist for the taxpayer only when the
    // spouses settle jointly; loop B's forms exist for both.
    const int osobyA = z.nSklada == 3 ? 2 : 1;
    // With nSklada 2 loop A runs once and loop B twice; with 3 both run twice, and with 1 both run
    // once.
    const int osobyB = z.nSklada == 1 ? 1 : 2;
    for (int o = 1; o <= osobyA; ++o)
        for (const KrokTworzenia &k : kroki)
            if (k.petla == P::A)
                krok(k, o);
    for (int o = 1; o <= osobyB; ++o)
        for (const KrokTworzenia &k : kroki)
            if (k.petla == P::B)
                krok(k, o);
}

void rok2024::StworzFormularze(FormularzZestawienie &z)
{
    stworzWedlugKrokow(z, krokiTworzeniaModelu());
}

void FormularzZestawienie::StworzFormularz(std::optional<int> sklada, std::optional<QString> formularz,
                                           std::optional<int> zalacznikNr, std::optional<QString> zalacznikDo)
{
    // What the caller leaves out gets a fixed value here: person 1, copy 1 and empty texts. In a
    // search, by contrast, a missing argument means no restriction. The form also keeps a pointer
    // to this set, which Importuj has to renew after a move.
    aFormularzDane.push_back(
        std::make_shared<FormularzDane>(this, sklada.value_or(1), formularz.value_or(QString()),
                                        zalacznikNr.value_or(1), zalacznikDo.value_or(QString())));
}

std::shared_ptr<FormularzDane> FormularzZestawienie::ZnajdzFormularz(std::optional<int> sklada,
                                                                     std::optional<QString> formularz,
                                                                     std::optional<int> zalacznikNr,
                                                                     std::optional<QString> zalacznikDo) const
{
    // Turns the optional arguments into criteria, so both overloads end in the same search chosen
    // by the year.
    return ZnajdzFormularz(kryteria(sklada, formularz, zalacznikNr, zalacznikDo));
}

std::shared_ptr<FormularzDane> FormularzZestawienie::ZnajdzFormularz(const KryteriaFormularza &k) const
{
    // The search rule belongs to the year; rok2024::ZnajdzFormularz is one such rule.
    return profil().warianty().znajdzFormularz.wpis(*this, k);
}

bool FormularzZestawienie::KryteriaWlasciwegoRodzaju(const KryteriaFormularza &k)
{
    // Needed because criteria may come straight from a file, where any item can be of any type.
    return liczbaLubBrak(k.nSklada) && tekstLubBrak(k.cFormularz) && liczbaLubBrak(k.nZalacznikNr) &&
           tekstLubBrak(k.cZalacznikDo);
}

bool FormularzZestawienie::Pasuje(const FormularzDane &fd, const KryteriaFormularza &k)
{
    return pasuje(fd, k);
}

std::shared_ptr<FormularzDane> FormularzZestawienie::PierwszyPasujacy(const KryteriaFormularza &k) const
{
    // With loose criteria several forms may fit, and the one created first wins.
    for (const auto &fd : aFormularzDane)
        if (pasuje(*fd, k))
            return fd;
    return nullptr;
}

std::shared_ptr<FormularzDane> rok2024::ZnajdzFormularz(const FormularzZestawienie &z,
                                                        const KryteriaFormularza &k)
{
    // Values of the wrong kind find nothing, so a reader can treat such a record as an unknown
    // form.
    if (!FormularzZestawienie::KryteriaWlasciwegoRodzaju(k))
        return nullptr;
    // An attachment is found only while its parent return is in the set.
    if (!k.cZalacznikDo.isUndefined()) {
        // The parent may stand under another person than the attachment. For person 2's PITO on
        // PIT37 in a joint settlement, PIT37 is looked for under person 1.
        const Value osoba = osobaRodzica(z.nSklada, k.nSklada, k.cZalacznikDo);
        // The parent is asked for without a parent of its own, so this inner search does not go
        // deeper than one level.
        if (!z.ZnajdzFormularz(KryteriaFormularza{osoba, k.cZalacznikDo, Value(), Value()}))
            return nullptr;
    }
    // The attachment itself is looked for under the person asked for; the change of person served
    // only the parent's check.
    return z.PierwszyPasujacy(k);
}

// Returns all fitting forms in creation order, or an empty list. It compares fields alone and does
// not ask whether a parent return is in the set, so it can return attachments that ZnajdzFormularz
// would not.
std::vector<std::shared_ptr<FormularzDane>>
FormularzZestawienie::WybierzWszystkie(std::optional<int> sklada, std::optional<QString> formularz,
                                       std::optional<int> zalacznikNr,
                                       std::optional<QString> zalacznikDo) const
{
    const KryteriaFormularza k = kryteria(sklada, formularz, zalacznikNr, zalacznikDo);
    std::vector<std::shared_ptr<FormularzDane>> wynik;
    for (const auto &fd : aFormularzDane)
        if (pasuje(*fd, k))
            wynik.push_back(fd);
    return wynik;
}

void FormularzZestawienie::AktywizujFormularz(std::optional<int> sklada, std::optional<QString> formularz,
                                              std::optional<int> zalacznikNr,
                                              std::optional<QString> zalacznikDo)
{
    // When nothing fits, the active form becomes null and the previous one does not stay.
    oAktywnyFormularzDane() = ZnajdzFormularz(sklada, formularz, zalacznikNr, zalacznikDo);
}

std::optional<int> FormularzZestawienie::UstalKtoSkladaDlaZalacznika(std::optional<int> sklada,
                                                                     const QString &zalacznikDo) const
{
    // The same rule as in the parent's check, for callers that need the person's number. With no
    // person given the result is still 1 where the settlement fixes it, and otherwise stays
    // missing.
    const Value osoba = osobaRodzica(nSklada, naWartosc(sklada), Value(zalacznikDo));
    if (!osoba.isNumber())
        return std::nullopt;
    return static_cast<int>(osoba.number().toInt64());
}

} // namespace kl
