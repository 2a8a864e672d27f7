// The list and edit windows of the keyboard shortcuts.

#include "TestowaFirma.h"

#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/okno/TabelaFunkcji.h"
#include "accounting/shell/petla/EdycjaSkrotu.h"
#include "accounting/shell/petla/PlanSkrotow.h"
#include "accounting/shell/petla/PolePrzegladarki.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/plan/RamkaPlanu.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace kl;
using namespace kl::wertola;
using namespace kl::wertola::test;

namespace {

// Appends one record to an open area and fills its fields. The area number must be positive, as a
// failed open does not give a usable one. A failed assertion leaves only this helper, so the
// calling set-up goes on.
void dodaj(int obszar, std::initializer_list<std::pair<const char16_t *, Value>> pola)
{
    FirmContext *f = FirmContext::current();
    ASSERT_GT(obszar, 0);
    f->areas().select(obszar);
    ASSERT_TRUE(RECAPPEND());
    for (const auto &[nazwa, wartosc] : pola)
        f->areas().current()->put(QStringView(nazwa), wartosc);
    RECUNLOCK();
}

class PlanSkrotowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program directory is a global, so the old value is kept for TearDown. The
        // replacement is created on disk before the tables are opened.
        m_program = publiczne().KatalogProgramu;
        publiczne().KatalogProgramu = m_firma.sciezka(QStringLiteral("Program"));
        QDir().mkpath(publiczne().KatalogProgramu);
        // The codes that the tests expect in saved bindings come from these rows: F2 gives 65649
        // and F3 gives 65650.
        const int klawisze = OTWORZZBIOR(QStringLiteral("KLAWISZE"));
        dodaj(klawisze, {{u"KLAWISZ", QStringLiteral("F2")}, {u"KOD", 65649}});
        dodaj(klawisze, {{u"KLAWISZ", QStringLiteral("F3")}, {u"KOD", 65650}});
        ZAMKNIJZBIOR();
        const int funkcje = TabelaFunkcji::otworz();
        // One command whose macro works and one whose macro fails. The tests compare saved actions
        // with the first.
        dodaj(funkcje,
              {{u"FUNKCJA", QStringLiteral("Zapisz")}, {u"MAKRO", QStringLiteral("TESTSKROT(\"zapisz\")")}});
        dodaj(funkcje, {{u"FUNKCJA", QStringLiteral("Zepsuta")}, {u"MAKRO", QStringLiteral("NIEMA()")}});
        ZAMKNIJZBIOR();
    }
    void TearDown() override
    {
        // The tests create their windows with new and mostly never delete them. They are removed
        // here, while m_firma still exists.
        for (QWidget *w : QApplication::topLevelWidgets())
            delete w;
        publiczne().KatalogProgramu = m_program;
    }

    // The bindings as the table holds them: key, code, command, action.
    QStringList skroty()
    {
        QStringList l;
        FirmContext *f = FirmContext::current();
        WorkAreas::Selection zachowaj(f->areas());
        if (OTWORZZBIOR(QStringLiteral("SKROTY")) < 0)
            return l;
        WorkArea *a = f->areas().current();
        for (a->goTop(); !a->eof(); a->skip())
            l.append(QStringList{a->get(u"KLAWISZ").text().trimmed(), a->get(u"KOD").toDisplay().trimmed(),
                                 a->get(u"FUNKCJA").text().trimmed(), a->get(u"MAKRO").text().trimmed()}
                         .join(QLatin1Char('|')));
        ZAMKNIJZBIOR();
        return l;
    }

    // The list window does not hand back the edit window it opens, so it is looked up among the
    // top-level windows. Each one found is marked as used, and a later call thus skips earlier
    // windows that still exist. The result is null when no new window was opened.
    EdycjaSkrotu *edytuj(PlanSkrotow &plan, bool nowy)
    {
        nowy ? plan.nowy() : plan.edycja();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = dynamic_cast<EdycjaSkrotu *>(w); e && !e->property("uzyte").toBool()) {
                e->setProperty("uzyte", true);
                return e;
            }
        return nullptr;
    }

    TestowaFirma m_firma;
    ScriptedDialogs m_dialogi;
    QString m_program;
};

} // namespace

