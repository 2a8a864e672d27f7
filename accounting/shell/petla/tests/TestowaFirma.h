/*
 * The constructor makes a FirmContext over the temporary folder current and empties the recorder
 * before it registers TESTSKROT; the destructor undoes the registrations. dodajSkrot writes
 * through the current context, so it needs this firm to be the current one.
 */
#pragma once

// A firm in a temporary folder for the loop's and the shortcuts' tests, with
// its SKROTY table, and a recorder of the registered function TESTSKROT that
// the bindings' action texts call.

#include "runtime/FunctionRegistry.h"
#include "suite/core/shortcuts/SKROTYKLAWISZOWE.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QStringList>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kl::wertola::test {

inline QStringList &wywolania()
{
    // The list outlives each firm, so recorded calls stay readable until the next firm is made.
    static QStringList l;
    return l;
}

class TestowaFirma {
public:
    TestowaFirma()
    {
        FirmContext::Settings ustawienia;
        ustawienia.root = m_dir.path() + QStringLiteral("/");
        ustawienia.year = 2024;
        m_firma = std::make_unique<FirmContext>(ustawienia);
        FirmContext::setCurrent(m_firma.get());
        SKROTYKLAWISZOWE::zarejestrujTabele();
        wywolania().clear();
        FunctionRegistry::instance().add(QStringLiteral("TESTSKROT"), [](const ValueList &a) {
            // A call without arguments is recorded as an empty string, so the list's length still
            // counts calls.
            wywolania().append(a.empty() ? QString() : a[0].toDisplay());
            return Value(true);
        });
    }
    ~TestowaFirma()
    {
        FunctionRegistry::instance().remove(QStringLiteral("TESTSKROT"));
        // The tables close while the firm still exists; afterwards m_firma goes before m_dir,
        // because members are destroyed in reverse order.
        m_firma->areas().closeAll();
        FirmContext::setCurrent(nullptr);
    }

    void dodajSkrot(const QString &klawisz, int kod, const QString &funkcja, const QString &makro)
    {
        WorkAreas::Selection zachowaj(m_firma->areas());
        // A failed ASSERT only returns from this method; the calling test goes on without the row.
        ASSERT_GT(OTWORZZBIOR(QStringLiteral("SKROTY")), 0);
        ASSERT_TRUE(RECAPPEND());
        WorkArea *a = m_firma->areas().current();
        a->put(u"KLAWISZ", klawisz);
        a->put(u"KOD", kod);
        a->put(u"FUNKCJA", funkcja);
        a->put(u"MAKRO", makro);
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }

    QString sciezka(const QString &nazwa) const { return m_dir.filePath(nazwa); }
    FirmContext &firma() { return *m_firma; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firma;
};

} // namespace kl::wertola::test
