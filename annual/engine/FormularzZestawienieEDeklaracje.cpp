// The set's e-declarations: one per main return, kept in line with the forms
// they were made from and tied to them by the form's e-declaration identifier.
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/Dialogs.h"

#include <algorithm>

namespace kl {

namespace {

void sladUsuniecia()
{
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("USUN NUMER REF"));
}

// Sent (whatever the gateway said since) or holding a receipt: what building
// anew must not lose without the user's word.
bool wyslanaLubZUPO(const EDeklaracja &ed)
{
    // A missing send state counts as not sent.
    const auto w = ed.Wysylka();
    return w && (w->CzyWyslana() || w->MaUPO());
}

// The send states an entry hands on to the entry built in its place.
ValueList wysylkiDoPrzekazania(const EDeklaracja &stara)
{
    // Oldest first: the states inherited from earlier entries, then the entry's own. A state
    // neither sent nor with a receipt is not handed on, so repeated rebuilding does not fill the
    // list with unused ones.
    ValueList wynik;
    if (stara.aPoprzednieWysylki.isArray())
        wynik = stara.aPoprzednieWysylki.items();
    if (wyslanaLubZUPO(stara))
        wynik.push_back(stara.oWysylka);
    return wynik;
}

void przekaz(const EDeklaracja &stara, EDeklaracja &nowa)
{
    ValueList wysylki = wysylkiDoPrzekazania(stara);
    if (wysylki.empty())
        return;
    // The new entry's list is made an array only when there is something to add; its own earlier
    // states stay in front.
    if (!nowa.aPoprzednieWysylki.isArray())
        nowa.aPoprzednieWysylki = Value::array();
    for (Value &w : wysylki)
        nowa.aPoprzednieWysylki.items().push_back(std::move(w));
}

} // namespace

bool FormularzZestawienie::JestNumerReferencyjny() const
{
    for (const auto &fd : aFormularzDane)
        if (fd->JestNumerReferencyjny())
            return true;
    return false;
}

std::shared_ptr<FormularzDane> FormularzZestawienie::ZnajdzFormularzEDeklaracji(const QString &id) const
{
    // The entries are used without a null test, so aFormularzDane must hold no null pointers,
    // unlike aEDeklaracje, whose loops test each one.
    for (const auto &fd : aFormularzDane)
        if (fd->PobierzNazweIDEDeklaracji() == id)
            return fd;
    return nullptr;
}

std::shared_ptr<EDeklaracja>
FormularzZestawienie::ZnajdzEDeklaracje(const std::shared_ptr<FormularzDane> &formularz) const
{
    // A null form gives null, so the result of a failed form search can be passed straight in.
    return formularz ? ZnajdzEDeklaracje(Value(formularz->PobierzNazweIDEDeklaracji())) : nullptr;
}

std::shared_ptr<EDeklaracja> FormularzZestawienie::ZnajdzEDeklaracje(const Value &id) const
{
    // An id that is not text matches no entry.
    if (!id.isText())
        return nullptr;
    for (const auto &ed : aEDeklaracje)
        if (ed && ed->cNazwaID == id.text())
            return ed;
    return nullptr;
}

void FormularzZestawienie::UsunEDeklaracje(const std::shared_ptr<FormularzDane> &formularz)
{
    if (formularz)
        usunEDeklaracje(formularz->PobierzNazweIDEDeklaracji());
}

void FormularzZestawienie::UsunEDeklaracje(const Value &id)
{
    if (id.isText())
        usunEDeklaracje(id.text());
}

