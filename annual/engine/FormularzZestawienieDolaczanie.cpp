// Attaching and detaching one form at a time, with the set's flags and
// counters kept in step with its list of value stores.
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"

namespace kl {

namespace {

using Z = FormularzZestawienie;

// Member pointers let one table serve both persons and any set: the flag is reached as
// (this->*(z->flaga))[n], with n being 1 or 2.
struct Zwrot {
    const char *id;
    Para<bool> Z::*flaga;
    Para<bool> Z::*ordZu;
};

// The returns, each with its flag and its ORD-ZU flag, in the order the
// ORD-ZU parents are tested.
const Zwrot kZwroty[] = {
    {"PIT28", &Z::lPit28, &Z::lPit28OrdZU},    {"PIT36", &Z::lPit36, &Z::lPit36OrdZU},
    {"PIT36L", &Z::lPit36L, &Z::lPit36LOrdZU}, {"PIT37", &Z::lPit37, &Z::lPit37OrdZU},
    {"PIT38", &Z::lPit38, &Z::lPit38OrdZU},    {"PIT39", &Z::lPit39, &Z::lPit39OrdZU},
    {"DSF1", &Z::lDsf1, &Z::lDsf1OrdZU},
};

// T is int for attachments that are counted and bool for those that exist at most once per person
// and parent.
template <typename T> struct ZRodzicem {
    const char *rodzic;
    Para<T> Z::*pole;
};

// Attachments kept per parent return: the member that counts or flags them.
template <typename T>
Para<T> Z::*dlaRodzica(std::initializer_list<ZRodzicem<T>> lista, const std::optional<QString> &rodzic)
{
    // An absent parent equals none of the entries, so the result is null and the caller treats the
    // attachment as not applicable.
    for (const ZRodzicem<T> &w : lista)
        if (rodzic == QString::fromLatin1(w.rodzic))
            return w.pole;
    return nullptr;
}

// A form the year's program does not have is neither attached nor detached.
bool znany(const QString &id)
{
    return profil().formularz(id) != nullptr;
}

// Gives the member that holds the counter, not the count itself. Null means that the id is not
// counted under this parent or the year lacks the form; callers then go on to their next test.
Para<int> Z::*licznikKopii(const QString &id, const std::optional<QString> &rodzic)
{
    if (!znany(id))
        return nullptr;
    if (id == QLatin1String("PITB"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitB}, {"PIT36L", &Z::nPit36LPitB}}, rodzic);
    if (id == QLatin1String("PITBR"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitBR}, {"PIT36L", &Z::nPit36LPitBR}}, rodzic);
    if (id == QLatin1String("PITMIT"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitMIT}, {"PIT36L", &Z::nPit36LPitMIT}}, rodzic);
    if (id == QLatin1String("PITDS"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitDS}, {"PIT36L", &Z::nPit36LPitDS}}, rodzic);
    if (id == QLatin1String("PITWZ"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitWZ}, {"PIT36L", &Z::nPit36LPitWZ}}, rodzic);
    // This refusal has to stand before the general PITO table, which would otherwise hand out the
    // PIT36L counter in every year.
    if (id == QLatin1String("PITO") && rodzic == QStringLiteral("PIT36L") && !profil().pitODlaPit36L())
        return nullptr;
    if (id == QLatin1String("PITO"))
        return dlaRodzica<int>({{"PIT36", &Z::nPit36PitO},
                                {"PIT36L", &Z::nPit36LPitO},
                                {"PIT37", &Z::nPit37PitO},
                                {"PIT28", &Z::nPit28PitO}},
                               rodzic);
    return nullptr;
}

// Counterpart of licznikKopii for attachments with a single copy: here a flag takes the place of
// the counter.
Para<bool> Z::*flagaZalacznika(const QString &id, const std::optional<QString> &rodzic)
{
    if (!znany(id))
        return nullptr;
    if (id == QLatin1String("PITIP"))
        return dlaRodzica<bool>({{"PIT36", &Z::lPit36PitIP}, {"PIT36L", &Z::lPit36LPitIP}}, rodzic);
    if (id == QLatin1String("PITZ"))
        return dlaRodzica<bool>({{"PIT36", &Z::lPit36PitZ}, {"PIT36L", &Z::lPit36LPitZ}}, rodzic);
    return nullptr;
}

