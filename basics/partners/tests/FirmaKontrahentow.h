/*
 * Sets up what the partner tests share: table definitions, a firm that has them and a recorder for
 * progress windows. Building FirmaKontrahentow first builds the accounting firm it derives from,
 * then declares the tables and sets the special partners. ZapisOkien is independent of the firm
 * and records from its construction to its destruction. The tables differ on purpose in which
 * partner columns they carry, so that code which copies partner data meets full, partial and
 * absent copies.
 */
#pragma once

#include "basics/documents/tests/FirmaKsiegowa.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/core/waiting/ObserwatorOkien.h"
#include "suite/functions/tables/TableDictionary.h"

#include <QDir>

namespace kl::test {

// The partner table, the owner table and some of the tables that refer to
// partners, as these tests need them; the other referring tables are left
// undeclared, so that the rename meets tables it cannot open.
inline void zadeklarujTabeleKontrahentow()
{
    using dbf::Field;
    // Column names are plain ASCII, so fromLatin1 is enough.
    auto tekst = [](const char *n, int w) { return Field::text(QString::fromLatin1(n), w); };
    // A table is a year table unless the last argument says otherwise. A refused definition is
    // reported with the dictionary's own message, and the remaining tables are still declared,
    // because EXPECT_TRUE does not stop the test.
    auto dodaj = [](const QString &nazwa, std::vector<Field> pola, bool roczna = true) {
        TableDefinition t;
        t.name = nazwa;
        t.fields = std::move(pola);
        t.yearTable = roczna;
        QString blad;
        EXPECT_TRUE(TableDictionary::instance().add(t, &blad)) << blad.toStdString();
    };
    // The partner card itself. It holds the columns that a rename copies into referring rows: full
    // name, address, country, code, town and both NIP columns.
    dodaj(QStringLiteral("KLIENT"),
          {tekst("NAZWA_SKR", 20),     tekst("NAZWA_PEL", 60), tekst("ADRES", 40),    tekst("KOD", 10),
           tekst("MIASTO", 30),        tekst("KRAJ", 20),      tekst("NIP_KOD", 2),   tekst("NIP", 15),
           tekst("PESEL", 11),         tekst("ILN", 13),       tekst("DLN", 13),      Field::logical("TP"),
           tekst("EMAIL", 40),         tekst("DANE_ADR", 1),   tekst("K_NAZWA", 40),  tekst("K_ADRES", 40),
           tekst("K_KRAJ", 20),        tekst("K_KOD", 10),     tekst("K_MIASTO", 30), tekst("O_NAZWA", 40),
           tekst("O_ADRES", 40),       tekst("O_KRAJ", 20),    tekst("O_KOD", 10),    tekst("O_MIASTO", 30),
           Field::logical("KORESPOND")});
    // A document with a full partner data copy.
    dodaj(QStringLiteral("DZIENNIK"),
          {tekst("NAZWA_SKR", 20), tekst("NAZWA_PEL", 60), tekst("ADRES", 40), tekst("KOD", 10),
           tekst("MIASTO", 30), tekst("KRAJ", 20), tekst("NIP_KOD", 2), tekst("NIP", 15), tekst("PESEL", 11),
           Field::number("KWOTA", 12, 2)});
    // A copy whose town column is MIEJSCOWOS.
    dodaj(QStringLiteral("WPISY"),
          {tekst("NAZWA_SKR", 20), tekst("NAZWA_PEL", 60), tekst("ADRES", 40), tekst("KOD", 10),
           tekst("MIEJSCOWOS", 30), tekst("KRAJ", 20), tekst("NIP_KOD", 2), tekst("NIP", 15)});
    // A partial copy: the full name is there, but address, town and NIP are missing.
    dodaj(QStringLiteral("KASA"),
          {tekst("NAZWA_SKR", 20), tekst("NAZWA_PEL", 60), Field::number("KWOTA", 12, 2)});
    // Only the short name refers to the partner, with no copied data beside it.
    dodaj(QStringLiteral("CENNIK"), {tekst("NAZWA_SKR", 20), Field::number("CENA", 12, 2)});
    // Declared with false, so it is not split by year, unlike the other tables here.
    dodaj(QStringLiteral("KLIENTS"), {tekst("NAZWA_SKR", 20)}, false);
    // Carries each column that Wspolnik::wczytaj reads, and also the payer names, the two tax-form
    // columns and PIT5L, which the static methods read from the row.
    dodaj(QStringLiteral("WSPOLNIK"), {tekst("IMIE", 30),
                                       tekst("NAZWISKO", 40),
                                       Field::date("DATAURODZE"),
                                       tekst("KOD_T_UB", 6),
                                       tekst("NIP", 13),
                                       tekst("PESEL", 11),
                                       tekst("Z_NAZWISKO", 40),
                                       tekst("Z_IMIE", 30),
                                       tekst("Z_PESEL", 11),
                                       Field::number("Z_RDOK", 1),
                                       tekst("Z_DOKUMENT", 20),
                                       tekst("URZADSKARB", 40),
                                       tekst("ULICA", 40),
                                       tekst("NRDOMU", 10),
                                       tekst("NRLOKALU", 10),
                                       tekst("KOD", 6),
                                       tekst("MIEJSCOWOS", 30),
                                       Field::logical("ULGA_PEME"),
                                       Field::logical("ULGA_R4P"),
                                       Field::logical("ULGA_POW"),
                                       tekst("MIKRO_R", 32),
                                       tekst("NRS", 32),
                                       Field::number("POD_OKRES", 1),
                                       tekst("D1FORMA", 8),
                                       tekst("D2FORMA", 8),
                                       Field::number("PIT5L", 1)});
}

// A firm of 2024 with the partner tables; the special partners and the
// company objects as the accounting program starts them.
class FirmaKontrahentow : public FirmaKsiegowa {
public:
    FirmaKontrahentow()
    {
        zadeklarujTabeleKontrahentow();
        setKontrahenciSpecjalni(QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("#"));
    }
    // Sets the constructor's values again, in case a test has changed them.
    ~FirmaKontrahentow()
    {
        setKontrahenciSpecjalni(QStringLiteral("#"), QStringLiteral("#"), QStringLiteral("#"));
    }
    QString korzen() { return firm().rootFolder(); }
    // Makes only the year's folder under the firm's root and puts no table in it. mkpath also
    // succeeds when the folder is already there, so repeating a year does no harm.
    void rok(int r) { QDir(korzen()).mkpath(QString::number(r)); }
};

// Records what the progress and waiting windows were asked to show.
class ZapisOkien : public ObserwatorOkien {
public:
    // Installs itself and keeps the observer it replaces. m_poprzedni is declared last, so the
    // counters and the text list are already initialised when the observer becomes active.
    ZapisOkien() : m_poprzedni(ustawObserwatoraOkien(this)) {}
    // Puts the earlier observer back, so nested recorders must be destroyed in reverse order of
    // their creation.
    ~ZapisOkien() override { ustawObserwatoraOkien(m_poprzedni); }
    void otworz(const QString &t, int k) override
    {
        teksty << t;
        // Only the latest window's step count is kept, while the texts of all windows are
        // collected in order.
        kroki = k;
        ++otwarte;
    }
    void krok() override { ++zrobione; }
    void zamknij() override { ++zamkniete; }

    QStringList teksty;
    // Stays -1 until a window opens, which tells "no window" from a window opened with 0 steps.
    int kroki = -1;
    int otwarte = 0;
    int zrobione = 0;
    // Equal to otwarte once each opened window has been closed, which lets a test notice one left
    // open.
    int zamkniete = 0;

private:
    ObserwatorOkien *m_poprzedni;
};

} // namespace kl::test
