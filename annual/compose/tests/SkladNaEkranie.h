#pragma once

// A declaration set on screen for the composition tests: the 2024 profile
// with the real DSF-1, every other form declared small with an opener that
// records its call and sets the runtime's publics without drawing pages,
// every main return given an e-declaration that carries nothing, the forms
// tree of the main window, and the folders a save and an open use.
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/tree/MenuFormularzy.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kl::test {

// The openers' calls, "PITB(0,0,1)", in order.
QStringList &otwarcia();
// The identity of a form of the set, "PITO/1/2/PIT36", and the set's, sorted.
QString tozsamosc(const FormularzDane &fd);
QStringList tozsamosci(const FormularzZestawienie &z);

class SkladNaEkranie : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program of another tax year, with the same recording openers.
    void ustawRok(int rok);
    // A new open set of that settlement type, not yet initialised.
    FormularzZestawienie &zestaw(int nSklada = 1);
    // The forms created, the tree built, the form shown through its opener;
    // the calls so far forgotten.
    void pokaz(const std::function<bool()> &uruchom);
    // The detach as the main window's button runs it.
    void odlacz();
    // Every item of the tree as its path of captions joined by ">".
    QStringList drzewo() const;
    // Whether an item of that caption stands anywhere in the tree.
    bool wDrzewie(const QString &caption) const;
    // Whether the form was recomputed into its pages since the last pokaz.
    static bool uzupelniony(const std::shared_ptr<FormularzDane> &fd);

    QTemporaryDir katalog;
    QWidget okno;
    QWidget *obszar = nullptr;
    MenuFormularzy *menu = nullptr;

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
    QByteArray m_xdg;
    QString m_katalogProgramu;
};

} // namespace kl::test
