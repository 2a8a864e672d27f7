#pragma once

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace kl::test {

// One copy of an attachment in a set: its person, its number and its
// return.
struct KopiaZalacznika {
    int osoba;
    int nr;
    const char *glowny;
};

using WartosciFormularza = std::vector<std::pair<QString, QString>>;
using OdczytWartosci = WartosciFormularza (*)(const FormularzDane &);

// The values of each copy of attachment `id`, in the order given; a copy
// missing fails.
inline void zapamietajKopie(const FormularzZestawienie &z, const QString &id,
                            const std::vector<KopiaZalacznika> &kopie, OdczytWartosci wartosci,
                            std::vector<WartosciFormularza> &przed)
{
    for (const KopiaZalacznika &k : kopie) {
        const auto fd = z.ZnajdzFormularz(k.osoba, id, k.nr, QString::fromLatin1(k.glowny));
        ASSERT_TRUE(fd);
        przed.push_back(wartosci(*fd));
    }
}

// Each copy once more in the set read back: with its person, number and
// return, every value as before, and to be recomputed.
inline void sprawdzKopie(const FormularzZestawienie &wczytany, const QString &id,
                         const std::vector<KopiaZalacznika> &kopie, OdczytWartosci wartosci,
                         const std::vector<WartosciFormularza> &przed)
{
    for (std::size_t i = 0; i < kopie.size(); ++i) {
        const KopiaZalacznika &k = kopie[i];
        SCOPED_TRACE(i);
        const QString glowny = QString::fromLatin1(k.glowny);
        const auto fd = wczytany.ZnajdzFormularz(k.osoba, id, k.nr, glowny);
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->nSklada, std::optional<int>(k.osoba));
        EXPECT_EQ(fd->nZalacznikNr, std::optional<int>(k.nr));
        EXPECT_EQ(fd->cZalacznikDo, std::optional<QString>(glowny));
        EXPECT_EQ(wartosci(*fd), przed[i]);
        EXPECT_TRUE(fd->bOblicz);
    }
}

} // namespace kl::test
