/*
 * Brings pages from the off-screen surfaces to the pane and keeps the scroll bars and each page's
 * origin X, Y in step. SCROLLE attaches the bars to the selected tab and routes their
 * notifications through SCROLLH and SCROLLV to POKAZ, which reads the origin back from the bars
 * before drawing. SCROLLEUSTAW goes the other way, from origin to bars. Painting is limited to the
 * selected tab, and a summator reaches the pane through the page it lies on.
 */
#include "annual/engine/FormularzPokaz.h"

#include "annual/engine/Formularz.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/shell/ZakladkaFormularza.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

namespace kl {

namespace {

// A true result guarantees a non-null group, which callers then dereference unchecked. The
// selected tab can still be null, when zakladka is null too, so it is tested again before
// odswiez().
bool wybrana(KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    return zakladki && zakladki->Wybrana() == zakladka;
}

QSizeF obszar(KLGrupaZakladek *zakladki)
{
    return zakladki ? zakladki->RealSize() : QSizeF();
}

void poczatekZSuwakow(Formularz &f)
{
    const StanFormularzy &s = stanFormularzy();
    if (s.oScrH)
        f.X = s.oScrH->pozycja();
    // Y runs opposite to the vertical bar. With wY 1000 and a thumb of 600, position 0 gives Y =
    // 400 and position 400 gives Y = 0. The clamp keeps Y at 0 for a page shorter than the thumb.
    if (s.oScrV)
        f.Y = std::max(0.0, f.wY - s.oScrV->pozycja() - s.oScrV->rozmiarSuwaka());
}

void pokazStrone(Formularz &f, KLGrupaZakladek *zakladki, bool lFlaga)
{
    StanFormularzy &s = stanFormularzy();
    poczatekZSuwakow(f);
    f.Rysuj(s.oForm.get(), s.oPSForm.get(), false, true, QPointF(0, 0), obszar(zakladki), lFlaga, false);
    if (ZakladkaFormularza *z = zakladki->Wybrana())
        z->odswiez();
}

Formularz *stronaNr(int n)
{
    auto &strony = F();
    return n >= 1 && n <= static_cast<int>(strony.size()) ? strony[static_cast<size_t>(n - 1)].get()
                                                          : nullptr;
}

} // namespace

void POKAZ(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka, bool lFlaga)
{
    if (!wybrana(zakladki, zakladka))
        return;
    if (!strona.JestSum) {
        pokazStrone(strona, zakladki, lFlaga);
    } else if (strona.nrglowny > 0) {
        // A summator is shown by repainting the page it lies on.
        if (Formularz *glowna = stronaNr(strona.nrglowny))
            pokazStrone(*glowna, zakladki, lFlaga);
    }
}

void POKAZPOLE(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka, int nNumerPola,
               bool lAktywne)
{
    if (!wybrana(zakladki, zakladka))
        return;
    if (nNumerPola < 1 || nNumerPola > strona.ilPole)
        return;
    StanFormularzy &s = stanFormularzy();
    const QSizeF WH = obszar(zakladki);
    if (!strona.JestSum) {
        strona.oPSForm = s.oForm.get();
        strona.RysujPole(s.oForm.get(), s.oPSForm.get(), QPointF(0, 0), WH, nNumerPola, lAktywne);
    } else {
        strona.oPSForm = s.oFormSum.get();
        // A summator's field takes two hops: it is drawn on oFormSum and its panel copied into
        // oForm at XX, YY, then the visible part of the main page is copied to oPSForm below.
        strona.RysujPole(s.oFormSum.get(), s.oForm.get(), QPointF(strona.XX, strona.YY),
                         QSizeF(strona.wXX, strona.wYY), nNumerPola, lAktywne, true);
        Formularz *M = stronaNr(strona.nrglowny);
        if (M && s.oPSForm && s.oBitmap()) {
            poczatekZSuwakow(*M);
            const double g = SCROLLGRUBOSC();
            double w = WH.width();
            double h = WH.height();
            // Keeps the copy inside a page smaller than the pane. With g = 16, a width of 800
            // leaves 782 for the page; a page 700 wide makes w 717, so source and target are both
            // 699 wide and nothing is scaled.
            if (w - 2 - g >= M->wX)
                w = M->wX + 2 + g - 1;
            if (h - 2 - g >= M->wY)
                h = M->wY + 2 + g - 1;
            s.oPSForm->kopiuj(*s.oBitmap(), QRectF(QPointF(1, 1 + g), QPointF(w - 1 - g, h - 1)),
                              QRectF(QPointF(M->X, M->Y), QPointF(M->X + w - 2 - g, M->Y + h - 2 - g)));
        }
    }
    if (ZakladkaFormularza *z = zakladki->Wybrana())
        z->odswiez();
}

void SCROLLE(Formularz &strona, KLGrupaZakladek *zakladki, ZakladkaFormularza *zakladka)
{
    if (!wybrana(zakladki, zakladka))
        return;
    StanFormularzy &s = stanFormularzy();
    const double g = SCROLLGRUBOSC();
    const QSizeF WH = obszar(zakladki);
    const double W = WH.width();
    const double H = WH.height();
    Formularz *f = &strona;
    if (!s.oScrH) {
        s.oScrH = new SuwakFormularza();
        s.oScrH->ustawTyp(SuwakFormularza::POZIOMY);
    }
    SuwakFormularza *h = s.oScrH;
    // The same bar serves all tabs: once created it is only moved to the selected tab, and utworz
    // runs just for a bar that does not exist yet.
    if (h->utworzony())
        h->ustawRodzica(zakladki->Wybrana());
    else
        h->utworz(zakladki->Wybrana());
    h->ustawPolozenie(1, 1);
    h->ustawRozmiar(W - 2 - g + 1, g);
    // Range plus thumb equals the page width: for wX 1000, W 800 and g 16 the range ends at 218
    // and the thumb is 782.
    h->ustawZakres(0, strona.wX - W + 2 + g);
    h->ustawRozmiarSuwaka(W - 2 - g);
    // The bar can outlive the page, so the lambda holds a raw pointer together with the page's
    // life token and a QPointer to the strip, and does nothing once either is gone.
    h->powiadomienie = [f, zywa = strona.zywy(), zakladki = QPointer<KLGrupaZakladek>(zakladki)](double p,
                                                                                                 int c) {
        if (!zywa.expired() && zakladki)
            SCROLLH(p, c, *f, zakladki);
    };
    h->show();

    if (!s.oScrV) {
        s.oScrV = new SuwakFormularza();
        s.oScrV->ustawTyp(SuwakFormularza::PIONOWY);
    }
    SuwakFormularza *v = s.oScrV;
    if (v->utworzony())
        v->ustawRodzica(zakladki->Wybrana());
    else
        v->utworz(zakladki->Wybrana());
    v->ustawPolozenie(W - 1 - g, 1 + g);
    v->ustawRozmiar(g, H - 2 - g + 1);
    v->ustawZakres(0, strona.wY - H + 2 + g);
    v->ustawRozmiarSuwaka(H - 2 - g);
    v->powiadomienie = [f, zywa = strona.zywy(), zakladki = QPointer<KLGrupaZakladek>(zakladki)](double p,
                                                                                                 int c) {
        if (!zywa.expired() && zakladki)
            SCROLLV(p, c, *f, zakladki);
    };
    v->show();
}

void SCROLLEUSTAW(Formularz &strona)
{
    StanFormularzy &s = stanFormularzy();
    if (s.oScrH)
        s.oScrH->ustawPozycje(strona.X);
    // Inverse of poczatekZSuwakow: wY 1000, Y 100 and a thumb of 600 put the bar at 300, which
    // reads back as Y = 100.
    if (s.oScrV)
        s.oScrV->ustawPozycje(std::max(0.0, strona.wY - strona.Y - s.oScrV->rozmiarSuwaka()));
    strona.wcisniety = false;
}

namespace {
void przewiniecie(int polecenie, Formularz &strona, KLGrupaZakladek *zakladki)
{
    // Single steps and tracking only move the bar; the end of scrolling repaints.
    if (zakladki && (polecenie == 6 || polecenie == 4 || polecenie == 3 || polecenie == 7))
        POKAZ(strona, zakladki, zakladki->Wybrana(), false);
}
} // namespace

// The position is ignored because POKAZ reads it from the bar itself.
void SCROLLH(double, int polecenie, Formularz &strona, KLGrupaZakladek *zakladki)
{
    przewiniecie(polecenie, strona, zakladki);
}

void SCROLLV(double, int polecenie, Formularz &strona, KLGrupaZakladek *zakladki)
{
    przewiniecie(polecenie, strona, zakladki);
}

void ODRYSUJBIEAZACYFORMULARZ()
{
    StanFormularzy &s = stanFormularzy();
    if (!s.JestFormularz)
        return;
    const int ile = static_cast<int>(F().size());
    // Every page is recomputed before anything is painted, so the selected page also shows results
    // that depend on pages after it.
    for (int i = 1; i <= ile; ++i)
        if (Formularz *f = stronaNr(i); f && f->Zmiana)
            f->Zmiana(i, 0, s.ZFormularz, nullptr);
    if (!s.ZFormularz)
        return;
    for (int i = 1; i <= ile; ++i) {
        ZakladkaFormularza *z = s.ZFormularz->Zakladka(i);
        // The null test on z matters: without it a missing tab would equal a missing selection and
        // the page would be painted.
        if (Formularz *f = stronaNr(i); f && z && z == s.ZFormularz->Wybrana())
            POKAZ(*f, s.ZFormularz, z, true);
    }
}

void POKAZCZEKANIE(KLGrupaZakladek *, ZakladkaFormularza *) {}

} // namespace kl
