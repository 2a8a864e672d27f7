/*
 * Runs a wizard that asks who files, lets the user pick forms in a tree and creates the set from
 * them. The constructor settles the active set, builds the first page and hands over to the
 * runner; from then on each page names its successor through ustawDalej(). The pages share
 * oKrok(), and the answers are not stored as they are given: zapiszOdpowiedzi() reads them by page
 * ID when the tree page is built. After the tree, koniec() shows a refusal or goes on to
 * stworzFormularze().
 */
#include "annual/compose/OknoNowegoZestawu.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "suite/functions/EventLoop.h"

#include <QDateTime>

namespace kl {

namespace {

const QString tytul = QStringLiteral("Nowe zestawienie deklaracji");

// These IDs tie a page to its answer: the page sets one with ustawID() and zapiszOdpowiedzi() asks
// for the answer by the same constant.
const QString stronaPojedynczej = QStringLiteral("PojedycznejOsoby");
const QString stronaSamotnie = QStringLiteral("SamotnieDziecko");
const QString stronaWspolnie = QStringLiteral("Wspolnie");
const QString stronaWspolnieJak = QStringLiteral("WspolnieJak");
const QString stronaWyboru = QStringLiteral("zaawansowanyWyborFormularzy");

// The choice page's tree, from the bottom-left of the drawing area.
constexpr int OdstepDrzewa = 470;
constexpr QSize RozmiarDrzewa(520, 353);

// Only the 2024 program preselects the answers a set to configure holds.
bool preselekcja(bool skonfiguruj)
{
    return skonfiguruj && profil().rok() >= 2024;
}

bool wydanie2018()
{
    return profil().rok() == 2018;
}

// A page that was not answered gives a value that is not logical, which counts as false here.
bool prawda(const Value &v)
{
    return v.isLogical() && v.logical();
}

// flagi: 0 PIT-28, 1 PIT-36, 2 PIT-36L, 3 PIT-37, 4 PIT-38, 5 PIT-39, 6 DSF-1
Para<bool> FormularzZestawienie::*const flagi[7] = {
    &FormularzZestawienie::lPit28, &FormularzZestawienie::lPit36, &FormularzZestawienie::lPit36L,
    &FormularzZestawienie::lPit37, &FormularzZestawienie::lPit38, &FormularzZestawienie::lPit39,
    &FormularzZestawienie::lDsf1,
};

// osoba is the flag index from 1, and ktore holds positions in flagi, so the order of that table
// must not change without the lists in odmowa().
bool ktorykolwiek(const FormularzZestawienie &z, int osoba, std::initializer_list<int> ktore)
{
    for (int k : ktore)
        if ((z.*flagi[k])[osoba])
            return true;
    return false;
}

} // namespace

OknoNowegoZestawu::Przebieg OknoNowegoZestawu::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<OknoNowegoZestawu>::ustaw(std::move(przebieg));
}

void OknoNowegoZestawu::INITCLASS()
{
    Kreator::initClass();
}

OknoNowegoZestawu::OknoNowegoZestawu(std::optional<bool> lSkonfiguruj, std::optional<bool> lOtworz)
{
    INITCLASS();
    m_skonfiguruj = lSkonfiguruj.value_or(false);
    m_otworz = lOtworz.value_or(true);
    m_stworzono = false;
    StanFormularzy &s = stanFormularzy();
    // The form on screen is ended before the active set may be replaced below.
    if (s.JestFormularz) {
        ZAKONCZENIEFORMULARZA();
        if (s.ZFormularz)
            s.ZFormularz->usunWszystkie();
    }
    init(tytul, QSize(545, 500), Value(), tytul, true);
    // Configuring with no set open has nothing to configure: a new one.
    if (!m_skonfiguruj || !oAktywneZestawienie())
        oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    // The first page may read the active set for its default answer, so a set has to exist by now.
    zaawansowanyWyborFormularzyZPytaniami();
    PrzebiegKreatora<OknoNowegoZestawu>::uruchom(*this, [](QWidget *okno) { EVENTLOOPEX(okno); });
}

