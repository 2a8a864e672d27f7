/*
 * Works out the geometry of a summator pane and ties the pane to the page that opened it. The
 * constructor sets size and place and reserves empty field slots, which a make function then
 * fills. Przygotuj comes after that, because it reads the starting field's text, and it sets the
 * two callbacks through which drawing and changes are later routed by TypSum.
 */
#include "annual/engine/summators/Sumator.h"

#include "annual/engine/summators/RysujSumator.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/summators/Sumatory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"

namespace kl {

Sumator::Sumator(int nIlSum, double nPX, double nPY, double nWX, double nWY, double nX, double nY, int nIlM,
                 double nAddYY, double nSzerokosc, double nWysokosc)
    : Formularz(BezInit{})
{
    addYY = nAddYY;
    bitmapa = QStringLiteral("rys");
    pX = nPX;
    pY = nPY;
    wX = nWX;
    wY = nWY;
    wXX = nSzerokosc == 0 ? nIlSum * 350 + 950 : nSzerokosc;
    wYY = nWysokosc == 0 ? (nIlM + 1) * 60 + 30 + nAddYY : nWysokosc;
    XX = nX;
    YY = nY;
    // Clamped in page units, before the conversion to pixels: a pane 1360 wide asked for at 800 on
    // a 2100 sheet moves to 740. A pane wider than the sheet gets a negative XX.
    if (XX + wXX > pX)
        XX = pX - wXX;
    if (YY + wYY > pY)
        YY = pY - wYY;
    XX = XX * nWX / nPX;
    YY = YY * nWY / nPY;
    wXX = wXX * nWX / nPX;
    wYY = wYY * nWY / nPY;
    const double skala = stanFormularzy().FormSkala;
    XX *= skala;
    YY *= skala;
    // The sheet is scaled together with the pane, which keeps the ratio between page and device
    // units valid for drawing.
    wX *= skala;
    wY *= skala;
    wXX *= skala;
    wYY *= skala;
    X = 0;
    Y = 0;
    ilPole = nIlSum * nIlM;
    ilSum = nIlSum;
    ilM = nIlM;
    AktSum = false;
    aktPole = 0;
    aktPoleP = 0;
    JestSum = true;
    if (ilPole > 0)
        Pole.assign(static_cast<size_t>(ilPole), nullptr);
    nrmin = 0;
    nrmax = 0;
    Pos = QPointF(0, 0);
    PosOst = QPointF(0, 0);
}

Formularz &Sumator::FormBegin(bool)
{
    // A summator page always draws into the summator bitmap.
    return Formularz::FormBegin(true);
}

Sumator &Sumator::destroy()
{
    Pole.clear();
    return *this;
}

void Sumator::Przygotuj(const std::shared_ptr<Sumator> &s, int kod, int strona, int pole, int start)
{
    s->TypSum = kod;
    // The pane itself stores both callbacks, so a captured shared_ptr would form a cycle and the
    // pane would not be freed.
    std::weak_ptr<Sumator> slaby = s;
    s->Tlo = [slaby](Formularz &) {
        if (auto t = slaby.lock())
            RYSUJSUMATOR(*t);
    };
    s->wejsciowe = pole;
    // What the pane covers is kept above the pane's own rows of the
    // summator bitmap.
    StanFormularzy &st = stanFormularzy();
    if (st.oForm && st.oFormSum)
        st.oFormSum->kopiuj(*st.oForm, QRectF(0, s->wYY + 10, s->wXX, 2 * s->wYY + 12),
                            QRectF(s->XX, s->YY, s->XX + s->wXX, s->YY + s->wYY + 2));
    s->nrglowny = strona;
    s->Zmiana = [slaby](std::optional<int>, int n, KLGrupaZakladek *, ZakladkaFormularza *) {
        if (auto t = slaby.lock())
            ZMIANASUMATOR(*t, n);
    };
    s->nr = -1;
    s->aktPole = start;
    const CPole *f = s->pole(start);
    // The cursor starts behind the last character: a text of five gives 6, an empty or absent
    // field 1.
    s->PoleKursor = f ? static_cast<int>(f->tresc.size()) + 1 : 1;
}

} // namespace kl
