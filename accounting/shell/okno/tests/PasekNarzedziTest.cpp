/*
 * Tests how the main window's command strip is built from a stored list of command names and how
 * its buttons behave. The fixture fills the function table with good and deliberately unusable
 * rows, zbuduj stores a list and loads the strip, and opisPaska turns the result into texts that
 * can be compared. In those texts commands come first, "+" stands for the add button, "|" for a
 * separator, and "#" begins the status group. Further tests cover conditions, picture sizes,
 * layout height, user rights and status buttons. The window is reused within a test, so a second
 * zbuduj call exercises a rebuild and not a fresh start.
 */
#include "OknoFixture.h"

#include "accounting/shell/okno/TabelaFunkcji.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"

namespace kl::wertola::test {

namespace {

// Gives the texts before "#", so {A, |, +, #, ...} becomes {A, |, +}. Without a "#", indexOf
// returns -1 and mid with that length returns the whole list.
QStringList polecenia(const QStringList &opis)
{
    // The part before the status group.
    const qsizetype koniec = opis.indexOf(QStringLiteral("#"));
    return opis.mid(0, koniec);
}

} // namespace

class PasekNarzedziTest : public OknoFixture {
protected:
    void SetUp() override
    {
        OknoFixture::SetUp();
        // A, B and C are plain usable commands. The other rows differ from them in one respect
        // each: a condition to evaluate, an action with a function that is not registered, a
        // picture number without a picture, or a condition that does not parse. An empty last
        // value means no condition. The number passed to TEST_POLECENIE shows in wywolania which
        // command ran.
        dodajPolecenia({{QStringLiteral("A"), QStringLiteral("TEST_POLECENIE(1)"), 10, {}},
                        {QStringLiteral("B"), QStringLiteral("TEST_POLECENIE(2)"), 11, {}},
                        {QStringLiteral("C"), QStringLiteral("TEST_POLECENIE(3)"), 12, {}},
                        {QStringLiteral("Warunkowe"), QStringLiteral("TEST_POLECENIE(4)"), 13,
                         QStringLiteral("TEST_WARUNEK()")},
                        {QStringLiteral("Nieznana funkcja"), QStringLiteral("SYSTEM('rm -rf /')"), 14, {}},
                        {QStringLiteral("Bez obrazka"), QStringLiteral("TEST_POLECENIE(5)"), 999, {}},
                        {QStringLiteral("Zly warunek"), QStringLiteral("TEST_POLECENIE(6)"), 15,
                         QStringLiteral("1 +")}});
    }

    // Stores the list before the window is opened or the strip loaded, because the load reads what
    // is stored at that moment. The window is opened on the first call and kept afterwards.
    QStringList zbuduj(const QStringList &lista)
    {
        zapiszListe(lista);
        if (!glowne)
            okno();
        glowne->zaladujPasekNarzedzi();
        przetworz();
        return polecenia(opisPaska());
    }
};

TEST_F(PasekNarzedziTest, SeparatorsStandOnlyBetweenCommands)
{
    const QString s = QStringLiteral("Separator");
    struct Przypadek {
        QStringList lista;
        QStringList pasek;
    };
    // Leading separators vanish, and a run of them between commands shrinks to one. The strip puts
    // its own separator before "+" once there is a command, so a trailing one in the list, as in
    // {A, s}, does not double it. The empty list shows "+" alone, with no separator before it.
    const Przypadek przypadki[] = {
        {{}, {QStringLiteral("+")}},
        {{s, s, QStringLiteral("A"), s, s, QStringLiteral("B")},
         {QStringLiteral("A"), QStringLiteral("|"), QStringLiteral("B"), QStringLiteral("|"),
          QStringLiteral("+")}},
        {{QStringLiteral("A"), s}, {QStringLiteral("A"), QStringLiteral("|"), QStringLiteral("+")}},
        // An empty position ends the list.
        {{QStringLiteral("A"), QStringLiteral("B"), QString(), QStringLiteral("C")},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("|"), QStringLiteral("+")}},
        // Unknown names, actions that do not compile, missing pictures and
        // conditions that fail leave their entry out, quietly.
        {{QStringLiteral("Nie ma"), QStringLiteral("Nieznana funkcja"), QStringLiteral("Bez obrazka"),
          QStringLiteral("Zly warunek"), QStringLiteral("C")},
         {QStringLiteral("C"), QStringLiteral("|"), QStringLiteral("+")}},
    };
    for (const Przypadek &p : przypadki) {
        // Clear what a longer list before left.
        QStringList pelna = p.lista;
        // Pads to eight positions: the six entries of the second case get two empty ones. The
        // first empty position also ends the list, so the padding does not alter the expected
        // strip.
        while (pelna.size() < 8)
            pelna.append(QString());
        EXPECT_EQ(zbuduj(pelna), p.pasek) << p.lista.join(QLatin1Char(',')).toStdString();
    }
    // Checked after all the cases, so it covers the entries left out as well: a user is not shown
    // a message for a command that cannot be built.
    EXPECT_TRUE(dialogi->shown().empty());
}

