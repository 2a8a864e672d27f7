#include "annual/engine/FormularzWydruk.h"

#include "annual/document/Serializator.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/functions/Dialogs.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

#include <QSizeF>

#include <optional>

namespace kl {

namespace {

// The sheet the forms are drawn for, in tenths of a millimetre.
constexpr double ARKUSZ_SZEROKOSC = 2110;
constexpr double ARKUSZ_WYSOKOSC = 2960;

void odmalujWybrana()
{
    KLGrupaZakladek *Z = stanFormularzy().ZFormularz;
    if (!Z)
        return;
    if (ZakladkaFormularza *z = Z->Wybrana(); z && z->naMalowanie)
        z->naMalowanie();
}

// The output of the choice made last, made anew without asking: a job that
// skips the printer choice after an earlier job has ended has none left.
bool wznowOstatniWybor()
{
    StanDrukarki &d = stanDrukarki();
    if (!d.DrukarkaOstatniaObiekt)
        return false;
    const WyborDrukarki ostatni = *d.DrukarkaOstatniaObiekt;
    auto wybor = std::move(d.wybor);
    d.wybor = [ostatni](const StanDrukarki &) { return std::optional<WyborDrukarki>(ostatni); };
    const bool jest = WYBORDRUKARKI();
    d.wybor = std::move(wybor);
    return jest;
}

// The output of the running job. Opening a form during the job empties
// oDruk, so the job keeps its output, and with it the print surface, here
// and puts it back whenever it draws or ends.
std::shared_ptr<WyjscieDruku> &wyjscieZadania()
{
    static std::shared_ptr<WyjscieDruku> wyjscie;
    return wyjscie;
}

void przywrocWyjscie()
{
    if (const auto &wyjscie = wyjscieZadania())
        oDruk() = wyjscie;
}

struct KoloryFormularza {
    std::optional<int> szary, ciemny, kolor;
};

KoloryFormularza zachowajKolory()
{
    const StanFormularzy &s = stanFormularzy();
    return {s.FormSzary, s.FormCiemny, s.FormKolor};
}

void przywrocKolory(const KoloryFormularza &k)
{
    StanFormularzy &s = stanFormularzy();
    s.FormSzary = k.szary;
    s.FormCiemny = k.ciemny;
    s.FormKolor = k.kolor;
}

} // namespace

QString &NazwaWydruku()
{
    static QString nazwa;
    return nazwa;
}

PrzestrzenPrezentacji *&PrzestrzenDruku()
{
    static PrzestrzenPrezentacji *ps = nullptr;
    return ps;
}

std::vector<WpisSprawdzenia> &FormularzPoprawny()
{
    static std::vector<WpisSprawdzenia> wpisy;
    return wpisy;
}

bool FormularzWydruk::Rozpocznij(bool pomijajDrukarke)
{
    StanFormularzy &s = stanFormularzy();
    lPomijajDrukarke = pomijajDrukarke;
    s.WTrakcieDrukowania = true;
    if (!lPomijajDrukarke) {
        ZRESETUJDOWYBORUDRUKARKI();
        DRUKARKAUSTALORIENTACJEPREFEROWANA(1);
    }

    NazwaWydruku() = oSerializator().wezNazwe();
    if (const auto &fd = oAktywnyFormularzDane())
        NazwaWydruku() += QLatin1Char(' ') + fd->PobierzNazweDeklaracjiPrzyjazna();
    PROPONOWANANAZWAWYDRUKU(NazwaWydruku());

    // Without any output to go on, the user is asked after all rather than
    // the job printing nowhere.
    const bool pytaj = !lPomijajDrukarke || (!oDruk() && !wznowOstatniWybor());
    if (pytaj) {
        if (!WYBORDRUKARKI()) {
            s.WTrakcieDrukowania = false;
            return false;
        }
        odmalujWybrana();
    }

    PoleWydruku = DRUKARKAPAPERSIZE();
    PoleWydruku[5] -= PoleWydruku[3];
    PoleWydruku[3] = 0;
    PoleWydruku[4] -= PoleWydruku[2];
    PoleWydruku[2] = 0;
    const double margines = PoleWydruku[4] > 2050 ? 60 : 0;
    PoleWydruku[4] -= margines;
    PoleWydruku[5] -= margines;
    PRZYGOTUJPOLEWYDRUKU(PoleWydruku, 1, ARKUSZ_SZEROKOSC, ARKUSZ_WYSOKOSC);
    DRUKROZPOCZNIJ();
    wyjscieZadania() = oDruk();

    // The output's own surface, one unit a tenth of a millimetre, its page
    // the printable area.
    PrzestrzenDruku() = przestrzenDruku();
    if (PrzestrzenPrezentacji *ps = PrzestrzenDruku()) {
        const QSizeF strona(PoleWydruku[4], PoleWydruku[5]);
        ps->ustawRozmiarStrony(strona);
        ps->ustawViewport(QRectF(QPointF(0, 0), strona));
    }
    lPierwszaWydrukowana = false;
    DRUKARKAPOCZATEK(PrzestrzenDruku());
    return true;
}

bool FormularzWydruk::DrukujFormularz()
{
    StanFormularzy &s = stanFormularzy();
    przywrocWyjscie();
    PrzestrzenPrezentacji *ps = PrzestrzenDruku();
    DRUKARKAWZNOW(ps);
    const KoloryFormularza ekranowe = zachowajKolory();
    const StanDrukarki &d = stanDrukarki();
    if (!d.DrukarkaZacieniowanie && !d.lDrukPDF) {
        const int bialy = kolorRGB(255, 255, 255);
        s.FormSzary = bialy;
        s.FormCiemny = bialy;
        s.FormKolor = bialy;
    } else if (d.DrukarkaMono && !d.lDrukPDF) {
        s.FormSzary = kolorRGB(217, 217, 217);
        s.FormCiemny = kolorRGB(191, 191, 191);
        s.FormKolor = kolorRGB(180, 180, 180);
    }

    const auto strona = [](int i) -> Formularz * {
        const auto &strony = F();
        return i >= 1 && i <= static_cast<int>(strony.size()) ? strony[static_cast<size_t>(i - 1)].get()
                                                              : nullptr;
    };
    KLGrupaZakladek *Z = s.ZFormularz;
    for (int i = 1; i <= s.Filosc; ++i)
        if (Formularz *f = strona(i); f && f->Zmiana)
            f->Zmiana(f->nr, f->aktPole, Z, Z ? Z->Zakladka(i) : nullptr);

    auto &sprawdzenie = FormularzPoprawny();
    sprawdzenie.assign(1, WpisSprawdzenia(QString(), false));
    if (s.SprawdzFormularz)
        s.SprawdzFormularz();
    for (size_t i = 1; i < sprawdzenie.size(); ++i) {
        if (sprawdzenie[i].second)
            continue;
        const QString pytanie = QStringLiteral("Żadne pole ") + sprawdzenie[i].first.trimmed() +
                                QStringLiteral(" formularza ") + sprawdzenie[0].first.trimmed() +
                                QStringLiteral(" nie zostało wypełnione. Czy na pewno chcesz wydrukować "
                                               "wybrany formularz?");
        if (!PYTANIE(pytanie, QStringLiteral("Pytanie"))) {
            s.WTrakcieDrukowania = false;
            przywrocKolory(ekranowe);
            return false;
        }
        sprawdzenie[i] = WpisSprawdzenia(QString(), true);
        odmalujWybrana();
    }

    for (int i = 1; i <= s.Filosc; ++i) {
        if (DRUKARKANASTEPNASTRONA(ps, i, true) == 0)
            continue;
        Formularz *f = strona(i);
        if (!f)
            continue;
        if (lPierwszaWydrukowana)
            DRUKARKASTWORZNASTEPNASTRONE();
        lPierwszaWydrukowana = true;
        f->Rysuj(ps, ps, true, false, QPointF(PoleWydruku[2], PoleWydruku[3]),
                 QSizeF(PoleWydruku[4], PoleWydruku[5]), true, false);
    }
    przywrocKolory(ekranowe);
    return true;
}

bool FormularzWydruk::Zakoncz()
{
    przywrocWyjscie();
    DRUKARKAKONIEC(PrzestrzenDruku());
    PrzestrzenDruku() = nullptr;
    const bool bylo = oDruk() != nullptr;
    const bool zapisany = DRUKZAKONCZ();
    oDruk().reset();
    wyjscieZadania().reset();
    stanFormularzy().WTrakcieDrukowania = false;
    odmalujWybrana();
    // A PDF that could not be written must not pass for a finished print.
    if (bylo && !zapisany) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się zapisać wydruku."));
        return false;
    }
    return true;
}

bool FormularzWydruk::Drukuj(bool pomijajDrukarke)
{
    if (!Rozpocznij(pomijajDrukarke))
        return false;
    DrukujFormularz();
    Zakoncz();
    return true;
}

void ZMIANADRUKARKAKORZYSTAJZPRINTER()
{
    // A printer that fails while it is let go must not stop the change.
    try {
        oDruk().reset();
    } catch (...) {
    }
    try {
        stanDrukarki().DrukarkaOstatniaObiekt.reset();
    } catch (...) {
    }
}

} // namespace kl
