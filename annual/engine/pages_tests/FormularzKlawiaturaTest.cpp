#include "PanelTestowy.h"

#include "annual/engine/KlawiszeFormularza.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kl::test {

namespace {

// One field selected, a few keys typed, the content and caret read back.
struct Edycja {
    int typ;
    int dl;
    const char *przed;
    int kursor;                                    // 0: where selecting leaves it, after the text
    std::vector<std::pair<int, QString>> klawisze; // Qt key, text
    const char *po;
    int kursorPo;
};

} // namespace

TEST_F(Panel, TypingFollowsTheFieldKind)
{
    otworz();
    const auto znak = [](char c) { return std::pair<int, QString>(0, QString(QLatin1Char(c))); };
    const auto k = [](int key) { return std::pair<int, QString>(key, QString()); };
    const Edycja przypadki[] = {
        {6, 100000, "123", 0, {znak('-'), znak('5')}, "-5", 3},
        {3, 1000, "12.5", 0, {znak('.'), znak(',')}, "12.5", 5},
        {3, 1000, "12", 0, {znak(','), znak('a')}, "12.", 4},
        {0, 5, "abcde", 0, {znak('x')}, "abcde", 6},
        {0, 0, "abcde", 0, {znak('x')}, "abcdex", 7},
        {0, 50, "ac", 2, {znak('b')}, "abc", 3},
        {4, 8, "01022024", 0, {znak('5')}, "01022024", 9},
        {4, 8, "01022024", 3, {znak('9')}, "01922024", 4},
        {2, 13, "1234", 3, {k(Qt::Key_Backspace)}, "1 34", 2},
        {2, 13, "1234", 5, {k(Qt::Key_Backspace)}, "123", 4},
        {2, 13, "1234", 1, {k(Qt::Key_Delete)}, "1234", 1},
        {0, 50, "1234", 1, {k(Qt::Key_Delete)}, "234", 1},
        {0, 50, "ab", 1, {k(Qt::Key_Left), k(Qt::Key_End), k(Qt::Key_Right)}, "ab", 3},
        {20, 3, "1", 0, {k(Qt::Key_Right), k(Qt::Key_Right), k(Qt::Key_Right)}, "1", -1},
        {20, 3, "1", 0, {k(Qt::Key_Left)}, "3", -1},
        {20, 3, "2", 0, {znak(' '), k(Qt::Key_Right)}, "0", -1},
        {22, 1, "", 0, {znak(' ')}, "1", -1},
        {22, 1, "1", 0, {znak(' ')}, "0", -1},
        {21, 1, "tak", 0, {znak('x')}, "tak", -1},
    };
    Formularz &f = strona(1);
    for (const Edycja &p : przypadki) {
        auto pole = std::make_shared<CPole>(QPoint(200, 2200), QSize(600, 60), QPoint(190, 2190),
                                            QSize(620, 80), QString::fromLatin1(p.przed), p.typ,
                                            Decimal(p.dl), false, true, 0, false, 2, true);
        pole->dl = p.dl; // lengths as the case gives them, kinds' own defaults aside
        f.Pole[TEKST - 1] = pole;
        f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
        if (p.kursor > 0)
            f.PoleKursor = p.kursor;
        zmiany.clear();
        for (const auto &[key, tekst] : p.klawisze)
            nacisnij(key, Qt::NoModifier, tekst);
        EXPECT_EQ(pole->tresc, QString::fromLatin1(p.po)) << p.typ << " " << p.przed;
        if (p.kursorPo > 0) {
            EXPECT_EQ(f.PoleKursor, p.kursorPo) << p.typ << " " << p.przed;
        }
        // The choice kinds commit at once, the typed ones only when left.
        EXPECT_EQ(zmiany.isEmpty(), p.typ < 20) << p.typ << " " << p.przed;
    }
    // A read-only field takes nothing.
    f.pole(TEKST)->typ = 0;
    f.pole(TEKST)->editable = false;
    f.pole(TEKST)->tresc = QStringLiteral("ab");
    pisz(QStringLiteral("cd"));
    EXPECT_EQ(f.pole(TEKST)->tresc, QStringLiteral("ab"));
}

