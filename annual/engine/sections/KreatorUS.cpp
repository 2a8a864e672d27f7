#include "annual/engine/sections/KreatorUS.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/FokusOknaGlownego.h"
#include "suite/functions/Dialogs.h"

namespace kl {

KreatorUS::Wybor &KreatorUS::wybor()
{
    static Wybor w;
    return w;
}

KreatorUS::Okno &KreatorUS::okno()
{
    static Okno o;
    return o;
}

KreatorUS::KreatorUS()
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    // A set already sent keeps its office.
    if (!z || z->JestNumerReferencyjny())
        return;
    const Wybor &w = wybor();
    // A picker put in place of the window (by a test) is asked first.
    if (!w)
        if (const Okno &o = okno()) {
            // A copy: the wizard may be reinstalled while it runs.
            const Okno kopia = o;
            m_wpisano = kopia();
            return;
        }
    if (!w) {
        POWIADOMIENIE(QStringLiteral("Niestety, ale nie odnaleziono informacji o Urzędach Skarbowych."),
                      QStringLiteral("Kreator US"));
        return;
    }
    const bool pytajOsoby = z->nSklada != 1 && z->nSklada != 2;
    const std::optional<WyborUrzedu> wynik = w(pytajOsoby);
    // However the wizard ends, the main window takes the keys back.
    struct Fokus {
        ~Fokus() { sekcje::oddajFokusOknuGlownemu(); }
    } fokus;
    if (!wynik)
        return;
    bool podatnik = wynik->podatnik;
    bool malzonek = wynik->malzonek;
    if (!pytajOsoby) {
        podatnik = z->nSklada == 1;
        malzonek = z->nSklada == 2;
    }
    if (!podatnik && !malzonek) {
        POWIADOMIENIE(QStringLiteral("Niestety, ale nie wskazano dla kogo ma być wpisany Urząd Skarbowy."),
                      QStringLiteral("Kreator US"));
        return;
    }
    if (wynik->urzad.trimmed().isEmpty()) {
        POWIADOMIENIE(QStringLiteral("Nie udało się wprowadzić danych o Urzędzie Skarbowym do zestawienia "
                                     "formularzy."),
                      QStringLiteral("Kreator US"));
        return;
    }
    if (podatnik)
        z->aDaneOsobowe[1][2] = wynik->urzad;
    if (malzonek)
        z->aDaneOsobowe[2][2] = wynik->urzad;
    m_wpisano = true;
    // The shown form takes the office over at its next fill; redraw it now.
    auto &strony = F();
    StanFormularzy &s = stanFormularzy();
    if (!strony.empty() && strony.front() && s.ZFormularz)
        POKAZ(*strony.front(), s.ZFormularz, s.ZFormularz->Wybrana(), true);
    POWIADOMIENIE(QStringLiteral("Pomyślnie wpisano dane o Urzędzie Skarbowym do zestawienia formularzy."),
                  QStringLiteral("Kreator US"));
}

} // namespace kl
