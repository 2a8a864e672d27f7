// The set's save stream: the ordered value list that is the body of a .pit
// file, written whole and read back into a new set.
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/APPQUIT.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLBinEksport.h"
#include "basics/bridge/KLWersjaNaDuza.h"
#include "runtime/Conversions.h"
#include "runtime/Serializer.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Paths.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Rounding.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <set>
#include <variant>

namespace kl {

namespace {

using Z = FormularzZestawienie;
using PoleBloku = PoleBlokuOsoby;

// The stream version from which the accounting program's hand-over members
// follow the year.
constexpr int kWersjaZDanymiWL = 25;
// Copies of one attachment a stream may ask for; more means a damaged file.
constexpr int kMaksKopii = 99;
// Bounds the child count read from a file before any row is read.
constexpr int kMaksDzieci = 1000;

// These marks divide the stream into sections. Eksportuj writes them and czytaj compares them
// exactly, so a changed text would stop existing files from being read past that point.
const QString kKoniecFD = QStringLiteral("Koniec FD");
const QString kEDeklaracje = QStringLiteral("E-Deklaracje");
const QString kKoniecEDeklaracji = QStringLiteral("Koniec E-Deklaracji");
const QString kPit11Podatnika = QStringLiteral("@ Pity-11 Podatnika");
const QString kPit11Malzonka = QStringLiteral("@ Pity-11 Małżonka");
const QString kKoniecPit11 = QStringLiteral("@ Koniec Pitów-11");
const QString kDzieci = QStringLiteral("@ Dzieci");
const QString kDzieciUZ = QStringLiteral("@ DzieciUZ");

// Numbers of the block that are choices, not copy counts.
bool jestWyborem(Para<int> Z::*m)
{
    // Their values are read without the range check that applies to the copy counts.
    return m == &Z::nPit36Opcja || m == &Z::nPitZGGdzie;
}

// A damaged list: the reading stops and the new set is dropped.
struct Uszkodzony {
    // Goes to the diagnostic trace; the user is shown one general message instead.
    QString powod;
};

Value naWartosc(const std::optional<int> &n)
{
    return n ? Value(*n) : Value();
}

Value naWartosc(const std::optional<QString> &t)
{
    return t ? Value(*t) : Value();
}

QString bajty(const Value &v)
{
    // One character for each byte, so a serialized value can travel as an ordinary text item.
    // zBajtow turns it back.
    return QString::fromLatin1(Serializer::write(v));
}

// Slips, children and their settings are plain data: no object, no block,
// no array inside itself.
bool samaDana(const Value &v, std::set<const ValueList *> &sciezka)
{
    if (v.isObject() || v.isBlock())
        return false;
    if (!v.isArray())
        return true;
    // The set holds the arrays on the way from the top to here. Meeting one of them again means
    // that an array contains itself, which would make the walk endless.
    const ValueList *a = v.arrayRef().get();
    if (!a || !sciezka.insert(a).second)
        return false;
    for (const Value &e : *a)
        if (!samaDana(e, sciezka))
            return false;
    // Taken off on the way back, so the same array may occur twice side by side without being
    // refused.
    sciezka.erase(a);
    return true;
}

Value zBajtow(const QString &tekst, const char *co)
{
    // A character above 0xFF cannot stand for one byte, and toLatin1 would replace it silently, so
    // the text is refused first.
    for (QChar c : tekst)
        if (c.unicode() > 0xFF)
            throw Uszkodzony{QString::fromLatin1(co)};
    QString blad;
    const std::optional<Value> v = Serializer::read(tekst.toLatin1(), &blad);
    std::set<const ValueList *> sciezka;
    // Besides being readable, the value must be an array, since slips' amounts, children's rows
    // and the totals are all arrays.
    if (!v || !v->isArray() || !samaDana(*v, sciezka))
        throw Uszkodzony{QString::fromLatin1(co) + QLatin1Char(' ') + blad};
    return *v;
}

int liczbaCalkowita(const Decimal &n, int od, int doWlacznie, const char *co)
{
    // Normalizing first lets 2.00 pass as 2, while 2.5 is refused. Both bounds are included, and
    // they are checked before the conversion, so the result fits an int.
    if (n.normalized().scale() != 0 || n < Decimal(od) || n > Decimal(doWlacznie))
        throw Uszkodzony{QString::fromLatin1(co)};
    return static_cast<int>(n.toInt64());
}

bool czteryCyfry(const QString &tekst)
{
    // The class [0-9] keeps out digits of other scripts, which \d may accept under some options.
    static const QRegularExpression wzor(QStringLiteral("^[0-9]{4}$"));
    return wzor.match(tekst).hasMatch();
}

// A folder taken from a file is used only when it is an absolute path that
// does not climb out of itself.
bool bezpiecznyKatalog(const QString &katalog)
{
    if (!QFileInfo(katalog).isAbsolute())
        return false;
    // Control characters have no place in a folder name.
    for (QChar c : katalog)
        if (c.unicode() < 0x20)
            return false;
    // Backslashes become slashes first, so that a step up is found with either separator. Only a
    // whole step of two dots is refused; a name such as a..b passes.
    const QStringList kroki =
        QString(katalog).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !kroki.contains(QStringLiteral(".."));
}

} // namespace

// The order is part of the file format: Eksportuj writes one value for each entry, for person 1
// and then person 2, and czytaj takes them back by position. An entry moved, added or removed
// shifts everything after it. The member's type also counts, as it decides between reading a
// logical and a number.
std::vector<PoleBlokuOsoby> rok2024::BlokOsoby()
{
    return {
        &Z::lPit28,       &Z::lPit36,        &Z::lPit36L,      &Z::lPit37,      &Z::nPit36PitB,
        &Z::nPit36LPitB,  &Z::nPit36PitBR,   &Z::nPit36LPitBR, &Z::nPit36PitDS, &Z::nPit36LPitDS,
        &Z::nPit36PitMIT, &Z::nPit36LPitMIT, &Z::lPit36PitZ,   &Z::lPit36LPitZ, &Z::nPit36PitO,
        &Z::nPit36LPitO,  &Z::nPit37PitO,    &Z::nPit28PitO,   &Z::lPit36PitIP, &Z::lPit36LPitIP,
        &Z::lPitM,        &Z::nPit28Pit28B,  &Z::nPit36Opcja,  &Z::lPit38,      &Z::lPit39,
        &Z::lDsf1,        &Z::nPitZG,        &Z::nPitZGGdzie,  &Z::lPit28OrdZU, &Z::lPit36OrdZU,
        &Z::lPit36LOrdZU, &Z::lPit37OrdZU,   &Z::lPit38OrdZU,  &Z::lPit39OrdZU, &Z::lDsf1OrdZU,
    };
}

// Writes the items in the exact order in which czytaj takes them, since most items carry no name.
// A change here needs the same change there, and in ImportujDaneOsobowe for the part up to the
// settlement kind.
ArrayRef FormularzZestawienie::Eksportuj() const
{
    const YearProfile &rok = profil();
    KLBinEksport s;
    s.Zapisz(Value("Wersja"));
    // The version comes before the data, because the reader needs it to know which items follow.
    s.Zapisz(Value(rok.wersjaStrumienia()));
    s.Zapisz(Value(cRok));
    // Nine texts, present under the same version condition in both readers.
    if (rok.wersjaStrumienia() >= kWersjaZDanymiWL)
        for (const QString *t :
             {&cWLUID, &cWLKodInformacji, &cWLOpis, &cWLInformacjaSzczegolowa, &cWLKatalogDanych,
              &cWLWspolnikImie, &cWLWspolnikNazwisko, &cWLWspolnikNIP, &cWLWspolnikPESEL})
            s.Zapisz(Value(*t));
    s.Zapisz(Value(lTrybEksperta));
    s.Zapisz(Value(lDodatkoweSumatory));
    // Reserved since 2022; the programs up to 2021 keep a switch here.
    s.Zapisz(Value(rok.reczneSkladkiWStrumieniu() && lReczneSkladkiUbezpieczenDlaOdliczenDzieci));
    // Both persons are written even for a single settlement, so the number of items does not
    // depend on the kind of settlement.
    for (int osoba = 1; osoba <= 2; ++osoba)
        for (int e = 1; e <= DaneOsoby::size(); ++e)
            s.Zapisz(Value(aDaneOsobowe[osoba][e]));
    s.Zapisz(Value(nSklada));
    s.Zapisz(Value(nOpcjaWspolnegoRozliczania));
    s.Zapisz(Value(lWychowujeSamotnieDzieci));
    s.Zapisz(Value(lPitD));
    s.Zapisz(Value(nPitDKogo));
    s.Zapisz(Value(nPitDGdzie));
    s.Zapisz(Value(lPit2K));
    for (int osoba = 1; osoba <= 2; ++osoba)
        for (const PoleBloku &p : rok.warianty().blokOsoby.wpis)
            std::visit([&](auto m) { s.Zapisz(Value((this->*m)[osoba])); }, p);

    // Four values that identify the form, then its information text, then its own values. The
    // reader uses the first four to find the form to fill.
    for (const auto &fd : aFormularzDane) {
        s.Zapisz(naWartosc(fd->nSklada));
        s.Zapisz(Value(fd->cFormularz));
        s.Zapisz(naWartosc(fd->nZalacznikNr));
        s.Zapisz(naWartosc(fd->cZalacznikDo));
        s.Zapisz(Value(fd->cInfo));
        fd->EksportujDo(s);
    }
    // Stands where the next form's person number would be, and this is how the reader tells the
    // end from another form.
    s.Zapisz(Value(kKoniecFD));

    s.Zapisz(Value(kEDeklaracje));
    // One text item for each declaration, so the section can be read until its end mark without a
    // count.
    for (const auto &ed : aEDeklaracje)
        s.Zapisz(Value(XmlSerializator().Serializuj(ed, {QStringLiteral("oFD")})));
    s.Zapisz(Value(kKoniecEDeklaracji));

    for (int osoba = 1; osoba <= 2; ++osoba) {
        // Both headings are written even without slips; the second one makes the reader switch to
        // the spouse.
        s.Zapisz(Value(osoba == 1 ? kPit11Podatnika : kPit11Malzonka));
        for (const Value &pit11 : aPit11[osoba]) {
            // A short slip is filled up with undefined values, so that each slip takes four items
            // and the next one starts where the reader expects it.
            const auto element = [&pit11](size_t i) { return i < pit11.size() ? pit11.items()[i] : Value(); };
            s.Zapisz(element(0));
            s.Zapisz(element(1));
            s.Zapisz(Value(bajty(element(2))));
            s.Zapisz(Value(bajty(element(3))));
        }
    }
    s.Zapisz(Value(kKoniecPit11));

    s.Zapisz(Value(kDzieci));
    // Rows have no end mark, so their number goes first.
    s.Zapisz(Value(static_cast<int>(aDzieci.size())));
    for (const Value &wiersz : aDzieci)
        s.Zapisz(Value(bajty(wiersz)));
    s.Zapisz(Value(kDzieciUZ));
    s.Zapisz(Value(bajty(aDzieciUZ)));
    return s.Dane();
}

bool FormularzZestawienie::Importuj(const Value &lista, const QString &plik)
{
    // Read into a new set and take it over only when the whole list was
    // read, so that a damaged file leaves nothing half-read behind.
    auto nowy = std::make_unique<FormularzZestawienie>();
    KLBinEksport czytnik;
    czytnik.Dane(lista);
    bool wczytano = false;
    try {
        // Reading problems arrive in two ways: false for a file that is not to be read here, with
        // the message already set, and Uszkodzony for a damaged one.
        wczytano = nowy->czytaj(czytnik, plik);
    } catch (const Uszkodzony &u) {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("uszkodzone zestawienie: ") + u.powod);
        nowy->cInfoImportowania = QStringLiteral("Plik zestawienia jest uszkodzony i nie został wczytany.");
        wczytano = false;
    }
    // On failure this set keeps all its data and takes over just the message and the older-year
    // flag.
    if (!wczytano) {
        cInfoImportowania = nowy->cInfoImportowania;
        lWczytanyZStarszychLat = nowy->lWczytanyZStarszychLat;
        return false;
    }
    *this = std::move(*nowy);
    // The forms were created by the temporary set and still point to it. It ends with this
    // function, so each form must be pointed at this set now.
    for (const auto &fd : aFormularzDane)
        fd->oFormularzZestawienie = this;
    return true;
}

