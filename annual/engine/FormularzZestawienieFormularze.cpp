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
    return kryterium.isUndefined() || pole.isUndefined() || kryterium == pole;
}

bool pasuje(const FormularzDane &fd, const KryteriaFormularza &k)
{
    return zgodne(k.nSklada, naWartosc(fd.nSklada)) && zgodne(k.cFormularz, Value(fd.cFormularz)) &&
           zgodne(k.nZalacznikNr, naWartosc(fd.nZalacznikNr)) &&
           zgodne(k.cZalacznikDo, naWartosc(fd.cZalacznikDo));
}

bool liczbaLubBrak(const Value &v)
{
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
    if (rozliczenie == 1)
        return Value(1);
    if (rozliczenie == 2 &&
        (zalacznikDo == Value("PIT28") || zalacznikDo == Value("PIT36") || zalacznikDo == Value("PIT37")))
        return Value(1);
    return osoba;
}

} // namespace

void FormularzZestawienie::StworzFormularze()
{
    if (!lInicjalizacja)
        return;
    lInicjalizacja = false;
    profil().warianty().stworzFormularze.wpis(*this);
}

void rok2024::StworzFormularze(FormularzZestawienie &z)
{
    const QString P28 = QStringLiteral("PIT28"), P36 = QStringLiteral("PIT36"),
                  P36L = QStringLiteral("PIT36L"), P37 = QStringLiteral("PIT37"), PO = QStringLiteral("PITO"),
                  OZ = QStringLiteral("ORDZU");
    const auto kopie = [&z](int osoba, const QString &id, int ile, std::optional<QString> rodzic) {
        for (int nr = 1; nr <= ile; ++nr)
            z.StworzFormularz(osoba, id, nr, rodzic);
    };
    const auto jesli = [&z](bool flaga, int osoba, const QString &id, std::optional<QString> rodzic = {}) {
        if (flaga)
            z.StworzFormularz(osoba, id, std::nullopt, rodzic);
    };

    jesli(z.lPit2K, 1, QStringLiteral("PIT2K"));
    jesli(z.lPitD, 1, QStringLiteral("PITD"));

    // Joint returns and every PIT/O exist for the taxpayer only when the
    // spouses settle jointly; loop B's forms exist for both.
    const int osobyA = z.nSklada == 3 ? 2 : 1;
    const int osobyB = z.nSklada == 1 ? 1 : 2;
    for (int o = 1; o <= osobyA; ++o) {
        jesli(z.lPit36[o], o, P36);
        jesli(z.lPit37[o], o, P37);
        kopie(o, PO, z.nPit28PitO[o], P28);
        kopie(o, PO, z.nPit36PitO[o], P36);
        kopie(o, PO, z.nPit36LPitO[o], P36L);
        kopie(o, PO, z.nPit37PitO[o], P37);
        jesli(z.lPit36OrdZU[o], o, OZ, P36);
        jesli(z.lPit37OrdZU[o], o, OZ, P37);
    }
    for (int o = 1; o <= osobyB; ++o) {
        jesli(z.lPit28[o], o, P28);
        kopie(o, QStringLiteral("PIT28B"), z.nPit28Pit28B[o], std::nullopt);
        jesli(z.lPit36L[o], o, P36L);
        jesli(z.lPit38[o], o, QStringLiteral("PIT38"));
        jesli(z.lPit39[o], o, QStringLiteral("PIT39"));
        kopie(o, QStringLiteral("PITB"), z.nPit36LPitB[o], P36L);
        kopie(o, QStringLiteral("PITB"), z.nPit36PitB[o], P36);
        kopie(o, QStringLiteral("PITBR"), z.nPit36LPitBR[o], P36L);
        kopie(o, QStringLiteral("PITBR"), z.nPit36PitBR[o], P36);
        jesli(z.lPit36PitIP[o], o, QStringLiteral("PITIP"), P36);
        jesli(z.lPit36LPitIP[o], o, QStringLiteral("PITIP"), P36L);
        kopie(o, QStringLiteral("PITMIT"), z.nPit36LPitMIT[o], P36L);
        kopie(o, QStringLiteral("PITMIT"), z.nPit36PitMIT[o], P36);
        kopie(o, QStringLiteral("PITDS"), z.nPit36LPitDS[o], P36L);
        kopie(o, QStringLiteral("PITDS"), z.nPit36PitDS[o], P36);
        jesli(z.lPitM[o], o, QStringLiteral("PITM"));
        jesli(z.lPit36PitZ[o], o, QStringLiteral("PITZ"), P36);
        jesli(z.lPit36LPitZ[o], o, QStringLiteral("PITZ"), P36L);
        jesli(z.lPit28OrdZU[o], o, OZ, P28);
        jesli(z.lPit36LOrdZU[o], o, OZ, P36L);
        jesli(z.lPit38OrdZU[o], o, OZ, QStringLiteral("PIT38"));
        jesli(z.lPit39OrdZU[o], o, OZ, QStringLiteral("PIT39"));
        jesli(z.lDsf1OrdZU[o], o, OZ, QStringLiteral("DSF1"));
        kopie(o, QStringLiteral("PITZG"), z.nPitZG[o], std::nullopt);
        jesli(z.lDsf1[o], o, QStringLiteral("DSF1"));
    }
}