// Serves two uses: the form's own id when a return is attached or detached, and the parent's id
// when an ORD-ZU is.
const Zwrot *zwrot(const std::optional<QString> &id)
{
    if (!id || !znany(*id))
        return nullptr;
    for (const Zwrot &z : kZwroty)
        if (id == QString::fromLatin1(z.id))
            return &z;
    return nullptr;
}

// Guards the index into the per-person pairs; an absent person compares unequal to both numbers
// and is refused.
bool osoba(std::optional<int> n)
{
    return n == 1 || n == 2;
}

} // namespace

// Tests run from forms of the whole set, through returns and counted attachments, to flagged ones
// and ORD-ZU; the first match ends the call. A flag that is already true stops a second store from
// being created, while counted attachments gain a copy on each call.
void FormularzZestawienie::DodajFormularz(int n, const QString &id, std::optional<QString> rodzic)
{
    if (id == QLatin1String("PITD") || id == QLatin1String("PIT2K")) {
        bool &flaga = id == QLatin1String("PITD") ? lPitD : lPit2K;
        // PIT-2K is accepted just when PIT/D is already there, while PIT/D needs only its own flag
        // to be clear.
        if (!flaga && (id == QLatin1String("PITD") || lPitD)) {
            flaga = true;
            StworzFormularz(std::nullopt, id);
        }
        return;
    }
    if (!osoba(n))
        return;
    if (const Zwrot *z = zwrot(id)) {
        if (!(this->*(z->flaga))[n]) {
            (this->*(z->flaga))[n] = true;
            StworzFormularz(n, id);
        }
        return;
    }
    // The counter rises first, so the new copy's number equals the new count: from 2 it goes to 3
    // and copy 3 is created. An absent parent is passed on as an empty text.
    const auto kolejna = [this, n, &id](int &licznik, std::optional<QString> r) {
        ++licznik;
        StworzFormularz(n, id, licznik, r.value_or(QString()));
    };
    if (id == QLatin1String("PIT28B"))
        return kolejna(nPit28Pit28B[n], std::nullopt);
    // The attachments of some years' PIT-28; no test of the parent, as there.
    if (id == QLatin1String("PIT28A") && znany(id))
        return kolejna(nPit28Pit28A[n], std::nullopt);
    // The parent is fixed to PIT28 here, whatever the caller gave.
    if (id == QLatin1String("PITWZR") && znany(id))
        return kolejna(nPit28PitWZR[n], QStringLiteral("PIT28"));
    if (id == QLatin1String("PITZG"))
        return kolejna(nPitZG[n], std::nullopt);
    if (const auto licznik = licznikKopii(id, rodzic))
        return kolejna((this->*licznik)[n], rodzic);
    if (const auto flaga = flagaZalacznika(id, rodzic)) {
        if (!(this->*flaga)[n]) {
            (this->*flaga)[n] = true;
            StworzFormularz(n, id, std::nullopt, rodzic);
        }
        return;
    }
    if (id == QLatin1String("PITM")) {
        if (!lPitM[n]) {
            lPitM[n] = true;
            StworzFormularz(n, id);
        }
        return;
    }
    // ORD-ZU needs its return to be present for the same person. With parent "PIT37" and person 1,
    // lPit37[1] must be true and lPit37OrdZU[1] still false.
    if (id == QLatin1String("ORDZU"))
        if (const Zwrot *z = zwrot(rodzic))
            if ((this->*(z->flaga))[n] && !(this->*(z->ordZu))[n]) {
                (this->*(z->ordZu))[n] = true;
                StworzFormularz(n, id, std::nullopt, rodzic);
            }
}