// Takes the items in the order of Eksportuj. The flags and counts must be read before the forms
// are created, and the forms must exist before their values are read.
bool FormularzZestawienie::czytaj(KLBinEksport &r, const QString &plik)
{
    const YearProfile &rok = profil();
    const int krokProgramu = KLWERSJANADUZA(Decimal(rok.wersjaStrumienia()));
    cInfoImportowania = QStringLiteral("Nieznany błąd w trakcie importowania.");
    // The first item tells a versioned list from other data, so nothing is taken from a list that
    // lacks it.
    if (r.CzytajC() != QLatin1String("Wersja")) {
        cInfoImportowania = QStringLiteral("Nieobsługiwany format.");
        return false;
    }
    const Decimal wersja = r.CzytajN();
    cRok = r.CzytajC();
    // Either sign is enough: an older program step or an earlier tax year.
    lWczytanyZStarszychLat = KLWERSJANADUZA(wersja) < krokProgramu || val(cRok) < Decimal(rok.rok());

    // Another year's file goes to that year's program when it is present.
    if (!plik.isEmpty() && cRok != rok.rokTekst() && przekazDoProgramuRoku(plik))
        return false;
    // Checked after the hand-over attempt, so a newer file can still open in the program of its
    // own year.
    if (wersja > Decimal(rok.wersjaStrumienia())) {
        cInfoImportowania = QStringLiteral("Próba wczytania zestawienia z nowszej wersji programu.");
        return false;
    }
    if (wersja >= Decimal(kWersjaZDanymiWL))
        for (QString *t : {&cWLUID, &cWLKodInformacji, &cWLOpis, &cWLInformacjaSzczegolowa, &cWLKatalogDanych,
                           &cWLWspolnikImie, &cWLWspolnikNazwisko, &cWLWspolnikNIP, &cWLWspolnikPESEL})
            *t = r.CzytajC();
    // Runs while cRok still holds the year from the file, because the folder search uses that
    // year.
    if (!cWLKatalogDanych.isEmpty())
        ustalKatalogDanych(plik);
    // Applies to the stored folder and to one worked out from the file's place; a folder that
    // fails is dropped and the reading goes on.
    if (!cWLKatalogDanych.isEmpty() && !bezpiecznyKatalog(cWLKatalogDanych))
        cWLKatalogDanych.clear();

    lTrybEksperta = r.CzytajL();
    lDodatkoweSumatory = r.CzytajL();
    // Read in every year, even where the value is not used, so that the items after it keep their
    // places.
    const bool reczneSkladki = r.CzytajL();
    if (rok.reczneSkladkiWStrumieniu())
        lReczneSkladkiUbezpieczenDlaOdliczenDzieci = reczneSkladki;
    CzytajDaneOsobowe(r, wersja, aDaneOsobowe);

    // The number of persons and of loop runs depends on this value, so anything outside 1 to 3
    // stops the reading.
    nSklada = liczbaCalkowita(r.CzytajN(), 1, 3, "rodzaj rozliczenia");
    nOpcjaWspolnegoRozliczania = static_cast<int>(r.CzytajN().toInt64());
    lWychowujeSamotnieDzieci = r.CzytajL();
    lPitD = r.CzytajL();
    nPitDKogo = static_cast<int>(r.CzytajN().toInt64());
    nPitDGdzie = static_cast<int>(r.CzytajN().toInt64());
    lPit2K = r.CzytajL();
    // A list of another known year is read with that year's person block,
    // so that its flags and form records stay in their places.
    const std::vector<PoleBloku> *blok = &rok.warianty().blokOsoby.wpis;
    std::shared_ptr<const YearProfile> rokListy;
    // The text is tested for four digits before it is converted to a year.
    if (cRok != rok.rokTekst() && czteryCyfry(cRok))
        rokListy = YearProfile::dlaRoku(cRok.toInt());
    // The other year's block is used only if the list has that year's stream version; otherwise
    // this year's block stays in use.
    if (rokListy && Decimal(rokListy->wersjaStrumienia()) == wersja)
        blok = &rokListy->warianty().blokOsoby.wpis;
    for (int osoba = 1; osoba <= 2; ++osoba)
        for (const PoleBloku &p : *blok) {
            // The member's type says how to read the item: a logical for a flag, a number for a
            // count or choice.
            if (std::holds_alternative<Para<bool> Z::*>(p)) {
                (this->*std::get<Para<bool> Z::*>(p))[osoba] = r.CzytajL();
                continue;
            }
            const auto m = std::get<Para<int> Z::*>(p);
            // A copy count must be a whole number from 0 to 99, since each copy becomes a form;
            // 100 or 1.5 stops the reading.
            const Decimal n = r.CzytajN();
            (this->*m)[osoba] = jestWyborem(m) ? static_cast<int>(n.toInt64())
                                               : liczbaCalkowita(n, 0, kMaksKopii, "liczba załączników");
        }

    // From here the set belongs to this program's year. The block was chosen by the file's year,
    // so this cannot come earlier.
    cRok = rok.rokTekst();
    // Creates the forms from the flags just read; czytajFormularze fills existing forms and adds
    // none.
    StworzFormularze();
    czytajFormularze(r, KLWERSJANADUZA(wersja));

    aEDeklaracje.clear();
    // Texts that do not yield a declaration are passed over, so the list holds no null entries. An
    // empty text ends the section just as its end mark does.
    if (r.CzytajC() == kEDeklaracje)
        for (QString t = r.CzytajC(); t != kKoniecEDeklaracji && !t.isEmpty(); t = r.CzytajC())
            if (auto ed = std::dynamic_pointer_cast<EDeklaracja>(XmlSerializator().DeserializujMemo(t)))
                aEDeklaracje.push_back(ed);

    if (r.CzytajC() == kPit11Podatnika) {
        int osoba = 1;
        for (QString t = r.CzytajC(); t != kKoniecPit11 && !t.isEmpty(); t = r.CzytajC()) {
            // The spouse's heading switches the person for the slips after it and is not a slip
            // itself.
            if (t == kPit11Malzonka) {
                osoba = 2;
                continue;
            }
            // The loop has already taken a slip's first item as text; the other three follow here,
            // and damaged amounts stop the whole reading.
            const Decimal liczba = r.CzytajN();
            const Value kwoty1 = zBajtow(r.CzytajC(), "PIT-11");
            const Value kwoty2 = zBajtow(r.CzytajC(), "PIT-11");
            aPit11[osoba].push_back(Value::array({Value(t), Value(liczba), kwoty1, kwoty2}));
        }
    }

    if (r.CzytajC() == kDzieci) {
        // The count is checked first, so a damaged number cannot lead to a huge table.
        const int ile = liczbaCalkowita(r.CzytajN(), 0, kMaksDzieci, "liczba dzieci");
        aDzieci.clear();
        for (int i = 0; i < ile; ++i) {
            Value wiersz = zBajtow(r.CzytajC(), "dziecko");
            // The older programs take their rows as stored.
            if (rok.dlugoscWierszaDzieci() == 14) {
                // A row of 13 gets a false logical at its end, the same value as in an empty row
                // of this year.
                if (wiersz.size() == 13)
                    wiersz.items().push_back(Value(false)); // rows of the editions up to 2023
                // A different length is reported only in diagnostics and the row is kept; the
                // calculation passes over rows shorter than 13.
                if (DIAGNOSTYKA().wlaczona() && wiersz.size() != 14)
                    DIAGNOSTYKA().Assert();
            }
            aDzieci.push_back(wiersz);
        }
    }
    if (r.CzytajC() == kDzieciUZ)
        aDzieciUZ = zBajtow(r.CzytajC(), "ulga na dzieci");

    // Done only for a file that is not from an older year or edition, and after the forms and
    // declarations have both been read.
    if (!lWczytanyZStarszychLat)
        for (const auto &ed : aEDeklaracje)
            ed->UzupelnijNumerReferencyjny();
    cInfoImportowania =
        lWczytanyZStarszychLat
            ? QStringLiteral(
                  "Wczytano zestawienie z wcześniejszych lat, zostały wczytanie jedynie dane osobowe.")
            : QStringLiteral("Wczytano zestawienie.");
    return true;
}

