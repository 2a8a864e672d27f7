/*
 * Lets the user mark a tax office in a list and writes its name into the personal data of the
 * active set. Constructing the object does the whole job: the checks, the window, the first page
 * and the loop have run by the time the constructor returns. The page methods fill the current
 * step and hand over a callback that builds the same page again. The choice travels from the list
 * page to Koniec as plain arguments, and Koniec writes it to the set while it builds its own page.
 */
#include "annual/wizards/KreatorUSOkno.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLELICZBY.h"
#include "annual/compose/POLEOPISU.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/engine/sections/FokusOknaGlownego.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/ObszarListyKreatora.h"
#include "annual/wizards/PolaListyKreatora.h"
#include "annual/wizards/TabelaKODUS.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QPointer>
#include <QPushButton>

#include <memory>

namespace kl {

namespace {

const QString tytul = QStringLiteral("Kreator US");
const QString stronaWyboru = QStringLiteral("WyborUS");
const QString stronaKonca = QStringLiteral("Koniec");
const QString komunikatBrakUS =
    QStringLiteral("Niestety, ale nie odnaleziono informacji o Urzędach Skarbowych.");

// The choice of the page, shared by its blocks; a rebuilt page starts afresh.
struct Wybor {
    // Stays empty until a record of the list could be read.
    QString cUrzad;
    // Keeps its true when the page shows no boxes, so the taxpayer is then included without being
    // asked about.
    bool lPodatnik = true;
    bool lMalzonek = true;
};

} // namespace

KreatorUSOkno::Przebieg KreatorUSOkno::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorUSOkno>::ustaw(std::move(przebieg));
}

void KreatorUSOkno::INITCLASS()
{
    KreatorF::INITCLASS();
}

KreatorUSOkno::KreatorUSOkno()
{
    INITCLASS();
    init();
}

void KreatorUSOkno::init()
{
    const std::shared_ptr<FormularzZestawienie> &z = oAktywneZestawienie();
    if (!z)
        return;
    // A set already sent keeps its office.
    if (z->JestNumerReferencyjny())
        return;
    // Without an office list there is nothing to pick: said, and no window.
    if (!kodus::zapewnij()) {
        POWIADOMIENIE(komunikatBrakUS, tytul);
        return;
    }
    Kreator::init(tytul, QSize(545, 450), Value(), QStringLiteral("Wybierz Urząd Skarbowy"));
    // Set after the three early returns, so otwarty() tells a wizard that ran from one that found
    // nothing to do.
    m_otwarty = true;
    // The first page must stand before the loop starts, because an installed runner drives it
    // straight away.
    Start();
    PrzebiegKreatora<KreatorUSOkno>::uruchom(*this, [](QWidget *okno) { EVENTLOOP(okno); });
}

void KreatorUSOkno::Start()
{
    // A list lost since the window opened is said plainly, not shown empty.
    if (!kodus::zapewnij())
        BrakUS();
    else
        WyborUS();
}

