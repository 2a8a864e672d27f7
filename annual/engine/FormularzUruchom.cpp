/*
 * Opens tax forms by name through the year profile and starts the print of the form on screen. The
 * URUCHOM functions differ just in the name and the arguments they pack into a list;
 * uruchomZProfilu finds the entry and runs its opener, whose result goes back to the caller
 * unchanged.
 */
#include "annual/engine/FormularzUruchom.h"

#include "annual/engine/FormularzWydruk.h"
#include "annual/profile/YearProfile.h"
#include "suite/functions/Dialogs.h"

namespace kl {

// An entry that is absent and an entry without an opener are treated alike: the user sees a
// message naming the form, and the caller gets false.
bool uruchomZProfilu(const QString &cFormularz, const ValueList &argumenty)
{
    const FormularzRoku *wpis = profil().formularz(cFormularz);
    if (!wpis || !wpis->uruchom) {
        NIEPOWODZENIE(QStringLiteral("Nieobsługiwany formularz ") + cFormularz);
        return false;
    }
    return wpis->uruchom(argumenty);
}

bool URUCHOMPIT36(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT36"), {Value(osoba)});
}
bool URUCHOMPIT37(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT37"), {Value(osoba)});
}
bool URUCHOMPITD()
{
    return uruchomZProfilu(QStringLiteral("PITD"), {});
}
// Arguments reach the opener by position alone, so their order here has to match what the
// profile's opener expects.
bool URUCHOMPITO(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITO"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMORDZU(int osoba, int zeznanie)
{
    return uruchomZProfilu(QStringLiteral("ORDZU"), {Value(osoba), Value(zeznanie)});
}
bool URUCHOMPIT28(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT28"), {Value(osoba)});
}
// The second place holds kopia here, while in URUCHOMORDZU it holds zeznanie; the list itself does
// not tell them apart.
bool URUCHOMPIT28B(int osoba, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PIT28B"), {Value(osoba), Value(kopia)});
}
bool URUCHOMPIT36L(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT36L"), {Value(osoba)});
}
bool URUCHOMPIT38(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT38"), {Value(osoba)});
}
bool URUCHOMPIT39(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PIT39"), {Value(osoba)});
}
bool URUCHOMPITM(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PITM"), {Value(osoba)});
}
bool URUCHOMPITB(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITB"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMPITBR(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITBR"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMPITMIT(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITMIT"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMPITDS(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITDS"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMPIT2K()
{
    return uruchomZProfilu(QStringLiteral("PIT2K"), {});
}
bool URUCHOMPITIP(int osoba, int zeznanie)
{
    return uruchomZProfilu(QStringLiteral("PITIP"), {Value(osoba), Value(zeznanie)});
}
bool URUCHOMPITZ(int osoba, int zeznanie)
{
    return uruchomZProfilu(QStringLiteral("PITZ"), {Value(osoba), Value(zeznanie)});
}
bool URUCHOMPITZG(int osoba, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITZG"), {Value(osoba), Value(kopia)});
}
bool URUCHOMDSF1(int osoba)
{
    return uruchomZProfilu(QStringLiteral("DSF1"), {Value(osoba)});
}

// A profile without this form ends in the message of uruchomZProfilu, so no check of the year is
// needed here.
bool URUCHOMPITWZ(int osoba, int zeznanie, int kopia)
{
    return uruchomZProfilu(QStringLiteral("PITWZ"), {Value(osoba), Value(zeznanie), Value(kopia)});
}
bool URUCHOMPITWZR(int osoba)
{
    return uruchomZProfilu(QStringLiteral("PITWZR"), {Value(osoba)});
}

// The job object lives for this one call, which begins, fills and ends the job. The result is
// dropped, so a caller cannot tell a given-up printer choice from a finished print. Even with
// lPomijajDrukarke the user is asked when there is neither a current output nor an earlier choice
// to renew.
void DRUKUJFORMULARZ(bool lPomijajDrukarke)
{
    FormularzWydruk().Drukuj(lPomijajDrukarke);
}

} // namespace kl
