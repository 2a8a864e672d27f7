#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/profile/YearProfile.h"

#include <QString>

#include <memory>
#include <vector>

namespace kl::test {

// One call of a test form's hook, as the form saw it.
struct Wywolanie {
    QString hak; // "oblicz", "uruchom", "sumatory"
    FormularzDane *fd;
    int pozycja = 0;
    int subPole = 0;
    bool automatycznie = false;
    bool uaktualniany = false;
    bool stan = false;
    // What the store's attachment members held while the initialiser ran.
    std::optional<QString> rodzicWInicjalizacji;
};

std::vector<Wywolanie> &wywolania();

// A small form: 10 positions; position 2 has three sub-fields, position 3
// two, the rest one; page 1 fields counted from 1, position 10 on page 2.
void deklarujTestowyFormularz(FormularzDane &fd);

// Installs the model year's profile with every form given the test form's
// initialiser and hooks (except the ids in `bezKodu`), and puts the
// previous profile back when it goes.
class ProfilTestowy {
public:
    explicit ProfilTestowy(int rok = 2024, const QStringList &bezKodu = {});
    ~ProfilTestowy();

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

} // namespace kl::test
