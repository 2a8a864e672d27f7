#pragma once

#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/okno/TabelaFunkcji.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kl {
class XBPTOOLBARPUSHBUTTON;
}

namespace kl::wertola::test {

// A program folder (with the command table FUNKCJE), a firm folder, the
// user's settings folder and the options of a fresh user, all in one
// temporary folder; dialogs are scripted and the program's end and the web
// browser are recorded. Test functions: TEST_POLECENIE(n) counts its calls
// by n in wywolania, TEST_WARUNEK() gives warunek.
class OknoFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows of FUNKCJE, appended in order.
    void dodajPolecenia(const std::vector<Polecenie> &polecenia);
    // The stored toolbar list, positions 1… (the rest left as they are).
    void zapiszListe(const QStringList &lista);
    QStringList zapisanaLista(int n) const;
    // The main window, made as the start does (new with false, Create, Show).
    Okno &okno(const QString &cKolor = {});

    // The toolbar as a list: command tooltips, "|" for separators, "+" for
    // the add button, then "#" and the status group's tooltips and texts.
    QStringList opisPaska() const;
    std::vector<XBPTOOLBARPUSHBUTTON *> przyciskiPolecen() const;
    static void przetworz();

    QTemporaryDir katalog;
    std::unique_ptr<FirmContext> firma;
    std::unique_ptr<ScriptedDialogs> dialogi;
    std::unique_ptr<Okno> glowne;
    std::vector<int> zakonczenia;
    QStringList otwarteStrony;
    QStringList wywolania;
    Value warunek = Value(true);
};

} // namespace kl::wertola::test