void OknoNowegoZestawu::zaawansowanyWyborFormularzyZPytaniami()
{
    malzenstwo();
}

void OknoNowegoZestawu::malzenstwo()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaPojedynczej);
    // Each page hands over its own builder, so a page method has to build its page completely,
    // whatever was shown before.
    k.ustawObecny([this] { malzenstwo(); });
    k.dodajLinie(
        QStringLiteral("Czy zeznanie roczne będzie przeznaczone dla małżeństwa (które złoży je wspólnie bądź "
                       "indywidualnie)"));
    k.dodajLinie(QStringLiteral("czy dla jednej osoby?"));
    // The first button is the true answer, here the single person; the branch in ustawDalej() and
    // zapiszOdpowiedzi() both rely on that order.
    k.dodajTakNie(QStringLiteral("Zeznanie &pojedynczej osoby"), QStringLiteral("Zeznanie &małżeństwa"), 'P',
                  'M');
    // Both kinds of couple, nSklada 2 and 3, preselect the second button. As on the other pages,
    // the default is given before utworz() and the next step after it.
    if (preselekcja(m_skonfiguruj))
        k.ustawDomyslnaOdpowiedz(oAktywneZestawienie()->nSklada == 1);
    k.utworz();
    k.ustawDalej([this](bool pierwsza) {
        if (pierwsza)
            samotnieDziecko();
        else
            wspolnie();
    });
}

void OknoNowegoZestawu::samotnieDziecko()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaSamotnie);
    k.ustawObecny([this] { samotnieDziecko(); });
    k.dodajLinie(QStringLiteral(
        "Czy samotnie wychowujesz dzieci i masz zamiar rozliczać się w sposób przewidziany dla osób"));
    k.dodajLinie(QStringLiteral("samotnie wychowujących dzieci?"));
    k.dodajLinie(QStringLiteral(
        "Jeżeli nie masz miejsca zamieszkania na terytorium Rzeczpospolitej Polskiej, zwróć uwagę na"));
    k.dodajLinie(QStringLiteral("art. 6 ust. 4a ustawy."));
    k.dodajTakNie();
    k.ustawNie();
    // Comes after ustawNie(), so that the answer held by the set is the later one.
    if (preselekcja(m_skonfiguruj))
        k.ustawDomyslnaOdpowiedz(oAktywneZestawienie()->lWychowujeSamotnieDzieci);
    k.utworz();
    // Both answers lead to the tree; the answer itself is picked up there by zapiszOdpowiedzi().
    k.ustawDalej([this](bool) { zaawansowanyWyborFormularzy(); });
}

void OknoNowegoZestawu::wspolnie()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWspolnie);
    k.ustawObecny([this] { wspolnie(); });
    k.dodajLinie(QStringLiteral("Czy rozliczacie się wspólnie z małżonkiem, czy indywidualnie?"));
    k.dodajTakNie(QStringLiteral("&Wspólnie"), QStringLiteral("&Indywidualnie"), 'W', 'I');
    if (preselekcja(m_skonfiguruj))
        k.ustawDomyslnaOdpowiedz(oAktywneZestawienie()->nSklada == 2);
    k.utworz();
    k.ustawDalej([this](bool pierwsza) {
        if (pierwsza)
            wspolnieJak();
        else
            zaawansowanyWyborFormularzy();
    });
}

