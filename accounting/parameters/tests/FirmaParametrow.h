#pragma once

#include "accounting/maintenance/tests/FirmaNaSerwerze.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/NazwyOkresow.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/ScriptedDialogs.h"
#include <gtest/gtest.h>

namespace kl::wertola::test {

inline Decimal kw(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

// The firm of 2024 with the month names of the program, a parameter table
// declared with its standard rows, and the dialogs scripted.
class FirmaParametrow : public ::testing::Test, public FirmaNaSerwerze {
public:
    // naSerwerze: the firm's tables are on the private SQL server (the test
    // skips itself when none runs).
    explicit FirmaParametrow(bool naSerwerze = false)
    {
        m_miesiace = publiczne().MiesiacE;
        publiczne().MiesiacE = nazwyMiesiecy();
        DIAGNOSTYKA().wyczysc();
        if (naSerwerze)
            naSerwer(QStringLiteral("wertola_parameters"));
    }
    ~FirmaParametrow() { publiczne().MiesiacE = m_miesiace; }

    static void tabelaZWzorcami(const QString &nazwa, std::vector<dbf::Field> pola,
                                std::vector<Wiersz> wzorce, bool roczna = false)
    {
        TableDefinition t;
        t.name = nazwa;
        t.fields = std::move(pola);
        t.yearTable = roczna;
        t.standardRows = std::move(wzorce);
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(nazwa)) << nazwa.toStdString();
    }

    // The table's rows, each as the values of the fields asked for.
    std::vector<std::vector<Value>> wiersze(const QString &tabela, const QStringList &pola)
    {
        std::vector<std::vector<Value>> w;
        if (OTWORZZBIOR(tabela) <= 0)
            return w;
        WorkArea &a = biezacy();
        for (a.goTop(); !a.eof(); a.skip()) {
            std::vector<Value> r;
            for (const QString &p : pola)
                r.push_back(a.get(QStringView(p)));
            w.push_back(r);
        }
        ZAMKNIJZBIOR();
        return w;
    }

    ScriptedDialogs dialogi;

private:
    QStringList m_miesiace;
};

} // namespace kl::wertola::test
