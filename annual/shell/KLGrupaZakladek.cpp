/*
 * Runs the strip over an annual form: a bar with panels for title, page and attachment, and the
 * page containers below it. The bar, its fields and buttons are shared by the process through
 * Wspolne, while each KLGrupaZakladek has its own containers; a new strip rescales the bar, moves
 * it to its host and points the page buttons at itself. formularz adds the pages, dostosuj lays
 * them out, deklaracja sets the attachment panel, and utworzono numbers the forms once F() is
 * filled. The page buttons lead to ustawAktywna, which keeps container, buttons and page text in
 * step.
 */
#include "annual/shell/KLGrupaZakladek.h"

#include "annual/engine/Formularz.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/SuwakFormularza.h"
#include "annual/shell/strip/UkladZakladek.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/core/widgets/browse/StatykaSkalowalna.h"
#include "suite/printer/Kolory.h"

#include <cmath>

namespace kl {

namespace {

// A label's or a field's place and size in units: they place themselves
// only when made, so each strip places them again at its own scale.
struct Miara {
    QPointF pozycja;
    QSizeF rozmiar;
};

// The bar and what stands on it, shared by every strip of the process.
struct Wspolne {
    // QPointer becomes null when Qt deletes the widget, for instance together with the host that
    // was the bar's parent. initClass sees the empty pasek and builds the set again.
    QPointer<StatykaSkalowalna> pasek;
    QPointer<StatykaSkalowalna> panelFormularz;
    QPointer<StatykaSkalowalna> panelStrona;
    QPointer<StatykaSkalowalna> panelDeklaracja;
    QPointer<POLETEKSTOWE> formularz;
    QPointer<POLETEKSTOWE> strona;
    QPointer<POLETEKSTOWE> deklaracja;
    std::array<QPointer<NAPIS>, 3> napisy;
    std::array<QPointer<PrzyciskGrafika>, 8> przyciski;
    // In this array and the next, index 0 belongs to the form's title, 1 to the page and 2 to the
    // attachment.
    std::array<Miara, 3> miaryPol;
    std::array<Miara, 3> miaryNapisow;
    UkladZakladek uklad;
};

Wspolne &wspolne()
{
    static Wspolne w;
    return w;
}

// Buttons 1 to 8: picture number (the same enabled and disabled) and hint.
struct OpisPrzycisku {
    int obraz;
    const char *podpowiedz;
};
const std::array<OpisPrzycisku, 8> kPrzyciski{{
    {32, "Pierwsza strona"},
    {30, "Poprzednia strona"},
    {29, "Następna strona"},
    {31, "Ostatnia strona"},
    {30, "Poprzedni załącznik"},
    {29, "Następny załącznik"},
    {113, "Dołącz nowy załącznik"},
    {112, "Odłącz nowy załącznik"},
}};

// Turns pixels back into units for widgets that scale themselves: at scale 1.5, 300 pixels give
// 200. A scale of zero or less returns the value unchanged and avoids the division.
double descale(double piksele)
{
    const double s = DPISCALE::nScale();
    return s > 0 ? piksele / s : piksele;
}

int skalujDoPikseli(double jednostki)
{
    return static_cast<int>(std::lround(DPISCALE::Scale(jednostki)));
}

// Rounds each measure to whole pixels by itself: x 110 at scale 1.25 is 137.5 and becomes 138. A
// null widget is skipped, as happens when the bar could not be made.
void umiescWJednostkach(QWidget *w, const Miara &m, double nScale)
{
    if (!w)
        return;
    umiescOdDolu(w,
                 QPoint(static_cast<int>(std::lround(m.pozycja.x() * nScale)),
                        static_cast<int>(std::lround(m.pozycja.y() * nScale))),
                 QSize(static_cast<int>(std::lround(m.rozmiar.width() * nScale)),
                       static_cast<int>(std::lround(m.rozmiar.height() * nScale))));
}

QString ulamek(int licznik, int mianownik)
{
    return QString::number(licznik) + QLatin1Char('/') + QString::number(mianownik);
}

// n must lie between 1 and 8 and is stored one lower, so button 8 goes to index 7.
PrzyciskGrafika *zrobPrzycisk(int n, QWidget *panel, double x)
{
    const OpisPrzycisku &o = kPrzyciski[static_cast<size_t>(n - 1)];
    auto *p = new PrzyciskGrafika(panel, QPointF(x, 5), QSizeF(20, 20), {o.obraz, o.obraz});
    p->tabStop(false);
    p->helpLink(QString::fromUtf8(o.podpowiedz));
    wspolne().przyciski[static_cast<size_t>(n - 1)] = p;
    return p;
}

// Panels start hidden. The constructor shows the title panel, dostosuj the page panel once there
// are two pages, and deklaracja the attachment panel.
StatykaSkalowalna *zrobPanel(QWidget *pasek, QSizeF rozmiar)
{
    auto *panel = new StatykaSkalowalna(pasek, QPointF(0, 0), rozmiar);
    panel->hide();
    panel->ustawTyp(StatykaSkalowalna::TypPanel);
    panel->create();
    return panel;
}

NAPIS *zrobNapis(QWidget *panel, size_t i, const QString &tekst, double szerokosc)
{
    Wspolne &w = wspolne();
    w.miaryNapisow[i] = {QPointF(0, 5), QSizeF(szerokosc, 20)};
    auto *napis = new NAPIS(panel, w.miaryNapisow[i].pozycja, tekst, w.miaryNapisow[i].rozmiar);
    w.napisy[i] = napis;
    return napis;
}

POLETEKSTOWE *zrobPole(QWidget *panel, size_t i, QPointF pozycja, QSizeF rozmiar, bool wysrodkowane)
{
    Wspolne &w = wspolne();
    w.miaryPol[i] = {pozycja, rozmiar};
    auto *pole = new POLETEKSTOWE(panel, pozycja, rozmiar, 100);
    // The field just displays text: code writes to it through ustawDana, while the user can
    // neither focus it nor type in it.
    pole->setFocusPolicy(Qt::NoFocus);
    if (wysrodkowane)
        pole->ustawWyrownanie(POLETEKSTOWE::WyrownanieDoSrodka);
    pole->create();
    pole->disable();
    return pole;
}

// Changes the action together with the enabled state, so a disabled attachment button keeps
// nothing from the declaration shown before.
void wlacz(PrzyciskGrafika *p, bool tak, KLGrupaZakladek::Akcja akcja)
{
    if (!p)
        return;
    if (tak) {
        p->activate = std::move(akcja);
        p->enable();
    } else {
        p->activate = nullptr;
        p->disable();
    }
}

// Leaves the button's action alone, unlike wlacz: the page buttons keep the actions the
// constructor gave them while they go on and off.
void ustawStan(PrzyciskGrafika *p, bool wlaczony)
{
    if (!p)
        return;
    if (wlaczony)
        p->enable();
    else
        p->disable();
}

// A missing panel counts as zero wide, so the sums that place the next panel still work.
double szerokosc(const StatykaSkalowalna *panel)
{
    return panel ? panel->currentSize().width() : 0;
}

} // namespace

void KLGrupaZakladek::initClass()
{
    Wspolne &w = wspolne();
    // While the bar lives there is nothing to build. Where oknaDostepne() is false the pointers
    // stay null, which is why the methods below test them before use.
    if (w.pasek || !oknaDostepne())
        return;
    // Clears what a destroyed bar left behind, then takes the layout for the year of the current
    // profile. The profile has to be installed by now: a later change does not rearrange a bar
    // that already exists.
    w = Wspolne{};
    w.uklad = ukladZakladek(profil().rok());
    const UkladZakladek &u = w.uklad;

    auto *pasek = new StatykaSkalowalna(nullptr, QPointF(0, 0), QSizeF(200, 30));
    pasek->hide();
    pasek->ustawTyp(StatykaSkalowalna::TypObraz);
    w.pasek = pasek;

    w.panelFormularz = zrobPanel(pasek, QSizeF(200, 30));
    zrobNapis(w.panelFormularz, 0, QStringLiteral("Formularz"), 95);
    w.formularz = zrobPole(w.panelFormularz, 0, QPointF(100, 5), QSizeF(100, 20), false);

    w.panelStrona = zrobPanel(pasek, QSizeF(u.szerokoscPaneluStrona, 30));
    zrobNapis(w.panelStrona, 1, QStringLiteral("Strona"), 50);
    zrobPrzycisk(1, w.panelStrona, 55);
    zrobPrzycisk(2, w.panelStrona, 85);
    w.strona = zrobPole(w.panelStrona, 1, QPointF(110, 5), QSizeF(u.szerokoscStrona, 20), u.wysrodkowane);
    zrobPrzycisk(3, w.panelStrona, u.xPrzycisk3);
    zrobPrzycisk(4, w.panelStrona, u.xPrzycisk4);
    // Buttons 1 to 4 start disabled because there are no pages yet; deklaracja sets 5 to 8 before
    // it shows their panel.
    for (size_t i = 0; i < 4; ++i)
        w.przyciski[i]->disable();

    w.panelDeklaracja = zrobPanel(pasek, QSizeF(u.szerokoscPaneluDeklaracja, 30));
    zrobNapis(w.panelDeklaracja, 2, QStringLiteral("Załącznik"), 60);
    zrobPrzycisk(8, w.panelDeklaracja, u.xPrzycisk8);
    zrobPrzycisk(5, w.panelDeklaracja, u.xPrzycisk5);
    w.deklaracja = zrobPole(w.panelDeklaracja, 2, QPointF(u.xDeklaracja, 5),
                            QSizeF(u.szerokoscDeklaracja, 20), u.wysrodkowane);
    zrobPrzycisk(6, w.panelDeklaracja, u.xPrzycisk6);
    zrobPrzycisk(7, w.panelDeklaracja, u.xPrzycisk7);
}

KLGrupaZakladek::KLGrupaZakladek(QWidget *, QWidget *miejsce, QPointF pozycja, QPointF odstep,
                                 std::optional<std::array<double, 2>> odstepPaneli)
    : QObject(miejsce), m_miejsce(miejsce)
{
    initClass();
    // Gaps in units: the first stands before the title panel, the second between neighbouring
    // panels.
    m_odstepPaneli = odstepPaneli.value_or(std::array<double, 2>{10, 15});
    m_pozycja = pozycja;
    // The upper gap is in pixels and takes in the bar, 30 units high, plus one pixel. If 30 units
    // scale to 45 pixels and the caller's gap is 0, the result is 46.
    m_odstep = QPointF(odstep.x(), odstep.y() + skalujDoPikseli(30) + 1);

    Wspolne &w = wspolne();
    const double nScale = DPISCALE::nScale();
    for (StatykaSkalowalna *s :
         {w.pasek.data(), w.panelFormularz.data(), w.panelStrona.data(), w.panelDeklaracja.data()})
        if (s)
            s->ustawNScale(nScale);
    for (PrzyciskGrafika *p : w.przyciski)
        if (p)
            p->ustawNScale(nScale);
    umiescWJednostkach(w.formularz, w.miaryPol[0], nScale);
    umiescWJednostkach(w.strona, w.miaryPol[1], nScale);
    umiescWJednostkach(w.deklaracja, w.miaryPol[2], nScale);
    for (size_t i = 0; i < w.napisy.size(); ++i)
        umiescWJednostkach(w.napisy[i], w.miaryNapisow[i], nScale);

    if (w.pasek) {
        // Takes the bar from the strip that had it before, whose dostosuj then no longer resizes
        // it. Qt hides a widget when its parent changes, so it must be shown again.
        w.pasek->setParent(m_miejsce);
        if (m_miejsce)
            w.pasek->show();
    }

    // The page buttons start as at their creation: this strip's page 1 is
    // shown first.
    const QPointer<KLGrupaZakladek> ja(this);
    // The shared buttons can outlive this strip, so each action holds a QPointer and does nothing
    // once the strip is gone; a plain this would dangle.
    const std::array<Akcja, 4> akcje{
        [ja] {
            if (ja)
                ja->pierwsza();
        },
        [ja] {
            if (ja)
                ja->poprzednia();
        },
        [ja] {
            if (ja)
                ja->nastepna();
        },
        [ja] {
            if (ja)
                ja->ostatnia();
        },
    };
    for (size_t i = 0; i < 4; ++i)
        if (PrzyciskGrafika *p = w.przyciski[i]) {
            p->activate = akcje[i];
            p->disable();
        }

    dostosuj();
    if (w.panelFormularz)
        w.panelFormularz->show();
    if (w.pasek)
        w.pasek->update();
}

KLGrupaZakladek::~KLGrupaZakladek()
{
    // Releases just this strip's containers; the shared bar stays for the next strip.
    zwolnijZakladki();
}

QWidget *KLGrupaZakladek::oPasekGorny()
{
    return wspolne().pasek;
}

PrzyciskGrafika *KLGrupaZakladek::aPrzycisk(int n)
{
    return n >= 1 && n <= 8 ? wspolne().przyciski[static_cast<size_t>(n - 1)].data() : nullptr;
}

QLineEdit *KLGrupaZakladek::oStrona()
{
    return wspolne().strona;
}

QLineEdit *KLGrupaZakladek::oFormularz()
{
    return wspolne().formularz;
}

QWidget *KLGrupaZakladek::oPanelStrona()
{
    return wspolne().panelStrona;
}

QWidget *KLGrupaZakladek::oPanelFormularz()
{
    return wspolne().panelFormularz;
}

QWidget *KLGrupaZakladek::oPanelDeklaracja()
{
    return wspolne().panelDeklaracja;
}

QLineEdit *KLGrupaZakladek::oDeklaracja()
{
    return wspolne().deklaracja;
}

std::vector<ZakladkaFormularza *> KLGrupaZakladek::Zakladka() const
{
    std::vector<ZakladkaFormularza *> z;
    z.reserve(m_zakladki.size());
    // A container already destroyed gives null but keeps its place, so the numbers of the other
    // pages do not shift.
    for (const auto &p : m_zakladki)
        z.push_back(p.data());
    return z;
}

ZakladkaFormularza *KLGrupaZakladek::Zakladka(int n) const
{
    return n >= 1 && n <= static_cast<int>(m_zakladki.size()) ? m_zakladki[static_cast<size_t>(n - 1)].data()
                                                              : nullptr;
}

// Numbers start at 1, and 1 is also the answer when nothing is selected. m_wybrana is tested first
// because a destroyed container compares equal to an empty selection and would be taken for the
// selected page.
int KLGrupaZakladek::NumerWybranejZakladki() const
{
    for (size_t i = 0; i < m_zakladki.size(); ++i)
        if (m_wybrana && m_zakladki[i] == m_wybrana)
            return static_cast<int>(i) + 1;
    return 1;
}

KLGrupaZakladek &KLGrupaZakladek::dodaj()
{
    auto *z = new ZakladkaFormularza(m_miejsce);
    z->hide();
    // The size is zero until dostosuj runs, so the caller has to lay the strip out again after
    // adding pages.
    umiescOdDolu(z, m_pozycja.toPoint(), QSize(0, 0));
    m_zakladki.emplace_back(z);
    // The first page becomes the selected one; the second gives "next" and "last" somewhere to go.
    // Further pages stay hidden and change no button.
    if (m_zakladki.size() == 1) {
        m_wybrana = z;
        z->setVisible(m_miejsce != nullptr);
    } else if (m_zakladki.size() == 2) {
        ustawStan(aPrzycisk(3), true);
        ustawStan(aPrzycisk(4), true);
    }
    return *this;
}

void KLGrupaZakladek::zwolnijZakladki()
{
    StanFormularzy &s = stanFormularzy();
    for (const QPointer<ZakladkaFormularza> &z : m_zakladki) {
        if (!z)
            continue;
        // The scroll bars outlive the containers they stood on.
        for (SuwakFormularza *suwak : {s.oScrH.data(), s.oScrV.data()})
            if (suwak && suwak->parentWidget() == z)
                suwak->ustawRodzica(nullptr);
        // Cleared before hide(), because hiding a focused widget moves the focus and could still
        // run these handlers.
        z->naUtrateFocusu = nullptr;
        z->naFocus = nullptr;
        z->hide();
        // Later: the container may be running one of its own handlers now.
        z->deleteLater();
    }
    // Emptied at once although deletion comes later, so the strip's methods no longer reach
    // containers that are on their way out.
    m_zakladki.clear();
    m_wybrana = nullptr;
}

KLGrupaZakladek &KLGrupaZakladek::usunWszystkie()
{
    zwolnijZakladki();
    Wspolne &w = wspolne();
    // The shared widgets are hidden, not deleted, and the next strip shows them again.
    for (QWidget *c :
         {static_cast<QWidget *>(w.panelFormularz.data()), static_cast<QWidget *>(w.panelStrona.data()),
          static_cast<QWidget *>(w.panelDeklaracja.data()), static_cast<QWidget *>(w.pasek.data())})
        if (c)
            c->hide();
    return *this;
}

KLGrupaZakladek &KLGrupaZakladek::dostosuj()
{
    Wspolne &w = wspolne();
    const QSize WH = m_miejsce ? m_miejsce->size() : QSize(0, 0);
    const double W = WH.width();
    const double H = WH.height();
    // What the host leaves for a page: with a host of 1000 by 700, position (0, 0) and gaps (0,
    // 31), it is 1000 by 669.
    m_wielkosc = QSizeF(W - m_odstep.x() - m_pozycja.x(), H - m_odstep.y() - m_pozycja.y());

    // The bar has the host's whole width and its top Odstep[2] pixels.
    if (w.pasek && w.pasek->parentWidget() == m_miejsce) {
        // The bar takes its size and place in units, so the host's pixels are converted back
        // first.
        w.pasek->setSize(QSizeF(descale(W), descale(m_odstep.y())));
        w.pasek->setPos(QPointF(m_pozycja.x(), descale(H - m_odstep.y())));
    }
    // A host smaller than its gaps would give a negative size, so the containers get at least 0.
    const QSize wielkosc(static_cast<int>(std::lround(std::max(0.0, m_wielkosc.width()))),
                         static_cast<int>(std::lround(std::max(0.0, m_wielkosc.height()))));
    for (const QPointer<ZakladkaFormularza> &z : m_zakladki)
        if (z)
            umiescOdDolu(z, m_pozycja.toPoint(), wielkosc);

    if (w.panelFormularz)
        w.panelFormularz->setPos(QPointF(m_odstepPaneli[0], 1));
    if (m_zakladki.size() <= 1 && w.panelStrona)
        w.panelStrona->hide();
    // From left to right come title, attachment and page. With gaps 10 and 15 and a title panel
    // 200 wide, the next panel starts at 225.
    double x = m_odstepPaneli[0] + szerokosc(w.panelFormularz) + m_odstepPaneli[1];
    // isVisibleTo asks whether the panel itself is shown, even while the bar or its host is still
    // hidden; isVisible would then say no and the page panel would take its place.
    if (w.panelDeklaracja && w.panelDeklaracja->isVisibleTo(w.pasek)) {
        w.panelDeklaracja->setPos(QPointF(x, 1));
        x += szerokosc(w.panelDeklaracja) + m_odstepPaneli[1];
    }
    if (w.panelStrona)
        w.panelStrona->setPos(QPointF(x, 1));
    // A single page needs no page panel, so it appears from the second page on.
    if (m_zakladki.size() > 1) {
        if (w.panelStrona)
            w.panelStrona->show();
        pokazNumerStrony();
    }
    if (w.pasek)
        w.pasek->update();
    return *this;
}

void KLGrupaZakladek::pokazNumerStrony()
{
    if (POLETEKSTOWE *pole = wspolne().strona)
        pole->ustawDana(ulamek(NumerWybranejZakladki(), static_cast<int>(m_zakladki.size())));
}

// On page 1 of 3 the first two buttons are off and the last two on, on page 3 the other way round;
// with a single page all four are off.
void KLGrupaZakladek::odswiezPrzyciskiStron()
{
    const int n = NumerWybranejZakladki();
    const int m = static_cast<int>(m_zakladki.size());
    ustawStan(aPrzycisk(1), n != 1);
    ustawStan(aPrzycisk(2), n != 1);
    ustawStan(aPrzycisk(3), n != m);
    ustawStan(aPrzycisk(4), n != m);
}

KLGrupaZakladek &KLGrupaZakladek::ustawAktywna(ZakladkaFormularza *zakladka)
{
    if (!zakladka || zakladka == m_wybrana)
        return *this;
    const QPointer<ZakladkaFormularza> stara = m_wybrana;
    // The new container is shown before the old one is hidden, so the host is not left empty in
    // between.
    zakladka->show();
    if (stara)
        stara->hide();
    // Must come before the two refreshing calls below, since both work out the page number from
    // m_wybrana.
    m_wybrana = zakladka;
    zakladka->setFocus(Qt::OtherFocusReason);
    odswiezPrzyciskiStron();
    pokazNumerStrony();
    return *this;
}

KLGrupaZakladek &KLGrupaZakladek::poprzednia()
{
    const int n = NumerWybranejZakladki();
    // Stops at the first page and does not wrap round to the last; nastepna stops at the other end
    // in the same way.
    if (n > 1)
        ustawAktywna(Zakladka(n - 1));
    return *this;
}

KLGrupaZakladek &KLGrupaZakladek::nastepna()
{
    const int n = NumerWybranejZakladki();
    if (n < static_cast<int>(m_zakladki.size()))
        ustawAktywna(Zakladka(n + 1));
    return *this;
}

KLGrupaZakladek &KLGrupaZakladek::pierwsza()
{
    if (NumerWybranejZakladki() != 1)
        ustawAktywna(Zakladka(1));
    return *this;
}

KLGrupaZakladek &KLGrupaZakladek::ostatnia()
{
    // For an empty strip m is 0 while the selected number is 1, so nothing is done.
    const int m = static_cast<int>(m_zakladki.size());
    if (NumerWybranejZakladki() < m)
        ustawAktywna(Zakladka(m));
    return *this;
}

void KLGrupaZakladek::deklaracja(int numer, int ilosc, Akcja poprzedni, Akcja nastepny, Akcja nowy,
                                 std::optional<int> maksimum)
{
    Wspolne &w = wspolne();
    // A limit given by the caller goes before the one in the year's layout.
    const int max = maksimum.value_or(w.uklad.maksimumDeklaracji);
    const double x = m_odstepPaneli[0] + szerokosc(w.panelFormularz) + m_odstepPaneli[1];
    if (w.panelDeklaracja)
        w.panelDeklaracja->setPos(QPointF(x, 1));
    if (w.panelStrona)
        w.panelStrona->setPos(QPointF(x + szerokosc(w.panelDeklaracja) + m_odstepPaneli[1], 1));
    // numer counts from 0 but is shown from 1: numer 0 of 3 reads "1/3", with "previous" off and
    // "next" on because 0 + 1 < 3.
    if (w.deklaracja)
        w.deklaracja->ustawDana(ulamek(numer + 1, ilosc));
    wlacz(aPrzycisk(5), numer != 0, std::move(poprzedni));
    wlacz(aPrzycisk(6), numer + 1 < ilosc, std::move(nastepny));
    wlacz(aPrzycisk(7), ilosc < max, std::move(nowy));
    // The detach window has not landed in every program; its button waits.
    const bool odlaczanie = static_cast<bool>(profil().okna().OdlaczFormularz);
    // The last remaining one cannot be detached. The action reads the hook again when pressed, so
    // it follows the profile installed at that moment.
    wlacz(aPrzycisk(8), ilosc > 1 && odlaczanie, [] {
        if (const auto odlacz = profil().okna().OdlaczFormularz)
            odlacz();
    });
    if (w.panelDeklaracja)
        w.panelDeklaracja->show();
    if (w.pasek)
        w.pasek->update();
}

void KLGrupaZakladek::formularz(const QString &tytul, int ileStron)
{
    if (POLETEKSTOWE *pole = wspolne().formularz)
        pole->ustawDana(tytul);
    // Without pages just the title changes; the containers and the shared form state stay as they
    // are.
    if (ileStron <= 0)
        return;
    // dodaj appends to what is already there, so a strip that is to be filled anew needs
    // usunWszystkie first.
    for (int i = 0; i < ileStron; ++i)
        dodaj();
    for (const QPointer<ZakladkaFormularza> &z : m_zakladki)
        if (z)
            z->setFocusPolicy(Qt::ClickFocus);
    StanFormularzy &s = stanFormularzy();
    s.Filosc = ileStron;
    // Makes one empty slot for each page and drops what the list held before. The forms have to be
    // put in before utworzono is called.
    F().assign(static_cast<size_t>(ileStron), nullptr);
    s.FormSzary = kolorRGB(217, 217, 217);
    s.FormCiemny = kolorRGB(191, 191, 191);
    s.FormKolor = kolorRGB(217, 217, 217);
}

void KLGrupaZakladek::utworzono()
{
    auto &strony = F();
    const int ile = static_cast<int>(strony.size());
    // An empty slot is passed over but still counts: with three slots and the second empty, the
    // forms get numbers 1 and 3, both with nrmax 3.
    for (int i = 1; i <= ile; ++i) {
        if (Formularz *f = strony[static_cast<size_t>(i - 1)].get()) {
            f->nr = i;
            f->nrmin = 1;
            f->nrmax = ile;
        }
    }
    StanFormularzy &s = stanFormularzy();
    // The scroll bars start from the first page's position, so without that page they are left
    // alone.
    if (strony.empty() || !strony.front())
        return;
    const Formularz &pierwsza = *strony.front();
    if (s.oScrH)
        s.oScrH->ustawPozycje(pierwsza.X);
    // The vertical position runs against the form's Y: with wY 1000, Y 200 and a slider size of
    // 300 it is 500, and a larger Y makes it smaller.
    if (s.oScrV)
        s.oScrV->ustawPozycje(pierwsza.wY - pierwsza.Y - s.oScrV->rozmiarSuwaka());
}

} // namespace kl
