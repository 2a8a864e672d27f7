/*
 * Builds a small 2024 firm with goods cards (TOWAR), document headers (OBROTYD) and document lines
 * (OBROTYT), on disk or on an SQL server, as the common ground for the repair tests. A test
 * composes rows with karta and pozycja, stores them, queues its dialog answers in dialogi, runs
 * the function and reads the result back with kolumna. Progress windows are recorded by a separate
 * observer that a test creates just before the run. The network flag is global state, so the
 * fixture saves it and puts it back.
 */
#pragma once

#include "accounting/maintenance/tests/FirmaNaSerwerze.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/waiting/ObserwatorOkien.h"
#include "suite/functions/ScriptedDialogs.h"
#include <gtest/gtest.h>

namespace kl::wertola::test {

// What the progress windows were asked to show, installed for its lifetime.
class ZapisPostepu : public ObserwatorOkien {
public:
    // Installing returns the previous observer, which the destructor puts back. Nested recorders
    // must therefore end in reverse order of creation.
    ZapisPostepu() : m_poprzedni(ustawObserwatoraOkien(this)) {}
    ~ZapisPostepu() override { ustawObserwatoraOkien(m_poprzedni); }
    // The parameter hides the member kroki: the announced number of steps goes into otwarte, and
    // the counter moves only in krok().
    void otworz(const QString &tekst, int kroki) override { otwarte.push_back({tekst, kroki}); }
    void krok() override { ++kroki; }
    void zamknij() override { ++zamkniete; }

