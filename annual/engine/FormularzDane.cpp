/*
 * Holds the values of one form as text and runs the rules that compute them. The constructor finds
 * the form in the year profile and runs its initialiser, which has to set the number of positions
 * before it adds sub-fields. From then on readers and writers reach a sub-field through sub, which
 * turns 1-based addresses into vector indexes and answers null outside them. Oblicz goes through
 * the profile's table of variants, and rok2024::Oblicz hands the work to the hook installed by
 * KorzystajZ. Saving and loading use triples of position, sub-field and content.
 */
#include "annual/engine/FormularzDane.h"

#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzWydruk.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLBinEksport.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Paths.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Rounding.h"

namespace kl {

namespace {

// A whole number of the stream as an index, nullopt for a fraction or a
// number no list could be that long.
std::optional<int> indeks(const Decimal &n)
{
    // Normalising first lets 3.00 pass as 3 while 3.5 is refused. The upper bound also keeps the
    // value well within int before the cast.
    if (n.normalized().scale() != 0 || n < Decimal(0) || n > Decimal(1000000))
        return std::nullopt;
    return static_cast<int>(n.toInt64());
}

// Value triples (position, sub-field, content) up to the closing 0 or any
// item that is no number.
template <typename F> void czytajTrojki(KLBinEksport &strumien, F &&przyjmij)
{
    for (;;) {
        const Decimal pozycja = strumien.CzytajN();
        // The closing 0 has no sub-field or content behind it, so this test must come before the
        // next two reads or they would eat into the following record.
        if (pozycja < Decimal(1))
            return;
        const Decimal subPole = strumien.CzytajN();
        const QString zawartosc = strumien.CzytajC();
        const std::optional<int> n = indeks(pozycja);
        const std::optional<int> s = indeks(subPole);
        // All three items have been read by now, so a triple with a bad number, such as position
        // 2.5, is dropped without putting the stream out of step.
        if (n && s)
            przyjmij(*n, *s, zawartosc);
    }
}

} // namespace

FormularzDane::FormularzDane(FormularzZestawienie *zestawienie, std::optional<int> sklada,
                             const QString &formularz, std::optional<int> zalacznikNr,
                             std::optional<QString> zalacznikDo)
    : nSklada(sklada), cFormularz(formularz), oFormularzZestawienie(zestawienie)
{
    const QString nieobslugiwany =
        QStringLiteral("Nieobsługiwany formularz ") + cFormularz + QStringLiteral(" dla danych formularza");
    const YearProfile &rok = profil();
    const FormularzRoku *wpis = rok.formularz(cFormularz);
    if (!wpis) {
        // Whether an unknown id is reported depends on the year; in both cases the store stays
        // without positions, so later reads give 0 or empty text.
        if (rok.zglaszaNieznanyFormularz())
            NIEPOWODZENIE(nieobslugiwany);
        return;
    }
    // Set ahead of the initialiser so that it can already read the parent form; in the other cases
    // the parent is filled in only afterwards.
    if (wpis->po == PoInicjalizacji::RodzicPrzed)
        cZalacznikDo = zalacznikDo;
    if (wpis->inicjalizuj)
        wpis->inicjalizuj(*this);
    else
        NIEPOWODZENIE(nieobslugiwany); // the form's code has not landed in this program
    // These steps must follow the initialiser, because they override what it may have set:
    // BezOsoby drops the person and NumerBezInfo empties cInfo.
    switch (wpis->po) {
    case PoInicjalizacji::Nic:
    case PoInicjalizacji::RodzicPrzed:
        break;
    case PoInicjalizacji::Numer:
        nZalacznikNr = zalacznikNr;
        break;
    case PoInicjalizacji::NumerIRodzic:
        nZalacznikNr = zalacznikNr;
        cZalacznikDo = zalacznikDo;
        break;
    case PoInicjalizacji::BezOsoby:
        nSklada.reset();
        break;
    case PoInicjalizacji::NumerBezInfo:
        nZalacznikNr = zalacznikNr;
        cInfo.clear();
        break;
    case PoInicjalizacji::TylkoRodzic:
        cZalacznikDo = zalacznikDo;
        break;
    }
}

FormularzDanePole *FormularzDane::sub(int pozycja, int subPole)
{
    // The range is checked while the number is still signed; 0 minus 1 cast to size_t would be a
    // huge index.
    if (pozycja < 1 || pozycja > static_cast<int>(aPole.size()))
        return nullptr;
    auto &subs = aPole[static_cast<size_t>(pozycja - 1)];
    if (subPole < 1 || subPole > static_cast<int>(subs.size()))
        return nullptr;
    return &subs[static_cast<size_t>(subPole - 1)];
}

const FormularzDanePole *FormularzDane::sub(int pozycja, int subPole) const
{
    return const_cast<FormularzDane *>(this)->sub(pozycja, subPole);
}

void FormularzDane::Wyczysc()
{
    // dZawartosc can stay as it is: JestData compares it with the content, and an empty content no
    // longer matches a date.
    for (auto &pozycja : aPole)
        for (FormularzDanePole &p : pozycja) {
            p.cOgraniczenie.clear();
            p.cZawartosc.clear();
        }
}

FormularzDane &FormularzDane::KorzystajZ(HakOblicz oblicz, HakUruchom uruchom, HakSumatory sumatory)
{
    // All three hooks are replaced together, so leaving out sumatory removes one installed
    // earlier.
    bOblicz = std::move(oblicz);
    bUruchom = std::move(uruchom);
    bZmienionoDodatkoweSumatory = std::move(sumatory);
    return *this;
}

FormularzDane &FormularzDane::Oblicz(int pozycja, int subPole)
{
    profil().warianty().oblicz.wpis(*this, pozycja, subPole);
    return *this;
}

void rok2024::Oblicz(FormularzDane &fd, int pozycja, int subPole)
{
    // Compute rules of one form recompute other stores; the flag of each
    // store is put back as it was, so nested full recalculations stay right.
    const bool byl = fd.lUaktualniany;
    // A call for a single position leaves the flag as the caller set it, which lets
    // UaktualnijSumator keep it raised during its own recalculation.
    if (pozycja == 0)
        fd.lUaktualniany = true;
    if (fd.bOblicz) {
        // Only a set in expert mode turns automatic computing off; a store without a set computes
        // automatically.
        const bool automatycznie = !(fd.oFormularzZestawienie && fd.oFormularzZestawienie->lTrybEksperta);
        fd.bOblicz(fd, pozycja, subPole, automatycznie);
    }
    if (pozycja == 0)
        fd.lUaktualniany = byl;
}

FormularzDane &FormularzDane::ZmienionoDodatkoweSumatory(bool stan)
{
    if (bZmienionoDodatkoweSumatory)
        bZmienionoDodatkoweSumatory(*this, stan);
    return *this;
}

FormularzDane &FormularzDane::Uruchom()
{
    if (bUruchom)
        bUruchom(*this);
    return *this;
}

FormularzDane &FormularzDane::UruchomIDrukuj()
{
    // DRUKUJFORMULARZ is not handed this store, so the form has to be open before the call. The
    // same order holds in UruchomIDodajDoWydruku.
    Uruchom();
    DRUKUJFORMULARZ(true);
    return *this;
}

FormularzDane &FormularzDane::UruchomIDodajDoWydruku(FormularzWydruk &oWydruk)
{
    Uruchom();
    oWydruk.DrukujFormularz();
    return *this;
}

int FormularzDane::PoleLiczbaSub(int pozycja) const
{
    if (pozycja < 1 || pozycja > static_cast<int>(aPole.size()))
        return 0;
    return static_cast<int>(aPole[static_cast<size_t>(pozycja - 1)].size());
}

QString FormularzDane::PoleWszystkie(int pozycja) const
{
    QString wynik;
    if (pozycja < 1 || pozycja > static_cast<int>(aPole.size()))
        return wynik;
    // Trimming after each join swallows the separator of an empty sub-field: "A", "" and "B" give
    // "A B" with a single space.
    for (const FormularzDanePole &p : aPole[static_cast<size_t>(pozycja - 1)])
        wynik = (wynik + QLatin1Char(' ') + p.cZawartosc.trimmed()).trimmed();
    return wynik;
}

QString FormularzDane::Pole(int pozycja, int subPole) const
{
    const FormularzDanePole *p = sub(pozycja, subPole);
    return p ? p->cZawartosc : QString();
}

FormularzDanePole *FormularzDane::ZnajdzPole(int strona, int pole)
{
    for (auto &pozycja : aPole)
        for (FormularzDanePole &p : pozycja)
            if (p.nStrona == strona && p.nPole == pole)
                return &p;
    return nullptr;
}

// Scans in the same order as ZnajdzNrSubPola, so both stop at the same first match and their
// results together form one address. 0 means not found.
int FormularzDane::ZnajdzNrPola(int strona, int pole) const
{
    for (size_t n = 0; n < aPole.size(); ++n)
        for (const FormularzDanePole &p : aPole[n])
            if (p.nStrona == strona && p.nPole == pole)
                return static_cast<int>(n + 1);
    return 0;
}

int FormularzDane::ZnajdzNrSubPola(int strona, int pole) const
{
    for (const auto &pozycja : aPole)
        for (size_t s = 0; s < pozycja.size(); ++s)
            if (pozycja[s].nStrona == strona && pozycja[s].nPole == pole)
                return static_cast<int>(s + 1);
    return 0;
}

FormularzDane &FormularzDane::UstalLiczbePol(int liczba)
{
    // Drops every sub-field declared so far, so it has to run before DodajPole, which ignores
    // positions beyond this count. A negative count is taken as 0.
    aPole.assign(static_cast<size_t>(std::max(0, liczba)), {});
    return *this;
}

FormularzDane &FormularzDane::DodajPole(int pozycja, int strona, int pole, int ilMPPrzecinku, int sumator)
{
    // Appending can move the sub-fields of this position in memory, so pointers obtained from
    // ZnajdzPole must not be kept across it.
    if (pozycja >= 1 && pozycja <= static_cast<int>(aPole.size()))
        aPole[static_cast<size_t>(pozycja - 1)].emplace_back(strona, pole, ilMPPrzecinku, sumator);
    return *this;
}

void FormularzDane::ZamienZawartosc(int pozycjaA, int pozycjaB)
{
    // The smaller count keeps both sub calls from answering null: with 3 and 2 sub-fields the
    // third one stays in place. An undeclared position counts 0 and nothing is swapped. Limits
    // stay with their own position.
    const int ile = std::min(PoleLiczbaSub(pozycjaA), PoleLiczbaSub(pozycjaB));
    for (int i = 1; i <= ile; ++i)
        std::swap(sub(pozycjaA, i)->cZawartosc, sub(pozycjaB, i)->cZawartosc);
}

Decimal FormularzDane::WSub(int pozycja, int subPole) const
{
    const FormularzDanePole *p = sub(pozycja, subPole);
    if (!p || p->JestData())
        return Decimal();
    // Blank text counts as 0 without being parsed. The limit then caps only the value returned:
    // content 500 with limit 300 reads as 300, while the stored text remains 500.
    const Decimal wartosc = p->cZawartosc.trimmed().isEmpty() ? Decimal() : val(p->cZawartosc);
    if (!p->cOgraniczenie.isEmpty())
        return std::min(wartosc, val(p->cOgraniczenie));
    return wartosc;
}

Decimal FormularzDane::WNOgrSub(int pozycja, int subPole) const
{
    // Reads the content as entered, without the cap that WSub applies; a date value still gives 0.
    const FormularzDanePole *p = sub(pozycja, subPole);
    return p && !p->JestData() ? val(p->cZawartosc) : Decimal();
}

void FormularzDane::TSub(int pozycja, int subPole, const QString &wartosc)
{
    if (FormularzDanePole *p = sub(pozycja, subPole))
        p->cZawartosc = wartosc;
}

void FormularzDane::TSub(int pozycja, int subPole, const QDate &data)
{
    if (FormularzDanePole *p = sub(pozycja, subPole))
        profil().warianty().tSubData.wpis(*p, data);
}

void rok2024::TSubData(FormularzDanePole &pole, const QDate &data)
{
    pole.cZawartosc = data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
    // Without a date value JestData is false, so WSub parses the eight digits like any other
    // content; 5 March 2024 is stored as 05032024.
    pole.dZawartosc = QDate();
}

void FormularzDane::PSub(int pozycja, int subPole, const Decimal &liczba)
{
    // Numbers are kept as text with the sub-field's own count of decimals, so what a later rule
    // reads has already been through this formatting.
    if (FormularzDanePole *p = sub(pozycja, subPole))
        p->cZawartosc = strTrim(liczba, std::nullopt, p->nIlMPPrzecinku);
}

FormularzDane &FormularzDane::NZeroSub(int pozycja, int subPole, const Decimal &liczba)
{
    PSub(pozycja, subPole, liczba < Decimal(0) ? Decimal(0) : liczba);
    return *this;
}

FormularzDane &FormularzDane::OgrSub(int pozycja, int subPole, const Decimal &limit)
{
    // A negative limit is stored as 0, so with a limit of -50 a content of 120 reads as 0. Content
    // that is itself negative stays below the cap and is not changed.
    if (FormularzDanePole *p = sub(pozycja, subPole))
        p->cOgraniczenie = strTrim(limit < Decimal(0) ? Decimal(0) : limit, std::nullopt, p->nIlMPPrzecinku);
    return *this;
}

FormularzDane &FormularzDane::OgrInfoSub(int pozycja, int subPole, const Decimal &limit, const QString &tekst)
{
    if (!POKAZUJ_INFORMACJE())
        return *this;
    // Only notifies and changes no value. The limit is rounded first, so 100.004 becomes 100.00
    // and 100.01 triggers the message. WSub has already applied any stored limit.
    if (WSub(pozycja, subPole) > ZAOKRAGLIJ(limit, 2))
        POWIADOMIENIE(tekst + QStringLiteral("\r\n\r\nInformację tę możesz wyłączyć w menu Opcje."));
    return *this;
}

void FormularzDane::RadioButton(int pozycjaGrupy, int zmienionaPozycja, int zmienionySubPole,
                                std::optional<int> liczbaOpcji)
{
    // A count below the declared one leaves the remaining sub-fields out of the group; one above
    // it is harmless, since reads outside give 0 and writes are ignored.
    const int ile = liczbaOpcji.value_or(PoleLiczbaSub(pozycjaGrupy));
    if (zmienionaPozycja == pozycjaGrupy) {
        // A click toggles a box; the ticked option stays ticked, so the group
        // never ends up empty.
        if (WSub(pozycjaGrupy, zmienionySubPole).isZero())
            TSub(pozycjaGrupy, zmienionySubPole, QStringLiteral("1"));
        // If option 1 was ticked and option 3 is clicked, 3 keeps its new tick and 1 and 2 are set
        // to 0.
        for (int i = 1; i <= ile; ++i)
            if (i != zmienionySubPole)
                TSub(pozycjaGrupy, i, QStringLiteral("0"));
    }
    // Runs also when another position changed, so a group that is still empty, as in a new form,
    // gets its first option ticked.
    for (int i = 1; i <= ile; ++i)
        if (!WSub(pozycjaGrupy, i).isZero())
            return;
    TSub(pozycjaGrupy, 1, QStringLiteral("1"));
}

void FormularzDane::EksportujDo(KLBinEksport &strumien) const
{
    // Only contents are saved. Limits are not in the stream and have to come from a recalculation
    // after loading.
    for (size_t n = 0; n < aPole.size(); ++n)
        for (size_t s = 0; s < aPole[n].size(); ++s) {
            strumien.Zapisz(Value(static_cast<int>(n + 1)));
            strumien.Zapisz(Value(static_cast<int>(s + 1)));
            strumien.Zapisz(Value(aPole[n][s].cZawartosc));
        }
    strumien.Zapisz(Value(0));
}

void FormularzDane::ImportujZ(KLBinEksport &strumien)
{
    // Addresses the form does not declare are skipped, and sub-fields missing from the stream keep
    // their present content.
    czytajTrojki(strumien, [this](int n, int s, const QString &zawartosc) {
        if (FormularzDanePole *p = sub(n, s))
            p->cZawartosc = zawartosc;
    });
}

void FormularzDane::PominWartosci(KLBinEksport &strumien)
{
    // Reads through the same loop as ImportujZ, so the stream ends up at the same place, just
    // behind the closing number.
    czytajTrojki(strumien, [](int, int, const QString &) {});
}

} // namespace kl
