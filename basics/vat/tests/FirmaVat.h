#pragma once

#include "basics/vat/StawkiVAT.h"
#include "basics/vat/TabelaStVat.h"
#include "runtime/Value.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace kl {

inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
inline void PrintTo(const StawkiVAT::Stawka &s, std::ostream *os)
{
    *os << '{' << s.litera.toStdString() << ", " << s.kod.toString().toStdString() << ", \""
        << s.opis.toStdString() << "\", " << s.wartosc.toString().toStdString() << ", "
        << s.grupa.toString().toStdString() << ", \"" << s.opisKrotki.toStdString() << "\"}";
}

// The class's hidden list operations, for the tests.
struct StawkiVATTestAccess {
    static StawkiVAT::ListaStawek Stawki(const QDate &data = {}, int przesuniecie = 0,
                                         bool przejsciowe = true, int rodzaj = 0, const QString &kraj = {})
    {
        return StawkiVAT::Stawki(data, przesuniecie, przejsciowe, rodzaj, kraj);
    }
    static StawkiVAT::ListaStawek Sort(const StawkiVAT::ListaStawek &lista) { return StawkiVAT::Sort(lista); }
};

namespace test {

using Wiersz = std::vector<std::pair<QString, Value>>;

// A firm of one accounting year in a temporary folder, made the current
// firm, with an empty STVAT table. The rate sets are the built-in ones at
// the start and again at the end.
class FirmaVat {
public:
    explicit FirmaVat(int rok = 2024)
    {
        StawkiVAT::initClass();
        QDir(m_dir.path()).mkpath(QString::number(rok));
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = rok;
        s.lockWait = std::chrono::milliseconds(200);
        m_firm = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firm.get());
        zadeklarujTabeleStVat();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(QStringLiteral("STVAT")));
    }
    ~FirmaVat()
    {
        FirmContext::setCurrent(nullptr);
        m_firm.reset();
        StawkiVAT::initClass();
    }
    FirmContext &firm() { return *m_firm; }
    WorkArea *biezacy() { return m_firm->areas().current(); }

    // Appends rows of {field, value} pairs to a table of the dictionary.
    void dopisz(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        for (const Wiersz &wiersz : wiersze) {
            ASSERT_TRUE(RECAPPEND());
            for (const auto &[pole, wartosc] : wiersz)
                ASSERT_TRUE(biezacy()->put(QStringView(pole), wartosc)) << pole.toStdString();
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }

    // A rate set row of STVAT.
    static Wiersz zestaw(const QDate &od, bool okres, const char *a, const char *b, const char *c,
                         const char *d, const char *e = "0")
    {
        const auto liczba = [](const char *t) { return Value(*Decimal::parse(std::string_view(t))); };
        return {{"DATA", Value(od)},  {"OKRES_P", Value(okres)}, {"PTU_A", liczba(a)}, {"PTU_B", liczba(b)},
                {"PTU_C", liczba(c)}, {"PTU_D", liczba(d)},      {"PTU_E", liczba(e)}};
    }

    // The sets of 1993 and of 2011, the latter opening a transition period.
    void zestawy1993i2011(bool okres1993 = false)
    {
        dopisz(QStringLiteral("STVAT"), {zestaw(QDate(1993, 1, 1), okres1993, "22", "7", "12", "3"),
                                         zestaw(QDate(2011, 1, 1), true, "23", "8", "4", "5")});
        StawkiVAT::wczytaj();
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firm;
};

} // namespace test
} // namespace kl