// Reads form records until the end mark. Each record must be consumed completely, whether its form
// exists or not, or the next one would start in the middle of its values.
void FormularzZestawienie::czytajFormularze(KLBinEksport &r, int krokWersji)
{
    const int krokProgramu = KLWERSJANADUZA(Decimal(profil().wersjaStrumienia()));
    // Both start as defined values so that the loop is entered the first time.
    Value pierwszy(1);
    Value id("");
    while (!pierwszy.isUndefined() || !id.isUndefined()) {
        pierwszy = r.Czytaj();
        // The mark is a text, so it must be recognized before the next step turns everything but
        // numbers into undefined.
        if (pierwszy == Value(kKoniecFD))
            return;
        if (!pierwszy.isNumber())
            pierwszy = Value();
        id = r.Czytaj();
        // With neither a person nor an id there is no record, so the loop also ends on a list
        // without an end mark.
        if (pierwszy.isUndefined() && id.isUndefined())
            return;
        const Value nr = r.Czytaj();
        const Value rodzic = r.Czytaj();
        const Value info = r.Czytaj();
        // The values go in as read, whatever their type; a wrong type finds no form and the record
        // is skipped.
        if (const auto fd = ZnajdzFormularz(KryteriaFormularza{pierwszy, id, nr, rodzic})) {
            fd->cInfo = info.text();
            // The values are read even when they are to be cleared right after, because that moves
            // the reader to the next record.
            fd->ImportujZ(r);
            // A form of another edition keeps no values: its positions differ.
            if (krokWersji != krokProgramu)
                fd->Wyczysc();
        } else {
            // The form may be missing because its flag is off or its parent is not in the set.
            FormularzDane::PominWartosci(r);
        }
    }
}