void KreatorUSOkno::WyborUS()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWyboru);
    k.ustawObecny([this] { WyborUS(); });
    QWidget *obszar = drawingArea();
    // Held by shared pointer because the box handlers, the list handler and the next-button
    // callback all outlive this method and must see the same choice.
    auto wybor = std::make_shared<Wybor>();

    const std::shared_ptr<FormularzZestawienie> &z = oAktywneZestawienie();
    int przesuniecie = 0;
    POLEZAZNACZENIA *dlaPodatnika = nullptr;
    POLEZAZNACZENIA *dlaMalzonka = nullptr;
    // With 1 or 2 the set itself settles who gets the office: 1 writes the taxpayer alone, 2
    // writes both. Any other value, or no set, brings up the two boxes.
    if (z && (z->nSklada == 1 || z->nSklada == 2)) {
        k.dodajLinie(QStringLiteral("Proszę wskazać Urząd Skarbowy"));
        wybor->lMalzonek = z->nSklada == 2;
    } else {
        k.dodajLinie(QStringLiteral("Proszę wskazać Urząd Skarbowy dla:"));
        // The member pointer lets one lambda serve both flags. It may capture by reference because
        // it is called only within this method, while the click handler inside it copies what it
        // needs.
        auto zaznaczenie = [&](int y, const QString &podpis, bool Wybor::*flaga) {
            auto *p = new POLEZAZNACZENIA(obszar, QPoint(10, y), QSize(300, 20), podpis);
            p->create();
            p->setChecked(true);
            QPointer<POLEZAZNACZENIA> w(p);
            // The box shows the flag, whatever the click did to it.
            QObject::connect(p, &QCheckBox::clicked, p, [w, wybor, flaga] {
                (*wybor).*flaga = !((*wybor).*flaga);
                if (w)
                    w->setChecked((*wybor).*flaga);
            });
            return p;
        };
        dlaPodatnika = zaznaczenie(350, QStringLiteral("dla Podatnika "), &Wybor::lPodatnik);
        dlaPodatnika->setObjectName(QStringLiteral("DlaPodatnika"));
        dlaMalzonka = zaznaczenie(330, QStringLiteral("dla Małżonka "), &Wybor::lMalzonek);
        dlaMalzonka->setObjectName(QStringLiteral("DlaMalzonka"));
        przesuniecie = 40;
    }

    // The boxes take 40 pixels from the rest of the page: the description moves from 320 to 280,
    // and the list below loses the same 40 of its height, 280 becoming 240, or 310 becoming 270
    // for 2018.
    const PolaListyKreatora pola = utworzPolaListy(obszar, QPoint(10, 320 - przesuniecie));
    POLEOPISU *opis = pola.opis;
    POLELICZBY *numer = pola.numer;

    if (okno())
        okno()->show();

    const int rok = profil().rok();
    // The 2018 list reaches further down the page.
    const QPointF polozenieListy = rok == 2018 ? QPointF(10, 25) : QPointF(10, 55);
    const QSizeF rozmiarListy(520, (rok == 2018 ? 310 : 280) - przesuniecie);
    auto *lista =
        new KLProstaPrzegladarka(obszar, nullptr, polozenieListy, rozmiarListy, QStringLiteral("KODUS"));
    lista->setObjectName(QStringLiteral("ListaUS"));
    lista->cFieldName = Value(QStringLiteral("WARTOSC"));
    lista->InformacjaNaFocusie();
    QPointer<KLProstaPrzegladarka> wLista(lista);
    lista->dodajKolumnePola(QStringLiteral("WARTOSC"), 46);
    // The column keeps the browse's default colours: default text on the
    // background of colour code 0.

    QPointer<POLEOPISU> wOpis(opis);
    QPointer<POLELICZBY> wNumer(numer);
    // Copies the marked record into the page: the trimmed text becomes the office to write, the
    // text as stored goes to the description and the record number to the hidden field. Widgets
    // already deleted are passed over, and without a work area the earlier choice stands.
    auto oznaczony = [wLista, wOpis, wNumer, wybor] {
        WorkArea *a = wybierzObszarListy(wLista);
        if (!a)
            return;
        const QString wartosc = a->get(u"WARTOSC").text();
        wybor->cUrzad = wartosc.trimmed();
        if (wNumer)
            wNumer->ustawDana(Value(a->recNo()));
        if (wOpis)
            wOpis->ustawDana(Value(wartosc));
    };
    lista->naItemMarked = oznaczony;
    // Selecting a record goes on to the next page, whereas marking one only updates the choice.
    lista->naItemSelected = [this] { dalej(); };
    lista->show();
    lista->RefreshAll();
    // Run once by hand, so that the record the list opens on counts as chosen even if the user
    // never moves the mark.
    oznaczony();

    k.dodajElement(lista);
    k.dodajElement(opis);
    if (dlaPodatnika)
        k.dodajElement(dlaPodatnika);
    if (dlaMalzonka)
        k.dodajElement(dlaMalzonka);
    k.dodajElement(numer);
    k.dodajPole(numer);
    if (rok <= 2019) {
        // The older programs close the list's table with the page. The
        // browse is told, so that it does not close the area of that number
        // again once another table has taken it.
        k.bZniszcz = [wLista] {
            FirmContext *f = FirmContext::current();
            if (!wLista || !wLista->WorkSpace || !f)
                return;
            // ZAMKNIJZBIOR takes no argument and works on the selected area, so it runs only if
            // the selection succeeded.
            if (f->areas().select(*wLista->WorkSpace))
                ZAMKNIJZBIOR();
            wLista->WorkSpace.reset();
        };
    }
    k.utworz();
    // The choice is read when the user goes on, not now, so later marks and clicks are included.
    k.ustawDalej([this, wybor](bool) { Koniec(wybor->cUrzad, wybor->lPodatnik, wybor->lMalzonek); });
    lista->setFocus(Qt::OtherFocusReason);
}

