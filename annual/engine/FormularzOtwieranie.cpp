/*
 * Drives the life cycle of the one form on the main window's pane. otworzFormularz closes the form
 * on display, activates the new one in the set, prepares the runtime, builds the strip and the
 * pages, fills them and activates page 1. The steps communicate through the single StanFormularzy
 * object and the page list F(), so their order matters: the hooks are reset before the new form
 * installs its own. The type code and filer stored there let URUCHOMFORMULARZAKTUALNY open the
 * same form again.
 */
#include "annual/engine/FormularzOtwieranie.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kl {

namespace {
std::optional<int> &ustalonaSzerokosc()
{
    static std::optional<int> s;
    return s;
}
} // namespace

int szerokoscPulpitu()
{
    // Tests whether a width was set, not its value, so a fixed width of 0 is returned as 0 and the
    // screen is not asked.
    if (ustalonaSzerokosc())
        return *ustalonaSzerokosc();
    // The cast gives null both without an application object and with a plain QCoreApplication;
    // primaryScreen() is then not called and the width is 0.
    const QScreen *ekran = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                               ? QGuiApplication::primaryScreen()
                               : nullptr;
    return ekran ? ekran->geometry().width() : 0;
}

void ustawSzerokoscPulpitu(std::optional<int> szerokosc)
{
    ustalonaSzerokosc() = szerokosc;
}

bool INICJALIZACJAFORMULARZA()
{
    if (!oAktywnyFormularzDane())
        return false;
    StanFormularzy &s = stanFormularzy();
    // Desktops wider than 1024 get a fifth more, and the result is capped at 3.0: nScale 1.5 on a
    // 1920 desktop gives 1.8, while 2.75 would give 3.3 and becomes 3.0. A width of 0 or exactly
    // 1024 adds nothing.
    s.FormSkala = DPISCALE::nScale() * (szerokoscPulpitu() > 1024 ? 1.2 : 1.0);
    s.FormSkala = std::min(3.0, s.FormSkala);
    oDruk().reset();
    // The hooks become no-ops so that handlers left by the previous form cannot run against the
    // new one before it installs its own.
    const auto nic = [] { return nicNieRob(); };
    s.ObslugaKlawiatury = [](int) { return nicNieRob(); };
    s.ZakonczIZapiszForm = nic;
    s.PrzeczytajForm = nic;
    s.SprawdzFormularz = nic;
    s.JestFormularz = true;
    QWidget *obszar = GOkno().drawingArea;
    const QSize rozmiar = obszar ? obszar->size() : QSize(1, 1);
    s.oPSForm = std::make_unique<PrzestrzenPrezentacji>(rozmiar.width(), rozmiar.height());
    // New bars every time; SCROLLE places them per page.
    delete s.oScrH.data();
    delete s.oScrV.data();
    s.oScrH = new SuwakFormularza();
    s.oScrH->ustawTyp(SuwakFormularza::POZIOMY);
    s.oScrH->utworz();
    s.oScrV = new SuwakFormularza();
    s.oScrV->ustawTyp(SuwakFormularza::PIONOWY);
    s.oScrV->utworz();
    GOkno().UaktualnijTlo();
    return true;
}

void TWORZGRUPEZAKLADEK()
{
    StanFormularzy &s = stanFormularzy();
    // The strip held before is replaced; its pages went with usunWszystkie.
    if (s.ZFormularz)
        s.ZFormularz->deleteLater();
    // deleteLater keeps the old strip alive until control returns to the event loop. The copy
    // actions set in otworzFormularz reopen a form from the strip itself, so the call must be able
    // to unwind through it.
    s.ZFormularz = new KLGrupaZakladek(GOkno().okno, GOkno().drawingArea, QPointF(0, 0), QPointF(0, 0));
}

void ZAKONCZENIEFORMULARZA()
{
    StanFormularzy &s = stanFormularzy();
    if (s.JestFormularz) {
        auto &strony = F();
        for (int i = 1; i <= s.Filosc; ++i) {
            // Filosc may exceed the number of stored pages; the walk ends at the smaller of the
            // two, so Filosc 4 with 2 pages visits pages 1 and 2.
            if (i > static_cast<int>(strony.size()))
                break;
            Formularz *f = strony[static_cast<size_t>(i - 1)].get();
            if (f && f->Zmiana)
                f->Zmiana(f->nr, f->aktPole, s.ZFormularz,
                          s.ZFormularz ? s.ZFormularz->Zakladka(i) : nullptr);
        }
        // Runs after each page's Zmiana, so it sees their committed changes, and while oPSForm
        // still exists and JestFormularz is still true.
        if (s.ZakonczIZapiszForm)
            s.ZakonczIZapiszForm();
        s.oPSForm.reset();
        GOkno().UaktualnijTlo();
    }
    s.JestFormularz = false;
}

void ZAKONCZENIEFORMULARZAALL()
{
    ZAKONCZENIEFORMULARZA();
    StanFormularzy &s = stanFormularzy();
    s.oForm.reset();
    s.oBitmapBackground.reset();
    s.oFormSum.reset();
}