void FormularzZestawienie::StworzFormularz(std::optional<int> sklada, std::optional<QString> formularz,
                                           std::optional<int> zalacznikNr, std::optional<QString> zalacznikDo)
{
    aFormularzDane.push_back(
        std::make_shared<FormularzDane>(this, sklada.value_or(1), formularz.value_or(QString()),
                                        zalacznikNr.value_or(1), zalacznikDo.value_or(QString())));
}

std::shared_ptr<FormularzDane> FormularzZestawienie::ZnajdzFormularz(std::optional<int> sklada,
                                                                     std::optional<QString> formularz,
                                                                     std::optional<int> zalacznikNr,
                                                                     std::optional<QString> zalacznikDo) const
{
    return ZnajdzFormularz(kryteria(sklada, formularz, zalacznikNr, zalacznikDo));
}

std::shared_ptr<FormularzDane> FormularzZestawienie::ZnajdzFormularz(const KryteriaFormularza &k) const
{
    return profil().warianty().znajdzFormularz.wpis(*this, k);
}

bool FormularzZestawienie::KryteriaWlasciwegoRodzaju(const KryteriaFormularza &k)
{
    return liczbaLubBrak(k.nSklada) && tekstLubBrak(k.cFormularz) && liczbaLubBrak(k.nZalacznikNr) &&
           tekstLubBrak(k.cZalacznikDo);
}

bool FormularzZestawienie::Pasuje(const FormularzDane &fd, const KryteriaFormularza &k)
{
    return pasuje(fd, k);
}

std::shared_ptr<FormularzDane> FormularzZestawienie::PierwszyPasujacy(const KryteriaFormularza &k) const
{
    for (const auto &fd : aFormularzDane)
        if (pasuje(*fd, k))
            return fd;
    return nullptr;
}

std::shared_ptr<FormularzDane> rok2024::ZnajdzFormularz(const FormularzZestawienie &z,
                                                        const KryteriaFormularza &k)
{
    if (!FormularzZestawienie::KryteriaWlasciwegoRodzaju(k))
        return nullptr;
    // An attachment is found only while its parent return is in the set.
    if (!k.cZalacznikDo.isUndefined()) {
        const Value osoba = osobaRodzica(z.nSklada, k.nSklada, k.cZalacznikDo);
        if (!z.ZnajdzFormularz(KryteriaFormularza{osoba, k.cZalacznikDo, Value(), Value()}))
            return nullptr;
    }
    return z.PierwszyPasujacy(k);
}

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
    oAktywnyFormularzDane() = ZnajdzFormularz(sklada, formularz, zalacznikNr, zalacznikDo);
}

std::optional<int> FormularzZestawienie::UstalKtoSkladaDlaZalacznika(std::optional<int> sklada,
                                                                     const QString &zalacznikDo) const
{
    const Value osoba = osobaRodzica(nSklada, naWartosc(sklada), Value(zalacznikDo));
    if (!osoba.isNumber())
        return std::nullopt;
    return static_cast<int>(osoba.number().toInt64());
}

} // namespace kl
