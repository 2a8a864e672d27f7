/*
 * Ties one form page to its tab: it sizes the page, routes the tab's events to painting, mouse and
 * keyboard code, and gives access to field values by number. Keys arrive through a handler kept in
 * the shared form state, which is put in place when the page gains focus and replaced by an idle
 * one when it loses it. On activation the field number parked in aktPoleP moves back to aktPole,
 * and field correction is suspended while a number is parked there.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "runtime/Conversions.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/Rounding.h"

namespace kl {

Formularz::Formularz(int nNr) : nr(nNr) {}

Formularz::Formularz(int nIlPole, double nPX, double nPY, double nWX, double nWY, KLGrupaZakladek *Z,
                     ZakladkaFormularza *Zz, QString cBitmapa)
    : m_Z(Z), m_Zz(Zz)
{
    const StanFormularzy &s = stanFormularzy();
    bitmapa = std::move(cBitmapa);
    pX = nPX;
    pY = nPY;
    wX = nWX * s.FormSkala;
    wY = nWY * s.FormSkala;
    X = 0;
    if (Z) {
        // A pane narrower than the page starts scrolled past the sheet's left margin.
        const double dostepne = Z->RealSize().width() - 2.0 - SCROLLGRUBOSC();
        // On a sheet 2100 units wide shown at 800 pixels with 700 available, the first formula
        // gives 450, but the limit of 165 page units, about 62.9 pixels, wins.
        if (dostepne < nWX) {
            X = nWX - dostepne / 2;
            const double granica = 165 * nWX / nPX;
            if (X > granica)
                X = granica;
        }
    }
    Y = nPY;
    ilPole = nIlPole;
    AktSum = false;
    JestSum = false;
    aktPole = 0;
    aktPoleP = 0;
    nrglowny = -1;
    // The slots start empty, so pole() gives null for each until a field is put there.
    if (nIlPole > 0)
        Pole.assign(static_cast<size_t>(nIlPole), nullptr);
    zainstalujObsluge();
    Pos = QPointF(0, 0);
    PosOst = QPointF(0, 0);
}

Formularz::~Formularz()
{
    // The tab's handlers capture this page by raw pointer, so they must be cleared if the tab
    // outlives it. m_Zz is a QPointer and is null when the tab went first. A handler newly added
    // in zainstalujObsluge needs its line here too.
    if (m_Zz) {
        m_Zz->naFocus = nullptr;
        m_Zz->naUtrateFocusu = nullptr;
        m_Zz->naKlik = nullptr;
        m_Zz->naWcisniecie = nullptr;
        m_Zz->naWcisnieciePrawego = nullptr;
        m_Zz->naRuch = nullptr;
        m_Zz->naZwolnienie = nullptr;
        m_Zz->naPodwojnyKlik = nullptr;
        m_Zz->naZmianeRozmiaru = nullptr;
        m_Zz->naMalowanie = nullptr;
    }
}

void Formularz::zainstalujObsluge()
{
    bPrzerysujPole = [this](int n) { POKAZPOLE(*this, m_Z, m_Zz, n, n == aktPole); };
    ZakladkaFormularza *zz = m_Zz;
    if (zz) {
        zz->naFocus = [this] {
            StanFormularzy &s = stanFormularzy();
            // Focus taken by a mouse click skips the restoring steps, which would replace aktPole
            // with the parked number. The flag serves one focus event and is then reset.
            if (!s.TylkoUstawFocus) {
                POKAZCZEKANIE(m_Z, m_Zz);
                SCROLLE(*this, m_Z, m_Zz);
                SCROLLEUSTAW(*this);
                aktPole = aktPoleP;
                aktPoleP = 0;
                Zaznacz(aktPole, m_Z, m_Zz, false, std::nullopt, false);
                POKAZ(*this, m_Z, m_Zz, true);
            } else {
                s.TylkoUstawFocus = false;
            }
            // Needed on both paths, since losing the focus left an idle key handler behind.
            s.ObslugaKlawiatury = blokKlawiatury();
            POKAZPOLE(*this, m_Z, m_Zz, aktPole, true);
        };
        zz->naUtrateFocusu = [this] {
            StanFormularzy &s = stanFormularzy();
            // Keys are cut off first. The fields are then corrected before Zmiana runs, so that
            // the change handler works on the corrected values.
            s.ObslugaKlawiatury = [](int) { return nicNieRob(); };
            ZAKONCZSUMATORJAKJEST(*this, m_Z, m_Zz);
            Sprawdz();
            if (Zmiana)
                Zmiana(nr, aktPole, m_Z, m_Zz);
            NaZmianePolaPrzyUtracieFocusu(m_Z, m_Zz);
        };
        const auto wezFocus = [this] {
            if (m_Zz && !m_Zz->hasFocus()) {
                // Set before setFocus, because the focus handler reads it.
                stanFormularzy().TylkoUstawFocus = true;
                m_Zz->setFocus(Qt::MouseFocusReason);
            }
        };
        zz->naKlik = [this, wezFocus](QPointF p) {
            wezFocus();
            Myszka(1, p, m_Z, m_Zz);
        };
        zz->naWcisniecie = [this, wezFocus](QPointF p) {
            wezFocus();
            Myszka(2, p, m_Z, m_Zz);
            stanFormularzy().ObslugaKlawiatury = blokKlawiatury();
        };
        zz->naRuch = [this](QPointF p) { Myszka(3, p, m_Z, m_Zz); };
        zz->naZwolnienie = [this](QPointF p) { Myszka(4, p, m_Z, m_Zz); };
        zz->naPodwojnyKlik = [this](QPointF p) { Myszka(4, p, m_Z, m_Zz); };
        zz->naWcisnieciePrawego = [this](QPointF) { stanFormularzy().ObslugaKlawiatury = blokKlawiatury(); };
        zz->naZmianeRozmiaru = [this] { SCROLLE(*this, m_Z, m_Zz); };
        zz->naMalowanie = [this] { POKAZ(*this, m_Z, m_Zz, false); };
    }
    // The main window's focus goes on to the selected page; the page made
    // last decides.
    GOkno().naFocus = [Z = m_Z, zz = m_Zz] {
        // This block captures guarded pointers to the strip and tab, not the page, so it stays
        // harmless after either is gone; a destroyed page has emptied naFocus.
        if (zz && Z && zz == Z->Wybrana() && zz->naFocus)
            zz->naFocus();
    };
}

std::function<Value(int)> Formularz::blokKlawiatury()
{
    // The block is stored outside the page and can outlive it, so the weak token is checked before
    // this is touched.
    return [this, zywa = zywy()](int klawisz) {
        if (zywa.expired())
            return nicNieRob();
        return Value(Klawiatura(klawisz, m_Z, m_Zz));
    };
}

CPole *Formularz::pole(int n) const
{
    // Numbers start at 1. The value methods below use the result unchecked, so they must be given
    // the number of a filled slot.
    if (n < 1 || n > static_cast<int>(Pole.size()))
        return nullptr;
    return Pole[static_cast<size_t>(n - 1)].get();
}

Decimal Formularz::WNOgr(int n) const
{
    // Reads the content without its cap, unlike w(): for 250 capped at 100 this gives 250 and w()
    // gives 100.
    return val(pole(n)->tresc);
}

Decimal Formularz::w(int n) const
{
    const CPole *f = pole(n);
    const Decimal wartosc = val(f->tresc);
    if (f->ograniczenie.isEmpty())
        return wartosc;
    const Decimal limit = val(f->ograniczenie);
    return limit < wartosc ? limit : wartosc;
}

Formularz &Formularz::p(int n, const Decimal &wartosc)
{
    CPole *f = pole(n);
    f->tresc = strTrim(wartosc, std::nullopt, f->ilMPprzecinku);
    return *this;
}

Formularz &Formularz::nzero(int n, const Decimal &wartosc)
{
    CPole *f = pole(n);
    f->tresc = strTrim(wartosc < Decimal(0) ? Decimal(0) : wartosc, std::nullopt, f->ilMPprzecinku);
    return *this;
}

Formularz &Formularz::ogr(int n, const Decimal &wartosc)
{
    CPole *f = pole(n);
    // Only the cap changes, so the typed content returns to view when the cap is raised. A
    // negative limit becomes zero.
    f->ograniczenie = strTrim(wartosc < Decimal(0) ? Decimal(0) : wartosc, std::nullopt, f->ilMPprzecinku);
    return *this;
}

Formularz &Formularz::ogrinfo(int n, const Decimal &kwota, const QString &tekst)
{
    // w() already applies the field's own cap, so a cap at or below the rounded amount keeps the
    // message from appearing. The value is not changed here.
    if (w(n) > ZAOKRAGLIJ(kwota, 2))
        info(tekst);
    return *this;
}

Formularz &Formularz::info(const QString &tekst)
{
    if (POKAZUJ_INFORMACJE())
        POWIADOMIENIE(tekst + QStringLiteral("\r\n\r\nInformację tę możesz wyłączyć w menu Opcje."));
    return *this;
}

Formularz &Formularz::MakeAllEditable()
{
    // This also subjects the fields to their upper bounds, which CPole::Sprawdz enforces for
    // amounts and bounded numbers only when editable.
    for (int i = 1; i <= ilPole; ++i)
        if (CPole *f = pole(i))
            f->editable = true;
    return *this;
}

Formularz &Formularz::Sprawdz()
{
    // A parked field number means the page is waiting to be activated again, and its contents are
    // left alone until then.
    if (aktPoleP > 0)
        return *this;
    for (int i = 1; i <= ilPole; ++i)
        if (CPole *f = pole(i))
            f->Sprawdz(true);
    return *this;
}

Formularz &Formularz::Aktywuj(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    POKAZCZEKANIE(Z, Zz);
    SCROLLE(*this, Z, Zz);
    SCROLLEUSTAW(*this);
    // The number must be copied before it is cleared; clearing it also lets Sprawdz work again.
    // Unlike the focus handler, this path installs no key handler.
    aktPole = aktPoleP;
    aktPoleP = 0;
    Zaznacz(aktPole, Z, Zz, false, std::nullopt, false);
    POKAZ(*this, Z, Zz, true);
    POKAZPOLE(*this, Z, Zz, aktPole, true);
    return *this;
}

} // namespace kl
