/*
 * Changes how the open set is settled, in three steps: a choice, a warning and a closing page,
 * chained by their forward blocks. The choice is filed as text under its page ID, so the later
 * steps can read it after the drop-down's page is gone. m_biezacy keeps the type found when the
 * choice page was built, and both later steps compare the choice with it. The set is altered in
 * koniec alone, and just when the two differ.
 */
#include "annual/compose/KreatorDodajUsunMalzonka.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/ListaRozwijana.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/compose/PrzedeklarowanieFormularzy.h"
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/functions/EventLoop.h"

#include <QComboBox>
#include <QPushButton>

namespace kl {

namespace {

// Both the choice page and wybrany use this ID; they must agree, or the choice is not found.
const QString stronaWyboru = QStringLiteral("WyborSposobu");
const QString wciecie = QStringLiteral("    ");

} // namespace

KreatorDodajUsunMalzonka::Przebieg KreatorDodajUsunMalzonka::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorDodajUsunMalzonka>::ustaw(std::move(przebieg));
}

void KreatorDodajUsunMalzonka::INITCLASS()
{
    Kreator::initClass();
}

QString KreatorDodajUsunMalzonka::typSposobuRozliczania(int n)
{
    switch (n) {
    case 1:
        return QStringLiteral("Indywidualnie (tylko podatnik)");
    case 2:
        return QStringLiteral("Małżeństwo wspólnie (zgodnie z art. 6. ust. 2 ustawy)");
    case 3:
        return QStringLiteral("Małżeństwo wspólnie (zgodnie z art. 6a. ust. 1 ustawy)");
    default:
        return QStringLiteral("Małżeństwo osobno");
    }
}

KreatorDodajUsunMalzonka::KreatorDodajUsunMalzonka()
{
    INITCLASS();
    init();
}

KreatorDodajUsunMalzonka::~KreatorDodajUsunMalzonka()
{
    // The page's reader goes with the page, before the field it reads.
    oKrok().zdejmij();
}

void KreatorDodajUsunMalzonka::init()
{
    // Leaving here keeps m_otwarty false, which tells the caller that no window came up.
    const auto &z = oAktywneZestawienie();
    if (!z || z->JestNumerReferencyjny())
        return;
    m_otwarty = true;
    Kreator::init(QStringLiteral("Kreator dodawania/usuwania małżonka"), QSize(545, 450), Value(),
                  QStringLiteral("Kreator dodawania i usuwania małżonka oraz zmiany sposobu rozliczania"));
    wyborSposobu();
    PrzebiegKreatora<KreatorDodajUsunMalzonka>::uruchom(*this, [](QWidget *okno) { EVENTLOOP(okno); });
}

QString KreatorDodajUsunMalzonka::wybrany() const
{
    // While the choice page is shown this reads the drop-down itself, afterwards the filed answer.
    // It gives an empty text when no text was filed.
    const Value v = oKrok().dozor(stronaWyboru);
    return v.isText() ? v.text() : QString();
}

