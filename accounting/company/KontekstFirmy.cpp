/*
 * Keeps the one firm context that the company code works on and defines the two tables it needs.
 * Opening registers the definitions, drops the former context, builds a new one from the publics
 * and makes it current. The context is owned here, while FirmContext holds just a plain pointer to
 * it, so the pointer has to be cleared before the object goes.
 */
#include "accounting/company/KontekstFirmy.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace kl::wertola {

namespace {

// Empty until the first opening. It returns a reference so that callers can replace or reset the
// owner itself.
std::unique_ptr<FirmContext> &kontekst()
{
    static std::unique_ptr<FirmContext> k;
    return k;
}

dbf::Field tekst(const char *nazwa, int dlugosc)
{
    return dbf::Field::text(QString::fromLatin1(nazwa), dlugosc);
}

// The columns before, the address columns in the order both the firm and the
// owner rows keep them, and the columns after.
std::vector<dbf::Field> zAdresem(std::initializer_list<dbf::Field> przed,
                                 std::initializer_list<dbf::Field> po)
{
    std::vector<dbf::Field> pola(przed);
    pola.insert(pola.end(), {tekst("ULICA", 40), tekst("NRDOMU", 10), tekst("NRLOKALU", 10), tekst("KOD", 6),
                             tekst("MIEJSCOWOS", 30)});
    pola.insert(pola.end(), po);
    return pola;
}

// Each opening registers again, so a name already in the dictionary is left alone and the new
// definition is dropped.
void dodajJesliBrak(TableDefinition definicja)
{
    TableDictionary &slownik = TableDictionary::instance();
    if (!slownik.find(definicja.name))
        slownik.add(std::move(definicja));
}

} // namespace

void otworzKontekstFirmy()
{
    zarejestrujTabeleFirmy();
    // The former context goes before the new one is built, so the two never hold the firm's tables
    // at the same time.
    zamknijKontekstFirmy();
    FirmContext::Settings s;
    // The publics are copied at this moment. A later change of the year has no effect on the
    // context until this function is called again.
    s.root = publiczne().KatalogKorzenia;
    s.year = publiczne().RokKsiegowy;
    s.month = publiczne().MiesiacKsiegowy;
    kontekst() = std::make_unique<FirmContext>(s);
    FirmContext::setCurrent(kontekst().get());
}

void zamknijKontekstFirmy()
{
    // A context that other code has made current is left in place. With nothing open both pointers
    // are null and the call does no harm.
    if (FirmContext::current() == kontekst().get())
        FirmContext::setCurrent(nullptr);
    kontekst().reset();
}

void zarejestrujTabeleFirmy()
{
    TableDefinition firma;
    firma.name = QStringLiteral("FIRMA");
    firma.memo = dbf::MemoKind::None;
    // ROK has four digits and picks the year's row. The logical columns after FORMA have no field
    // in DaneFirmy, so its save does not set them.
    firma.fields = zAdresem({dbf::Field::number(QStringLiteral("ROK"), 4), tekst("NAZWA", 60),
                             tekst("PELNA", 200), tekst("NIP", 13)},
                            {tekst("FORMA", 1), dbf::Field::logical(QStringLiteral("RYCZALT")),
                             dbf::Field::logical(QStringLiteral("RYCZALT_N")),
                             dbf::Field::logical(QStringLiteral("KARTA_POD")),
                             dbf::Field::logical(QStringLiteral("BEZ_F_OPD"))});
    dodajJesliBrak(std::move(firma));

    TableDefinition wspolnik;
    wspolnik.name = QStringLiteral("WSPOLNIK");
    wspolnik.memo = dbf::MemoKind::None;
    // Every column the owner record reads, so that bringing a firm's table
    // to this structure loses nothing of it.
    wspolnik.fields = zAdresem(
        {tekst("IMIE", 30), tekst("NAZWISKO", 40), dbf::Field::date(QStringLiteral("DATAURODZE")),
         tekst("KOD_T_UB", 6), tekst("NIP", 13), tekst("PESEL", 11), tekst("Z_NAZWISKO", 40),
         tekst("Z_IMIE", 30), tekst("Z_PESEL", 11), dbf::Field::number(QStringLiteral("Z_RDOK"), 1),
         tekst("Z_DOKUMENT", 20), tekst("URZADSKARB", 40)},
        {dbf::Field::logical(QStringLiteral("ULGA_PEME")), dbf::Field::logical(QStringLiteral("ULGA_R4P")),
         dbf::Field::logical(QStringLiteral("ULGA_POW")), tekst("MIKRO_R", 32), tekst("NRS", 32),
         dbf::Field::number(QStringLiteral("POD_OKRES"), 1), tekst("D1FORMA", 8), tekst("D2FORMA", 8),
         dbf::Field::number(QStringLiteral("PIT5L"), 1)});
    // The owner table has no ROK column, so DaneFirmy::iloscWspolnikow counts its rows without a
    // test of the year.
    dodajJesliBrak(std::move(wspolnik));
}

} // namespace kl::wertola
