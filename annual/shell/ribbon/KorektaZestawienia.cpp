#include "annual/shell/ribbon/KorektaZestawienia.h"

#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ribbon/WarunkiWstazki.h"
#include "suite/functions/Dialogs.h"

namespace kl {

bool KorektaZestawienia()
{
    // The 2018 and 2019 programs have no correction.
    if (profil().rok() <= 2019)
        return false;
    if (!zestawGotowy()) {
        NIEPOWODZENIE(QStringLiteral("Nie można dokonać korekty"));
        return false;
    }
    if (!PYTANIE(QStringLiteral("Czy chcesz rozpocząć proces tworzenia korekty zeznania?")))
        return false;
    Serializator &s = oSerializator();
    // Only the program that keeps sets for the accounting program knows
    // their automatic copy and its identifier.
    const bool zWL = profil().przekazanieWL();
    const bool tylkoWL = zWL && s.czyTylkoWL();
    if (!tylkoWL && !s.ZapiszJako(s.plik() + QStringLiteral(" - korekta"), true))
        return false;
    // The set may be replaced by what the e-declarations' code calls, so it
    // is held for the whole correction.
    const auto z = oAktywneZestawienie();
    const auto eDeklaracje = z->aEDeklaracje;
    for (const auto &e : eDeklaracje)
        if (e)
            e->UsunNumerReferencyjny();
    z->aEDeklaracje.clear();
    if (zWL)
        z->NadajKolejnyWLUID();
    if (!tylkoWL)
        s.Zapisz();
    if (zWL)
        s.ZapiszWL();
    s.otworzFormularze();
    POWIADOMIENIE(QStringLiteral(
        "Jeżeli to konieczne pamiętaj o oznaczeniu celu złożenia deklaracji jako korekta zeznania."));
    return true;
}

} // namespace kl
