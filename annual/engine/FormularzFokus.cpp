/*
 * Moves the focus between form fields. Zaznacz selects a field, keeps a copy of its text and
 * scrolls the sheet when the field is not wholly visible; Odznacz checks the text, reports it
 * through Zmiana and clears the selection. A refused check keeps aktPole, so a caller must test
 * the result before it selects a different field.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"

namespace kl {

Formularz &Formularz::Zaznacz(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz, bool lMysz,
                              std::optional<QPointF> klik, bool lPokaz)
{
    CPole *f = n >= 1 && n <= ilPole ? pole(n) : nullptr;
    if (!f)
        return *this;
    if (f->typ < 0) {
        if (lPokaz)
            POKAZPOLE(*this, Z, Zz, n, false);
        aktPole = 0;
        return *this;
    }
    if (NaZmianePola)
        NaZmianePola(nr, n, aktPoleP, Z);
    // Cursor and aktPole are set before MyszkaKlik, which works on the field aktPole names and may
    // move the cursor away from the end.
    PoleKursor = static_cast<int>(f->tresc.size()) + 1;
    aktPole = n;
    if (lMysz) {
        MyszkaKlik(klik.value_or(QPointF()), f->typ != 0, Z, Zz);
        // The click has opened the field's summator pane; nothing more is done here.
        if (f->sumator > 0 && !f->blokujSumator)
            return *this;
    }
    const auto &zestawienie = oAktywneZestawienie();
    const bool ekspert = zestawienie && zestawienie->lTrybEksperta;
    if ((f->typ == 1 || f->typ == 3 || f->typ == 6 || f->typ == 7 || f->typ == 9) && !f->zachowajPuste &&
        val(f->tresc).isZero() && (f->editable || ekspert)) {
        // A zero amount is cleared so that the user types the new one.
        f->tresc.clear();
        PoleKursor = 1;
    }
    // Taken after the clearing, so a refused entry goes back to the empty text, not to the zero.
    f->poptresc = f->tresc;
    f->poptrescwpisana = f->tresc;
    if (lPokaz)
        POKAZPOLE(*this, Z, Zz, n, true);

    const StanFormularzy &s = stanFormularzy();
    if (!Z || !s.oScrH || !s.oScrV)
        return *this;
    double ax = f->_pos.x() * wX / pX;
    double ay = f->_pos.y() * wY / pY;
    double bx = (f->_pos.x() + f->_size.width()) * wX / pX;
    double by = (f->_pos.y() + f->_size.height()) * wY / pY;
    if (JestSum) {
        ax += XX;
        bx += XX;
        ay += YY;
        by += YY;
    }
    const double g = SCROLLGRUBOSC();
    const double W = Z->RealSize().width();
    const double H = Z->RealSize().height();
    const double h = s.oScrH->pozycja();
    // The vertical bar counts from the top and Y from the bottom: with wY 1000 and a slider of
    // 400, position 0 gives v 600 and position 600 gives v 0.
    const double v = std::max(0.0, wY - s.oScrV->pozycja() - s.oScrV->rozmiarSuwaka());
    if (ay >= v && by <= v + H - 2 - g && ax >= h && bx <= h + W - 2 - g)
        return *this;
    X = h;
    Y = v;
    const double m = 2 + g;
    const double k = (2 + g) * wX / pX;
    if (ay < v + k) {
        Y = ay - k - 3;
        if (Y < 0)
            Y = 0;
    } else if (by > v + H - m - k) {
        Y = by - H + m + k + 3;
    }
    if (ax < h) {
        X = ax - 3;
    } else if (bx > h + W - m) {
        // A field that fits is brought in by its right edge, a wider one by its left, so that its
        // start can be seen.
        X = bx - ax < W - m ? bx - W + m + 3 : ax - 3;
    }
    s.oScrH->ustawPozycje(X);
    s.oScrV->ustawPozycje(std::max(0.0, wY - Y - s.oScrV->rozmiarSuwaka()));
    if (lPokaz) {
        POKAZ(*this, Z, Zz, false);
        POKAZPOLE(*this, Z, Zz, n, true);
    }
    return *this;
}

bool Formularz::Odznacz(int n, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    if (n < 1 || n > static_cast<int>(Pole.size()))
        return true;
    CPole *f = pole(n);
    if (!f)
        return true;
    if (!f->Sprawdz(false)) {
        aktPoleP = aktPole;
        NIEPOWODZENIE(QStringLiteral("Wartość nieprawidłowa"));
        return false;
    }
    // Cleared before Zmiana runs, which therefore gets the field's number from n.
    aktPole = 0;
    f->Sprawdz(true);
    przerysuj = false;
    if (Zmiana)
        Zmiana(nr, n, Z, nullptr);
    if (przerysuj)
        POKAZ(*this, Z, Zz, false);
    else
        POKAZPOLE(*this, Z, Zz, n, false);
    return true;
}

Formularz &Formularz::NaZmianePolaPrzyUtracieFocusu(KLGrupaZakladek *Z, ZakladkaFormularza *)
{
    // Field 0 as the new one means that none is entered; aktPole itself stays set.
    if (NaZmianePola)
        NaZmianePola(nr, 0, aktPole, Z);
    return *this;
}

void Formularz::WykonajAktPole(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    const int n = aktPole;
    CPole *f = pole(n);
    if (!f)
        return;
    const Value akcja = f->bWykonaj;
    akcja.eval({nr ? Value(*nr) : Value(), Value(0), Value(aktPoleP), Value()});
    // The action may move the selection or the tab, so the field is put back by its saved number
    // and the tab is asked for again.
    aktPole = n;
    aktPoleP = n;
    POKAZPOLE(*this, Z, Z ? Z->Wybrana() : Zz, n, true);
    Zaznacz(n, Z, Zz, false, std::nullopt, true);
}

} // namespace kl
