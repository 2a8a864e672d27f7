/*
 * Runs a wizard that writes a public-benefit organisation's KRS number, purpose and amount request
 * into tax returns of the open set. The constructor does it all: init lists the returns, opens the
 * window, builds the first page and then waits in the event loop. A page is a method that fills
 * the current step and leaves a block for the next button, so control passes from WyborFormularza
 * through WyborOPP to Koniec. There OkreslPolaWFormularzu must first put the target return and its
 * three positions into members, because WpiszDaneDoFormularza takes them from there.
 */
#include "annual/wizards/KreatorOPPOkno.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/ListaRozwijana.h"
#include "annual/compose/POLELICZBY.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/FokusOknaGlownego.h"
#include "annual/engine/sections/KreatorOPP.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/ObszarListyKreatora.h"
#include "annual/wizards/PolaListyKreatora.h"
#include "annual/wizards/PrzeliczIPokaz.h"
#include "annual/wizards/TabelaOPP.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/functions/EventLoop.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace kl {

namespace {

// Used both as the step's id and as the key under which OkreslPolaWFormularzu reads the answer
// back, so the two places have to share this constant.
const QString stronaFormularza = QStringLiteral("WyborFormularza");
const QString stronaOPP = QStringLiteral("WyborOPP");
// Label of the extra first entry. The answer is matched by label, so it must differ from the
// labels of the real returns.
const QString wszystkie = QStringLiteral("Do wszystkich formularzy");
// The request for the largest amount; the return's rules bring it down.
const Decimal najwiecej(999999999);

// The choice of the organisation page, shared by its blocks.
struct WyborStrony {
    // Taken from the marked row of the list; stays empty as long as no row could be read.
    QString cKRS;
    QString cCelSzczegolowy;
};

} // namespace

KreatorOPPOkno::Przebieg KreatorOPPOkno::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorOPPOkno>::ustaw(std::move(przebieg));
}

void KreatorOPPOkno::INITCLASS()
{
    Kreator::initClass();
}

// Returns only after the wizard is over, because init waits in the loop before it comes back.
KreatorOPPOkno::KreatorOPPOkno(bool doAktywnegoFormularza)
{
    INITCLASS();
    init(doAktywnegoFormularza);
}

// Defined here because the header only forward-declares PoleZwijane, and destroying the unique_ptr
// m_lista needs the complete type.
KreatorOPPOkno::~KreatorOPPOkno() = default;

// Decides whether to open at all, then which page comes first. The early returns leave m_otwarty
// false, which is how a caller can tell that no window was opened.
void KreatorOPPOkno::init(bool doAktywnegoFormularza)
{
    if (!KreatorOPP::jestWProgramie())
        return;
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    // No set, or a set already sent: the wizard does not open, unsaid.
    if (!z || z->JestNumerReferencyjny())
        return;
    m_bDoAktywnegoFormularza = doAktywnegoFormularza;
    // Has to run before the first page is chosen: an empty list leads to BrakFormularzy, and a
    // single entry lets WyborFormularza skip its question.
    UzupelnijTabliceFormularzy();
    // The list opens its table by name; a firm without one gets it empty.
    // The shared list of the older programs is read as it is found.
    if (opp::tabelaRoku())
        opp::zapewnij();
    Kreator::init(QStringLiteral("Kreator OPP"), QSize(545, 450), Value(),
                  QStringLiteral("Wskaż Organizację Pożytku Publicznego"));
    m_otwarty = true;
    // Without an active return the request to use it is dropped and the user chooses from the list
    // instead.
    if (!oAktywnyFormularzDane())
        m_bDoAktywnegoFormularza = false;
    if (m_bDoAktywnegoFormularza) {
        // Tries the active return early: m_oFD comes back null when its form id has no positions
        // for these data, and the wizard then falls back to the list.
        OkreslPolaWFormularzu();
        if (!m_oFD)
            m_bDoAktywnegoFormularza = false;
    }
    // An empty list matters only when the user must choose from it; an accepted active return
    // needs no entry there.
    if (!m_bDoAktywnegoFormularza && m_formularze.empty())
        BrakFormularzy();
    else
        Start();
    // The destructor hands the focus back when init is left, so this happens after the loop has
    // ended, even if it ends with an exception.
    struct Fokus {
        ~Fokus() { sekcje::oddajFokusOknuGlownemu(); }
    } fokus;
    PrzebiegKreatora<KreatorOPPOkno>::uruchom(*this, [](QWidget *okno) { EVENTLOOP(okno); });
}

