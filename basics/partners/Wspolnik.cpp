/*
 * Loads an owner's row into a record, works out payer and tax-form data from the current row, and
 * finds an owner's row in the table of a given year. The static readers depend on the selected
 * work area, so the right table must be current and on the right row before they are called. The
 * search uses this too: it opens a table, walks it and lets IdentyfikatorWspolnika read each row
 * for comparison with the wanted identifier.
 */
#include "basics/partners/Wspolnik.h"

#include "basics/identifiers/IBAN.h"
#include "basics/identifiers/MikroRachunek.h"
#include "basics/identifiers/NRS.h"
#include "basics/partners/WierszBiezacy.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/functions/BezPolskichZnakow.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

namespace kl {

// The fields are listed one by one here, in init() and in wczytaj(), so a new field needs a line
// in each.
void Wspolnik::members(Members &m)
{
    m.member("imie", imie);
    m.member("nazwisko", nazwisko);
    m.member("dataUrodzenia", dataUrodzenia);
    m.member("kodTytuluUbezpieczen", kodTytuluUbezpieczen);
    m.member("nip", nip);
    m.member("pesel", pesel);
    m.member("zusPesel", zusPesel);
    m.member("zusTypIdentyfikatora", zusTypIdentyfikatora);
    m.member("zusIdentyfikator", zusIdentyfikator);
    m.member("urzadSkarbowy", urzadSkarbowy);
    m.member("ulica", ulica);
    m.member("nrDomu", nrDomu);
    m.member("nrLokalu", nrLokalu);
    m.member("kod", kod);
    m.member("miejscowosc", miejscowosc);
    m.member("lUlgaDlaPracujacychSeniorow", lUlgaDlaPracujacychSeniorow);
    m.member("lUlgaDlaRodzin4plus", lUlgaDlaRodzin4plus);
    m.member("lUlgaNaPowrot", lUlgaNaPowrot);
    m.member("mikroRachunek", mikroRachunek);
    m.member("numerRachunkuSkladkowego", numerRachunkuSkladkowego);
    m.member("podOkres", podOkres);
}

namespace {

// A missing column reads as undefined and so counts as empty.
bool pusta(QStringView pole)
{
    return wiersz::pusta(wiersz::wartosc(pole));
}

// Only a numeric value can match; a text "2" does not equal 2.
bool rowne(QStringView pole, int n)
{
    const Value v = wiersz::wartosc(pole);
    return v.isNumber() && v.number() == Decimal(n);
}

// The payer names decide alone whether the owner's own data stand in.
bool bezPlatnika()
{
    return pusta(u"Z_NAZWISKO") && pusta(u"Z_IMIE");
}

// A PESEL decides first. Kind 1 or 2 counts only together with a document number: with no PESEL,
// kind 2 and document "AB123" give "2", but with a blank document they give "P". So "P" does not
// prove that a PESEL is there.
QString typIdentyfikatora(const QString &peselPlatnika, const Decimal &rodzaj, const QString &dokument)
{
    if (!alltrim(peselPlatnika).isEmpty())
        return QStringLiteral("P");
    const bool jestDokument = !alltrim(dokument).isEmpty();
    if (rodzaj == Decimal(1) && jestDokument)
        return QStringLiteral("1");
    if (rodzaj == Decimal(2) && jestDokument)
        return QStringLiteral("2");
    return QStringLiteral("P");
}

// The stored column wins; after it the firm's flags are tried in order and the first match
// decides. "PIT5L" needs both pkpir and a 2 in the column PIT5L, which serves both activities.
// Without a firm the result is "PIT5".
QString forma(QStringView kolumna)
{
    if (!pusta(kolumna))
        return wiersz::tekst(kolumna);
    const std::shared_ptr<Firma> firma = oFirma();
    if (firma && firma->kartaPodatkowa)
        return QStringLiteral("KARTA");
    if (firma && firma->ryczalt)
        return QStringLiteral("RYCZALT");
    if (firma && firma->pkpir && rowne(u"PIT5L", 2))
        return QStringLiteral("PIT5L");
    return QStringLiteral("PIT5");
}

// The outer trim removes the joining blank when one name is missing. "Wąs" and "Ewa" give "WAS
// EWA".
QString kluczNazwy(const QString &nazwisko, const QString &imie)
{
    return alltrim(alltrim(BEZPOLSKICHZNAKOW(nazwisko)) + QLatin1Char(' ') +
                            alltrim(BEZPOLSKICHZNAKOW(imie)))
        .toUpper();
}

// Brings an identifier to three entries so that lists of different length can be compared. A PESEL
// that is not 11 characters long is blanked, so an incomplete one equals a missing one.
QStringList doPorownania(QStringList id)
{
    while (id.size() < 3)
        id << QString();
    if (id.at(1).size() != 11)
        id[1].clear();
    return id.mid(0, 3);
}

} // namespace

// The fallback covers surname, first name and PESEL together: with only Z_IMIE filled, the surname
// is read from Z_NAZWISKO and comes back blank.
QString Wspolnik::Z_NAZWISKO()
{
    return wiersz::tekst(bezPlatnika() ? u"NAZWISKO" : u"Z_NAZWISKO");
}

QString Wspolnik::Z_IMIE()
{
    return wiersz::tekst(bezPlatnika() ? u"IMIE" : u"Z_IMIE");
}

QString Wspolnik::Z_PESEL()
{
    return wiersz::tekst(bezPlatnika() ? u"PESEL" : u"Z_PESEL");
}

// Z_PESEL() may supply the owner's own PESEL, and then the result is "P" whatever the kind column
// holds.
QString Wspolnik::Z_RDOK()
{
    return typIdentyfikatora(Z_PESEL(), wiersz::wartosc(u"Z_RDOK").number(), wiersz::tekst(u"Z_DOKUMENT"));
}

QString Wspolnik::Z_DOKUMENT()
{
    const QString rodzaj = Z_RDOK();
    if (rodzaj == QLatin1String("1") || rodzaj == QLatin1String("2"))
        return wiersz::tekst(u"Z_DOKUMENT");
    return Z_PESEL();
}

// Applies the rule of Z_RDOK to the loaded members, so it does not depend on the current row.
QString Wspolnik::_ZusTypIdentyfikatora() const
{
    return typIdentyfikatora(zusPesel, zusTypIdentyfikatora, zusIdentyfikator);
}

QString Wspolnik::_ZusIdentyfikator() const
{
    const QString rodzaj = _ZusTypIdentyfikatora();
    return rodzaj == QLatin1String("1") || rodzaj == QLatin1String("2") ? zusIdentyfikator : zusPesel;
}

Wspolnik &Wspolnik::init()
{
    imie.clear();
    nazwisko.clear();
    dataUrodzenia = QDate();
    kodTytuluUbezpieczen.clear();
    nip.clear();
    pesel.clear();
    zusPesel.clear();
    zusTypIdentyfikatora = Decimal(0);
    zusIdentyfikator.clear();
    urzadSkarbowy.clear();
    ulica.clear();
    nrDomu.clear();
    nrLokalu.clear();
    kod.clear();
    miejscowosc.clear();
    lUlgaDlaPracujacychSeniorow = false;
    lUlgaDlaRodzin4plus = false;
    lUlgaNaPowrot = false;
    mikroRachunek.clear();
    numerRachunkuSkladkowego.clear();
    podOkres = Decimal(0);
    return *this;
}

Wspolnik &Wspolnik::wczytaj()
{
    auto t = [](const char16_t *pole) { return wiersz::tekst(QStringView(pole)); };
    auto w = [](const char16_t *pole) { return wiersz::wartosc(QStringView(pole)); };
    imie = t(u"IMIE");
    nazwisko = t(u"NAZWISKO");
    dataUrodzenia = w(u"DATAURODZE").date();
    kodTytuluUbezpieczen = t(u"KOD_T_UB");
    nip = t(u"NIP");
    pesel = t(u"PESEL");
    zusPesel = t(u"Z_PESEL");
    zusTypIdentyfikatora = w(u"Z_RDOK").number();
    zusIdentyfikator = t(u"Z_DOKUMENT");
    urzadSkarbowy = t(u"URZADSKARB");
    ulica = t(u"ULICA");
    nrDomu = t(u"NRDOMU");
    nrLokalu = t(u"NRLOKALU");
    kod = t(u"KOD");
    miejscowosc = t(u"MIEJSCOWOS");
    lUlgaDlaPracujacychSeniorow = w(u"ULGA_PEME").logical();
    lUlgaDlaRodzin4plus = w(u"ULGA_R4P").logical();
    lUlgaNaPowrot = w(u"ULGA_POW").logical();
    // A stored account number wins; without one (or without the column) it
    // is derived from the NIP.
    const QString zapisanyMikro = wiersz::maPole(u"MIKRO_R") ? t(u"MIKRO_R") : QString();
    // Both account numbers are worked out with nip, which must therefore be loaded before them.
    mikroRachunek = IBAN::format(MikroRachunek::pobierz(zapisanyMikro, nip));
    numerRachunkuSkladkowego = IBAN::format(NRS::pobierz(t(u"NRS"), nip));
    podOkres = w(u"POD_OKRES").number();
    return *this;
}

QString Wspolnik::D1FORMA()
{
    return forma(u"D1FORMA");
}

QString Wspolnik::D2FORMA()
{
    return forma(u"D2FORMA");
}

QStringList Wspolnik::IdentyfikatorWspolnika()
{
    QString nipWiersza = wiersz::tekst(u"NIP");
    // Separators are dropped so that "123-456-78-90" and "1234567890" compare as equal.
    nipWiersza.remove(QLatin1Char('-'));
    nipWiersza.remove(QLatin1Char(' '));
    return {alltrim(nipWiersza), alltrim(wiersz::tekst(u"PESEL")),
            kluczNazwy(wiersz::tekst(u"NAZWISKO"), wiersz::tekst(u"IMIE"))};
}

bool Wspolnik::otworzZbiorWspolnikaPoIdentyfikatorze(const QString &katalog, std::optional<int> rokArg,
                                                     const QStringList &identyfikator, bool jedyny)
{
    const int poprzedni = wiersz::wybrany();
    const int rok = rokArg.value_or(RokKsiegowy());
    const QString rokTekst = strTrim(Decimal(rok));
    QString zbior = QStringLiteral("WSPOLNIK");
    // A given folder gets its separator here: "D:/firma" and 2023 lead to "D:/firma/2023/".
    // Without a folder, another year is looked up under this firm's root, and the current year is
    // opened by table name alone.
    if (!katalog.isEmpty())
        zbior = findFile(katalog + QLatin1Char('/') + rokTekst + QLatin1Char('/'),
                         QStringLiteral("WSPOLNIK.dbf"));
    else if (rok != RokKsiegowy())
        zbior = findFile(KatalogKorzenia() + rokTekst + QLatin1Char('/'), QStringLiteral("WSPOLNIK.dbf"));
    if (OTWORZZBIOR(zbior) < 0) {
        wiersz::wybierz(poprzedni);
        return false;
    }
    WorkArea *a = wiersz::obszar();
    const QStringList szukany = doPorownania(identyfikator);
    // The first matching row in record order wins.
    a->setOrder(0);
    for (a->goTop(); !a->eof(); a->skip()) {
        // IdentyfikatorWspolnika reads the table just opened, as that is now the current area. All
        // three entries must agree after doPorownania.
        if (doPorownania(IdentyfikatorWspolnika()) == szukany)
            return true;
    }
    if (jedyny && a->lastRec() == 1) {
        // The walk has ended past the last row, so the single record must be made current again.
        a->goTo(1);
        return true;
    }
    ZAMKNIJZBIOR();
    wiersz::wybierz(poprzedni);
    return false;
}

Value Wspolnik::znajdzNumerWspolnikaPoIdentyfikatorze(const QString &katalog, std::optional<int> rok,
                                                      const QStringList &identyfikator,
                                                      const Value &nieZnaleziono, bool jedyny)
{
    const int poprzedni = wiersz::wybrany();
    Value wynik = nieZnaleziono;
    if (otworzZbiorWspolnikaPoIdentyfikatorze(katalog, rok, identyfikator, jedyny)) {
        // The record number has to be taken before the table is closed.
        wynik = Value(wiersz::obszar()->recNo());
        ZAMKNIJZBIOR();
    }
    // After a hit the search leaves its own table selected, so the caller's area is selected again
    // here.
    wiersz::wybierz(poprzedni);
    return wynik;
}

} // namespace kl
