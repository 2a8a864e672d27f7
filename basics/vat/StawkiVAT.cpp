/*
 * Keeps the VAT rate sets in one shared state and picks from them the list that applies to a
 * document. wczytaj reads the rows of STVAT, sorts them by date and builds one set from each,
 * falling back to the built-in sets when it gets none. Stawki then takes the set wybranyZestaw
 * finds for a date, or builds a list from a country's percentages for documents kept in a foreign
 * currency. The search relies on the sets being in ascending date order and on there being at
 * least one.
 */
#include "basics/vat/StawkiVAT.h"

#include "basics/vat/StawkiVAT_p.h"
#include "basics/vat/TabelaStVat.h"
#include "basics/warehouse/FunkcjeMagazynu.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <algorithm>
#include <utility>

namespace kl {

namespace {

StawkiVAT::Stawka zwolniona()
{
    // The percentage is 0, as in slot E, so the code -1 and the group 1 are what tell exempt from
    // a 0% rate.
    return {QStringLiteral("F"), -1, QStringLiteral("Zwolnione"), 0, 1, QStringLiteral("ZW")};
}

StawkiVAT::Stawka niePodlega()
{
    return {QStringLiteral("G"), -2, QStringLiteral("Nie podlega"), 0, 0, QStringLiteral("NP")};
}

// The code names the slot and need not equal the percentage: slot("A", 22, 23) is a 23% rate that
// documents store as 22.
StawkiVAT::Stawka slot(const char *litera, int kod, int procent)
{
    const QString tekst = QString::number(procent) + QLatin1Char('%');
    return {QString::fromLatin1(litera), kod, tekst, procent, 2, tekst};
}

// One STVAT row as the loader needs it, read before the sets are built so
// that the rows can be put in date order first.
struct WierszStVat {
    QDate data;
    bool okresPrzejsciowy = false;
    std::array<Decimal, 5> procent;
    std::array<QString, 5> nazwa;
};

// Parallel to kKody: position i gives the letter of the PTU_ column and the code stored for it.
const char *const kLitery[5] = {"A", "B", "C", "D", "E"};
const int kKody[5] = {22, 7, 12, 3, 0};

} // namespace

StawkiVAT::Stan &StawkiVAT::stan()
{
    static Stan s = [] {
        Stan n;
        // Each pair is a transitional code and the regular code whose earlier percentage it
        // carries. initClass sets the same values, so a change belongs in both places.
        n.aStawkaPrzejsciowa = {{81, 22}, {82, 12}, {83, 7}, {84, 3}};
        n.aWszystkieStawki = {22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84};
        n.aStawki = StawkiPoczatkowe();
        return n;
    }();
    return s;
}

void StawkiVAT::initClass()
{
    Stan &s = stan();
    s.aStawkaPrzejsciowa = {{81, 22}, {82, 12}, {83, 7}, {84, 3}};
    s.aWszystkieStawki = {22, 7, 12, 3, 0, -1, -2, 81, 82, 83, 84};
    s.aStawki = StawkiPoczatkowe();
}

std::vector<StawkiVAT::Zestaw> StawkiVAT::StawkiPoczatkowe()
{
    // Oldest first, as wybranyZestaw needs. The codes stay the same in both sets while their
    // percentages change.
    return {
        {QDate(1992, 1, 1),
         false,
         {slot("A", 22, 22), slot("B", 7, 7), slot("C", 12, 12), slot("D", 3, 3), slot("E", 0, 0),
          zwolniona(), niePodlega()}},
        {QDate(2011, 1, 1),
         false,
         {slot("A", 22, 23), slot("B", 7, 8), slot("C", 12, 4), slot("D", 3, 5), slot("E", 0, 0), zwolniona(),
          niePodlega()}},
    };
}

QString StawkiVAT::StrTrim(const Decimal &liczba)
{
    // Uses the fewest decimals that keep the value as it is at two: 23.00 gives "23" and 8.50
    // gives "8.5".
    const Decimal dwa = val(strTrim(liczba, {}, 2));
    if (dwa == val(strTrim(liczba, {}, 0)))
        return strTrim(liczba, {}, 0);
    if (dwa == val(strTrim(liczba, {}, 1)))
        return strTrim(liczba, {}, 1);
    return strTrim(liczba);
}

QString StawkiVAT::Nazwa(const QString &litera)
{
    // Reads the current row of the selected work area, so a firm must be open and STVAT selected,
    // as they are in the loop of wczytaj.
    const WorkArea *obszar = FirmContext::current()->areas().current();
    const QString pole = QStringLiteral("PTU_") + litera;
    QString tekst = StrTrim(obszar->get(QStringView(pole)).number()) + QLatin1Char('%');
    const int opis = obszar->fieldPos(QString(pole + QStringLiteral("_N")));
    // The _N column is optional, and a blank one adds nothing. With 23 and the text "abc" the
    // result is "23% abc".
    if (opis > 0) {
        const QString dodatek = obszar->get(opis).text().trimmed();
        if (!dodatek.isEmpty())
            tekst += QLatin1Char(' ') + dodatek;
    }
    return tekst;
}

void StawkiVAT::wczytaj()
{
    Stan &s = stan();
    FirmContext *firma = FirmContext::current();
    std::vector<Zestaw> nowe;
    if (!firma) {
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(
                QStringLiteral("StawkiVAT:wczytaj: no firm is open, the built-in rate sets stay"));
    } else {
        // The caller's work area is selected again at the end of this branch, also when the table
        // could not be opened.
        const int poprzedni = firma->areas().selected();
        zadeklarujTabeleStVat();
        if (OTWORZZBIOR(QStringLiteral("STVAT")) < 0) {
            if (DIAGNOSTYKA().wlaczona())
                DIAGNOSTYKA().trace(QStringLiteral("StawkiVAT:wczytaj: ") + XQLERROR());
        } else {
            // The rows are copied out first, so the table can be closed before the sets are built.
            std::vector<WierszStVat> wiersze;
            for (WorkArea *obszar = firma->areas().current(); !obszar->eof(); obszar->skip()) {
                WierszStVat w;
                w.data = obszar->get(u"DATA").date();
                w.okresPrzejsciowy = obszar->get(u"OKRES_P").logical();
                for (int i = 0; i < 5; ++i) {
                    const QString litera = QString::fromLatin1(kLitery[i]);
                    w.procent[i] = obszar->get(QString(QStringLiteral("PTU_") + litera)).number();
                    w.nazwa[i] = Nazwa(litera);
                }
                wiersze.push_back(std::move(w));
            }
            ZAMKNIJZBIOR();
            // The choice of the set in force needs the sets in date order,
            // whatever order the table gives its rows in.
            std::stable_sort(wiersze.begin(), wiersze.end(),
                             [](const WierszStVat &a, const WierszStVat &b) { return a.data < b.data; });
            for (const WierszStVat &w : wiersze) {
                // Points into nowe, so it holds only until the push_back at the end of this pass.
                const ListaStawek *poprzednia = nowe.empty() ? nullptr : &nowe.back().stawki;
                ListaStawek lista;
                // The earliest row has no set before it and gets no transitional entries even when
                // it is marked. Otherwise code 81 takes the percentage that code 22 had in the
                // previous set: after 22%, a new set with 23% offers 22% under code 81.
                if (w.okresPrzejsciowy && poprzednia) {
                    for (const auto &[przejsciowa, regularna] : s.aStawkaPrzejsciowa)
                        for (const Stawka &st : *poprzednia)
                            if (st.kod == regularna)
                                lista.push_back({QStringLiteral("A'"), przejsciowa, st.opis, st.wartosc, 2,
                                                 st.opisKrotki});
                }
                for (int i = 0; i < 5; ++i)
                    lista.push_back(
                        {QString::fromLatin1(kLitery[i]), kKody[i], w.nazwa[i], w.procent[i], 2, w.nazwa[i]});
                lista.push_back(zwolniona());
                lista.push_back(niePodlega());
                nowe.push_back({w.data, w.okresPrzejsciowy, std::move(lista)});
            }
        }
        firma->areas().select(poprzedni);
    }
    // No firm, a failed open and an empty table all end here, so aStawki is never left empty and
    // wybranyZestaw's fallback to position 0 stays valid.
    if (nowe.empty())
        nowe = StawkiPoczatkowe();
    // Built aside and put in place in one step.
    s.aStawki = std::move(nowe);
}

size_t StawkiVAT::wybranyZestaw(const QDate &data, int przesuniecie)
{
    const std::vector<Zestaw> &zestawy = stan().aStawki;
    const QDate dzien = data.isNull() ? QDate::currentDate() : data;
    const qint64 n = qint64(zestawy.size());
    // Goes from the newest set back to the first that had started by the day. With sets from 1992
    // and 2011, a day in 2024 gives position 1, and with the offset -1 position 0. Candidates
    // outside the list are skipped.
    for (qint64 i = n; i >= 1; --i) {
        const qint64 kandydat = i + przesuniecie;
        if (kandydat >= 1 && kandydat <= n && zestawy[size_t(kandydat - 1)].data <= dzien)
            return size_t(kandydat - 1);
    }
    return 0;
}

StawkiVAT::ListaStawek StawkiVAT::Stawki(const QDate &data, int przesuniecie, bool przejsciowe, int rodzaj,
                                         const QString &kraj)
{
    Stan &s = stan();
    if (FunkcjeMagazynu::wartosciDokumentuZapisaneWWalucieObcej(Value(rodzaj))) {
        ListaStawek lista;
        const std::vector<Decimal> procenty = DlaKraju(kraj);
        // Codes are given by position: percentages 19 and 7 get the codes 22 and 7. The date, the
        // offset and the transitional flag play no part in this branch.
        for (size_t i = 0; i < procenty.size() && i < s.aWszystkieStawki.size(); ++i) {
            const Decimal &r = procenty[i];
            const QString tekst = strTrim(r) + QLatin1Char('%');
            lista.push_back({QStringLiteral("X"), s.aWszystkieStawki[i], tekst, r, r, tekst});
        }
        lista.push_back(zwolniona());
        return lista;
    }
    // A copy, so that removing entries below leaves the shared set whole.
    ListaStawek lista = s.aStawki[wybranyZestaw(data, przesuniecie)].stawki;
    if (!przejsciowe) {
        std::erase_if(lista, [&s](const Stawka &st) {
            return std::any_of(s.aStawkaPrzejsciowa.begin(), s.aStawkaPrzejsciowa.end(),
                               [&st](const auto &para) { return para.first == st.kod; });
        });
    }
    return lista;
}

StawkiVAT::ListaStawek StawkiVAT::Sort(const ListaStawek &lista)
{
    ListaStawek wynik = lista;
    // The group outweighs the percentage: in a set, 23% has the key 223, 0% has 200, exempt 100
    // and not subject 0, and the highest comes first. Entries with equal keys keep their order.
    const auto klucz = [](const Stawka &s) { return s.wartosc + Decimal(100) * s.grupa; };
    std::stable_sort(wynik.begin(), wynik.end(),
                     [&klucz](const Stawka &a, const Stawka &b) { return klucz(a) > klucz(b); });
    return wynik;
}

// The result points into lista, so the list must outlive it; a temporary list will not do. Null
// means that no entry has the code.
const StawkiVAT::Stawka *StawkiVAT::stawkaKodu(const ListaStawek &lista, const Decimal &kod)
{
    for (const Stawka &s : lista)
        if (s.kod == kod)
            return &s;
    return nullptr;
}

} // namespace kl
