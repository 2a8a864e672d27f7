/*
 * Opens the preview window on rows built by hand and checks what a user would see in it.
 * EDeklaracjaOkno::Uruchom is given a callback that receives the open window, copies what matters
 * into the shared widziane and clicks Zamknij; the tests read that copy after Uruchom returns. One
 * test uses two rows that fit, the other enough notes to need scrolling.
 */
#include "annual/edeclaration/EDeklaracjaOkno.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "testsupport/Snapshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kl;

namespace {

struct Widziane {
    QString tytul;
    int paskow = -1;
    int zakres = -1;
    QStringList napisy;
    int oznaczonych = 0;
    bool fokusNaZamknij = false;
};
Widziane widziane;

// Looks at the open window and closes it with its button.
void obejrzyjIZamknij(QWidget *okno)
{
    // Labels are appended and marked fields counted up below, so whatever an earlier window left
    // must be cleared first.
    widziane = {};
    widziane.tytul = okno->windowTitle();
    const auto paski = okno->findChildren<QScrollBar *>();
    widziane.paskow = int(paski.size());
    if (!paski.isEmpty())
        widziane.zakres = paski.front()->maximum();
    for (const QLabel *l : okno->findChildren<QLabel *>())
        widziane.napisy << l->text();
    for (const QLineEdit *e : okno->findChildren<QLineEdit *>())
        if (e->property("wymagane").toBool())
            ++widziane.oznaczonych;
    kl::test::saveSnapshot(okno, QStringLiteral("edeklaracja-podglad"));
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        if (b->text() == QLatin1String("Zamknij")) {
            // The focus has to be read before the click, because the click closes the window.
            widziane.fokusNaZamknij = okno->focusWidget() == b;
            b->click();
        }
}

} // namespace

TEST(EDeklaracjaOknoTest, RowsFitWithoutAScrollBarAndDoubtfulValuesAreMarked)
{
    EDeklaracjaInterfejs w(nullptr);
    w.NowyWierszOpisu().DodajOpis(20, QStringLiteral("NIP")).DodajOpis(140, QStringLiteral("Data urodzenia"));
    // The first field passes false and the second leaves that argument out, so exactly one field
    // should carry the mark.
    w.NowyWierszPola()
        .DodajPole(20, 100, QStringLiteral("123"), false)
        .DodajPole(140, 100, QStringLiteral("1980-01-01"));
    EDeklaracjaOkno::Uruchom(w, obejrzyjIZamknij);
    EXPECT_EQ(widziane.tytul, QStringLiteral("E-Deklaracja"));
    EXPECT_EQ(widziane.paskow, 0);
    EXPECT_EQ(widziane.oznaczonych, 1);
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("Data urodzenia")));
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("a następnie ponownie stworzyć e-deklarację.")));
    EXPECT_TRUE(widziane.fokusNaZamknij);
}

TEST(EDeklaracjaOknoTest, NotesWindowScrollsWhenTheRowsDoNotFit)
{
    EDeklaracja e;
    for (int i = 0; i < 40; ++i)
        e.DodajUwageWlasna(QStringLiteral("Uwaga %1").arg(i));
    EDeklaracjaInterfejs w(&e, true);
    for (const QString &u : e.ListaUwag())
        w.NowyWierszOpisu().DodajOpis(20, u);
    EDeklaracjaOkno::Uruchom(w, obejrzyjIZamknij);
    EXPECT_EQ(widziane.paskow, 1);
    EXPECT_GT(widziane.zakres, 1);
    EXPECT_TRUE(
        widziane.napisy.contains(QStringLiteral("Do przygotowanego formularza zostały sporządzone uwagi.")));
    // The forty notes run from 0 to 39, so this is the last one: rows outside the visible part
    // have labels too.
    EXPECT_TRUE(widziane.napisy.contains(QStringLiteral("Uwaga 39")));
}
