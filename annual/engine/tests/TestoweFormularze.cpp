/*
 * Gives a profile's forms one small test form whose initialiser and hooks log their calls in a
 * shared list, so a test can check what the engine ran and in what order. `ProfilTestowy` installs
 * it and empties the list at both ends of its life.
 */
#include "TestoweFormularze.h"

namespace kl::test {

std::vector<Wywolanie> &wywolania()
{
    static std::vector<Wywolanie> w;
    return w;
}

void deklarujTestowyFormularz(FormularzDane &fd)
{
    fd.UstalLiczbePol(10);
    int pole = 1;
    for (int poz = 1; poz <= 9; ++poz) {
        // Field numbers on page 1 run on across positions: position 2 takes 2 to 4, position 3
        // takes 5 and 6, position 4 takes 7, and position 9 ends at 12.
        const int subPola = poz == 2 ? 3 : poz == 3 ? 2 : 1;
        for (int s = 0; s < subPola; ++s)
            fd.DodajPole(poz, 1, pole++, poz == 4 ? 0 : 2);
    }
    fd.DodajPole(10, 2, 1, 2, 5);
    wywolania().push_back({"init", &fd, 0, 0, false, false, false, fd.cZalacznikDo});
    fd.KorzystajZ(
        [](FormularzDane &d, int poz, int sub, bool autom) {
            wywolania().push_back({"oblicz", &d, poz, sub, autom, d.lUaktualniany, false, {}});
        },
        [](FormularzDane &d) {
            wywolania().push_back({"uruchom", &d, 0, 0, false, false, false, {}});
        },
        [](FormularzDane &d, bool stan) {
            wywolania().push_back({"sumatory", &d, 0, 0, false, false, stan, {}});
        });
}

ProfilTestowy::ProfilTestowy(int rok, const QStringList &bezKodu)
{
    auto p = YearProfile::dlaRoku(rok);
    for (const FormularzRoku &f : p->formularze())
        if (!bezKodu.contains(f.cFormularz))
            p->zmienFormularz(f.cFormularz).inicjalizuj = deklarujTestowyFormularz;
    p->zamroz();
    m_poprzedni = zainstalujProfil(p);
    wywolania().clear();
}

ProfilTestowy::~ProfilTestowy()
{
    zainstalujProfil(m_poprzedni);
    wywolania().clear();
}

} // namespace kl::test