    std::vector<std::pair<QString, int>> otwarte;
    int kroki = 0;
    int zamkniete = 0;

private:
    ObserwatorOkien *m_poprzedni;
};

// The parse result is dereferenced unchecked, so the text must be a valid decimal number.
inline Decimal kw(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

// The firm of 2024 with the warehouse tables: goods cards, document headers
// and lines (the lines with their goods order, the order the rebuild walks).
class FirmaMagazynowa : public ::testing::Test, public FirmaNaSerwerze {
public:
    // naSerwerze: the firm's tables are on the private SQL server (the test
    // skips itself when none runs).
    explicit FirmaMagazynowa(bool naSerwerze = false)
    {
        using dbf::Field;
        DIAGNOSTYKA().wyczysc();
        // Without a server the constructor stops before creating tables, so a test body has to
        // check bezSerwera() first.
        if (naSerwerze && !naSerwer(QStringLiteral("wertola_repair")))
            return;
        tabela(QStringLiteral("TOWAR"),
               {Field::logical(QStringLiteral("TOWAR")), Field::text(QStringLiteral("MAGAZYN"), 3),
                Field::text(QStringLiteral("INDEX"), 30), Field::number(QStringLiteral("STAN"), 12, 3),
                Field::number(QStringLiteral("CENA_WAZ"), 12, 4)});
        tabela(QStringLiteral("OBROTYD"),
               {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("SYMBOL"), 3),
                Field::number(QStringLiteral("MIESIAC"), 2), Field::number(QStringLiteral("NUMER"), 6),
                Field::number(QStringLiteral("STAN"), 1), Field::text(QStringLiteral("FAKTURA"), 20),
                Field::logical(QStringLiteral("CENA_BRT")), Field::number(QStringLiteral("WARTOSC_D"), 12, 2),
                Field::number(QStringLiteral("WARTOSC_F"), 12, 2), Field::date(QStringLiteral("DATA_DOK")),
                Field::number(QStringLiteral("KROK"), 4), Field::text(QStringLiteral("KSYMBOL"), 3),
                Field::number(QStringLiteral("KMIESIAC"), 2), Field::number(QStringLiteral("KNUMER"), 6)});
        // OBROTYT needs orders, so it is defined by hand. The definition must be in the dictionary
        // before the structure update, which receives only the name.
        TableDefinition t;
        t.name = QStringLiteral("OBROTYT");
        t.fields = {Field::number(QStringLiteral("ROK"), 4),
                    Field::text(QStringLiteral("SYMBOL"), 3),
                    Field::number(QStringLiteral("MIESIAC"), 2),
                    Field::number(QStringLiteral("NUMER"), 6),
                    Field::text(QStringLiteral("MAGAZYN"), 3),
                    Field::text(QStringLiteral("INDEX"), 30),
                    Field::date(QStringLiteral("DATA_DOK")),
                    Field::number(QStringLiteral("ILOSC"), 12, 3),
                    Field::number(QStringLiteral("CENA"), 12, 4),
                    Field::number(QStringLiteral("RABAT"), 6, 2),
                    Field::number(QStringLiteral("CENA_RZ"), 12, 4),
                    Field::number(QStringLiteral("ILOSC_RZ"), 12, 3),
                    Field::number(QStringLiteral("RABAT_RZ"), 6, 2),
                    Field::number(QStringLiteral("CENA_WAZ"), 12, 4)};
        OrderDefinition dokument, towar;
        dokument.tagName = QStringLiteral("DOKUMENT");
        // The padded numbers give a fixed width of 15 characters: WZ 7 of January 2024 has the key
        // "2024WZ  1     7".
        dokument.keyExpression = QStringLiteral("STR(ROK,4)+SYMBOL+STR(MIESIAC,2)+STR(NUMER,6)");
        towar.tagName = QStringLiteral("TOWAR");
        // Groups the lines by good and sorts them by date inside it, so a line stored first but
        // dated 15 January follows one dated 10 January.
        towar.keyExpression = QStringLiteral("MAGAZYN+INDEX+DTOS(DATA_DOK)");
        t.indexes = {dokument, towar};
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
        EXPECT_TRUE(XDLSTRUCTUREUPDATE(t.name));
        m_siec = publiczne().wersjaSieciowa;
    }
    ~FirmaMagazynowa() { publiczne().wersjaSieciowa = m_siec; }

    // stan fills both STAN and CENA_WAZ, so a card the run leaves alone can be recognised by
    // either field, such as card D with 99 in both.
    static Wiersz karta(const char *magazyn, const char *index, bool towar = true, int stan = 0)
    {
        return {{QStringLiteral("TOWAR"), towar},
                {QStringLiteral("MAGAZYN"), magazyn},
                {QStringLiteral("INDEX"), index},
                {QStringLiteral("STAN"), stan},
                {QStringLiteral("CENA_WAZ"), stan}};
    }
    // A line of document (symbol, numer) of 2024, month 1.
    static Wiersz pozycja(const char *symbol, int numer, const char *index, QDate data,
                          std::initializer_list<std::pair<QString, Value>> reszta)
    {
        Wiersz w{{QStringLiteral("ROK"), 2024},     {QStringLiteral("SYMBOL"), symbol},
                 {QStringLiteral("MIESIAC"), 1},    {QStringLiteral("NUMER"), numer},
                 {QStringLiteral("MAGAZYN"), "M1"}, {QStringLiteral("INDEX"), index},
                 {QStringLiteral("DATA_DOK"), data}};
        // Extra fields are appended and do not replace the fixed ones, so reszta should not name
        // ROK, SYMBOL or another field set above.
        w.insert(w.end(), reszta.begin(), reszta.end());
        return w;
    }

    // The values of a field of every row of a table, in record order.
    std::vector<Value> kolumna(const QString &tabela, const QString &pole)
    {
        std::vector<Value> w;
        if (OTWORZZBIOR(tabela) <= 0)
            return w;
        WorkArea &a = biezacy();
        // Order 0 is the physical order, so positions match the order in which rows were added.
        // Deleted rows are left out, which moves later rows forward.
        a.setOrder(0);
        for (a.goTop(); !a.eof(); a.skip())
            if (!a.isDeleted())
                w.push_back(a.get(QStringView(pole)));
        ZAMKNIJZBIOR();
        return w;
    }

    ScriptedDialogs dialogi;

private:
    bool m_siec = false;
};

} // namespace kl::wertola::test