// The person and parent given by the caller, not those of the form found, select the flag or
// counter. For attachments kept per parent the parent must therefore be named; without it nothing
// is removed.
void FormularzZestawienie::OdlaczFormularz(std::optional<int> n, std::optional<QString> id,
                                           std::optional<int> nr, std::optional<QString> rodzic)
{
    const std::shared_ptr<FormularzDane> fd = ZnajdzFormularz(n, id, nr, rodzic);
    if (!fd || !id)
        return;
    if (*id == QLatin1String("PIT2K"))
        return UsunFormularz(fd, lPit2K);
    // PIT-2K goes along with PIT/D, which keeps the rule DodajFormularz applies: no PIT-2K without
    // a PIT/D.
    if (*id == QLatin1String("PITD")) {
        UsunFormularz(fd, lPitD);
        if (lPit2K)
            UsunFormularz(ZnajdzFormularz(std::nullopt, QStringLiteral("PIT2K")), lPit2K);
        return;
    }
    if (!osoba(n))
        return;
    const int o = *n;
    // Has to come before the table of returns, which would detach PIT28 regardless of the year.
    if (*id == QLatin1String("PIT28") && !profil().odlaczaPit28())
        return;
    if (const Zwrot *z = zwrot(id))
        return UsunFormularz(fd, (this->*(z->flaga))[o]);
    if (*id == QLatin1String("PIT28B"))
        return UsunFormularzZ(fd, nPit28Pit28B[o]);
    if (*id == QLatin1String("PIT28A") && znany(*id))
        return UsunFormularzZ(fd, nPit28Pit28A[o]);
    if (*id == QLatin1String("PITWZR") && znany(*id))
        return UsunFormularzZ(fd, nPit28PitWZR[o]);
    if (*id == QLatin1String("PITZG"))
        return UsunFormularzZ(fd, nPitZG[o]);
    if (*id == QLatin1String("PITM"))
        return UsunFormularz(fd, lPitM[o]);
    if (const auto licznik = licznikKopii(*id, rodzic)) {
        UsunFormularzZ(fd, (this->*licznik)[o]);
        // A return without PIT/B keeps no PIT/BR: the copies go with the
        // count, so none is left to reach an e-declaration unseen or to
        // vanish unasked at the next save.
        if (*id == QLatin1String("PITB") && (this->*licznik)[o] == 0) {
            (this->*licznikKopii(QStringLiteral("PITBR"), rodzic))[o] = 0;
            // Person and parent are both compared, so PIT/BR copies of the other spouse or under
            // the other return stay.
            std::erase_if(aFormularzDane, [&](const std::shared_ptr<FormularzDane> &f) {
                return f && f->nSklada == o && f->cFormularz == QLatin1String("PITBR") &&
                       f->cZalacznikDo == rodzic;
            });
        }
        return;
    }
    if (const auto flaga = flagaZalacznika(*id, rodzic)) {
        if (*id == QLatin1String("PITIP"))
            return UsunFormularzZ(fd, (this->*flaga)[o]);
        return UsunFormularz(fd, (this->*flaga)[o]);
    }
    if (*id == QLatin1String("ORDZU"))
        if (const Zwrot *z = zwrot(rodzic))
            UsunFormularz(fd, (this->*(z->ordZu))[o]);
}

// Only the form's four identifying values are passed on and the set is searched again, so the
// first form that fits them is the one removed.
void FormularzZestawienie::OdlaczFormularzWskazany(const std::shared_ptr<FormularzDane> &fd)
{
    if (fd)
        OdlaczFormularz(fd->nSklada, fd->cFormularz, fd->nZalacznikNr, fd->cZalacznikDo);
}

// The flag is cleared only when the store really was in the list; a null or foreign form changes
// nothing.
void FormularzZestawienie::UsunFormularz(const std::shared_ptr<FormularzDane> &fd, bool &flaga)
{
    const auto it = std::find(aFormularzDane.begin(), aFormularzDane.end(), fd);
    if (!fd || it == aFormularzDane.end())
        return;
    aFormularzDane.erase(it);
    flaga = false;
}

// Unlike UsunFormularz, this clears the flag for any form that is not null, whether or not the
// list held it.
void FormularzZestawienie::UsunFormularzZ(const std::shared_ptr<FormularzDane> &fd, bool &flaga)
{
    if (!fd)
        return;
    std::erase(aFormularzDane, fd);
    flaga = false;
}

// The form is read again after the erase, so the argument must not be a reference to an element of
// aFormularzDane; OdlaczFormularz passes its own local pointer.
void FormularzZestawienie::UsunFormularzZ(const std::shared_ptr<FormularzDane> &fd, int &licznik)
{
    if (!fd)
        return;
    std::erase(aFormularzDane, fd);
    // Counting afresh keeps the numbers free of gaps: when copy 2 of 3 goes, copy 3 becomes 2 and
    // the counter ends at 2. DodajFormularz takes its next number from this counter, and removing
    // the last copy leaves 0.
    licznik = 0;
    for (const auto &inny : aFormularzDane)
        if (inny->nSklada == fd->nSklada && inny->cFormularz == fd->cFormularz &&
            inny->cZalacznikDo == fd->cZalacznikDo)
            inny->nZalacznikNr = ++licznik;
}

} // namespace kl