// Works out the data folder from where the file lies now, so that a moved data folder is found
// again. It looks for the year followed by the fixed subfolder and takes the path before it: with
// 2024 and a subfolder S, D:/dane/2024/S/x leads to D:/dane.
void FormularzZestawienie::ustalKatalogDanych(const QString &plik)
{
    Diagnostyka &diag = DIAGNOSTYKA();
    if (diag.wlaczona())
        diag.trace(QStringLiteral("przeczytany katalog danych ") + cWLKatalogDanych);
    const QString sciezka = NORMALIZEDIR(plik);
    const QString szukany = cRok + QLatin1Char('/') + Serializator::WLPodkatalogKalmir();
    const qsizetype p = sciezka.indexOf(szukany, 0, Qt::CaseSensitive);
    // A file outside such a folder leaves the stored one in place.
    if (p < 0)
        return;
    cWLKatalogDanych = NORMALIZEDIR(sciezka.left(p));
    if (diag.wlaczona())
        diag.trace(QStringLiteral("ustalony katalog danych na ") + cWLKatalogDanych);
}

bool FormularzZestawienie::przekazDoProgramuRoku(const QString &plik) const
{
    // Only a known tax year, written as its four digits, names a program.
    if (!czteryCyfry(cRok) || !YearProfile::jestZnanyRok(cRok.toInt()))
        return false;
    // Each test that fails returns false, and the caller then goes on reading the file itself.
    const QString katalog = KatalogProgramu();
    if (katalog.isEmpty())
        return false;
    const QString program = katalog + QStringLiteral("/Kalmir") + cRok;
    const QFileInfo info(program);
    // The other year's program must be a file that can be run, in the same folder as this one.
    if (!info.isFile() || !info.isExecutable())
        return false;
    if (!URUCHOM(program, {katalog, plik}))
        return false;
    // This program quits only once the other has started, so a failed start does not leave the
    // user without either.
    APPQUIT();
    return true;
}

