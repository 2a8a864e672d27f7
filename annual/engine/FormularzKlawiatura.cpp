/*
 * Routes a key pressed on a form page. While a summator pane is open the key goes to it; otherwise
 * it is first tried as navigation and then as editing of the field active after that. Both
 * searches leave the old field through Odznacz, step to the next field with a typ of 0 or more,
 * and go on to the neighbouring page when the fields run out. A true result from them means that
 * the page or pane has been left, so Klawiatura stops there.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/KlawiszeFormularza.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/engine/ZmienneFormularzy.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kl {

// Comes before pole(aktPole) is dereferenced, since aktPole is 0 with nothing selected.
bool Formularz::aktywneWZakresie() const
{
    return aktPole >= 1 && aktPole <= ilPole && pole(aktPole);
}

bool Formularz::trybEksperta() const
{
    const auto &z = oAktywneZestawienie();
    return z && z->lTrybEksperta;
}

bool Formularz::Klawiatura(int k, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    if (ilPole < 1 || !Z || Z->Wybrana() != Zz)
        return false;
    if (AktSum && FormSum) {
        // The local copy keeps the summator alive to the end of its own call, even if the key
        // closes it and FormSum is reset.
        const std::shared_ptr<Formularz> sumator = FormSum;
        sumator->Klawiatura(k, Z, Zz);
        return false;
    }
    using namespace klawisz;
    const bool drukowalny = jestDrukowalny(k);

    // Navigation: the first test that matches decides.
    if (k == ESC) {
        if (JestSum) {
            opuscSumator(Z, Zz);
            return true;
        }
    } else if (k == CTRL_ENTER) {
        if (aktywneWZakresie()) {
            // Odznacz sets aktPole to 0, so the number is kept to select the same field again.
            const int n = aktPole;
            Odznacz(n, Z, Zz);
            Zaznacz(n, Z, Zz, false, std::nullopt, true);
        }
    } else if (k == GORA || k == SHIFT_TAB) {
        if (szukajWstecz(k, Z, Zz))
            return true;
    } else {
        const CPole *f = aktywneWZakresie() ? pole(aktPole) : nullptr;
        // A field with an action runs it on Enter and, when it is not editable, also on the keys
        // that would change its text.
        if (f && !f->bWykonaj.isUndefined() &&
            (k == ENTER || (!f->editable && (drukowalny || k == BACKSPACE || k == DELETE)))) {
            WykonajAktPole(Z, Zz);
            return true;
        }
        if (k == DOL || k == TAB || k == ENTER || ((k == 46 || k == 44) && f && f->typ == 1 && f->pola)) {
            if (szukajNaprzod(k, Z, Zz))
                return true;
        }
    }

    // Editing, on the field active now.
    if (!aktywneWZakresie())
        return true;
    CPole &f = *pole(aktPole);
    if (k == SHIFT_INSERT || k == CTRL_V) {
        wklejZeSchowka(Z, Zz);
    } else if (k == LF || (k == ENTER && poleMultilini())) {
        zlamLinie(Z, Zz);
    } else if (k == CTRL_C) {
        if (QClipboard *schowek = QGuiApplication::clipboard()) {
            schowek->clear();
            schowek->setText(Kopiuj());
        }
    } else if (f.sumator > 0 && !f.blokujSumator) {
        // A summator field is never typed in; its keys open the summator.
        if ((drukowalny || k == BACKSPACE || k == DELETE || k == ENTER) && (f.editable || trybEksperta()))
            otworzSumator(Z, Zz);
    } else if (f.editable || trybEksperta()) {
        edytuj(k, Z, Zz);
    }
    return true;
}

void Formularz::odznaczWNawigacji(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    if (Odznacz(n, Z, Zz))
        return;
    // The search goes on; the refused text, which the store never took, is
    // not left on the page.
    if (CPole *f = pole(n)) {
        // This is the text Zaznacz stored on entry.
        f->tresc = f->poptrescwpisana;
        POKAZPOLE(*this, Z, Zz, n, false);
    }
}

bool Formularz::szukajWstecz(int k, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    bool szukaj = true;
    // Up first moves inside a multi-line text, and only from its top line does it leave the field.
    if (aktywneWZakresie() && poleMultilini() && k == klawisz::GORA && kursorWGore()) {
        POKAZPOLE(*this, Z, Zz, aktPole, true);
        szukaj = false;
    }
    if (szukaj && aktywneWZakresie()) {
        // Noted before Odznacz clears aktPole, because the search starts again from it below.
        aktPoleP = aktPole;
        odznaczWNawigacji(aktPole, Z, Zz);
    }
    if (!szukaj || ilPole <= 0)
        return false;
    aktPole = aktPoleP;
    // A page without a field to stop on ends the search with none selected.
    for (int proby = 0; szukaj; ++proby) {
        // Without this limit a page whose fields all have a negative typ would loop for ever,
        // since the search keeps coming back to aktPoleP.
        if (proby > 2 * ilPole + 2) {
            aktPole = 0;
            return false;
        }
        const bool wZakresie = aktPole >= 1 && aktPole <= ilPole;
        if (wZakresie && aktPole > 1) {
            --aktPole;
        } else if (wZakresie) {
            if (nr && nrmin && *nr > *nrmin && *nr > 0) {
                naStrone(-1, Z);
                return true;
            }
            // With no earlier page the search returns to the field it left: from field 2, with a
            // negative typ in field 1, it goes to 1 and then back to 2.
            aktPole = aktPoleP;
        }
        // With nothing selected the search starts from the last field.
        if (aktPole < 1 || aktPole > ilPole)
            aktPole = ilPole;
        if (const CPole *f = pole(aktPole); f && f->typ >= 0)
            szukaj = false;
    }
    Zaznacz(aktPole, Z, Zz, false, std::nullopt, true);
    return false;
}

bool Formularz::szukajNaprzod(int k, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    bool szukaj = true;
    if (aktywneWZakresie()) {
        if (poleMultilini()) {
            if (k == klawisz::ENTER) {
                // Enter stays in the text, where Klawiatura then has zlamLinie break the line.
                szukaj = false;
            } else if (k == klawisz::DOL && kursorWDol()) {
                POKAZPOLE(*this, Z, Zz, aktPole, true);
                szukaj = false;
            }
        }
        if (szukaj) {
            aktPoleP = aktPole;
            const CPole &f = *pole(aktPole);
            // Enter on a summator field stays to open the summator.
            if (k == klawisz::ENTER && f.sumator >= 1 && !f.blokujSumator)
                szukaj = false;
            else
                odznaczWNawigacji(aktPole, Z, Zz);
        }
    }
    if (!szukaj || ilPole <= 0)
        return false;
    aktPole = aktPoleP;
    for (int proby = 0; szukaj; ++proby) {
        if (proby > 2 * ilPole + 2) {
            aktPole = 0;
            return false;
        }
        if (aktPole > 0 && aktPole < ilPole) {
            ++aktPole;
        } else if (aktPole > 0) {
            // In a summator the step past the last field closes the pane.
            if (JestSum) {
                opuscSumator(Z, Zz);
                return true;
            }
            if (nr && nrmax && *nr<*nrmax && * nr> 0) {
                naStrone(1, Z);
                return true;
            }
            aktPole = aktPoleP;
        } else {
            aktPole = 1;
        }
        if (const CPole *f = pole(aktPole); f && f->typ >= 0)
            szukaj = false;
    }
    Zaznacz(aktPole, Z, Zz, false, std::nullopt, true);
    return false;
}

void Formularz::naStrone(int kierunek, KLGrupaZakladek *Z)
{
    // Both callers have tested nr. Pages count from 1, so page cel sits at index cel - 1.
    const int cel = *nr + kierunek;
    auto &strony = F();
    if (cel < 1 || cel > static_cast<int>(strony.size()) || !strony[static_cast<size_t>(cel - 1)] || !Z)
        return;
    Formularz &t = *strony[static_cast<size_t>(cel - 1)];
    t.aktPoleP = t.aktPole = kierunek < 0 ? t.ilPole : 1;
    for (int i = 1; i <= t.ilPole; ++i) {
        // Going back, the loop runs on and the last field that can be selected wins; going forward
        // the first one does.
        if (const CPole *f = t.pole(i); f && f->typ >= 0) {
            t.aktPoleP = t.aktPole = i;
            if (kierunek > 0)
                break;
        }
    }
    if (NaZmianePola)
        NaZmianePola(nr, 0, aktPoleP, Z);
    Z->ustawAktywna(Z->Zakladka(cel));
}

void Formularz::opuscSumator(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    // The pane's field is left before ZAKONCZSUMATOR runs, whose result is the field to select
    // again on the main page.
    Odznacz(aktPole, Z, Zz);
    const int wejscie = ZAKONCZSUMATOR(*this, Z, Zz);
    auto &strony = F();
    if (nrglowny >= 1 && nrglowny <= static_cast<int>(strony.size()) &&
        strony[static_cast<size_t>(nrglowny - 1)]) {
        Formularz &glowna = *strony[static_cast<size_t>(nrglowny - 1)];
        glowna.Zaznacz(wejscie, Z, Zz, false, std::nullopt, true);
        POKAZ(glowna, Z, Z ? Z->Wybrana() : Zz, false);
    }
}

void Formularz::otworzSumator(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    const CPole &f = *pole(aktPole);
    std::shared_ptr<Formularz> sumator = ZROBSUMATOR(f.sumator, nr.value_or(0), aktPole);
    // The form has no summator of that kind: the page stays as it is.
    if (!sumator)
        return;
    FormSum = sumator;
    FSum() = sumator;
    Odznacz(aktPole, Z, Zz);
    // From here on Klawiatura and Myszka pass their input to FormSum, so this is set only with a
    // pane in place.
    AktSum = true;
    sumator->X = 0;
    sumator->Y = 0;
    StanFormularzy &s = stanFormularzy();
    sumator->Rysuj(s.oFormSum.get(), s.oForm.get(), false, false, QPointF(sumator->XX, sumator->YY),
                   QSizeF(sumator->wXX, sumator->wYY), true, true);
    POKAZ(*this, Z, Z ? Z->Wybrana() : Zz, false);
    sumator->Zaznacz(sumator->aktPole, Z, Zz, false, std::nullopt, true);
}

void Formularz::wklejZeSchowka(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    const CPole &f = *pole(aktPole);
    // Only a field the user may change takes a paste.
    const bool ekspert = trybEksperta();
    // Expert mode lets a paste into read-only and summator fields as well.
    if (!(f.editable || ekspert) || (!ekspert && f.sumator > 0 && !f.blokujSumator))
        return;
    const QClipboard *schowek = QGuiApplication::clipboard();
    // Without a clipboard an empty text is pasted.
    Wklej(Value(schowek ? schowek->text() : QString()));
    if (Zmiana)
        Zmiana(nr, aktPole, Z, nullptr);
    POKAZ(*this, Z, Zz, true);
    POKAZPOLE(*this, Z, Zz, aktPole, true);
}

} // namespace kl