// Builds the first page and returns; the waiting is done afterwards in init. With the active
// return as target there is nothing to choose, so the page of returns is skipped.
void KreatorOPPOkno::Start()
{
    if (m_bDoAktywnegoFormularza)
        WyborOPP();
    else
        WyborFormularza();
}

// Rebuilds the list from the flags of the open set. The result is true even without a set, so
// whether there is anything to fill in shows only in m_formularze being empty.
bool KreatorOPPOkno::UzupelnijTabliceFormularzy()
{
    m_formularze.clear();
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z)
        return true;
    const int sklada = z->nSklada;
    auto dodaj = [&](bool jest, const QString &etykieta, int osoba, const char *formularz) {
        if (jest)
            m_formularze.push_back({etykieta, osoba, QLatin1String(formularz)});
    };
    // Any value but 3 gives one entry per form for person 1, covering a single person and a joint
    // return; 3 means that each spouse files separately and gets an own entry.
    if (sklada != 3) {
        dodaj(z->lPit28[1], QStringLiteral("Formularz PIT-28"), 1, "PIT28");
        dodaj(z->lPit36[1], QStringLiteral("Formularz PIT-36"), 1, "PIT36");
    } else {
        dodaj(z->lPit28[1], QStringLiteral("Formularz PIT-28 podatnika"), 1, "PIT28");
        dodaj(z->lPit36[1], QStringLiteral("Formularz PIT-36 podatnika"), 1, "PIT36");
        dodaj(z->lPit28[2], QStringLiteral("Formularz PIT-28 małżonka"), 2, "PIT28");
        dodaj(z->lPit36[2], QStringLiteral("Formularz PIT-36 małżonka"), 2, "PIT36");
    }
    // Returns each spouse files even when filing jointly.
    auto kazdego = [&](const Para<bool> &jest, const QString &nazwa, const char *formularz) {
        if (sklada == 1) {
            dodaj(jest[1], QStringLiteral("Formularz ") + nazwa, 1, formularz);
        } else {
            dodaj(jest[1], QStringLiteral("Formularz ") + nazwa + QStringLiteral(" podatnika"), 1, formularz);
            dodaj(jest[2], QStringLiteral("Formularz ") + nazwa + QStringLiteral(" małżonka"), 2, formularz);
        }
    };
    kazdego(z->lPit36L, QStringLiteral("PIT-36L"), "PIT36L");
    if (sklada != 3) {
        dodaj(z->lPit37[1], QStringLiteral("Formularz PIT-37"), 1, "PIT37");
    } else {
        dodaj(z->lPit37[1], QStringLiteral("Formularz PIT-37 podatnika"), 1, "PIT37");
        dodaj(z->lPit37[2], QStringLiteral("Formularz PIT-37 małżonka"), 2, "PIT37");
    }
    kazdego(z->lPit38, QStringLiteral("PIT-38"), "PIT38");
    kazdego(z->lPit39, QStringLiteral("PIT-39"), "PIT39");
    // With two or more returns an entry for all of them goes in front, carrying the person and
    // form of the first real one so that it can be looked up too. For example, nSklada 2 with
    // PIT-37 for person 1 and PIT-38 for person 2 gives three entries: all, PIT-37, PIT-38 of the
    // spouse.
    if (m_formularze.size() > 1)
        m_formularze.insert(m_formularze.begin(),
                            {wszystkie, m_formularze.front().osoba, m_formularze.front().formularz});
    return true;
}

