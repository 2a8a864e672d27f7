#include "annual/engine/FormularzZestawienie.h"
#include "annual/years/2018/Warianty2018.h"

namespace kl::rok2018 {

void StworzFormularze(FormularzZestawienie &z)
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
    const int osobyA = z.nSklada == 3 ? 2 : 1;
    const int osobyB = z.nSklada == 1 ? 1 : 2;
    for (int o = 1; o <= osobyA; ++o) {
        jesli(z.lPit36[o], o, P36);
        jesli(z.lPit37[o], o, P37);
        kopie(o, PO, z.nPit28PitO[o], P28);
        kopie(o, PO, z.nPit36PitO[o], P36);
        kopie(o, PO, z.nPit37PitO[o], P37);
        jesli(z.lPit36OrdZU[o], o, OZ, P36);
        jesli(z.lPit37OrdZU[o], o, OZ, P37);
    }
    for (int o = 1; o <= osobyB; ++o) {
        jesli(z.lPit28[o], o, P28);
        kopie(o, QStringLiteral("PIT28A"), z.nPit28Pit28A[o], std::nullopt);
        kopie(o, QStringLiteral("PIT28B"), z.nPit28Pit28B[o], std::nullopt);
        jesli(z.lPit36L[o], o, P36L);
        jesli(z.lPit38[o], o, QStringLiteral("PIT38"));
        jesli(z.lPit39[o], o, QStringLiteral("PIT39"));
        kopie(o, QStringLiteral("PITB"), z.nPit36LPitB[o], P36L);
        kopie(o, QStringLiteral("PITB"), z.nPit36PitB[o], P36);
        kopie(o, QStringLiteral("PITBR"), z.nPit36LPitBR[o], P36L);
        kopie(o, QStringLiteral("PITBR"), z.nPit36PitBR[o], P36);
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
        kopie(o, QStringLiteral("PITZG"), z.nPitZG[o], std::nullopt);
    }
}

} // namespace kl::rok2018