void OknoNowegoZestawu::wspolnieJak()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWspolnieJak);
    k.ustawObecny([this] { wspolnieJak(); });
    // The 2018 program words the second option differently, both in this text and on the second
    // button below. The empty strings separate the paragraphs.
    const QString linie[] = {
        QStringLiteral(
            "Czy rozliczacie się wspólnie z małżonkiem zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2"),
        wydanie2018()
            ? QStringLiteral(" ustawy czy też zgodnie z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy.")
            : QStringLiteral(" ustawy czy też w sposób przewidziany dla wdów i wdowców."),
        QString(),
        QStringLiteral(
            "Jeśli istnieje wspólność majątkowa i pozostawaliście w związku małżeńskim przez cały rok"),
        QStringLiteral(
            "podatkowy, rozliczacie się zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy."),
        QString(),
        QStringLiteral("Jeśli jednak zaistniała jedna z poniższych sytuacji:"),
        QStringLiteral(
            "  1) związek małżeński został zawarty przed rozpoczęciem roku podatkowego, ale małżonek zmarł"),
        QStringLiteral("      w trakcie roku podatkowego"),
        QStringLiteral(
            "  2) pozostawaliście w związku małżeńskim przez cały rok podatkowy, ale małżonek zmarł po"),
        QStringLiteral("      upływie roku podatkowego przed złożeniem zeznania podatkowego"),
        QStringLiteral(
            "To należy wybrać sposób rozliczania zgodny z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy."),
        QString(),
        QStringLiteral(
            "W każdej z powyższych opcji, jeżeli co najmniej jeden małżonków zamieszkuje lub zamieszkiwał"),
        QStringLiteral(
            "   w innym niż Polska państwie członkowskim Unii Europejskiej lub Europejskiego Obszaru"),
        QStringLiteral(
            "   Gospodarczego albo w Szwajcarii, prosimy o zwrócenie uwagi na art. 6 ust. 3a Ustawy."),
        QString(),
    };
    for (const QString &linia : linie)
        k.dodajLinie(linia);
    k.dodajTakNie(QStringLiteral("zgodnie z wnioskiem, o którym mowa w art. &6 ust. 2 ustawy"),
                  wydanie2018()
                      ? QStringLiteral("zgodnie z wnioskiem, o którym mowa w art. 6&a ust. 1 ustawy")
                      : QStringLiteral("w sposób przewidziany dla wdów i wdowców"),
                  '6', 'A');
    if (preselekcja(m_skonfiguruj))
        k.ustawDomyslnaOdpowiedz(oAktywneZestawienie()->nOpcjaWspolnegoRozliczania == 1);
    k.utworz();
    k.ustawDalej([this](bool) { zaawansowanyWyborFormularzy(); });
}

// Follows the path of the questions and reads only pages that lie on it, so an answer left from a
// path since abandoned has no effect. Married, jointly and the first way give nSklada 2 and option
// 1; married and individually give nSklada 3.
void OknoNowegoZestawu::zapiszOdpowiedzi()
{
    FormularzZestawienie &z = *oAktywneZestawienie();
    const KrokKreatora &k = oKrok();
    const Value pojedyncza = k.dozor(stronaPojedynczej);
    // Without an answer to the first question the set keeps what it held.
    if (!pojedyncza.isLogical())
        return;
    if (pojedyncza.logical()) {
        z.nSklada = 1;
        z.lWychowujeSamotnieDzieci = prawda(k.dozor(stronaSamotnie));
        return;
    }
    const Value razem = k.dozor(stronaWspolnie);
    if (!razem.isLogical())
        return;
    // A married couple gets no single-parent settlement, whatever was
    // answered on the way here.
    z.lWychowujeSamotnieDzieci = false;
    if (razem.logical()) {
        z.nSklada = 2;
        // A missing answer counts as the second button, option 2. The option is written for joint
        // filing only.
        z.nOpcjaWspolnegoRozliczania = prawda(k.dozor(stronaWspolnieJak)) ? 1 : 2;
    } else {
        z.nSklada = 3;
    }
}