void KreatorOPPOkno::DodajPowitanie()
{
    oKrok().dodajLinie(
        QStringLiteral("Witamy w kreatorze dodawania informacji o Organizacji Pożytku Publicznego."));
}

void KreatorOPPOkno::WyborFormularza()
{
    // One return: it is the target without asking.
    if (m_formularze.size() == 1) {
        // No answer is stored on this path; OkreslPolaWFormularzu then takes the only entry.
        WyborOPP();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(stronaFormularza);
    k.ustawObecny([this] { WyborFormularza(); });
    DodajPowitanie();
    k.dodajLinie(QStringLiteral("Proszę wskazać formularz w którym dane mają być wypełnione."));
    // Each text line beyond the first takes 20 off y: two lines give 190 - 20 = 170. When the page
    // is built again, the assignment destroys the previous list.
    m_lista = utworzListeRozwijana(drawingArea(), QPoint(10, 190 - (k.IleLinii() - 1) * 20), QSize(520, 200));
    PoleZwijane *lista = m_lista.get();
    for (const Wpis &w : m_formularze)
        lista->addItem(w.etykieta);
    lista->ustawDana(1);
    if (QComboBox *c = lista->widget())
        c->setObjectName(stronaFormularza);
    // The page's answer is the chosen label.
    dodajTekstJakoOdpowiedz(k, *lista);
    k.utworz();
    k.ustawDalej([this](bool) { WyborOPP(); });
    if (QComboBox *c = lista->widget())
        c->setFocus();
}

void KreatorOPPOkno::WyborOPP()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaOPP);
    k.ustawObecny([this] { WyborOPP(); });
    QWidget *obszar = drawingArea();
    // The blocks below run after this method has returned, so they hold the choice through a
    // shared_ptr. Each new visit to the page starts with an empty one.
    auto wybor = std::make_shared<WyborStrony>();

    const PolaListyKreatora pola = utworzPolaListy(obszar, QPoint(10, 350));
    POLEOPISU *opis = pola.opis;
    POLELICZBY *numer = pola.numer;

    if (okno())
        okno()->show();

    // QPointer becomes null if the drawing area deletes the widget first, so bZniszcz cannot
    // delete it a second time.
    QPointer<NAPIS> napis = new NAPIS(obszar, QPointF(10, 85), QStringLiteral("Cel szczegółowy"));
    napis->show();
    QPointer<POLETEKSTOWE> cel = new POLETEKSTOWE(obszar, QPointF(10, 60), QSizeF(520, 20), 200);
    cel->setObjectName(QStringLiteral("CelSzczegolowy"));
    cel->create();
    // What was typed counts once the field is left (also by the buttons).
    QObject::connect(cel.data(), &QLineEdit::editingFinished, cel.data(),
                     [cel, wybor] { wybor->cCelSzczegolowy = cel->dana(); });
    // Qt emits textEdited for the user's typing only, not for text set by code, which is why
    // oznaczony clears the stored purpose itself.
    QObject::connect(cel.data(), &QLineEdit::textEdited, cel.data(),
                     [wybor](const QString &t) { wybor->cCelSzczegolowy = t; });

    auto *lista =
        new KLProstaPrzegladarka(obszar, nullptr, QPointF(10, 105), QSizeF(520, 265), opp::tabelaListy());
    lista->setObjectName(QStringLiteral("ListaOPP"));
    if (opp::tabelaRoku()) {
        lista->cFieldName = Value::array({Value(QStringLiteral("NR_KRS")), Value(QStringLiteral("NAZWA"))});
        lista->InformacjaNaFocusie();
        lista->dodajKolumnePola(QStringLiteral("NAZWA"), 38);
        lista->dodajKolumnePola(QStringLiteral("NR_KRS"), 7);
    } else {
        // The shared list shows the names only, in the browse's default
        // colours, and sets no search fields of its own.
        lista->InformacjaNaFocusie();
        lista->dodajKolumnePola(QStringLiteral("NAZWA"), 46);
    }
    QPointer<KLProstaPrzegladarka> wLista(lista);

    QPointer<POLEOPISU> wOpis(opis);
    QPointer<POLELICZBY> wNumer(numer);
    // Another organisation, or coming back to the list, starts with an
    // empty purpose.
    auto oznaczony = [wLista, wOpis, wNumer, cel, wybor] {
        // Without a work area the previous choice and the fields stay as they were.
        WorkArea *a = wybierzObszarListy(wLista);
        if (!a)
            return;
        wybor->cKRS = a->get(u"NR_KRS").text();
        if (cel)
            cel->ustawDana(QString());
        wybor->cCelSzczegolowy.clear();
        if (wNumer)
            wNumer->ustawDana(Value(a->recNo()));
        if (wOpis)
            wOpis->ustawDana(a->get(u"NAZWA"));
    };
    // Marking a row and focusing the list run the same block, so going back from the purpose field
    // to the list drops what was typed there.
    lista->naItemMarked = oznaczony;
    lista->naSetInputFocus = oznaczony;
    // Selecting a row does the same as moving on to the next page.
    lista->naItemSelected = [this] { dalej(); };
    lista->show();
    lista->RefreshAll();
    // Called once by hand so that the current row counts as chosen even if the user never moves in
    // the list.
    oznaczony();

    k.dodajElement(lista);
    k.dodajElement(opis);
    k.dodajElement(numer);
    k.dodajPole(numer);
    // The label and the purpose field are not the page's: it takes them down.
    k.bZniszcz = [cel, napis] {
        if (cel)
            delete cel.data();
        if (napis)
            delete napis.data();
    };
    k.utworz();
    // Reads the field once more, since moving on by selecting a row or by a shortcut need not
    // finish the editing first. If the field is already gone, the last stored text is used.
    k.ustawDalej([this, wybor, cel](bool) {
        if (cel)
            wybor->cCelSzczegolowy = cel->dana();
        Koniec(wybor->cKRS, wybor->cCelSzczegolowy);
    });
    lista->setFocus(Qt::OtherFocusReason);
}

