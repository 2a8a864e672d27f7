/*
 * Turns mouse events on a form page into selection, edits and scrolling. Myszka passes events to
 * an open summator, converts the point to page units and decides which field is left or entered;
 * MyszkaKlik then acts on the field in aktPole, toggling a choice, opening a summator or placing
 * the cursor. A drag is spread over several calls and lives in wcisniety, Pos and PosOst. Vertical
 * coordinates grow upwards, while the vertical scroll bar counts from the top.
 */
#include "annual/engine/Formularz.h"

#include "annual/engine/FormularzPokaz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumatory.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "runtime/Conversions.h"
#include "suite/printer/Czcionka.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

#include <QElapsedTimer>
#include <QTime>

namespace kl {

namespace {

double sekundyMonotoniczne()
{
    StanFormularzy &s = stanFormularzy();
    if (s.zegarKlikniec)
        return s.zegarKlikniec();
    static QElapsedTimer zegar;
    if (!zegar.isValid())
        zegar.start();
    return zegar.nsecsElapsed() / 1e9;
}

// The last click handled, per field: a double click is two on one field.
struct OstatniKlik {
    // Only compared with the clicked field, never followed, so it may outlive the field.
    const CPole *pole = nullptr;
    double czas = 0;
};
OstatniKlik &ostatniKlik()
{
    static OstatniKlik k;
    return k;
}

bool wPolu(const CPole &f, double px, double py)
{
    return f._pos.x() <= px && px <= f._pos.x() + f._size.width() && f._pos.y() <= py &&
           py <= f._pos.y() + f._size.height();
}

} // namespace

Formularz &Formularz::Myszka(int rodzaj, QPointF p, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    if (!Z || Z->Wybrana() != Zz)
        return *this;
    if (AktSum && FormSum) {
        // Held here so that the summator lives through a click that closes it.
        const std::shared_ptr<Formularz> sumator = FormSum;
        sumator->Myszka(rodzaj, p, Z, Zz);
        return *this;
    }
    const double t = SCROLLGRUBOSC();
    const double W = Z->RealSize().width();
    const double H = Z->RealSize().height();
    // Strictly inside the frame and the scroll bars on the right and at the bottom: with W 800 and
    // t 20, x runs from above 1 to below 779.
    const auto wObszarze = [&](QPointF q) {
        return 1 < q.x() && q.x() < W - 1 - t && 1 + t < q.y() && q.y() < H - 1;
    };
    if (!wObszarze(p))
        return *this;
    auto &strony = F();
    Formularz *glowna = nullptr;
    if (JestSum && nrglowny >= 1 && nrglowny <= static_cast<int>(strony.size()))
        glowna = strony[static_cast<size_t>(nrglowny - 1)].get();
    if (JestSum && glowna) {
        // The point goes from the window to the pane: the main page's scroll is added and the
        // pane's place on that page taken off.
        p.rx() += glowna->X - XX;
        p.ry() += glowna->Y - YY;
    }
    const QPointF obszar(p.x() - 1, p.y() - 1 - t);
    // For example p.x 101, X 50, pX 2000 and wX 1000 give (100 + 50) * 2 = 300.
    const double px = (p.x() - 1 + X) * pX / wX;
    const double py = (p.y() - 1 - t + Y) * pY / wY;

    if (rodzaj == 1) {
        if (JestSum && (obszar.x() < 0 || obszar.x() > wXX || obszar.y() < 0 || obszar.y() > wYY)) {
            // A click beside the pane closes it and goes back to its field.
            Odznacz(aktPole, Z, Zz);
            const int wejscie = ZAKONCZSUMATOR(*this, Z, Zz);
            if (glowna) {
                glowna->Zaznacz(wejscie, Z, Zz, false, std::nullopt, true);
                POKAZ(*glowna, Z, Z->Wybrana(), false);
            }
            return *this;
        }
        int trafione = 0;
        // There is no break, so where fields overlap the one with the highest number is hit.
        for (int i = 1; i <= ilPole; ++i)
            if (const CPole *f = pole(i); f && f->typ >= 0 && wPolu(*f, px, py))
                trafione = i;
        if (trafione > 0 && trafione == aktPole) {
            MyszkaKlik(obszar, false, Z, Zz);
            if (!AktSum)
                POKAZPOLE(*this, Z, Zz, trafione, true);
        } else if (trafione > 0) {
            // If the old field refuses to be left, it stays active and the clicked one is not
            // entered.
            if (aktPole <= 0 || Odznacz(aktPole, Z, Zz))
                Zaznacz(trafione, Z, Zz, true, obszar, true);
        } else if (aktPole > 0) {
            Odznacz(aktPole, Z, Zz);
        }
    }
    if (rodzaj == 2) {
        if (aktPole > 0 && aktPole <= static_cast<int>(Pole.size())) {
            if (const CPole *f = pole(aktPole); f && !wPolu(*f, px, py))
                Odznacz(aktPole, Z, Zz);
        }
        wcisniety = true;
    }
    if (rodzaj == 3) {
        // Updated with wcisniety false too, so the first step of a drag is measured from the last
        // pointer position seen.
        PosOst = Pos;
        Pos = p;
        if (wcisniety) {
            Zz->ustawWskaznik(4);
            StanFormularzy &s = stanFormularzy();
            if (wObszarze(p)) {
                // The sheet follows the pointer.
                if (s.oScrH)
                    s.oScrH->ustawPozycje(s.oScrH->pozycja() + (PosOst.x() - Pos.x()));
                // The sign differs because this bar counts from the top: a pointer 10 higher adds
                // 10 to its position.
                if (s.oScrV)
                    s.oScrV->ustawPozycje(s.oScrV->pozycja() - (PosOst.y() - Pos.y()));
                POKAZ(*this, Z, Z->Wybrana(), false);
            } else {
                Zz->ustawWskaznik(0);
                wcisniety = false;
            }
        }
    }
    if (rodzaj == 1 || rodzaj == 4) {
        Zz->ustawWskaznik(0);
        wcisniety = false;
    }
    return *this;
}

// Does not paint the field itself: Myszka or Zaznacz does that after MyszkaKlik returns.
void Formularz::zastosujZmiane(KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    przerysuj = false;
    if (Zmiana)
        Zmiana(nr, aktPole, Z, nullptr);
    if (przerysuj)
        POKAZ(*this, Z, Zz, false);
}

Formularz &Formularz::MyszkaKlik(QPointF klik, bool lPrawo, KLGrupaZakladek *Z, ZakladkaFormularza *Zz)
{
    StanFormularzy &s = stanFormularzy();
    CPole *f = pole(aktPole);
    const double teraz = sekundyMonotoniczne();
    OstatniKlik &ostatni = ostatniKlik();
    // Clicks at 10.00 and 10.25 on one field count as double. Each click becomes the last one, so
    // a third at 10.50 does too.
    const bool podwojny = f && ostatni.pole == f && teraz - ostatni.czas >= 0 && teraz - ostatni.czas < 0.3;
    ostatni = {f, teraz};
    s.OstatniMyszkaKlik = QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
    if (podwojny && !f->bWykonaj.isUndefined()) {
        WykonajAktPole(Z, Zz);
        // Fetched again because the action may have changed the fields.
        f = pole(aktPole);
    }
    if (!f || (!f->editable && !trybEksperta()))
        return *this;
    if (ilPole < 1)
        return *this;
    if (aktPole > 0 && f->sumator > 0 && !f->blokujSumator) {
        FormSum = ZROBSUMATOR(f->sumator, nr.value_or(0), aktPole);
        FSum() = FormSum;
        Odznacz(aktPole, Z, Zz);
        if (FormSum) {
            AktSum = true;
            FormSum->X = 0;
            FormSum->Y = 0;
            FormSum->Rysuj(s.oFormSum.get(), s.oForm.get(), false, false, QPointF(FormSum->XX, FormSum->YY),
                           QSizeF(FormSum->wXX, FormSum->wYY), true, true);
            POKAZ(*this, Z, Z ? Z->Wybrana() : Zz, false);
            FormSum->Zaznacz(FormSum->aktPole, Z, Zz, false, std::nullopt, true);
        }
        return *this;
    }
    if (f->typ < 0)
        return *this;

    // Brought into the frame of klik, so that the two can be compared directly.
    const double x0 = f->pos.x() * wX / pX - X;
    const double y0 = f->pos.y() * wY / pY - Y;
    const double w = f->size.width() * wX / pX;
    const double h = f->size.height() * wY / pY;
    const double x = klik.x();
    const double y = klik.y();
    const auto przelacz = [&] {
        f->tresc = val(f->tresc).isZero() ? QStringLiteral("1") : QStringLiteral("0");
    };
    switch (f->typ) {
    case 20:
        for (int i = 1; i <= f->dl; ++i) {
            // Options stand evenly from the left edge to the right: w 200 and dl 3 give x0, x0 +
            // 100 and x0 + 200. A single option would divide by zero, so it stands at x0.
            const double cx = f->dl > 1 ? x0 + w * (i - 1) / (f->dl - 1) : x0;
            if (cx - 2.5 * h <= x && x <= cx + 2.5 * h && y0 - 2 * h <= y && y <= y0 + 3 * h) {
                const QString opcja = strTrim(Decimal(i));
                // A click on the chosen option takes the choice away; the space bar stores the
                // same -1.
                f->tresc = f->tresc == opcja ? QStringLiteral("-1") : opcja;
                zastosujZmiane(Z, Zz);
            }
        }
        return *this;
    case 22:
        if (x0 - 2.5 * h <= x && x <= x0 + 2.5 * h && y0 - 2 * h <= y && y <= y0 + 3 * h) {
            przelacz();
            zastosujZmiane(Z, Zz);
        }
        return *this;
    case 23:
        // No spot is tested here, unlike type 22: a click anywhere in the field toggles it.
        przelacz();
        zastosujZmiane(Z, Zz);
        return *this;
    case 21:
        f->poptresc = f->poptrescwpisana = QStringLiteral("a");
        zastosujZmiane(Z, Zz);
        return *this;
    case 4:
    case 5:
        return *this;
    default:
        break;
    }
    const int dlugosc = static_cast<int>(f->tresc.size());
    if (f->pola) {
        const double dx = x - x0;
        PoleKursor = dlugosc + 1;
        // Boxes are w / dl wide: with w 100, dl 10 and dx 34 the fourth box is hit, but a text of
        // 2 characters holds the cursor at 3.
        for (int i = 1; i <= f->dl; ++i)
            if (dx < w * i / f->dl) {
                PoleKursor = std::min(i, dlugosc + 1);
                break;
            }
        return *this;
    }
    kursorWTekscie(*f, klik, lPrawo);
    return *this;
}

void Formularz::kursorWTekscie(CPole &f, QPointF klik, bool lPrawo)
{
    StanFormularzy &s = stanFormularzy();
    oPSForm = JestSum ? s.oFormSum.get() : s.oForm.get();
    double x0 = f.pos.x() * wX / pX - X;
    double y0 = f.pos.y() * wY / pY - Y;
    const double w = f.size.width() * wX / pX;
    const bool wieleLinii = f.size.height() > 250;
    double L = f.size.height() * wY / pY;
    if (wieleLinii) {
        y0 = (f.pos.y() + f.size.height() - 40) * wY / pY - Y;
        L = 40 * wY / pY;
    }
    Czcionka czcionka;
    czcionka.nazwa = QStringLiteral("Arial");
    czcionka.wysokosc = 0.9 * L;
    czcionka.szerokosc = L / 3;
    czcionka.stronaKodowa = 238;
    czcionka.utworz();
    ustawCzcionke(&czcionka);
    const QString &t = f.tresc;
    const double x = klik.x();
    const double y = klik.y();
    // Every way out goes through here, because the local font must be deselected before it is
    // destroyed.
    const auto koniec = [&](int kursor) {
        PoleKursor = kursor;
        ustawCzcionke(nullptr);
    };
    if (wieleLinii) {
        if (w > 0) {
            int start = 1;
            int n = ileMozeSieZmiescicWLinii(t, start, w, czcionka);
            while (true) {
                const QString linia = t.mid(start - 1, n);
                // The suggested count is checked against the measured width and cut by one until
                // the line fits.
                if (szerokosc(linia) <= w) {
                    if (0 < y - y0 && y - y0 < czcionka.wysokoscTekstu()) {
                        const double dx = x - x0;
                        for (int j = 1; j <= linia.size(); ++j)
                            if (dx < szerokosc(linia.left(j)))
                                return koniec(start + j);
                        return koniec(start + n);
                    }
                    start += n;
                    n = ileMozeSieZmiescicWLinii(t, start, w, czcionka);
                    y0 -= L + 5;
                } else {
                    --n;
                }
                if (start >= t.size() || n <= 0)
                    break;
            }
        }
    } else {
        if (w > 0) {
            // The font is narrowed by 1 at a time until the text fits, so the widths measured
            // below are those of the narrowed font. No width under 1 is tried.
            for (double c = L / 3; c >= 1; c -= 1) {
                czcionka.szerokosc = c;
                czcionka.utworz();
                ustawCzcionke(&czcionka);
                if (szerokosc(t) <= w)
                    break;
            }
        }
        // Right-aligned text ends at the field's right edge: with w 200 and a text 50 wide it
        // starts at x0 + 150.
        if (lPrawo)
            x0 += w - szerokosc(t);
        const double dx = x - x0;
        // With characters 10 wide a dx of 14 gives j 2, the cursor before the second character.
        for (int j = 1; j <= t.size(); ++j)
            if (dx < szerokosc(t.left(j)))
                return koniec(j);
    }
    koniec(static_cast<int>(t.size()) + 1);
}

} // namespace kl
