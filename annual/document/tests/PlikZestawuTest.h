#pragma once

#include "annual/document/tests/DokumentTest.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace kl::test {

// A form's values through a set file: what a store holds, and the set
// written and read back as the user's save and open do.
class PlikZestawuTest : public DokumentTest {
protected:
    // Every sub-field's content and cap, position by position.
    static std::vector<std::pair<QString, QString>> wartosci(const FormularzDane &fd)
    {
        std::vector<std::pair<QString, QString>> w;
        for (const auto &pozycja : fd.aPole)
            for (const FormularzDanePole &p : pozycja)
                w.emplace_back(p.cZawartosc, p.cOgraniczenie);
        return w;
    }

    // Saves the open set under that name, forgets it and opens the file
    // again: the set read back is the open one.
    void zapiszIOtworz(const QString &nazwa)
    {
        const QString plik = sciezka(nazwa);
        ASSERT_TRUE(s.Zapisz(plik, true));
        oAktywneZestawienie().reset();
        oAktywnyFormularzDane().reset();
        ASSERT_TRUE(s.Otworz(plik));
        zamknijForme();
    }
};

} // namespace kl::test
