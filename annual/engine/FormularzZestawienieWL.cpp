// Sets kept for the accounting program: proposed from the firm's data,
// filled from its books, and described for its list of settlements.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/WorkArea.h"
#include "runtime/workarea/WorkAreas.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QStringList>

namespace kl {

namespace {

// The named fields of the first row, or of the given record, of a firm
// table opened by path; none when the table cannot be opened.
std::optional<ValueList> polaPliku(const QString &sciezka, const QStringList &pola, qint64 rekord = 0)
{
    // The early return comes before any area is opened, so there is nothing to close on this path.
    if (OTWORZZBIOR(sciezka) == -1)
        return std::nullopt;
    // Sized before any reading, so callers may index every requested field even when the table is
    // empty or the record cannot be reached; the entries then keep their default values.
    ValueList wynik(static_cast<size_t>(pola.size()));
    FirmContext *firma = FirmContext::current();
    WorkArea *obszar = firma ? firma->areas().current() : nullptr;
    // A positive rekord is looked up by number; the default 0 means the first row.
    if (obszar && (rekord > 0 ? obszar->goTo(rekord) : obszar->goTop()))
        for (qsizetype i = 0; i < pola.size(); ++i)
            wynik[static_cast<size_t>(i)] = obszar->get(pola[i]);
    ZAMKNIJZBIOR();
    return wynik;
}

// A value of another type counts as false. The type test stands first so that logical() is called
// only on a logical value.
bool prawda(const Value &v)
{
    return v.isLogical() && v.logical();
}

// Describes one form for OkreslInformacjeWL, so that the same two lambdas serve all six. The flag
// is a pointer to a member, applied to the set and then indexed by person.
struct FormaOpisu {
    Para<bool> FormularzZestawienie::*flaga;
    const char *id;
    // The position read with W() to recognise a correction. It differs by form: 10 in PIT-36, 7 in
    // PIT-37 and 6 in the other four.
    int pozycjaCelu;
    const char *etykieta;
};

const FormaOpisu kPit36{&FormularzZestawienie::lPit36, "PIT36", 10, "PIT-36"};
const FormaOpisu kPit37{&FormularzZestawienie::lPit37, "PIT37", 7, "PIT-37"};
const FormaOpisu kPit28{&FormularzZestawienie::lPit28, "PIT28", 6, "PIT-28"};
const FormaOpisu kPit36L{&FormularzZestawienie::lPit36L, "PIT36L", 6, "PIT-36L"};
const FormaOpisu kPit38{&FormularzZestawienie::lPit38, "PIT38", 6, "PIT-38"};
const FormaOpisu kPit39{&FormularzZestawienie::lPit39, "PIT39", 6, "PIT-39"};

} // namespace

// Must run before znajdzWspolnikaWL, which takes its search data from these members and not from
// parameters.
void FormularzZestawienie::zapamietajDaneWL(const QString &uid, const QString &katalogDanych,
                                            const QString &imie, const QString &nazwisko, const QString &nip,
                                            const QString &pesel)
{
    cWLUID = uid;
    cWLKatalogDanych = katalogDanych;
    cWLWspolnikImie = imie;
    cWLWspolnikNazwisko = nazwisko;
    cWLWspolnikNIP = nip;
    cWLWspolnikPESEL = pesel;
}

// Gives the partner's record number, later used to position the WSPOLNIK table and passed to the
// imports. 0 stands for no partner, and is also the answer when the profile supplies no search
// function.
int FormularzZestawienie::znajdzWspolnikaWL() const
{
    const auto &znajdz = profil().importowanie().znajdzWspolnika;
    if (!znajdz)
        return 0;
    return znajdz(cWLKatalogDanych, cWLWspolnikImie, cWLWspolnikNazwisko, cWLWspolnikNIP, cWLWspolnikPESEL);
}

// Proposes forms for person 1 only. The set is cleared before the new data are stored, so clearing
// cannot wipe them. With no partner found it still returns true, leaving the identification stored
// and no form proposed.
bool FormularzZestawienie::ZainicjujZintegrowanyZWL(const QString &uid, const QString &katalogDanych,
                                                    const QString &imie, const QString &nazwisko,
                                                    const QString &nip, const QString &pesel)
{
    Wyczysc();
    zapamietajDaneWL(uid, katalogDanych, imie, nazwisko, nip, pesel);
    const int rekord = znajdzWspolnikaWL();
    if (rekord == 0)
        return true;

    const QString rok = cWLKatalogDanych + QLatin1Char('/') + profil().rokTekst() + QLatin1Char('/');
    bool ryczalt = false;
    bool ryczaltNajem = false;
    // When FIRMA cannot be opened both flags stay false, and the choice below rests on PIT5L
    // alone.
    if (const auto firma = polaPliku(rok + QStringLiteral("FIRMA"),
                                     {QStringLiteral("RYCZALT"), QStringLiteral("RYCZALT_N")})) {
        ryczalt = prawda((*firma)[0]);
        // RYCZALT_N counts only when RYCZALT is not set.
        ryczaltNajem = !ryczalt && prawda((*firma)[1]);
    }
    bool liniowy = false;
    // Read from the partner's own record, not the first row; only a numeric 2 selects PIT-36L.
    if (const auto wspolnik = polaPliku(rok + QStringLiteral("WSPOLNIK"), {QStringLiteral("PIT5L")}, rekord))
        liniowy = (*wspolnik)[0].isNumber() && (*wspolnik)[0].number() == Decimal(2);

    // Exactly one of the three is chosen, with ryczalt ahead of liniowy. The form flag and its WL
    // flag are set together because AutomatycznieWypelnijDlaWL fills a form only when both are
    // true.
    if (ryczalt)
        lPit28[1] = lPit28WL[1] = true;
    else if (liniowy)
        lPit36L[1] = lPit36LWL[1] = true;
    else
        lPit36[1] = lPit36WL[1] = true;
    // Adds PIT-28 beside the form chosen above: RYCZALT false, RYCZALT_N true and PIT5L equal to 2
    // give both PIT-36L and PIT-28.
    if (ryczaltNajem)
        lPit28[1] = lPit28WL[1] = true;
    return true;
}

// Fills the forms already flagged in the set, so unlike ZainicjujZintegrowanyZWL it does not clear
// it. Both returns give true, so the result does not tell whether anything was imported.
bool FormularzZestawienie::AutomatycznieWypelnijDlaWL(const QString &uid, const QString &katalogDanych,
                                                      const QString &imie, const QString &nazwisko,
                                                      const QString &nip, const QString &pesel)
{
    zapamietajDaneWL(uid, katalogDanych, imie, nazwisko, nip, pesel);
    const int rekord = znajdzWspolnikaWL();
    if (rekord == 0)
        return true;
    const QString sciezka =
        cWLKatalogDanych + QLatin1Char('/') + profil().rokTekst() + QStringLiteral("/FIRMA");
    // Worked out again from FIRMA by the same rule as in the proposal, since the set does not keep
    // it.
    bool ryczaltNajem = false;
    if (const auto firma = polaPliku(sciezka, {QStringLiteral("RYCZALT"), QStringLiteral("RYCZALT_N")}))
        ryczaltNajem = !prawda((*firma)[0]) && prawda((*firma)[1]);

    OknoOczekiwania okno(QStringLiteral("Trwa importowanie danych z programu"));
    const ImportowanieRoku &imp = profil().importowanie();
    // Order matters: the folder is prepared first, then the company's data are read, then the
    // forms are imported. Each function is optional and tested before its call.
    if (imp.przygotujDlaKatalogu)
        imp.przygotujDlaKatalogu(cWLKatalogDanych);
    // The fill goes on whether or not the company's data loaded.
    if (imp.wczytajDaneFirmy)
        imp.wczytajDaneFirmy();
    // A form present without its WL flag is left alone, so it is not overwritten from the books.
    if (lPit28[1] && lPit28WL[1] && imp.importujRyczaltWg)
        imp.importujRyczaltWg(0, cWLKatalogDanych, rekord, ryczaltNajem);
    if (lPit36[1] && lPit36WL[1] && imp.importujKPIRWg)
        imp.importujKPIRWg(0, cWLKatalogDanych, rekord, 0);
    // PIT-36 and PIT-36L share one import function; only the last argument, 0 or 1, tells them
    // apart.
    if (lPit36L[1] && lPit36LWL[1] && imp.importujKPIRWg)
        imp.importujKPIRWg(0, cWLKatalogDanych, rekord, 1);
    okno.destroy();
    return true;
}

// Builds the description one sentence at a time. With nSklada 2, PIT-36 flagged for person 1,
// PIT-28 for person 2, no corrections and no e-declarations, it gives "Wspólnie z małżonkiem
// PIT-36. Małżonek PIT-28."
FormularzZestawienie &FormularzZestawienie::OkreslInformacjeWL(std::optional<QString> kod,
                                                               std::optional<QString> szczegoly)
{
    // Omitted arguments reset the fields instead of keeping earlier values. The description is
    // emptied because everything below appends to it, and a second call would otherwise repeat the
    // text.
    cWLKodInformacji = kod.value_or(QStringLiteral("000"));
    cWLInformacjaSzczegolowa = szczegoly.value_or(QString());
    cWLOpis.clear();
    const int osoby = nSklada == 1 ? 1 : 2;

    const auto etykieta = [this](const FormaOpisu &f, int osoba) {
        QString e = QString::fromLatin1(f.etykieta);
        const auto fd = ZnajdzFormularz(osoba, QString::fromLatin1(f.id));
        // A flagged form that is not found in the set keeps its plain label.
        if (fd && fd->W(f.pozycjaCelu) == Decimal(2))
            e += QStringLiteral(" (korekta)");
        return e;
    };
    const auto dodaj = [&](QStringList &lista, const FormaOpisu &f, int osoba) {
        if ((this->*f.flaga)[osoba])
            lista << etykieta(f, osoba);
    };

    // A joint return is looked up under person 1, and only PIT-36 and PIT-37 can be joint.
    if (nSklada == 2) {
        QStringList wspolne;
        dodaj(wspolne, kPit36, 1);
        dodaj(wspolne, kPit37, 1);
        if (!wspolne.isEmpty())
            cWLOpis += QStringLiteral("Wspólnie z małżonkiem ") + wspolne.join(QStringLiteral(", ")) +
                       QStringLiteral(". ");
    }
    for (int osoba = 1; osoba <= 2; ++osoba) {
        QStringList lista;
        // For nSklada 2 these two are already in the joint sentence and would be listed twice.
        if (nSklada != 2) {
            dodaj(lista, kPit36, osoba);
            dodaj(lista, kPit37, osoba);
        }
        if (osoba <= osoby)
            for (const FormaOpisu *f : {&kPit28, &kPit36L, &kPit38, &kPit39})
                dodaj(lista, *f, osoba);
        if (lista.isEmpty())
            continue;
        // A single person needs no prefix, as there is nobody to tell apart.
        const QString przedrostek = nSklada == 1 ? QString()
                                    : osoba == 1 ? QStringLiteral("Indywidualnie ")
                                                 : QStringLiteral("Małżonek ");
        cWLOpis += przedrostek + lista.join(QStringLiteral(", ")) + QStringLiteral(". ");
    }

    if (!aEDeklaracje.empty()) {
        bool wszystkie = true;
        // One missing declaration, or one without a dispatch record, is enough for the whole set
        // to count as still to be sent.
        for (const auto &ed : aEDeklaracje) {
            const auto w = ed ? ed->Wysylka() : nullptr;
            if (!w || !w->CzyWyslanaIPotwierdzona())
                wszystkie = false;
        }
        const bool jedna = aEDeklaracje.size() == 1;
        if (wszystkie)
            cWLOpis += jedna ? QStringLiteral("Z wysłaną i potwierdzoną e-deklaracją. ")
                             : QStringLiteral("Z wysłanymi i potwierdzonymi e-deklaracjami. ");
        else
            cWLOpis += jedna ? QStringLiteral("Z e-deklaracją do wysyłki. ")
                             : QStringLiteral("Z e-deklaracjami do wysyłki. ");
    }
    // Each sentence ends with a space to part it from the next; this drops the last one.
    cWLOpis = cWLOpis.trimmed();
    cWLInformacjaSzczegolowa = cWLInformacjaSzczegolowa.trimmed();
    return *this;
}

// Raises the counter after the underscore: "ABC" becomes "ABC_1" and "ABC_7" becomes "ABC_8".
// Everything from the first underscore on is replaced. A set without an identifier is left
// unchanged.
FormularzZestawienie &FormularzZestawienie::NadajKolejnyWLUID()
{
    if (!CzyJestWL())
        return *this;
    Decimal licznik(0);
    const qsizetype podkreslnik = cWLUID.indexOf(QLatin1Char('_'));
    if (podkreslnik >= 0) {
        licznik = val(QStringView(cWLUID).mid(podkreslnik + 1));
        cWLUID = cWLUID.left(podkreslnik);
    }
    licznik = licznik + Decimal(1);
    cWLUID += QLatin1Char('_') + strTrim(licznik);
    return *this;
}

// The identifier alone marks a set as kept for the accounting program; one made only of spaces
// counts as none.
bool FormularzZestawienie::CzyJestWL() const
{
    return !cWLUID.trimmed().isEmpty();
}

} // namespace kl
