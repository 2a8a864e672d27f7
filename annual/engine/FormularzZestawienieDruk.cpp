/*
 * Gathers the set's forms into one print job. The printer is chosen once; then the flags and
 * counters are walked return by return, each form is looked up in the set and added to the same
 * FormularzWydruk. Copies are sought by number from 1 to the counter, so this relies on numbering
 * without gaps. The job is closed before the main return is opened on screen.
 */
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "suite/printer/DrukarkaZadanie.h"

#include <utility>

namespace kl {

void FormularzZestawienie::DrukujWszystkieFormularze()
{
    if (!Zainicjalizowany())
        return;
    NazwaWydruku() = oSerializator().wezNazwe();
    PROPONOWANANAZWAWYDRUKU(NazwaWydruku());
    // Leaving here means no job has been started yet, and the main return is not opened either.
    if (!WYBORDRUKARKI())
        return;

    // Used for returns filed per person: joint and separate settlement (nSklada 2 and 3) both
    // visit two persons.
    const int osoby = nSklada == 1 ? 1 : 2;
    // Groups under a joint return: (first person, last person).
    std::vector<std::pair<int, int>> grupy;
    if (nSklada == 1)
        grupy = {{1, 1}};
    else if (nSklada == 2)
        grupy = {{1, 2}};
    else
        grupy = {{1, 1}, {2, 2}};

    FormularzWydruk oWydruk;
    oWydruk.Rozpocznij(true);

    // A flagged form the set does not hold is left out: the rest still prints.
    const auto drukuj = [&](std::optional<int> osoba, const char *id, std::optional<int> kopia = {},
                            std::optional<QString> rodzic = {}) {
        if (auto fd = ZnajdzFormularz(osoba, QString::fromLatin1(id), kopia, std::move(rodzic)))
            fd->UruchomIDodajDoWydruku(oWydruk);
    };
    // A counter of 0 prints nothing. A null parent leaves that criterion out of the search instead
    // of looking for an empty one.
    const auto kopie = [&](int osoba, const char *id, int ile, const char *rodzic) {
        for (int n = 1; n <= ile; ++n)
            drukuj(osoba, id, n, rodzic ? std::optional<QString>(QString::fromLatin1(rodzic)) : std::nullopt);
    };
    // Stands for "no copy number" where a parent must still be given after it.
    const std::optional<int> bezKopii;
    const auto ordZU = [&](int osoba, const char *rodzic) {
        drukuj(osoba, "ORDZU", bezKopii, QString::fromLatin1(rodzic));
    };

    for (int k = 1; k <= osoby; ++k) {
        // Skipping the return skips its ORD-ZU and attachments too, whatever their own flags and
        // counters say.
        if (!lPit28[k])
            continue;
        drukuj(k, "PIT28");
        if (lPit28OrdZU[k])
            ordZU(k, "PIT28");
        kopie(k, "PIT28B", nPit28Pit28B[k], nullptr);
        kopie(k, "PITO", nPit28PitO[k], "PIT28");
    }

    for (const auto &[pierwsza, ostatnia] : grupy) {
        const int g = pierwsza;
        if (!lPit36[g])
            continue;
        drukuj(g, "PIT36");
        if (lPit36OrdZU[g])
            ordZU(g, "PIT36");
        kopie(g, "PITO", nPit36PitO[g], "PIT36");
        // The return, its ORD-ZU and PIT/O belong to the group's first person, but these
        // attachments belong to each spouse. With nSklada 2, one PIT-36 is followed by the
        // attachments of person 1, then of person 2.
        for (int m = pierwsza; m <= ostatnia; ++m) {
            kopie(m, "PITB", nPit36PitB[m], "PIT36");
            kopie(m, "PITBR", nPit36PitBR[m], "PIT36");
            kopie(m, "PITMIT", nPit36PitMIT[m], "PIT36");
            kopie(m, "PITDS", nPit36PitDS[m], "PIT36");
            if (lPit36PitZ[m])
                drukuj(m, "PITZ", bezKopii, QStringLiteral("PIT36"));
            if (lPit36PitIP[m])
                drukuj(m, "PITIP", bezKopii, QStringLiteral("PIT36"));
        }
    }

    // PIT-36L is not grouped: each person's return is followed by that person's own attachments,
    // even when the spouses settle jointly.
    for (int k = 1; k <= osoby; ++k) {
        if (!lPit36L[k])
            continue;
        drukuj(k, "PIT36L");
        if (lPit36LOrdZU[k])
            ordZU(k, "PIT36L");
        kopie(k, "PITB", nPit36LPitB[k], "PIT36L");
        kopie(k, "PITBR", nPit36LPitBR[k], "PIT36L");
        kopie(k, "PITO", nPit36LPitO[k], "PIT36L");
        kopie(k, "PITMIT", nPit36LPitMIT[k], "PIT36L");
        kopie(k, "PITDS", nPit36LPitDS[k], "PIT36L");
        if (lPit36LPitZ[k])
            drukuj(k, "PITZ", bezKopii, QStringLiteral("PIT36L"));
        if (lPit36LPitIP[k])
            drukuj(k, "PITIP", bezKopii, QStringLiteral("PIT36L"));
    }

    // Only the first person of a group counts here, so a joint PIT-37 and its PIT/O copies are
    // taken from person 1.
    for (const auto &grupa : grupy) {
        const int g = grupa.first;
        if (!lPit37[g])
            continue;
        drukuj(g, "PIT37");
        if (lPit37OrdZU[g])
            ordZU(g, "PIT37");
        kopie(g, "PITO", nPit37PitO[g], "PIT37");
    }

    for (int k = 1; k <= osoby; ++k) {
        if (!lPit38[k])
            continue;
        drukuj(k, "PIT38");
        if (lPit38OrdZU[k])
            ordZU(k, "PIT38");
    }
    for (int k = 1; k <= osoby; ++k) {
        if (!lPit39[k])
            continue;
        drukuj(k, "PIT39");
        if (lPit39OrdZU[k])
            ordZU(k, "PIT39");
    }

    // These two belong to the whole set: no person is looked for, so they are
    // found whoever carries them.
    if (lPit2K)
        drukuj(std::nullopt, "PIT2K");
    if (lPitD)
        drukuj(std::nullopt, "PITD");

    // These flags are tested independently of one another, and PIT/ZG is sought without a parent,
    // so it prints here and not beside a return.
    for (int k = 1; k <= osoby; ++k) {
        if (lDsf1[k])
            drukuj(k, "DSF1");
        if (lDsf1OrdZU[k])
            ordZU(k, "DSF1");
        if (lPitM[k])
            drukuj(k, "PITM");
        kopie(k, "PITZG", nPitZG[k], nullptr);
    }

    oWydruk.Zakoncz();
    UruchomPodstawowy();
}

} // namespace kl