void KreatorDodajUsunMalzonka::wyborSposobu()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWyboru);
    k.ustawObecny([this] { wyborSposobu(); });
    k.dodajLinie(QStringLiteral("Proszę wybrać nowy sposób rozliczania."));
    const FormularzZestawienie &z = *oAktywneZestawienie();
    // The set holds its type in two fields. nSklada 1 is type 1; nSklada 2 is type 2 with option 1
    // and type 3 with another option, so 2 and 2 give type 3. Other values of nSklada stay at type
    // 4.
    int typ = 4;
    if (z.nSklada == 1)
        typ = 1;
    else if (z.nSklada == 2)
        typ = z.nOpcjaWspolnegoRozliczania == 1 ? 2 : 3;
    m_biezacy = typSposobuRozliczania(typ);

    // The reader given to the page below holds a bare pointer to this field. ustawID has already
    // filed and dropped the page before, so replacing an older field here leaves no reader
    // pointing at it.
    m_lista = utworzListeRozwijana(drawingArea(), QPoint(10, 160), QSize(520, 200));
    PoleZwijane *lista = m_lista.get();
    for (int n = 1; n <= 4; ++n)
        lista->addItem(typSposobuRozliczania(n));
    // indexOf counts from 0 and ustawDana from 1: type 3 is found at index 2 and set as 3. The
    // reader below takes the 1 off again.
    lista->ustawDana(int(lista->linie().indexOf(m_biezacy)) + 1);
    if (QComboBox *c = lista->widget())
        c->setObjectName(stronaWyboru);
    // The chosen text is the answer; coming back, the set's type is
    // preselected again, not the answer given before.
    k.dodajPole(
        lista->widget(), [lista] { return Value(lista->linie().value(lista->dana() - 1)); },
        [](const Value &) {});
    k.utworz();
    k.ustawDalej([this](bool) { ostrzezenie(); });
    // This comes after utworz, which would otherwise leave the focus on the forward button.
    if (QComboBox *c = lista->widget())
        c->setFocus();
}

void KreatorDodajUsunMalzonka::ostrzezenie()
{
    const QString nowy = wybrany();
    // With the type unchanged there is nothing to warn about, and koniec reports that no change
    // was made.
    if (nowy == m_biezacy) {
        koniec();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("Ostrzezenie"));
    k.ustawObecny([this] { ostrzezenie(); });
    // The button reads "Zakończ" although a page follows, because pressing it here already carries
    // the change out.
    k.ustawKoniec();
    k.dodajLinie(QStringLiteral("Chcesz zmienić typ sposobu rozliczania z:"));
    k.dodajLinie(wciecie + m_biezacy);
    k.dodajLinie(QStringLiteral("Na:"));
    k.dodajLinie(wciecie + nowy);
    k.dodajLinie(
        QStringLiteral("Zmiana ta jest odwracalna, ale prosimy o wcześniejsze zapisanie formularzy,"));
    k.dodajLinie(QStringLiteral("gdyż niektóre dane mogą zostać utracone."));
    k.utworz();
    k.ustawDalej([this](bool) { koniec(); });
}

void KreatorDodajUsunMalzonka::koniec()
{
    const QString nowy = wybrany();
    KrokKreatora &k = oKrok();
    k.ustawID(QStringLiteral("Koniec"));
    k.ustawObecny([this] { koniec(); });
    k.ustawKoniec();
    if (nowy == m_biezacy) {
        k.dodajLinie(QStringLiteral("Nie dokonano zmian."));
    } else {
        ZAKONCZENIEFORMULARZA();
        FormularzZestawienie &z = *oAktywneZestawienie();
        if (nowy == typSposobuRozliczania(1)) {
            z.nSklada = 1;
        } else if (nowy == typSposobuRozliczania(2)) {
            // The option tells the two joint ways apart, so it is written together with nSklada 2.
            // For types 1 and 4 it keeps its former value.
            z.nSklada = 2;
            z.nOpcjaWspolnegoRozliczania = 1;
        } else if (nowy == typSposobuRozliczania(3)) {
            z.nSklada = 2;
            z.nOpcjaWspolnegoRozliczania = 2;
        } else {
            z.nSklada = 3;
        }
        // Declarations that follow joint filing must match the new type
        // before anything is entered or saved.
        przedeklarujFormularze(z);
        k.dodajLinie(QStringLiteral("Zmieniono sposób rozliczania na:"));
        k.dodajLinie(wciecie + nowy);
        oSerializator().stworzMenu();
        z.UruchomPodstawowy();
    }
    k.utworz();
    // utworz enables the back button when there are earlier pages, so it is disabled after that
    // call. Going back would offer the choice again over a change already made; Kreator::wstecz
    // also checks this state.
    if (QPushButton *p = aPrzycisk(1))
        p->setEnabled(false);
    k.ustawDalej([this](bool) { destroy(); });
}

} // namespace kl