void URUCHOMFORMULARZAKTUALNY()
{
    const StanFormularzy &s = stanFormularzy();
    if (!s.TypFormularza)
        return;
    const int K = s.KtoSklada;
    // Index into the two-element per-filer copy numbers: filer 1 uses slot 1 and any other value
    // falls back to slot 0.
    const size_t k = K == 1 ? 1 : 0;
    switch (*s.TypFormularza) {
    case 1:
        URUCHOMPIT36(K);
        break;
    case 2:
        URUCHOMPIT37(K);
        break;
    case 3:
        URUCHOMPITD();
        break;
    case 4:
        URUCHOMPITO(K, s.DoKtoregoSkladaO.value_or(0), s.KtorySkladaO[k]);
        break;
    case 24:
        URUCHOMPITIP(K, s.DoKtoregoSkladaIP.value_or(0));
        break;
    case 5:
        URUCHOMPITM(K);
        break;
    case 6:
        URUCHOMPITB(K, s.DoKtoregoSkladaB.value_or(0), s.KtorySkladaB[k]);
        break;
    case 7:
        URUCHOMPIT2K();
        break;
    case 8:
        URUCHOMPIT28(K);
        break;
    case 10:
        URUCHOMPIT28B(K, s.KtorySklada28B[k]);
        break;
    case 11:
        URUCHOMPITZ(K, s.DoKtoregoSkladaZ.value_or(0));
        break;
    case 12:
        URUCHOMPIT36L(K);
        break;
    case 13:
        URUCHOMPIT38(K);
        break;
    case 16:
        URUCHOMPITZG(K, s.KtorySkladaZG[k]);
        break;
    case 18:
        URUCHOMPIT39(K);
        break;
    case 19:
        URUCHOMORDZU(K, s.DoKtoregoSkladaOrdZU.value_or(0));
        break;
    case 20:
        URUCHOMPITBR(K, s.DoKtoregoSkladaBR.value_or(0), s.KtorySkladaBR[k]);
        break;
    case 21:
        URUCHOMPITDS(K, s.DoKtoregoSkladaDS.value_or(0), s.KtorySkladaDS[k]);
        break;
    case 22:
        URUCHOMPITMIT(K, s.DoKtoregoSkladaMIT.value_or(0), s.KtorySkladaMIT[k]);
        break;
    case 23:
        URUCHOMDSF1(K);
        break;
    case 25:
        URUCHOMPITWZR(K);
        break;
    case 26:
        URUCHOMPITWZ(K, s.DoKtoregoSkladaWZ.value_or(0), s.KtorySkladaWZ[k]);
        break;
    default:
        break;
    }
}

bool otworzFormularz(int osoba, const OtwieranyFormularz &opis)
{
    StanFormularzy &s = stanFormularzy();
    // Closing comes first so that the old pages commit before AktywizujFormularz switches the
    // active form. A later false return therefore leaves the old form closed, not restored.
    if (s.JestFormularz) {
        ZAKONCZENIEFORMULARZA();
        if (s.ZFormularz)
            s.ZFormularz->usunWszystkie();
    }
    const auto &zestawienie = oAktywneZestawienie();
    if (!zestawienie || !zestawienie->Zainicjalizowany())
        return false;
    // A return that a married couple files jointly is always shown for
    // person 0; each spouse's own returns (PIT-28, PIT-38 ...) keep theirs.
    const bool wspolny =
        !opis.kopia && !opis.doFormularza && zestawienie->CzySkladanyWspolnie(opis.cFormularz);
    // For a joint return a request for person 1 also becomes person 0. Persons count from 0 here,
    // while the set is given them from 1, hence the + 1 below.
    s.KtoSklada = wspolny ? 0 : osoba;
    if (opis.kopia)
        zestawienie->AktywizujFormularz(s.KtoSklada + 1, opis.cFormularz, *opis.kopia + 1, opis.doFormularza);
    else if (opis.doFormularza)
        zestawienie->AktywizujFormularz(s.KtoSklada + 1, opis.cFormularz, std::nullopt, opis.doFormularza);
    else
        zestawienie->AktywizujFormularz(s.KtoSklada + 1, opis.cFormularz);
    if (!INICJALIZACJAFORMULARZA())
        return false;
    s.TypFormularza = opis.typFormularza;
    TWORZGRUPEZAKLADEK();
    KLGrupaZakladek *Z = s.ZFormularz;
    Z->formularz(opis.tytul, opis.strony);
    if (opis.kolor)
        s.FormKolor = opis.kolor;
    auto &strony = F();
    // Pages are assigned by index without growing the list, so F() must already hold at least
    // opis.strony slots when the loop starts.
    for (int i = 1; i <= opis.strony; ++i)
        if (opis.zrobStrone)
            strony[static_cast<size_t>(i - 1)] = opis.zrobStrone(i, Z, Z->Zakladka(i));
    Z->utworzono();
    Z->dostosuj();
    if (opis.uzupelnij)
        opis.uzupelnij();
    if (opis.kopia && opis.iloscKopii && opis.otworzKopie) {
        // Each action opens the attachment again, the new one at the count.
        const int k = *opis.kopia;
        const int n = *opis.iloscKopii;
        // The opener is captured by value because opis is only a reference and the actions fire
        // after this function has returned. With copy k = 1 of n = 3 they open copies 0, 2 and 3.
        const auto otworz = opis.otworzKopie;
        Z->deklaracja(
            k, n, [otworz, k] { otworz(k - 1); }, [otworz, k] { otworz(k + 1); }, [otworz, n] { otworz(n); },
            opis.maksimumKopii);
    }
    if (opis.sprawdz)
        s.SprawdzFormularz = opis.sprawdz;
    if (!strony.empty() && strony.front())
        strony.front()->Aktywuj(Z, Z->Zakladka(1));
    return true;
}

} // namespace kl