// Finds the target return and the positions to fill. With wpis 0 it goes by the active return or
// by the answer of the first page; otherwise wpis is an entry of m_formularze counted from 1. A
// null m_oFD means there is no target, and the position members may then still hold those of an
// earlier return.
void KreatorOPPOkno::OkreslPolaWFormularzu(int wpis)
{
    m_oFD = oAktywnyFormularzDane();
    m_bWszystkieFormularze = false;
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    // Dereferences z, so a call is allowed only after z has been checked.
    auto formularzWpisu = [&](const Wpis &w) { return z->ZnajdzFormularz(w.osoba, w.formularz); };
    if (!m_bDoAktywnegoFormularza) {
        m_oFD = nullptr;
        if (z && !m_formularze.empty()) {
            const Value odpowiedz = oKrok().dozor(stronaFormularza);
            if (odpowiedz.isText()) {
                for (size_t i = 0; i < m_formularze.size(); ++i) {
                    if (m_formularze[i].etykieta == odpowiedz.text()) {
                        m_oFD = formularzWpisu(m_formularze[i]);
                        // Index 0 means all returns only when the list has more than one entry; a
                        // lone entry is a real return.
                        m_bWszystkieFormularze = i == 0 && m_formularze.size() > 1;
                        break;
                    }
                }
            } else {
                // The page was skipped because there is a single return, so the first entry is the
                // one.
                m_oFD = formularzWpisu(m_formularze.front());
            }
        }
    }
    // An explicit entry replaces the target found above but leaves m_bWszystkieFormularze as the
    // answer set it.
    if (wpis != 0) {
        m_oFD = nullptr;
        if (z && wpis >= 1 && size_t(wpis) <= m_formularze.size())
            m_oFD = formularzWpisu(m_formularze[size_t(wpis) - 1]);
    }
    if (m_oFD) {
        // The positions depend on the form id and come in the order KRS number, amount, purpose.
        const std::optional<std::array<int, 3>> p = KreatorOPP::pozycje(m_oFD->cFormularz);
        if (p) {
            m_nPoleNumeruKRS = (*p)[0];
            m_nPoleKwotyNaOPP = (*p)[1];
            m_nPoleCeluSzczegolowego = (*p)[2];
        } else {
            m_oFD = nullptr;
        }
    }
}