void FormularzZestawienie::CzytajDaneOsobowe(KLBinEksport &czytnik, const Decimal &, Para<DaneOsoby> &dane)
{
    // The texts lie in the same order for every version, so the version is not used here. Both
    // persons are present even in a single settlement.
    for (int osoba = 1; osoba <= 2; ++osoba)
        for (int e = 1; e <= DaneOsoby::size(); ++e)
            dane[osoba][e] = czytnik.CzytajC();
}

// Takes just the personal data from a list, one entry for a single settlement and two otherwise,
// or nothing if the list has neither known layout. It creates no forms and changes no set.
std::optional<std::vector<DaneOsoby>> FormularzZestawienie::ImportujDaneOsobowe(const Value &lista)
{
    KLBinEksport r;
    r.Dane(lista);
    if (r.CzytajC() == QLatin1String("Wersja")) {
        const Decimal wersja = r.CzytajN();
        // The year is read just to pass over it.
        r.CzytajC();
        if (wersja >= Decimal(kWersjaZDanymiWL))
            for (int i = 0; i < 9; ++i)
                r.CzytajC();
        // The programs up to 2021 find item 15 only in lists from version 14 on.
        const bool bezPozycji15 = profil().reczneSkladkiWStrumieniu() && wersja < Decimal(14);
        // Two logicals lie before the personal data, and a third one where the list has item 15.
        for (int i = 0; i < (bezPozycji15 ? 2 : 3); ++i)
            r.CzytajL();
        Para<DaneOsoby> dane;
        CzytajDaneOsobowe(r, wersja, dane);
        // The settlement kind follows directly after the personal data; 1 means there is no spouse
        // to return.
        if (r.CzytajN() == Decimal(1))
            return std::vector<DaneOsoby>{dane[1]};
        return std::vector<DaneOsoby>{dane[1], dane[2]};
    }
    // The unversioned layout of the oldest files, by item position.
    if (!lista.isArray() || lista.size() < 99 || !lista.items()[1].isText())
        return std::nullopt;
    const ValueList &el = lista.items();
    // Positions count from 1, as in the layout, and are turned into an index here.
    const auto item = [&el](int n) { return el[static_cast<size_t>(n - 1)].text(); };
    const int wiersze = item(2).trimmed() == QLatin1String("1") ? 1 : 2;
    std::vector<DaneOsoby> wynik;
    for (int w = 1; w <= wiersze; ++w) {
        DaneOsoby d;
        // The persons' blocks lie 20 items apart, starting at 50 and 70.
        const int b = 50 + (w - 1) * 20;
        d[1] = item(b);
        // Item 99 lies outside both blocks and serves both persons.
        d[2] = item(99);
        d[3] = item(b + 1);
        d[4] = item(b + 2);
        d[8] = item(b + 3);
        // Fields 15 to 24 come from ten items in a row: 54 to 63 for the first person and 74 to 83
        // for the second. Fields not set here stay as DaneOsoby creates them.
        for (int e = 15; e <= 24; ++e)
            d[e] = item(b + 4 + (e - 15));
        wynik.push_back(d);
    }
    return wynik;
}

} // namespace kl