void KreatorUSOkno::Koniec(const QString &cUrzad, bool lPodatnik, bool lMalzonek)
{
    // Reached only through the two boxes, since the page without them leaves the taxpayer's flag
    // true. It comes before the step is touched, so the message page gets a fresh step.
    if (!lPodatnik && !lMalzonek) {
        BrakDlaKogo();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(stronaKonca);
    // The arguments are captured by value, because building this page again repeats the write and
    // needs the same office and flags.
    k.ustawObecny([this, cUrzad, lPodatnik, lMalzonek] { Koniec(cUrzad, lPodatnik, lMalzonek); });
    k.ustawKoniec();
    if (WpiszDaneDoFormularza(cUrzad, lPodatnik, lMalzonek)) {
        if (profil().rok() == 2018) {
            // The 2018 program says so on its closing page, which cannot be
            // left backwards to write again.
            k.dodajLinie(
                QStringLiteral("Pomyślnie wpisano dane o Urzędzie Skarbowym do zestawienia formularzy."));
            k.utworz();
            if (QPushButton *w = aPrzycisk(1))
                w->setEnabled(false);
            k.ustawDalej([this](bool) { destroy(); });
            return;
        }
        // The refreshed form is the answer; no closing page is shown.
        destroy();
        return;
    }
    // The write fails in one case, when no set is active any more.
    k.dodajLinie(
        QStringLiteral("Nie udało się wprowadzić danych o Urzędzie Skarbowym do zestawienia formularzy."));
    k.utworz();
    k.ustawDalej([this](bool) { destroy(); });
}

void KreatorUSOkno::BrakUS()
{
    stronaKonczaca(QStringLiteral("BrakUS"), [this] { BrakUS(); }, {komunikatBrakUS});
}

void KreatorUSOkno::BrakDlaKogo()
{
    stronaKonczaca(QStringLiteral("BrakDlaKogo"), [this] { BrakDlaKogo(); },
                   {QStringLiteral("Niestety, ale nie wskazano dla kogo ma być wpisany Urząd Skarbowy.")});
}

// Writes the office for the chosen persons and refreshes the form. A person not chosen keeps the
// office already stored.
bool KreatorUSOkno::WpiszDaneDoFormularza(const QString &cUrzad, bool lPodatnik, bool lMalzonek)
{
    // A copy of the pointer, which keeps the set alive while the form is refreshed.
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z)
        return false;
    // The first index is the person, 1 the taxpayer and 2 the spouse; the second index, 2, is the
    // office.
    if (lPodatnik)
        z->aDaneOsobowe[1][2] = cUrzad;
    if (lMalzonek)
        z->aDaneOsobowe[2][2] = cUrzad;
    m_wpisano = true;
    // Must follow the writes, or the form would show the old office.
    OdswiezFormularz();
    // The programs before 2021 leave the focus where it is.
    if (profil().rok() >= 2021)
        sekcje::oddajFokusOknuGlownemu();
    return true;
}

} // namespace kl
