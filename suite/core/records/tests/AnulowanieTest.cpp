/*
 * Tests that the cancel button of a progress window stops a record walk sharing its signal. A
 * temporary firm folder gets one year with a five-record table; the button is then clicked from
 * inside the loop after the second record, and the walk must end there.
 */
#include "suite/core/records/EnumeratorRekordow.h"

#include "runtime/net/Sygnal.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/waiting/OKNOPOSTEPU.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace kl {
namespace {

// The user's "Anuluj" in the progress window ends the walks that share its
// signal: the record after it is not visited.
TEST(Anulowanie, TheProgressWindowsCancelEndsTheWalk)
{
    QTemporaryDir katalog;
    QDir(katalog.path()).mkpath(QStringLiteral("2024"));
    FirmContext::Settings s;
    s.root = katalog.path();
    s.year = 2024;
    FirmContext firma(s);
    // The enumerator takes its work areas from the current firm, so this must precede the walk;
    // the last line clears it before firma is destroyed.
    FirmContext::setCurrent(&firma);
    TableDefinition t;
    t.name = QStringLiteral("TANULUJ");
    t.fields = {dbf::Field::number(QStringLiteral("N"), 4)};
    ASSERT_TRUE(TableDictionary::instance().add(t));
    ASSERT_GT(OTWORZZBIOR(QStringLiteral("TANULUJ")), 0);
    // Five records leave three after the cancel, so a walk that ignored the signal would show in
    // the result.
    for (int i = 1; i <= 5; ++i) {
        ASSERT_TRUE(RECAPPEND());
        ASSERT_TRUE(firma.areas().current()->put(u"N", Value(i)));
        RECUNLOCK();
    }
    ZAMKNIJZBIOR();

    auto anuluj = std::make_shared<Sygnal>();
    OKNOPOSTEPU postep(1, QStringLiteral("Sprawdzanie"));
    postep.ustawAnuluj(anuluj);
    ASSERT_TRUE(postep.widget());
    auto *przycisk = postep.widget()->findChild<QPushButton *>(QStringLiteral("Anuluj"));
    ASSERT_TRUE(przycisk);

    EnumeratorRekordow e(QStringLiteral("TANULUJ"));
    e.odRoku = e.doRoku = 2024;
    e.ustawAnuluj(anuluj);
    ASSERT_TRUE(e.Otworz());
    std::vector<int> odwiedzone;
    while (e.Nastepny()) {
        odwiedzone.push_back(int(firma.areas().current()->get(u"N").number().toInt64()));
        // click emits its signal before returning, so the third Nastepny already finds the cancel
        // set and stops before moving.
        if (odwiedzone.size() == 2)
            przycisk->click();
    }
    e.Zamknij();
    EXPECT_EQ(odwiedzone, (std::vector<int>{1, 2}));
    EXPECT_TRUE(anuluj->ustawiony());
    EXPECT_FALSE(przycisk->isEnabled());
    postep.destroy();
    // The dictionary is shared by the process, so the test's table is taken out again.
    TableDictionary::instance().remove(u"TANULUJ");
    FirmContext::setCurrent(nullptr);
}

} // namespace
} // namespace kl
