// The traffic between a form's value store, its open pages and the summator
// page: copies in and out, and the edit cycle.
#include "suite/core/Diagnostyka.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/Dialogs.h"

namespace kl {

namespace {

void zPola(FormularzDanePole &sub, const CPole &pole)
{
    // Limit and content travel together in both directions. dZawartosc is not touched: an
    // unchanged date still matches its text, and an edited one stops being a date by itself.
    sub.cOgraniczenie = pole.ograniczenie;
    sub.cZawartosc = pole.tresc;
}

void doPola(const FormularzDanePole &sub, CPole &pole)
{
    pole.ograniczenie = sub.cOgraniczenie;
    pole.tresc = sub.cZawartosc;
}

Formularz *strona(int nr)
{
    // Page numbers count from 1. The result is null both outside the list and for an empty slot,
    // so callers need a single test.
    const auto &strony = F();
    if (nr < 1 || nr > static_cast<int>(strony.size()))
        return nullptr;
    return strony[static_cast<size_t>(nr - 1)].get();
}

int liczbaPol(const Formularz *f)
{
    return f ? static_cast<int>(f->Pole.size()) : 0;
}

} // namespace

FormularzDane &FormularzDane::ZFormularza(int pozycja)
{
    // The pages show one form at a time; without this check another store would be filled with the
    // shown form's values.
    if (oAktywnyFormularzDane().get() != this)
        return *this;
    if (pozycja >= 1 && pozycja <= static_cast<int>(aPole.size())) {
        for (FormularzDanePole &sub : aPole[static_cast<size_t>(pozycja - 1)])
            if (sub.nSumator == 0)
                if (const CPole *pole = sub.Kontrolka())
                    zPola(sub, *pole);
        return *this;
    }
    Diagnostyka &diag = DIAGNOSTYKA();
    for (auto &subPola : aPole)
        for (FormularzDanePole &sub : subPola) {
            // For these sub-fields nPole counts fields of the summator page, so looking it up on a
            // form page would copy an unrelated field.
            if (sub.nSumator != 0)
                continue;
            const Formularz *f = strona(sub.nStrona);
            if (f && sub.nPole >= 1 && sub.nPole <= liczbaPol(f)) {
                if (const CPole *pole = f->pole(sub.nPole))
                    zPola(sub, *pole);
                else if (diag.wlaczona())
                    diag.trace(QStringLiteral("Pole nie mapowane?"));
            } else if (diag.wlaczona()) {
                diag.trace(QStringLiteral("***!!!!! ERROR"));
            }
        }
    return *this;
}

FormularzDane &FormularzDane::DoFormularza(int nrStrony)
{
    // Writing a single page skips sub-fields without a field silently; only the full pass below
    // reports them.
    if (nrStrony >= 1) {
        for (auto &subPola : aPole)
            for (FormularzDanePole &sub : subPola)
                if (sub.nStrona == nrStrony && sub.nSumator == 0)
                    if (CPole *pole = sub.Kontrolka())
                        doPola(sub, *pole);
        return *this;
    }
    const QString stron = QString::number(F().size());
    for (size_t j = 0; j < aPole.size(); ++j)
        for (size_t i = 0; i < aPole[j].size(); ++i) {
            FormularzDanePole &sub = aPole[j][i];
            if (sub.nSumator != 0)
                continue;
            // Reported, not thrown: the form's declared positions and its pages disagree.
            const QString gdzie =
                QString::number(j + 1) + QLatin1Char('.') + QString::number(i + 1) + QStringLiteral(": ");
            const QString s = QString::number(sub.nStrona), p = QString::number(sub.nPole);
            const Formularz *f = strona(sub.nStrona);
            if (!f)
                NIEPOWODZENIE(gdzie + s + QStringLiteral(" przekroczyło zakres F (") + stron +
                              QLatin1Char(')'));
            if (sub.nPole < 1)
                NIEPOWODZENIE(gdzie + p + QStringLiteral(" jest mniejsze od 1?"));
            // The skip comes after the check of the field number, so a sub-field with both a wrong
            // page and a wrong field gets both reports.
            if (!f)
                continue;
            if (sub.nPole > liczbaPol(f))
                NIEPOWODZENIE(gdzie + p + QStringLiteral(" przekroczyło zakres ") +
                              QString::number(liczbaPol(f)) + QStringLiteral(" dla pola ") + p +
                              QStringLiteral(" w F[") + s + QLatin1Char(']'));
            else if (sub.nPole >= 1 && !f->pole(sub.nPole))
                NIEPOWODZENIE(gdzie + QStringLiteral("na stronie ") + s + QStringLiteral(" pole ") + p +
                              QStringLiteral(" nie istnieje?"));
            if (CPole *pole = f->pole(sub.nPole))
                doPola(sub, *pole);
        }
    return *this;
}

FormularzDane &FormularzDane::UaktualnijFormularz()
{
    // The flag covers the copy to the pages as well: rok2024::Oblicz puts it back to the value it
    // found, here true, so it is still raised during DoFormularza.
    lUaktualniany = true;
    Oblicz();
    DoFormularza();
    lUaktualniany = false;
    return *this;
}

bool FormularzDane::ZmianaWFormularzu(int nrStrony, int nrPola, bool wymus)
{
    Formularz *f = nrStrony >= 1 ? strona(nrStrony) : nullptr;
    CPole *pole = f && nrPola >= 1 ? f->pole(nrPola) : nullptr;
    // With no particular field to go by, the whole form is taken over and recomputed, without the
    // checks made for a single edit.
    if (!pole) {
        ZFormularza();
        Oblicz();
        DoFormularza();
        return true;
    }
    // If no sub-field is tied to this page field, both numbers are 0, and the calls below then
    // take over and recompute the whole form.
    const int pozycja = ZnajdzNrPola(nrStrony, nrPola);
    const int subPole = ZnajdzNrSubPola(nrStrony, nrPola);
    if (!wymus) {
        f->przerysuj = false;
        const FormularzDanePole *sub = this->sub(pozycja, subPole);
        // Text equal to the previous one is not enough to stop: the store must hold it too,
        // otherwise the field still has to be taken over.
        if (pole->tresc == pole->poptresc && sub && pole->tresc == sub->cZawartosc)
            return false;
        // A rejected entry leaves the store with its old value, as nothing has been copied yet.
        if (!pole->Sprawdz(false))
            return false;
    }
    // The edit must reach the store before the rules run. All pages are written afterwards, since
    // a rule may change positions on other pages than the edited one.
    ZFormularza(pozycja);
    Oblicz(pozycja, subPole);
    DoFormularza();
    return true;
}

FormularzDane &FormularzDane::ZSumatora(int sumator, int pozycja)
{
    const Formularz *fs = FSum().get();
    if (!fs)
        return *this;
    // With a single position, a sub-field whose summator field is missing keeps its content,
    // unlike in the full pass below.
    if (pozycja >= 1 && pozycja <= static_cast<int>(aPole.size())) {
        for (FormularzDanePole &sub : aPole[static_cast<size_t>(pozycja - 1)])
            if (sub.nSumator == sumator)
                if (const CPole *pole = fs->pole(sub.nPole))
                    sub.cZawartosc = pole->tresc;
        return *this;
    }
    for (auto &subPola : aPole)
        for (FormularzDanePole &sub : subPola)
            if (sub.nSumator == sumator) {
                const CPole *pole = sub.nPole <= liczbaPol(fs) ? fs->pole(sub.nPole) : nullptr;
                // A sub-field without a field on the summator page is emptied, so no old amount
                // stays in the totals. Limits are not taken from this page, though DoSumatora
                // writes them to it.
                sub.cZawartosc = pole ? pole->tresc : QString();
            }
    return *this;
}

FormularzDane &FormularzDane::DoSumatora(int sumator)
{
    const Formularz *fs = FSum().get();
    if (!fs)
        return *this;
    for (const auto &subPola : aPole)
        for (const FormularzDanePole &sub : subPola)
            if (sub.nSumator == sumator && sub.nPole <= liczbaPol(fs))
                if (CPole *pole = fs->pole(sub.nPole))
                    doPola(sub, *pole);
    return *this;
}

FormularzDane &FormularzDane::UaktualnijSumator(int sumator)
{
    lUaktualniany = true;
    for (size_t n = 0; n < aPole.size(); ++n)
        for (const FormularzDanePole &sub : aPole[n])
            if (sub.nSumator == sumator) {
                // One recalculation, for the first position tied to this summator, is enough here;
                // DoSumatora then writes all of its fields and the search ends. When no position
                // uses the summator, nothing is computed. The flag is lowered on both ways out.
                Oblicz(static_cast<int>(n + 1), 1);
                DoSumatora(sumator);
                lUaktualniany = false;
                return *this;
            }
    lUaktualniany = false;
    return *this;
}

} // namespace kl