// The status part is a row of pairs, a hint followed by the bracketed text it belongs to.
// Separators stand between the pairs but not after the last one. A pair without a value keeps its
// place and shows "[]".
TEST_F(PasekNarzedziTest, StatusGroupFollowsTheCommands)
{
    okno().Aktualizuj();
    const QStringList opis = opisPaska();
    const QStringList status = opis.mid(opis.indexOf(QStringLiteral("#")) + 1);
    EXPECT_EQ(status, (QStringList{QStringLiteral("Naciśnij jeśli chcesz zmienić okres księgowy"),
                                   QStringLiteral("[Kwi '25]"), QStringLiteral("|"),
                                   QStringLiteral("Naciśnij jeśli chcesz zmienić domyślny magazyn"),
                                   QStringLiteral("[]"), QStringLiteral("|"),
                                   QStringLiteral("Naciśnij jeśli chcesz zmienić ewidencję"),
                                   QStringLiteral("[]"), QStringLiteral("|"),
                                   QStringLiteral("Naciśnij jeśli chcesz edytować notatki firmy"),
                                   QStringLiteral("[Brak]")}));
    EXPECT_EQ(glowne->oToolbarEditButton->toolTip(), QStringLiteral("Dodaj nową funkcję"));
    EXPECT_EQ(glowne->oToolbarEditButton->width(), XBPTOOLBAR::buttonSize() / 2);
    // The status texts lie right of the add button.
    int prawyKoniecPolecen = 0;
    // Walks the elements once with a running maximum of the right edges of the commands. The check
    // depends on commands standing before status controls in elementy(): a status control met
    // earlier would be compared with too small an edge. QRect's right() is the last pixel inside,
    // so a control that starts on the next pixel passes.
    for (const XBPTOOLBAR::Element &e : glowne->oToolbar->elementy()) {
        if (e.umieszczenie == XBPTOOLBAR::Polecenia)
            prawyKoniecPolecen = std::max(prawyKoniecPolecen, e.kontrolka->geometry().right());
        else
            EXPECT_GT(e.kontrolka->x(), prawyKoniecPolecen);
    }
}

TEST_F(PasekNarzedziTest, ConditionDecidesAtEachBuild)
{
    const QStringList lista{QStringLiteral("Warunkowe"), QStringLiteral("A")};
    // Logical false, zero, a string of spaces and an empty Value all hide the command. The list
    // stays the same from pass to pass and only the value changes, so a condition result
    // remembered from an earlier build would make the last check below fail.
    for (const Value &v : {Value(false), Value(0), Value(QStringLiteral("   ")), Value()}) {
        warunek = v;
        EXPECT_EQ(zbuduj(lista), (QStringList{QStringLiteral("A"), QStringLiteral("|"), QStringLiteral("+")}))
            << v.toDisplay().toStdString();
    }
    warunek = Value(QStringLiteral("tak"));
    EXPECT_EQ(zbuduj(lista), (QStringList{QStringLiteral("Warunkowe"), QStringLiteral("A"),
                                          QStringLiteral("|"), QStringLiteral("+")}));
}

TEST_F(PasekNarzedziTest, ToolbarSizeChoosesPicturesAndLook)
{
    struct Przypadek {
        double wielkosc;
        int bok;
        int kolor;
        int opcje;
    };
    // Sizes 1.5 and 2 share the 32-pixel picture and differ in colour and options. Sizes 2 and 1
    // share the colour and options and differ in the picture. Together the three rows show that
    // picture and look are chosen separately.
    for (const Przypadek &p :
         {Przypadek{1.5, 32, -34, 64}, Przypadek{2, 32, -255, 0}, Przypadek{1, 16, -255, 0}}) {
        // Set before the build, which picks pictures and look from the option. The height check
        // below asks buttonSize() again under the same option.
        Opcje()->wielkoscPaskaNarzedzi = p.wielkosc;
        zbuduj({QStringLiteral("A")});
        const auto przyciski = przyciskiPolecen();
        ASSERT_EQ(przyciski.size(), 1u);
        EXPECT_EQ(przyciski[0]->caption().size(), QSize(p.bok, p.bok)) << p.wielkosc;
        EXPECT_EQ(przyciski[0]->colorBG(), p.kolor) << p.wielkosc;
        EXPECT_EQ(przyciski[0]->options(), p.opcje) << p.wielkosc;
        EXPECT_EQ(glowne->oToolbar->height(), XBPTOOLBAR::buttonSize());
    }
}