TEST_F(PlanSkrotowTest, NewBindingCopiesTheCommandsActionAndAKeyIsBoundOnce)
{
    auto *plan = new PlanSkrotow;
    ASSERT_GT(plan->WorkSpace, 0);
    EXPECT_EQ(plan->windowTitle(), QStringLiteral("Skróty klawiszowe"));
    // Asserted because the next line takes the fourth button by index.
    ASSERT_EQ(plan->Ramka->Przycisk.size(), 4);
    EXPECT_EQ(plan->Ramka->Przycisk[3]->skrotKlawiszowy, 65656);

    EdycjaSkrotu *e = edytuj(*plan, true);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Nowy skrót klawiszowy"));
    // Both fields are required, the key first.
    EXPECT_FALSE(e->zatwierdz());
    e->Pole[0]->setText(QStringLiteral("F2"));
    EXPECT_FALSE(e->zatwierdz());
    EXPECT_EQ(m_dialogi.texts(DialogKind::Failure),
              (QStringList{QStringLiteral("Pole klawisza nie zostało wypełnione"),
                           QStringLiteral("Pole funkcji nie zostało wypełnione")}));
    e->Pole[1]->setText(QStringLiteral("Zapisz"));
    ASSERT_TRUE(e->zatwierdz());
    // Only the key and the command were typed in. The code 65649 comes from the key table and the
    // macro from the command table.
    EXPECT_EQ(skroty(), QStringList{QStringLiteral("F2|65649|Zapisz|TESTSKROT(\"zapisz\")")});

    // The same key again is refused, even for the same command.
    EdycjaSkrotu *drugi = edytuj(*plan, true);
    drugi->Pole[0]->setText(QStringLiteral("F2"));
    drugi->Pole[1]->setText(QStringLiteral("Zapisz"));
    EXPECT_FALSE(drugi->zatwierdz());
    EXPECT_EQ(m_dialogi.texts(DialogKind::Failure).back(),
              QStringLiteral(
                  "Do tego klawisza przypisana jest już funkcja, usuń najpierw asocjację tego klawisza, lub "
                  "edytuj ją"));
    EXPECT_EQ(skroty().size(), 1);
}

TEST_F(PlanSkrotowTest, EditingKeepsTheRowItselfOutOfTheDuplicateCheckAndKeepsTheSavedAction)
{
    // The saved macro differs on purpose from the one the command table holds for Zapisz, so the
    // row shows whether an edit has copied the action again.
    m_firma.dodajSkrot(QStringLiteral("F2"), 65649, QStringLiteral("Zapisz"),
                       QStringLiteral("TESTSKROT(\"stare\")"));
    auto *plan = new PlanSkrotow;
    EdycjaSkrotu *e = edytuj(*plan, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Edycja skrótu klawiszowego"));
    EXPECT_EQ(e->Pole[0]->PobierzDana(), QStringLiteral("F2"));
    EXPECT_EQ(e->Pole[1]->PobierzDana(), QStringLiteral("Zapisz"));
    // Unchanged: it passes and writes nothing, so the old action stays.
    EXPECT_TRUE(e->zatwierdz());
    EXPECT_EQ(skroty(), QStringList{QStringLiteral("F2|65649|Zapisz|TESTSKROT(\"stare\")")});
    // Another key: the action is taken from the command table again.
    EdycjaSkrotu *zmiana = edytuj(*plan, false);
    // A changed key rewrites the whole binding: the code becomes 65650, and "stare" gives way to
    // the table's "zapisz".
    zmiana->Pole[0]->setText(QStringLiteral("F3"));
    EXPECT_TRUE(zmiana->zatwierdz());
    EXPECT_EQ(skroty(), QStringList{QStringLiteral("F3|65650|Zapisz|TESTSKROT(\"zapisz\")")});
}

TEST_F(PlanSkrotowTest, DeleteAsksRunReportsAFailureAndAnEmptyListDoesNothing)
{
    auto *plan = new PlanSkrotow;
    // With no rows, deleting, running and editing all return quietly, without a question, a
    // message or an edit window.
    plan->usun();
    plan->Uruchom();
    EXPECT_EQ(edytuj(*plan, false), nullptr);
    EXPECT_TRUE(m_dialogi.shown().empty());
    // Deleted here so that the next list window is built after the two bindings have been added.
    delete plan;

    m_firma.dodajSkrot(QStringLiteral("F2"), 65649, QStringLiteral("Zepsuta"), QStringLiteral("NIEMA()"));
    m_firma.dodajSkrot(QStringLiteral("F3"), 65650, QStringLiteral("Zapisz"),
                       QStringLiteral("TESTSKROT(\"z listy\")"));
    plan = new PlanSkrotow;
    // Running acts on the current row of the list's own work area, so that area is selected and
    // moved to the first binding, the failing one.
    FirmContext::current()->areas().select(plan->WorkSpace);
    FirmContext::current()->areas().current()->goTop();
    plan->Uruchom();
    EXPECT_EQ(
        m_dialogi.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Wystąpił problem ze skrótem (\"NIEMA()\"). Jeśli problem będzie się "
                                   "powtarzał skontaktuj się z producentem oprogramowania.")});
    // The key of the button runs the same action as the button.
    FirmContext::current()->areas().current()->skip();
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(plan, &f9);
    EXPECT_EQ(wywolania(), QStringList{QStringLiteral("z listy")});

    // The answer is set before the question is asked. A refusal keeps both rows; the later consent
    // removes exactly one.
    m_dialogi.answer(false);
    plan->usun();
    EXPECT_EQ(skroty().size(), 2);
    m_dialogi.answer(true);
    plan->usun();
    EXPECT_EQ(skroty().size(), 1);
    EXPECT_EQ(m_dialogi.texts(DialogKind::Question).back(),
              QStringLiteral("Czy jesteś pewien, że chcesz usunąć wybrany skrót klawiszowy?"));
}
