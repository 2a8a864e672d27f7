#include "annual/shell/ZmiennePubliczne.h"

namespace kl {

bool &POKAZUJ_INFORMACJE()
{
    static bool pokazuj = true;
    return pokazuj;
}

QString &KatalogProgramu()
{
    static QString katalog;
    return katalog;
}

} // namespace kl
