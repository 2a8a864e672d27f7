#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "basics/settlements/FunkcjeRozliczenia.h"
#include "suite/functions/tables/Xql.h"

#include <QDate>

#include <functional>
#include <initializer_list>

#include <ostream>

namespace kl {
inline void PrintTo(const Decimal &d, std::ostream *os)
{
    *os << d.toString().toStdString();
}
} // namespace kl

namespace kl::test {

inline QDate dzien(int r, int m, int d)
{
    return QDate(r, m, d);
}
inline Value kwota(const char *tekst)
{
    return Value(*Decimal::parse(std::string_view(tekst)));
}
inline Decimal d(const char *tekst)
{
    return *Decimal::parse(std::string_view(tekst));
}

// The decimals written, in order.
inline std::vector<Decimal> kwoty(std::initializer_list<const char *> teksty)
{
    std::vector<Decimal> out;
    for (const char *t : teksty)
        out.push_back(d(t));
    return out;
}

// Runs fn with a context of the firm's year r current (its settings
// otherwise), then makes the firm current again.
inline void wKontekscieRoku(FirmContext &firma, int r, const std::function<void()> &fn)
{
    FirmContext::Settings s = firma.settings();
    s.year = r;
    FirmContext c(s);
    FirmContext::setCurrent(&c);
    fn();
    FirmContext::setCurrent(&firma);
}

// A firm of 2024 with the tables of settlements: the journal and the
// registers with their settlement fields, the payments, warehouse
// documents, partners and payment forms.
class FirmaRozliczen : public FirmaKsiegowa {
public:
    FirmaRozliczen() { deklaruj(); }

    static std::vector<dbf::Field> polaRozrachunku()
    {
        using dbf::Field;
        return {Field::number(QStringLiteral("ROZL_TYP"), 1),
                Field::number(QStringLiteral("WARTOSC_R"), 12, 2),
                Field::number(QStringLiteral("WARTOSC_Z"), 12, 2),
                Field::text(QStringLiteral("WALUTA"), 3),
                Field::number(QStringLiteral("KURS"), 10, 4),
                Field::date(QStringLiteral("TERMIN_P")),
                Field::text(QStringLiteral("FORMA_P"), 20),
                Field::text(QStringLiteral("NAZWA_PEL"), 30),
                Field::text(QStringLiteral("ADRES"), 20),
                Field::text(QStringLiteral("KOD"), 6),
                Field::text(QStringLiteral("MIASTO"), 20),
                Field::text(QStringLiteral("NIP_KOD"), 2),
                Field::text(QStringLiteral("NIP"), 13),
                Field::text(QStringLiteral("NOTATKI"), 20),
                Field::text(QStringLiteral("UWAGI"), 20),
                Field::number(QStringLiteral("TYP_FAKT"), 2)};
    }

    // Declares the tables and makes them in the current year folder.
    static void deklaruj()
    {
        using dbf::Field;
        std::vector<dbf::Field> dziennik = polaDokumentu();
        for (const dbf::Field &f : polaRozrachunku())
            dziennik.push_back(f);
        dziennik.push_back(Field::number(QStringLiteral("KWOTA"), 12, 2));
        tabela(QStringLiteral("DZIENNIK"), dziennik);

        std::vector<dbf::Field> wpisy = polaDokumentu();
        for (const dbf::Field &f : polaRozrachunku())
            wpisy.push_back(f);
        for (const char *p : {"BRUTTO", "NETTO22", "VAT22"})
            wpisy.push_back(Field::number(QString::fromLatin1(p), 12, 2));
        wpisy.push_back(Field::number(QStringLiteral("REJESTR"), 2));
        tabela(QStringLiteral("WPISY"), wpisy);

        tabela(QStringLiteral("ZAPLATK"),
               {Field::text(QStringLiteral("NAZWA_SKR"), 20), Field::text(QStringLiteral("NUMER_DOK"), 45),
                Field::date(QStringLiteral("DATA_DOK")), Field::date(QStringLiteral("DATA")),
                Field::number(QStringLiteral("KWOTA"), 12, 2), Field::text(QStringLiteral("WALUTA"), 3),
                Field::number(QStringLiteral("KURS"), 10, 4), Field::text(QStringLiteral("FORMA_P"), 20)});

        tabela(QStringLiteral("OBROTYD"),
               {Field::number(QStringLiteral("ROK"), 4), Field::text(QStringLiteral("SYMBOL"), 3),
                Field::number(QStringLiteral("MIESIAC"), 2), Field::number(QStringLiteral("NUMER"), 6),
                Field::text(QStringLiteral("FAKTURA"), 20), Field::text(QStringLiteral("NAZWA_SKR"), 20),
                Field::text(QStringLiteral("NAZWA_PEL"), 30), Field::date(QStringLiteral("DATA_DOK")),
                Field::date(QStringLiteral("DATA_FAKT")), Field::date(QStringLiteral("TERMIN")),
                Field::number(QStringLiteral("WARTOSC_F"), 12, 2),
                Field::number(QStringLiteral("WARTOSC_D"), 12, 2),
                Field::number(QStringLiteral("WARTOSC_Z"), 12, 2), Field::text(QStringLiteral("WALUTA"), 3),
                Field::number(QStringLiteral("KURS"), 10, 4), Field::number(QStringLiteral("STAN"), 1),
                Field::text(QStringLiteral("ZAPLATA"), 20), Field::text(QStringLiteral("OPIS"), 20),
                Field::number(QStringLiteral("TYP_FAKT"), 2)});

        tabela(QStringLiteral("KLIENT"),
               {Field::text(QStringLiteral("NAZWA_SKR"), 20), Field::text(QStringLiteral("PRZED_HAND"), 3)},
               false);
        tabela(QStringLiteral("FZAPLATY"),
               {Field::text(QStringLiteral("NAZWA"), 20), Field::number(QStringLiteral("METODA"), 1),
                Field::number(QStringLiteral("TERMIN"), 3)},
               false);
    }