// Writes while the page is being built, because the text depends on the result. Showing this page
// again therefore writes again.
void KreatorOPPOkno::Koniec(const QString &cKRS, const QString &cCelSzczegolowy)
{
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("Koniec"));
    k.ustawObecny([this, cKRS, cCelSzczegolowy] { Koniec(cKRS, cCelSzczegolowy); });
    k.ustawKoniec();
    // Run first without an entry number to learn whether one return or all of them are meant.
    OkreslPolaWFormularzu();
    bool wynik;
    if (m_bWszystkieFormularze) {
        // Every return is written, even after one that could not be.
        wynik = true;
        // Starts at 2 because entry 1 is the one standing for all: two returns make three entries,
        // and i takes 2 and 3.
        for (int i = 2; i <= int(m_formularze.size()); ++i) {
            OkreslPolaWFormularzu(i);
            if (!WpiszDaneDoFormularza(cKRS, cCelSzczegolowy))
                wynik = false;
        }
        // The loop leaves the last return as the target; this sets the members back to what the
        // answer gives.
        OkreslPolaWFormularzu();
    } else {
        wynik = WpiszDaneDoFormularza(cKRS, cCelSzczegolowy);
    }
    k.dodajLinie(
        wynik ? QStringLiteral(
                    "Pomyślnie wpisano dane o Organizacji Pożytku Publicznego do formularza podatkowego.")
              : QStringLiteral("Nie udało się wprowadzić danych o Organizacji Pożytku Publicznego do "
                               "formularza podatkowego."));
    k.dodajLinie(QString());
    k.utworz();
    // After a success button 1 is switched off, so the user cannot step back and write once more;
    // after a failure it stays usable for another choice.
    if (wynik)
        if (QPushButton *b = aPrzycisk(1))
            b->setEnabled(false);
    k.ustawDalej([this](bool) { destroy(); });
}

void KreatorOPPOkno::BrakFormularzy()
{
    stronaKonczaca(
        QStringLiteral("BrakFormularzy"), [this] { BrakFormularzy(); },
        {QStringLiteral("Niestety, ale nie ma w obecnym zestawieniu formularzy, do których można by "
                        "dodać informację"),
         QStringLiteral("o Organizacjach Pożytku Publicznego.")});
}

// Both checks come before the first write, so a return gets all three values or none.
bool KreatorOPPOkno::WpiszDaneDoFormularza(const QString &cKRS, const QString &cCelSzczegolowy)
{
    if (!m_oFD || m_nPoleNumeruKRS == 0)
        return false;
    FormularzDane &fd = *m_oFD;
    // A return whose positions have not been laid out takes nothing.
    const int najdalsza = std::max({m_nPoleNumeruKRS, m_nPoleKwotyNaOPP, m_nPoleCeluSzczegolowego});
    // The highest of the three positions must exist: with 124, 125 and 126, aPole needs at least
    // 126 elements.
    if (int(fd.aPole.size()) < najdalsza)
        return false;
    fd.TSub(m_nPoleNumeruKRS, 1, cKRS);
    fd.TSub(m_nPoleCeluSzczegolowego, 1, cCelSzczegolowy.trimmed());
    fd.PSub(m_nPoleKwotyNaOPP, 1, najwiecej);
    // Must follow all three writes, since the rules that lower the requested amount run in this
    // recalculation.
    przeliczIPokaz(m_oFD);
    return true;
}

} // namespace kl