TEST_F(Panel, TabAndShiftTabWalkTheFieldsAcrossPages)
{
    otworz();
    StanFormularzy &s = stanFormularzy();
    Formularz &f = strona(1);
    QStringList hak;
    f.NaZmianePola = [&](std::optional<int> nr, int nowe, int stare, KLGrupaZakladek *) {
        hak << QStringLiteral("%1:%2:%3").arg(nr.value_or(0)).arg(nowe).arg(stare);
    };
    f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(f.aktPole, KWOTA);
    // Fields of negative kind are stepped over.
    f.Zaznacz(SKRESLENIE, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.aktPole, WYBOR_S);
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(f.aktPole, CALKOWITA);
    nacisnij(Qt::Key_Up);
    EXPECT_EQ(f.aktPole, WYBOR_S);
    // Past the last field the next page takes the focus at its first field.
    f.Zaznacz(CALKOWITA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    hak.clear();
    nacisnij(Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(s.ZFormularz->Wybrana(), s.ZFormularz->Zakladka(2));
    EXPECT_EQ(strona(2).aktPole, TEKST);
    ASSERT_FALSE(hak.isEmpty());
    EXPECT_EQ(hak.front(), QStringLiteral("1:0:%1").arg(CALKOWITA));
    // And back: the previous page's last field of kind 0 or more.
    nacisnij(Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(s.ZFormularz->Wybrana(), s.ZFormularz->Zakladka(1));
    EXPECT_EQ(f.aktPole, CALKOWITA);
    // No wrap-around at the first field of the first page.
    f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    nacisnij(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.aktPole, TEKST);
    EXPECT_EQ(s.ZFormularz->Wybrana(), s.ZFormularz->Zakladka(1));
    // A key for a page that is not shown is dropped.
    EXPECT_FALSE(strona(2).Klawiatura(klawisz::TAB, s.ZFormularz, s.ZFormularz->Zakladka(2)));
}

TEST_F(Panel, LeavingAFieldCommitsItOrRefusesAnInvalidValue)
{
    otworz();
    ScriptedDialogs dialogi;
    Formularz &f = strona(1);
    f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    zmiany.clear();
    nacisnij(Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(zmiany, QStringList{QStringLiteral("1:%1:0").arg(TEKST)});
    EXPECT_EQ(f.aktPole, TEKST);

    // An impossible date: the message, and the page does not keep showing
    // the text the store never took.
    f.Zaznacz(DATA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    f.pole(DATA)->tresc = QStringLiteral("31022024");
    zmiany.clear();
    nacisnij(Qt::Key_Tab);
    EXPECT_EQ(dialogi.texts(DialogKind::Failure), QStringList{QStringLiteral("Wartość nieprawidłowa")});
    EXPECT_TRUE(zmiany.isEmpty());
    EXPECT_EQ(f.pole(DATA)->tresc, QStringLiteral("01022024"));
    EXPECT_EQ(f.aktPole, MIESIAC);
}

TEST_F(Panel, AZeroAmountIsClearedWhenTheFieldIsEntered)
{
    otworz();
    Formularz &f = strona(1);
    CPole &k = *f.pole(KWOTA);
    k.tresc = QStringLiteral("0.00");
    f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    EXPECT_EQ(k.tresc, QString());
    EXPECT_EQ(f.PoleKursor, 1);
    EXPECT_EQ(k.poptresc, QString());
    k.tresc = QStringLiteral("0.00");
    k.zachowajPuste = true;
    f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    EXPECT_EQ(k.tresc, QStringLiteral("0.00"));
    EXPECT_EQ(f.PoleKursor, 5);
    // Not editable: cleared only in expert mode.
    k.zachowajPuste = false;
    k.editable = false;
    f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    EXPECT_EQ(k.tresc, QStringLiteral("0.00"));
    oAktywneZestawienie()->lTrybEksperta = true;
    f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    EXPECT_EQ(k.tresc, QString());
    oAktywneZestawienie()->lTrybEksperta = false;
}

TEST_F(Panel, MultiLineFieldsTakeLineBreaksAndMoveBetweenLines)
{
    otworz();
    Formularz &f = strona(1);
    CPole &t = *f.pole(TEKST);
    t.size = QSize(600, 300);
    t.dl = 10;
    t.tresc = QStringLiteral("abcdefgh");
    f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    nacisnij(Qt::Key_Return);
    EXPECT_EQ(t.tresc, QStringLiteral("abcdefgh")); // 8 + 2 is not below 10
    EXPECT_EQ(f.aktPole, TEKST);                    // Enter never leaves it
    t.tresc = QStringLiteral("abcdefg");
    f.PoleKursor = 8;
    nacisnij(Qt::Key_Return);
    EXPECT_EQ(t.tresc, QStringLiteral("abcdefg") + QChar(13));

    t.tresc = QStringLiteral("ab") + QChar(13) + QStringLiteral("cd");
    f.PoleKursor = 6;
    nacisnij(Qt::Key_Up);
    EXPECT_EQ(f.PoleKursor, 3);
    f.PoleKursor = 1;
    nacisnij(Qt::Key_Down);
    EXPECT_EQ(f.PoleKursor, 4);
    nacisnij(Qt::Key_Down); // on the last line Down leaves the field
    EXPECT_EQ(f.aktPole, KWOTA);
}

TEST_F(Panel, CopyAndPasteGoThroughTheSystemClipboard)
{
    otworz();
    Formularz &f = strona(1);
    QClipboard *schowek = QGuiApplication::clipboard();
    f.Zaznacz(TEKST, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    nacisnij(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(schowek->text(), QStringLiteral("ABC"));

    schowek->setText(QStringLiteral("pierwsza\r\ndruga"));
    zmiany.clear();
    nacisnij(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.pole(TEKST)->tresc, QStringLiteral("pierwsza druga"));
    EXPECT_EQ(zmiany.size(), 1);
    // A read-only field, or a summator field outside expert mode, takes no paste.
    f.Zaznacz(OPIS, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    f.aktPole = OPIS;
    f.pole(OPIS)->typ = 0;
    nacisnij(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.pole(OPIS)->tresc, QStringLiteral("Info"));
    CPole &k = *f.pole(KWOTA);
    k.sumator = 3;
    f.Zaznacz(KWOTA, f.zakladki(), f.zakladka(), false, std::nullopt, true);
    schowek->setText(QStringLiteral("5"));
    nacisnij(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(k.tresc, QStringLiteral("123.45"));
}

TEST(Schowek, SplitGroupsCopyAndPasteBoxByBox)
{
    Formularz f(5, 2100, 2950, 800, 1123, nullptr, nullptr);
    for (int i = 1; i <= 5; ++i) {
        f.Pole[static_cast<size_t>(i - 1)] =
            std::make_shared<CPole>(QPoint(), QSize(600, 50), QPoint(), QSize(), QString(), 0, Decimal(7));
        if (i >= 2 && i <= 4)
            f.pole(i)->UstalPoleGlowne(2, 7);
    }
    f.aktPole = 3;
    f.Wklej(Value(QStringLiteral("Ala ma kota")));
    EXPECT_EQ(f.pole(2)->tresc, QStringLiteral("Ala ma"));
    EXPECT_EQ(f.pole(3)->tresc, QStringLiteral("kota"));
    EXPECT_EQ(f.pole(4)->tresc, QString());
    EXPECT_EQ(f.Kopiuj(),
              QStringLiteral("Ala ma") + QChar(13) + QStringLiteral(" kota") + QChar(13) + QChar(' '));
    // No spaces: exactly a box's worth per box; the last box takes what is
    // left, but no more than it holds.
    f.Wklej(Value(QStringLiteral("abcdefghijklmnopqrstuvwxyz")));
    EXPECT_EQ(f.pole(2)->tresc, QStringLiteral("abcdefg"));
    EXPECT_EQ(f.pole(3)->tresc, QStringLiteral("hijklmn"));
    EXPECT_EQ(f.pole(4)->tresc, QStringLiteral("opqrstu"));
    // What was copied pastes back as it was, also a box filled to its size.
    f.pole(2)->tresc = QStringLiteral("Ala ma");
    f.pole(3)->tresc = QStringLiteral("kotka");
    f.pole(4)->tresc = QStringLiteral("psa");
    const QString kopia = f.Kopiuj();
    f.pole(2)->tresc = f.pole(3)->tresc = f.pole(4)->tresc = QString();
    f.Wklej(Value(kopia));
    EXPECT_EQ(f.pole(2)->tresc, QStringLiteral("Ala ma"));
    EXPECT_EQ(f.pole(3)->tresc, QStringLiteral("kotka"));
    EXPECT_EQ(f.pole(4)->tresc, QStringLiteral("psa"));
    f.Wklej(Value(12));
    EXPECT_EQ(f.pole(4)->tresc, QStringLiteral("psa"));
    // An ordinary field copies as it is; a tall one keeps its line breaks.
    f.aktPole = 1;
    f.pole(1)->tresc = QStringLiteral("x");
    EXPECT_EQ(f.Kopiuj(), QStringLiteral("x"));
    f.pole(1)->size = QSize(600, 300);
    f.Wklej(Value(QStringLiteral("a\r\nb")));
    EXPECT_EQ(f.pole(1)->tresc, QStringLiteral("a") + QChar(13) + QStringLiteral("b"));
}

} // namespace kl::test
