#pragma once

#include "annual/engine/CPole.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/tests/PorzadkiFormularza.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "testsupport/Snapshot.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

namespace kl::test {

// A form's pages shown on the main window's pane, with the dialogs scripted:
// the pages in F by number, their fields, typing into them.
class StronyFormularzaTest : public ::testing::Test {
protected:
    void SetUp() override { przygotujObszarFormularza(okno); }
    void TearDown() override { zamknijFormularzIZestaw(); }

    Formularz &strona(int n) { return *F()[std::size_t(n - 1)]; }
    CPole &pole(int s, int n) { return *strona(s).pole(n); }
    // Types into a page field and leaves it, as the page engine does.
    void wpisz(int s, int n, const QString &tresc)
    {
        pole(s, n).tresc = tresc;
        strona(s).Zmiana(s, n, nullptr, nullptr);
    }

    ScriptedDialogs dialogi;
    QWidget okno;
    std::shared_ptr<FormularzZestawienie> z;
};

// Where a field writes and where its highlight box lies, in page units.
inline void sprawdzObszar(const CPole &p, int nr, QPoint pos, QSize size, QPoint _pos, QSize _size)
{
    EXPECT_EQ(p.pos, pos) << nr;
    EXPECT_EQ(p.size, size) << nr;
    EXPECT_EQ(p._pos, _pos) << nr;
    EXPECT_EQ(p._size, _size) << nr;
}

// The whole page with its fields, as the page bitmap holds it.
inline void zapiszObraz(Formularz &f, const QString &nazwa)
{
    StanFormularzy &s = stanFormularzy();
    s.oForm->wyczysc();
    f.Rysuj(s.oForm.get(), nullptr, false, true, {0, 0}, {0, 0}, true, false);
    const QImage obraz = s.oForm->obraz()->copy();
    ASSERT_FALSE(obraz.isNull());
    EXPECT_FALSE(saveSnapshot(obraz, nazwa).isEmpty());
}

} // namespace kl::test