    // A document row: partner, number, date, settlement kind and value,
    // paid amount, then the test's own fields.
    static Wiersz dokument(const char *partner, const char *numer, const QDate &data, int rozlTyp,
                           const char *wartosc, const char *zaplacono, Wiersz dodatkowe = {})
    {
        Wiersz w{
            {QStringLiteral("ROK"), Value(data.year())},    {QStringLiteral("NAZWA_SKR"), Value(partner)},
            {QStringLiteral("NUMER_DOK"), Value(numer)},    {QStringLiteral("DATA"), Value(data)},
            {QStringLiteral("ROZL_TYP"), Value(rozlTyp)},   {QStringLiteral("WARTOSC_R"), kwota(wartosc)},
            {QStringLiteral("WARTOSC_Z"), kwota(zaplacono)}};
        w.insert(w.end(), dodatkowe.begin(), dodatkowe.end());
        return w;
    }
    static Wiersz zaplata(const char *partner, const char *numer, const QDate &dataDok, const QDate &data,
                          const char *ile, const char *waluta = "PLN", const char *kurs = "0")
    {
        return {{QStringLiteral("NAZWA_SKR"), Value(partner)}, {QStringLiteral("NUMER_DOK"), Value(numer)},
                {QStringLiteral("DATA_DOK"), Value(dataDok)},  {QStringLiteral("DATA"), Value(data)},
                {QStringLiteral("KWOTA"), kwota(ile)},         {QStringLiteral("WALUTA"), Value(waluta)},
                {QStringLiteral("KURS"), kwota(kurs)}};
    }

    // Appends rows to a table of whatever firm is current.
    static void dopiszDoBiezacej(const QString &tabela, const std::vector<Wiersz> &wiersze)
    {
        ASSERT_GT(OTWORZZBIOR(tabela), 0) << XQLERROR().toStdString();
        WorkArea *a = FirmContext::current()->areas().current();
        for (const Wiersz &w : wiersze) {
            ASSERT_TRUE(RECAPPEND());
            for (const auto &[pole, wartosc] : w)
                ASSERT_TRUE(a->put(QStringView(pole), wartosc));
            RECUNLOCK();
        }
        ZAMKNIJZBIOR();
    }
    // WARTOSC_Z of the table of whatever firm is current.
    static std::vector<Decimal> zaplaconeWBiezacej(const QString &tabela)
    {
        return liczby(*FirmContext::current(), tabela, u"WARTOSC_Z");
    }

    // Runs fn with a firm context of another year current, whose folder
    // and tables are made first.
    void wRoku(int r, const std::function<void()> &fn,
               std::initializer_list<const char *> tabele = {"DZIENNIK", "WPISY", "ZAPLATK", "OBROTYD"})
    {
        QDir(firm().settings().root).mkpath(QString::number(r));
        wKontekscieRoku(firm(), r, [&] {
            for (const char *t : tabele)
                EXPECT_TRUE(XDLSTRUCTUREUPDATE(QString::fromLatin1(t)));
            fn();
        });
    }

    // The KWOTA of the payments of the table, in record order.
    std::vector<Decimal> zaplaty() { return liczby(firm(), QStringLiteral("ZAPLATK"), u"KWOTA"); }
    // WARTOSC_Z of the table's rows, in record order.
    std::vector<Decimal> zaplacone(const QString &tabela) { return liczby(firm(), tabela, u"WARTOSC_Z"); }

private:
    // A number field of the table's rows in record order, the table opened
    // in the current firm and read in the work area selected in firma.
    static std::vector<Decimal> liczby(FirmContext &firma, const QString &tabela, QStringView pole)
    {
        std::vector<Decimal> out;
        if (OTWORZZBIOR(tabela) <= 0)
            return out;
        WorkArea *a = firma.areas().current();
        for (a->goTop(); !a->eof(); a->skip())
            out.push_back(a->get(pole).number());
        ZAMKNIJZBIOR();
        return out;
    }
};

} // namespace kl::test