// The drawing area gives up its top B pixels to the strip and keeps its bottom edge. With y 0,
// height 600 and B 40 it would end at y 40 and height 560.
TEST_F(PasekNarzedziTest, TheFirstBuildTakesItsHeightFromTheDrawingArea)
{
    Okno &o = okno();
    // Opening the window does not yet build the strip, so the geometry read next is that of the
    // full drawing area.
    ASSERT_EQ(o.oToolbar, nullptr);
    const QRect przed = o.drawingArea()->geometry();
    o.zaladujPasekNarzedzi();
    const int B = XBPTOOLBAR::buttonSize();
    EXPECT_EQ(o.drawingArea()->height(), przed.height() - B);
    EXPECT_EQ(o.drawingArea()->y(), przed.y() + B);
    EXPECT_EQ(o.oToolbar->geometry(), QRect(0, przed.y(), przed.x() + przed.width(), B));
    const QRect po = o.drawingArea()->geometry();
    // A repeated build at the same size must not take the height a second time.
    o.zaladujPasekNarzedzi();
    EXPECT_EQ(o.drawingArea()->geometry(), po);

    // A changed size option: the next layout rebuilds the strip at the new
    // height, and the drawing area gives the difference.
    Opcje()->wielkoscPaskaNarzedzi = 2;
    // Changing the option alone moves nothing; the resize brings on the layout that notices it.
    // The final y is measured from the position before any strip, so the new height has to replace
    // the old one and not be added to it.
    o.resize(o.width() + 10, o.height());
    przetworz();
    EXPECT_EQ(o.oToolbar->height(), XBPTOOLBAR::buttonSize());
    EXPECT_EQ(o.drawingArea()->y(), przed.y() + XBPTOOLBAR::buttonSize());
}

TEST_F(PasekNarzedziTest, PressingAButtonRunsItsActionUnderTheRightsTest)
{
    zbuduj({QStringLiteral("A"), QStringLiteral("B")});
    auto przyciski = przyciskiPolecen();
    ASSERT_EQ(przyciski.size(), 2u);
    przyciski[1]->click();
    EXPECT_EQ(wywolania, QStringList{QStringLiteral("2")});

    publiczne().wersjaSieciowa = true;
    // The rule gets the whole action text, which contains the command name in quotes. Matching the
    // quotes too keeps the rule from refusing a text that merely has the letter A in it.
    KONTROLAUZYTKOWNIKOW::ustawRegule(
        [](const QString &akcja) { return !akcja.contains(QStringLiteral("\"A\"")); });
    zbuduj({QStringLiteral("A"), QStringLiteral("B")});
    // A command the user may not use gets no button.
    przyciski = przyciskiPolecen();
    ASSERT_EQ(przyciski.size(), 1u);
    EXPECT_EQ(przyciski[0]->helpLink(), QStringLiteral("B"));
    // Rights taken away after the build: the press is refused with the
    // message and the action does not run.
    KONTROLAUZYTKOWNIKOW::ustawRegule([](const QString &) { return false; });
    // This button was built while B was still allowed, so the press itself has to ask for the
    // rights again.
    przyciski[0]->click();
    KONTROLAUZYTKOWNIKOW::zakoncz();
    // Still just the "2" from the first click: neither the rebuild nor the refused press ran an
    // action.
    EXPECT_EQ(wywolania, QStringList{QStringLiteral("2")});
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:\r"
                                         "Wywołanie funkcji \"B\"")});
}

TEST_F(PasekNarzedziTest, StatusButtonsOfAbsentModulesSaySo)
{
    okno().Aktualizuj();
    // The status button is found by its hint text. The cast gives null for controls of another
    // kind, which are passed over. If no button matched, nothing would be clicked and the message
    // expected below would be missing.
    for (const XBPTOOLBAR::Element &e : glowne->oToolbar->elementy())
        if (auto *b = dynamic_cast<XBPTOOLBARPUSHBUTTON *>(e.kontrolka.data());
            b && b->helpLink() == QStringLiteral("Naciśnij jeśli chcesz zmienić okres księgowy"))
            b->click();
    EXPECT_EQ(dialogi->texts(DialogKind::Failure),
              QStringList{komunikatBrakuModulu(QStringLiteral("ZMIENMIESIAC"))});
}

} // namespace kl::wertola::test