void OknoNowegoZestawu::zaawansowanyWyborFormularzy()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWyboru);
    k.ustawObecny([this] { zaawansowanyWyborFormularzy(); });
    k.dodajLinie(QStringLiteral("Wybierz formularze"));
    // Must come before the tree is made, since the tree works on this set and who files has to be
    // settled by then.
    zapiszOdpowiedzi();
    // Without a drawing area the page is built with its heading line alone, and m_drzewo is left
    // as it was.
    if (QWidget *obszar = drawingArea()) {
        // With a height of 500 the tree starts at y = 500 - 470 = 30 and, being 353 high, ends at
        // 383.
        const int h = currentSize().height();
        auto *drzewo =
            new PomocnikKreatoraZestawienia(oAktywneZestawienie().get(), obszar, nullptr,
                                            QPoint(10, h - OdstepDrzewa), RozmiarDrzewa, Value(), true);
        drzewo->setObjectName(stronaWyboru);
        drzewo->create();
        drzewo->Uaktualnij();
        drzewo->show();
        m_drzewo = drzewo;
        k.dodajElement(drzewo);
        // The callbacks hold a guarded pointer because they may be called when the widget is gone:
        // reading then gives an empty value and writing does nothing.
        QPointer<PomocnikKreatoraZestawienia> d(drzewo);
        k.dodajPole(
            drzewo, [d] { return d ? d->getData() : Value(); },
            [d](const Value &v) {
                if (d)
                    d->setData(v);
            });
    }
    k.utworz();
    k.ustawDalej([this](bool) { koniec(); });
    if (m_drzewo)
        m_drzewo->setFocus();
}

bool OknoNowegoZestawu::odmowa() const
{
    const auto &z = oAktywneZestawienie();
    // Without a set there is nothing to build from, so that is a refusal too.
    if (!z)
        return true;
    switch (z->nSklada) {
    case 1:
        // A single person needs at least one of the seven returns.
        return !ktorykolwiek(*z, 1, {0, 1, 2, 3, 4, 5, 6});
    case 2:
        // A couple filing jointly needs a PIT-36, PIT-37, PIT-28 or PIT-36L under person 1, or
        // else a PIT-38 or PIT-39 for each spouse. A PIT-38 of the taxpayer alone is refused; with
        // a PIT-39 of the spouse beside it the choice is accepted.
        return !ktorykolwiek(*z, 1, {1, 3, 0, 2}) &&
               (!ktorykolwiek(*z, 1, {4, 5}) || !ktorykolwiek(*z, 2, {4, 5}));
    case 3:
        return !ktorykolwiek(*z, 2, {1, 3, 0, 2, 4, 5, 6});
    default:
        return false;
    }
}

QStringList OknoNowegoZestawu::linieKonca()
{
    return {
        QStringLiteral(
            "Przykro mi, ale niestety nie wybrano żadnego formularza na podstawie którego można by "
            "stworzyć"),
        QStringLiteral("zestawienie rozliczenia rocznego."),
        QStringLiteral("Może powinieneś cofnąć się o krok, za pomocą przycisku Wstecz i wybrać formularz?")};
}

void OknoNowegoZestawu::koniec()
{
    // An accepted choice shows no further page; the forms are created at once.
    if (!odmowa()) {
        stworzFormularze();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("Koniec"));
    k.ustawObecny([this] { koniec(); });
    k.ustawKoniec();
    for (const QString &linia : linieKonca())
        k.dodajLinie(linia);
    k.utworz();
    // Going on from the refusal closes the window with no forms created, and m_stworzono stays
    // false.
    k.ustawDalej([this](bool) { destroy(); });
}

void OknoNowegoZestawu::stworzFormularze()
{
    oAktywneZestawienie()->StworzFormularze();
    m_stworzono = true;
    // The code below still reads m_otworz, so destroy() may close the window but must not delete
    // this object, whose constructor is still running the wizard.
    destroy();
    Serializator &s = oSerializator();
    s.stworzMenu();
    s.zmienNazwe(QString());
    // The programs 2020 to 2023 always open the forms and keep the date alone.
    const bool rok2020do2023 = profil().rok() >= 2020 && profil().rok() <= 2023;
    // In the programs 2020 to 2023 a false m_otworz has no effect.
    if (m_otworz || rok2020do2023)
        s.otworzFormularze();
    // Eight digits without a time in those years, otherwise the date with the time to the second.
    s.Dane()->dataUtworzenia = QDateTime::currentDateTime().toString(
        rok2020do2023 ? QStringLiteral("yyyyMMdd") : QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

} // namespace kl