void FormularzZestawienie::usunEDeklaracje(const QString &id)
{
    // The index moves on only when nothing was erased, because erasing brings the next entry to
    // the same place. All entries with this id go, not just the first.
    for (size_t i = 0; i < aEDeklaracje.size();) {
        const auto ed = aEDeklaracje[i];
        if (!ed || ed->cNazwaID != id) {
            ++i;
            continue;
        }
        sladUsuniecia();
        // The reference number is removed while the entry is still at hand, before it leaves the
        // list.
        ed->UsunNumerReferencyjny();
        aEDeklaracje.erase(aEDeklaracje.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

std::shared_ptr<EDeklaracja>
FormularzZestawienie::zbudujEDeklaracje(FormularzDane &formularz,
                                        const std::shared_ptr<EDeklaracja> &poprzednia)
{
    // The form may give no declaration; the result is then null and the previous entry's send
    // states stay where they were.
    const std::shared_ptr<EDeklaracja> ed = formularz.StworzEDeklaracje();
    if (ed && poprzednia)
        przekaz(*poprzednia, *ed);
    return ed;
}

FormularzZestawienie &FormularzZestawienie::StworzEDeklaracje(const std::shared_ptr<FormularzDane> &formularz)
{
    if (!formularz)
        return *this;
    const QString id = formularz->PobierzNazweIDEDeklaracji();
    // The first entry with the form's id is replaced in place, so the order of the list is kept.
    for (auto it = aEDeklaracje.begin(); it != aEDeklaracje.end(); ++it) {
        const std::shared_ptr<EDeklaracja> stara = *it;
        if (!stara || stara->cNazwaID != id)
            continue;
        sladUsuniecia();
        stara->UsunNumerReferencyjny();
        // Three outcomes: a new declaration takes the old one's place with its send states; with
        // none built, an unsent entry is erased and a sent or receipted one stays.
        if (auto nowa = zbudujEDeklaracje(*formularz, stara))
            *it = std::move(nowa);
        else if (!wyslanaLubZUPO(*stara))
            aEDeklaracje.erase(it); // no empty entry is left in the list
        // Leaving at once matters, since erase has made the iterator invalid.
        return *this;
    }
    // No entry had this id, so there are no send states to hand on.
    if (auto nowa = formularz->StworzEDeklaracje())
        aEDeklaracje.push_back(std::move(nowa));
    return *this;
}

// Returns false, with nothing changed, when the user declines; otherwise it rebuilds the list and
// then joins the old entries to the new ones by id.
bool FormularzZestawienie::StworzEDeklaracjeWszystkie(bool lUsunNumery)
{
    const bool saWyslane = std::any_of(aEDeklaracje.begin(), aEDeklaracje.end(),
                                       [](const auto &ed) { return ed && wyslanaLubZUPO(*ed); });
    // The question is asked only when a sent or receipted entry exists.
    if (saWyslane &&
        !PYTANIE(
            QStringLiteral("Wśród e-deklaracji zestawienia są e-deklaracje już wysłane lub potwierdzone. "
                           "Po utworzeniu wszystkich e-deklaracji od nowa trzeba je będzie wysłać "
                           "ponownie; zapisane potwierdzenia (UPO) zostaną zachowane.\r\n\r\n"
                           "Czy utworzyć wszystkie e-deklaracje od nowa?"),
            QStringLiteral("E-deklaracje"), true))
        return false;
    // A copy of the pointers keeps the old entries alive, because the rebuilding clears the list.
    const std::vector<std::shared_ptr<EDeklaracja>> stare = aEDeklaracje;
    zbudujEDeklaracje(lUsunNumery);
    // The send states and receipts of the old entries go on with the new
    // ones; a sent entry whose form no longer gives one stays as it was.
    for (const auto &stara : stare) {
        if (!stara)
            continue;
        const auto nowa = ZnajdzEDeklaracje(Value(stara->cNazwaID));
        // The entry found may be an old one put back earlier in this loop, when two old entries
        // share an id. The search in stare tells it apart, so that an old entry does not receive
        // send states as if it were new.
        if (nowa && std::find(stare.begin(), stare.end(), nowa) == stare.end())
            przekaz(*stara, *nowa);
        else if (!nowa && wyslanaLubZUPO(*stara))
            aEDeklaracje.push_back(stara);
    }
    return true;
}

void FormularzZestawienie::zbudujEDeklaracje(bool lUsunNumery)
{
    // Numbers must be removed before the list is cleared, while the entries can still be reached
    // through it.
    if (lUsunNumery && profil().eDeklaracjeOprozniajaNumery())
        for (const auto &ed : aEDeklaracje)
            if (ed)
                ed->UsunNumerReferencyjny();
    aEDeklaracje.clear();

    // PIT36 and PIT37 are made for the second person only when the spouses file separately; the
    // other returns are made for both in either kind of settlement of two.
    const int osobyA = nSklada == 3 ? 2 : 1;
    const int osobyB = nSklada == 1 ? 1 : 2;
    const auto zFlagi = [this](bool flaga, int osoba, const char *id) {
        // A flag whose form is not in the set adds nothing, since StworzEDeklaracje returns at
        // once on a null form.
        if (flaga)
            StworzEDeklaracje(ZnajdzFormularz(osoba, QString::fromLatin1(id)));
    };
    for (int o = 1; o <= osobyA; ++o) {
        zFlagi(lPit36[o], o, "PIT36");
        zFlagi(lPit37[o], o, "PIT37");
    }
    for (int o = 1; o <= osobyB; ++o) {
        zFlagi(lPit28[o], o, "PIT28");
        zFlagi(lPit36L[o], o, "PIT36L");
        zFlagi(lPit38[o], o, "PIT38");
        zFlagi(lPit39[o], o, "PIT39");
        zFlagi(lDsf1[o], o, "DSF1");
    }
    // SprawdzZmianyWEDeklaracjachIDodajBrakujace uses the fresh entries without a null test, so
    // none may remain.
    std::erase(aEDeklaracje, nullptr);
    UruchomPodstawowy();
}

// Returns 0 when nothing differs, 1 when an existing declaration changed, 2 when a missing one was
// added and 3 when both happened.
int FormularzZestawienie::SprawdzZmianyWEDeklaracjachIDodajBrakujace()
{
    int wynik = 0;
    // The set's real entries wait here while the list is rebuilt just for comparison; false leaves
    // their reference numbers alone.
    std::vector<std::shared_ptr<EDeklaracja>> stare = aEDeklaracje;
    zbudujEDeklaracje(false);
    const std::vector<std::shared_ptr<EDeklaracja>> swieze = aEDeklaracje;
    for (const auto &s : stare)
        if (s)
            s->lWykrytoZmiane = false;
    for (const auto &nowa : swieze) {
        bool jest = false;
        for (size_t i = 0; i < stare.size(); ++i) {
            const auto &s = stare[i];
            if (!s || s->cNazwaID != nowa->cNazwaID)
                continue;
            jest = true;
            // A change is any difference between the two XML texts. The old entry is only marked,
            // and its content is not replaced.
            s->lWykrytoZmiane = s->TekstXML() != nowa->TekstXML();
            // A change turns 0 into 1 and 2 into 3; an addition below turns 0 into 2 and 1 into 3.
            if (s->lWykrytoZmiane)
                wynik = wynik == 0 ? 1 : wynik == 2 ? 3 : wynik;
        }
        if (!jest) {
            wynik = wynik == 0 ? 2 : wynik == 1 ? 3 : wynik;
            stare.push_back(nowa);
        }
    }
    // The old entries return with the missing ones appended. Old entries with no fresh counterpart
    // stay as well, and fresh duplicates are dropped.
    aEDeklaracje = std::move(stare);
    return wynik;
}

void FormularzZestawienie::UruchomPodstawowy()
{
    const auto otworz = [](const char *id) {
        // A form unknown to the year, or one without a start function, is passed over.
        if (const FormularzRoku *f = profil().formularz(QString::fromLatin1(id)); f && f->uruchom)
            f->uruchom(ValueList{Value(0)});
    };
    // At most one form is started, chosen from the first person's flags in this order. In a joint
    // settlement PIT36L is passed over, and PIT28 may be chosen.
    if (lPit36[1])
        otworz("PIT36");
    else if (lPit37[1])
        otworz("PIT37");
    else if (lPit36L[1] && nSklada != 2)
        otworz("PIT36L");
    else if (lPit28[1])
        otworz("PIT28");
}

} // namespace kl
