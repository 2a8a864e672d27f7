// The register window "Zestawienie e-deklaracji": the list of the open set's
// e-declarations, their creation, preview, notes, schema check and file, and
// the multifunction button that follows the current one's send status.
#include "annual/edeclaration/register/PlanEDeklaracji.h"

#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/widgets/IkonaRdzenia.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/ribbon/MenuPodreczne.h"
#include "suite/functions/Dialogs.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace kl {

namespace {

// Per window object, the object that carries its widgets' connections and
// watches the window regain the focus. The widgets go a moment after the
// window is destroyed, which may be after the window object is gone; this
// goes with the window object, and the connections with it.
std::unordered_map<const PlanEDeklaracji *, QPointer<QObject>> &sledzenia()
{
    static std::unordered_map<const PlanEDeklaracji *, QPointer<QObject>> s;
    return s;
}

// What the multifunction button does, by the current e-declaration's status.
enum class Akcja { Podpisz = 0, Wyslij, Potwierdz, StanWysylki };
// The property on the button that holds its current Akcja as an int. uaktualnijPrzyciski writes it
// and the click handler reads it, so the two must keep to the same name.
const char *const kAkcja = "akcjaWielofunkcyjna";

// A key code of the button frame (65536 plus the virtual-key code) as a Qt
// key; the frame knows the function keys.
int klawiszQt(int kod)
{
    // 65650 gives 114 (0x72), which is F3; in the same way 65651 is F4, 65652 is F5 and 65657 is
    // F10. Other codes give 0, which skrotKlawiszowy takes as no shortcut.
    const int vk = kod - 65536;
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    return 0;
}

// The core library's row of buttons at the bottom of a drawing area. Each
// button has its caption, icon, identifier and action; a key code makes the
// button's click a shortcut of the whole window. Arrangement 4 puts the
// buttons, each of the frame's button length, in as few balanced rows as the
// area's width allows, centred, the first buttons in the top row.
class RamkaPrzyciskow {
public:
    // The frame is only a builder: the buttons belong to rodzic and the connections end with
    // kontekst, and no handler refers to the frame. It may therefore be a local variable that goes
    // before the window does.
    RamkaPrzyciskow(QWidget *rodzic, QObject *kontekst) : m_rodzic(rodzic), m_kontekst(kontekst) {}

    int dlugoscPrzycisku = 100;

    QPushButton *dodaj(const QString &podpis, int ikona, int identyfikator, std::function<void()> akcja)
    {
        auto *p = new QPushButton(ikonaRdzenia(ikona), podpis, m_rodzic);
        p->setProperty("identyfikator", identyfikator);
        // An empty action makes no connection; the caller then connects the button itself, as it
        // must when the handler needs the button.
        if (akcja)
            QObject::connect(p, &QPushButton::clicked, m_kontekst, [akcja = std::move(akcja)] { akcja(); });
        m_przyciski.push_back(p);
        return p;
    }

    void skrotKlawiszowy(QPushButton *przycisk, int kod)
    {
        const int klawisz = klawiszQt(kod);
        if (!przycisk || !klawisz)
            return;
        auto *skrot = new QShortcut(QKeySequence(klawisz), przycisk->window());
        skrot->setContext(Qt::WindowShortcut);
        // The shortcut belongs to the window and the button to the drawing area, so the button may
        // go first; the guarded pointer turns null then.
        const QPointer<QPushButton> p(przycisk);
        QObject::connect(skrot, &QShortcut::activated, m_kontekst, [p] {
            if (p)
                p->click(); // a disabled button does nothing
        });
    }

    void rozmiesc(int /*uklad*/)
    {
        const int n = int(m_przyciski.size());
        if (n == 0)
            return;
        // Never less than one button's length, so a narrow area still gets one button in a row
        // instead of a zero or negative count.
        const int szerokosc = std::max(m_rodzic->width() - 2 * kMargines, dlugoscPrzycisku);
        // A gap is added to the width because the last button of a row needs none after it. At a
        // width of 700 with buttons of 120, 680 is left, and (680 + 5) / 125 gives 5 in a row.
        const int mieszczaSie = std::max(1, (szerokosc + kOdstep) / (dlugoscPrzycisku + kOdstep));
        const int wiersze = (n + mieszczaSie - 1) / mieszczaSie;
        // Spreads the buttons evenly instead of filling the first row: 7 buttons with room for 5
        // need 2 rows, and they split into 4 and 3, not 5 and 2.
        const int wWierszu = (n + wiersze - 1) / wiersze;
        // currentHeight() gives this and is 0 until the buttons are laid out, so rozmiesc must run
        // before the list is placed. Two rows make 2 * 25 + 5 = 55.
        m_wysokosc = wiersze * kWysokosc + (wiersze - 1) * kOdstep;
        for (int i = 0; i < n; ++i) {
            const int wiersz = i / wWierszu;
            const int wTymWierszu = std::min(wWierszu, n - wiersz * wWierszu);
            const int dlugoscWiersza = wTymWierszu * dlugoscPrzycisku + (wTymWierszu - 1) * kOdstep;
            // Centres each row by its own length: at a width of 700 a row of 4 is 495 long and
            // starts at 102, a row of 3 is 370 long and starts at 165.
            const int x =
                kMargines + (szerokosc - dlugoscWiersza) / 2 + (i % wWierszu) * (dlugoscPrzycisku + kOdstep);
            // y is counted from the bottom, so row 0 gets the largest value: with two rows it lies
            // at 40 and the second at 10.
            const int y = kMargines + (wiersze - 1 - wiersz) * (kWysokosc + kOdstep);
            umiescOdDolu(m_przyciski[size_t(i)], QPoint(x, y), QSize(dlugoscPrzycisku, kWysokosc));
        }
    }

    int currentPosY() const { return kMargines; }
    int currentHeight() const { return m_wysokosc; }
    const std::vector<QPushButton *> &Przycisk() const { return m_przyciski; }

private:
    static constexpr int kMargines = 10;
    static constexpr int kOdstep = 5;
    static constexpr int kWysokosc = 25;
    QWidget *m_rodzic;
    QObject *m_kontekst;
    std::vector<QPushButton *> m_przyciski;
    int m_wysokosc = 0;
};

// The numbers (from 1) of the list's selected lines, ascending.
std::vector<int> zaznaczone(const QTreeWidget *lista)
{
    std::vector<int> wynik;
    // Numbers from 1 match the position in aEDeklaracje plus one; an item that is not at the top
    // level would give 0.
    for (QTreeWidgetItem *e : lista->selectedItems())
        wynik.push_back(lista->indexOfTopLevelItem(e) + 1);
    std::sort(wynik.begin(), wynik.end());
    return wynik;
}

void zaznacz(QTreeWidget *lista, int n)
{
    // A number outside the list finds no item and changes nothing.
    if (QTreeWidgetItem *e = lista->topLevelItem(n - 1)) {
        lista->setCurrentItem(e);
        e->setSelected(true);
    }
}

} // namespace

PlanEDeklaracji::PlanEDeklaracji() = default;

PlanEDeklaracji::~PlanEDeklaracji()
{
    // Deleting the tracking object cuts the connections made with it as context, so their lambdas,
    // which hold this, cannot run later. If the window has already deleted it as its child, the
    // guarded pointer is null and the delete does nothing.
    if (const auto it = sledzenia().find(this); it != sledzenia().end()) {
        delete it->second.data();
        sledzenia().erase(it);
    }
    oLista = nullptr;
    oPrzyciskWielofunkcyjny = nullptr;
}

PlanEDeklaracji *PlanEDeklaracji::init()
{
    // With no open set there is no window, and null tells the caller not to run one.
    const std::shared_ptr<FormularzZestawienie> zestawienie = oAktywneZestawienie();
    if (!zestawienie)
        return nullptr;
    int zmiany = 0;
    bool stworzone = false;
    if (zestawienie->aEDeklaracje.empty()) {
        // The list does not exist yet, so the refresh and the schema check inside find nothing to
        // work on. That is why the check is repeated at the end, once the window is shown. The set
        // being empty, no question about overwriting is asked either.
        StworzEDeklaracjeWszystkie();
        POWIADOMIENIE(
            QStringLiteral("Stworzono e-deklaracje na podstawie bieżących formularzy. Jeśli będziesz "
                           "chciał stworzyć je ponownie, wybierz opcję \"Stwórz\"."));
        stworzone = true;
    } else {
        // The forms are recalculated first, so that the comparison with the declarations sees
        // current figures.
        zestawienie->ObliczWszystko();
        zmiany = zestawienie->SprawdzZmianyWEDeklaracjachIDodajBrakujace();
        if (zmiany != 0) {
            // 2 means that forms were added, 3 that forms were added and others changed, and any
            // other non-zero result a change alone.
            QString msg;
            if (zmiany == 2)
                msg = QStringLiteral(
                    "Wykryto nowy formularz/e, którego nie ma w zestawieniu e-deklaracji (został "
                    "dodany).");
            else if (zmiany == 3)
                msg = QStringLiteral(
                    "Wykryto nowy formularz/e, którego nie ma w zestawieniu e-deklaracji (został "
                    "dodany) oraz wykryto zmianę w formularzach, której nie ma w istniejących "
                    "e-deklaracjach.");
            else
                msg = QStringLiteral(
                    "Wykryto zmianę w formularzu/ach, której nie ma w istniejących e-deklaracjach.");
            msg += QStringLiteral("\r\n\r\n");
            // The advice matches what stworzWybor offers: a single declaration is created anew at
            // once, and only several bring up the menu with the two choices named here.
            if (zestawienie->aEDeklaracje.size() == 1)
                msg += QStringLiteral("Jeśli chcesz przegenerować e-deklaracje, wybierz opcję \"Stwórz\".");
            else if (zestawienie->aEDeklaracje.size() > 1)
                msg += QStringLiteral("Jeśli chcesz przegenerować wszystkie e-deklaracje, wybierz opcję "
                                      "\"Stwórz\\Wszystkie\".\r\nJeśli chcesz przegenerować tylko zmienioną "
                                      "e-deklaracje, wybierz ją, a następnie opcję \"Stwórz\\Wybraną\".");
            POWIADOMIENIE(msg);
        }
    }

    OknoModalne::init(QSize(700, 360), QStringLiteral("Zestawienie e-deklaracji"));
    create();
    close = [this] { destroy(); };

    if (QWidget *obszar = drawingArea()) {
        // The connections of the window's controls live as long as this
        // object does, so that no late click reaches it once it is gone.
        auto *sledzenie = new QObject(okno());
        // The destructor finds the object by this entry; without it the connections would outlive
        // the window object.
        sledzenia()[this] = sledzenie;
        setInputFocus = [this] {
            uaktualnijListe();
            uaktualnijPrzyciski();
        };
        // After an action on the current e-declaration the list and the
        // button show what it changed, as when the window gets the focus back
        // from a window the action opened.
        const auto potem = [this](std::function<void()> akcja) {
            return [this, akcja = std::move(akcja)] {
                // The choice is renewed before the action, so that it works on the marked line.
                // The action runs even when nothing is chosen, with oWybranaEDeklaracja null, so
                // each one wrapped here has to cope with that.
                const bool byla = WybierzBiezacaEDeklaracje();
                akcja();
                // Checked after the action, which may have changed the state of the window; the
                // refresh is left out unless status() is still 1.
                if (byla && status() == 1) {
                    uaktualnijListe();
                    uaktualnijPrzyciski();
                }
            };
        };

        RamkaPrzyciskow ramka(obszar, sledzenie);
        ramka.dlugoscPrzycisku = 120;
        // Gets no action from the frame because its handler needs the button itself, to open the
        // menu beside it.
        QPushButton *stworz = ramka.dodaj(QStringLiteral("Stwórz"), 157, 1670, {});
        QObject::connect(stworz, &QPushButton::clicked, sledzenie, [this, stworz] { stworzWybor(stworz); });
        ramka.skrotKlawiszowy(stworz, 65650);
        ramka.dodaj(QStringLiteral("Podgląd"), 15, 1670, [this] { podglad(); });
        ramka.dodaj(QStringLiteral("Sprawdź"), 82, 0, [this] { sprawdzSchemat(); });
        ramka.dodaj(QStringLiteral("Uwagi"), 77, 1670, [this] { uwagi(); });
        ramka.skrotKlawiszowy(ramka.dodaj(QStringLiteral("XML"), 48, 1672, potem([this] { zapiszWybor(); })),
                              65651);
        oPrzyciskWielofunkcyjny = ramka.dodaj(QStringLiteral("Podpisz i wyślij"), 8, 1672, {});
        // A starting value only: uaktualnijPrzyciski sets caption and action together as soon as a
        // declaration is current.
        oPrzyciskWielofunkcyjny->setProperty(kAkcja, int(Akcja::Podpisz));
        QObject::connect(oPrzyciskWielofunkcyjny, &QPushButton::clicked, sledzenie, potem([this] {
                             // The action is read at the time of the click, so one connection
                             // serves all four states. For sending and for confirming, the send
                             // window is called up first.
                             switch (Akcja(oPrzyciskWielofunkcyjny->property(kAkcja).toInt())) {
                             case Akcja::Podpisz:
                                 OknoPodpisu();
                                 break;
                             case Akcja::Wyslij:
                                 OknoWysylki();
                                 wyslij();
                                 break;
                             case Akcja::Potwierdz:
                                 OknoWysylki();
                                 sprawdz();
                                 break;
                             case Akcja::StanWysylki:
                                 OknoWysylki();
                                 break;
                             }
                         }));
        ramka.skrotKlawiszowy(oPrzyciskWielofunkcyjny, 65652);
        ramka.skrotKlawiszowy(ramka.dodaj(QStringLiteral("Zamknij"), 24, 1678, [this] { destroy(); }), 65657);
        ramka.rozmiesc(4);

        // The frame lies at the bottom, the list above it.
        const QSize rozmiar = drawingAreaCurrentSize();
        // With the buttons in two rows this is 10 + 55 + 10 = 75; the list takes the rest up to 10
        // below the top edge.
        const int y = ramka.currentPosY() + ramka.currentHeight() + 10;
        oLista = new QTreeWidget(obszar);
        oLista->setObjectName(QStringLiteral("oLista"));
        oLista->setColumnCount(1);
        oLista->setHeaderHidden(true);
        oLista->setRootIsDecorated(false);
        oLista->setUniformRowHeights(true);
        oLista->setSelectionMode(QAbstractItemView::SingleSelection);
        oLista->header()->setStretchLastSection(true);
        umiescOdDolu(oLista, QPoint(10, y), QSize(rozmiar.width() - 20, rozmiar.height() - y - 10));
        // The widgets may go while this object lives on. Clearing both pointers lets later
        // refreshes see that there is nothing to update.
        QObject::connect(oLista, &QObject::destroyed, sledzenie, [this] {
            oLista = nullptr;
            oPrzyciskWielofunkcyjny = nullptr;
        });
        // ItemSelected: a line chosen with nothing selected takes the first.
        QObject::connect(oLista, &QTreeWidget::itemActivated, sledzenie, [this] {
            const auto z = oAktywneZestawienie();
            if (oLista && zaznaczone(oLista).empty() && z && !z->aEDeklaracje.empty())
                zaznacz(oLista, 1);
        });
        // ItemMarked: the button follows the line marked.
        QObject::connect(oLista, &QTreeWidget::itemSelectionChanged, sledzenie,
                         [this] { uaktualnijPrzyciski(); });
    }

    uaktualnijListe();
    uaktualnijPrzyciski();
    show();
    // Also reached after a first creation, where zmiany stays 0. When changes were reported the
    // notes are left out, since the user has just been advised to create the declarations again.
    if (zmiany == 0)
        pokazUwagiJezeliSa();
    if (stworzone) {
        // Lets the window just shown handle its pending events, painting among them, before the
        // check may bring up messages.
        QCoreApplication::processEvents();
        sprawdzSchemat(false);
    }
    return this;
}

bool PlanEDeklaracji::WybierzBiezacaEDeklaracje()
{
    // Cleared first, so that each failing path below leaves no earlier choice behind. The methods
    // that act on the current declaration call this right before using it.
    oWybranaEDeklaracja.reset();
    const auto zestawienie = oAktywneZestawienie();
    if (!zestawienie || !oLista || oLista->topLevelItemCount() == 0)
        return false;
    const std::vector<int> wybrane = zaznaczone(oLista);
    if (wybrane.empty())
        return false;
    const int n = wybrane.front();
    // The list and the set can differ between refreshes, for instance after a removal, so the
    // number is checked against the set and not against the list.
    if (n < 1 || size_t(n) > zestawienie->aEDeklaracje.size())
        return false;
    oWybranaEDeklaracja = zestawienie->aEDeklaracje[size_t(n - 1)];
    return oWybranaEDeklaracja != nullptr;
}

void PlanEDeklaracji::uaktualnijListe()
{
    if (!oLista)
        return;
    // The selection is remembered by position, because clear() deletes the items.
    const std::vector<int> byly = zaznaczone(oLista);
    const auto zestawienie = oAktywneZestawienie();
    const int ile = zestawienie ? int(zestawienie->aEDeklaracje.size()) : 0;
    {
        // Refilling marks lines on the way; the button is set once at the end.
        const QSignalBlocker blokada(oLista);
        oLista->clear();
        for (int i = 0; i < ile; ++i) {
            const auto &ed = zestawienie->aEDeklaracje[size_t(i)];
            oLista->addTopLevelItem(
                new QTreeWidgetItem(QStringList(ed ? ed->PobierzNazweDoListy() : QString())));
        }
        if (byly.size() == 1 && byly.front() >= 1 && byly.front() <= ile)
            zaznacz(oLista, byly.front());
        else if (ile > 0)
            zaznacz(oLista, 1);
    }
    oLista->viewport()->update();
    uaktualnijPrzyciski();
}

void PlanEDeklaracji::uaktualnijPrzyciski()
{
    // With nothing chosen the button keeps its last caption and action.
    if (!WybierzBiezacaEDeklaracje() || !oPrzyciskWielofunkcyjny)
        return;
    const auto wysylka = oWybranaEDeklaracja->Wysylka();
    // A declaration without sending data counts as not signed.
    const int status = wysylka ? wysylka->nStatus : 0;
    QString podpis;
    Akcja akcja;
    // 0 or less is for signing, 1 for sending and 2 for confirming; from 3 up, errors and
    // confirmed ones alike, only the state is shown.
    if (status <= 0) {
        podpis = QStringLiteral("Podpisz i wyślij");
        akcja = Akcja::Podpisz;
    } else if (status < 2) {
        podpis = QStringLiteral("Wyślij");
        akcja = Akcja::Wyslij;
    } else if (status == 2) {
        podpis = QStringLiteral("Potwierdź");
        akcja = Akcja::Potwierdz;
    } else {
        podpis = QStringLiteral("Stan wysyłki");
        akcja = Akcja::StanWysylki;
    }
    oPrzyciskWielofunkcyjny->setText(podpis);
    oPrzyciskWielofunkcyjny->setProperty(kAkcja, int(akcja));
}

void PlanEDeklaracji::stworzWybor(QWidget *przycisk)
{
    const auto zestawienie = oAktywneZestawienie();
    // With one declaration, "all" and "the chosen one" are the same, so no menu is needed.
    if (zestawienie && zestawienie->aEDeklaracje.size() == 1) {
        StworzEDeklaracjeWszystkie();
        pokazUwagiJezeliSa();
        return;
    }
    MenuPodreczne menu;
    menu.addItem(QStringLiteral("~Wszystkie"), [this] { StworzEDeklaracjeWszystkie(); });
    menu.addItem(QStringLiteral("W~ybraną"), [this] { stworzEDeklaracje(); });
    menu.popup(przycisk, QPoint(0, 0));
}

void PlanEDeklaracji::StworzEDeklaracjeWszystkie()
{
    const auto zestawienie = oAktywneZestawienie();
    if (!zestawienie)
        return;
    zestawienie->ObliczWszystko();
    // An empty list has nothing to lose, so the first creation goes ahead without the question.
    if (!zestawienie->aEDeklaracje.empty() &&
        !PYTANIE(
            QStringLiteral("Chcesz stworzyć wszystkie e-deklaracje ponownie. Może to spowodować utratę "
                           "zawartych w nich danych oraz informacji o tym czy został wysłane. Czy chcesz "
                           "kontynuować?"),
            QString(), true)) {
        // The forms were recalculated before the question, so the list is refreshed even after a
        // no.
        uaktualnijListe();
        return;
    }
    // The set asks once more where some were already sent; on no it keeps
    // the list, and there is no new copy to hand over.
    if (!zestawienie->StworzEDeklaracjeWszystkie()) {
        uaktualnijListe();
        return;
    }
    // The refresh comes before the check, because sprawdzSchemat takes its declaration from the
    // line marked in the list. Only that one is checked, not all those created.
    uaktualnijListe();
    sprawdzSchemat(false);
    oSerializator().ZapiszWL(QStringLiteral("050"), QStringLiteral("Stworzono wszystkie e-deklaracje"));
}

void PlanEDeklaracji::stworzEDeklaracje()
{
    const auto zestawienie = oAktywneZestawienie();
    if (!zestawienie || !WybierzBiezacaEDeklaracje())
        return;
    zestawienie->ObliczWszystko();
    // A copy of the identifier, because the declaration it comes from may be removed or replaced
    // below.
    const QString id = oWybranaEDeklaracja->cNazwaID;
    const auto formularz = zestawienie->ZnajdzFormularzEDeklaracji(id);
    // The form may have left the set since the declaration was made. There is then nothing to
    // create it from, and the choice is between removing the declaration and keeping it as it is.
    if (!formularz) {
        if (PYTANIE(
                QStringLiteral("Nie znaleziono formularza w zestawieniu, którego dotyczy ta e-deklaracja ") +
                    id + QStringLiteral(". Czy chcesz usunąć e-deklarację?"),
                QString(), true))
            zestawienie->UsunEDeklaracje(Value(id));
        uaktualnijListe();
        return;
    }
    if (!PYTANIE(
            QStringLiteral("Chcesz stworzyć wybraną e-deklarację ponownie. Może to spowodować utratę "
                           "zawartych w niej danych oraz informacji o tym czy została wysłana. Czy chcesz "
                           "kontynuować?"),
            QString(), true)) {
        uaktualnijListe();
        return;
    }
    // The refresh that follows picks up the set's present object for the line, so the check does
    // not work on the replaced one.
    zestawienie->StworzEDeklaracje(formularz);
    uaktualnijListe();
    sprawdzSchemat(false);
    oSerializator().ZapiszWL(QStringLiteral("050"), QStringLiteral("Stworzono wszystkie e-deklarację"));
}

void PlanEDeklaracji::podglad()
{
    if (WybierzBiezacaEDeklaracje())
        oWybranaEDeklaracja->Podglad();
}

void PlanEDeklaracji::uwagi()
{
    if (WybierzBiezacaEDeklaracje())
        oWybranaEDeklaracja->Uwagi();
}

void PlanEDeklaracji::zapiszPlik()
{
    if (WybierzBiezacaEDeklaracje())
        oWybranaEDeklaracja->ZapiszDoPliku();
}

void PlanEDeklaracji::sprawdzSchemat(bool cichy)
{
    // Takes the line marked at this moment and does nothing when there is none.
    if (WybierzBiezacaEDeklaracje())
        oWybranaEDeklaracja->SprawdzSchemat(cichy);
}

void PlanEDeklaracji::pokazUwagiJezeliSa()
{
    const auto zestawienie = oAktywneZestawienie();
    if (!zestawienie)
        return;
    // A copy: the notes window may let the list change under the walk.
    const std::vector<std::shared_ptr<EDeklaracja>> eDeklaracje = zestawienie->aEDeklaracje;
    for (const auto &ed : eDeklaracje)
        if (ed && !ed->ListaUwag().isEmpty()) {
            ed->Uwagi();
            return;
        }
}

QString PlanEDeklaracji::StatusNaTekst(int status, int typPodpisu)
{
    // The kind of signature matters only at status 1. A status outside 1 to 5 gives an empty text,
    // so an unsigned declaration has no status wording.
    switch (status) {
    case 1:
        switch (typPodpisu) {
        case 1:
            return QStringLiteral("Podpisana (e-podpis)");
        case 2:
            return QStringLiteral("Podpisana (dane)");
        case 3:
            return QStringLiteral("Podpisana (import, e-podpis)");
        case 4:
            return QStringLiteral("Podpisana (import, dane)");
        default:
            return QStringLiteral("Podpisana");
        }
    case 2:
        return QStringLiteral("Wysłana");
    case 3:
        return QStringLiteral("Błąd w przetwarzaniu");
    case 4:
        return QStringLiteral("Potwierdzona");
    case 5:
        return QStringLiteral("Potwierdzona (wysłana zew.)");
    default:
        return {};
    }
}

QString PlanEDeklaracji::StatusPodpisuNaTekst(int status, int typPodpisu)
{
    // The kind of signature decides first, whatever the status. The status counts only when the
    // kind is unknown: (0, 0) reads as not signed yet, while (5, 0) reads as sent externally with
    // no signature needed.
    switch (typPodpisu) {
    case 1:
        return QStringLiteral("E-deklaracja została podpisana e-podpisem i jest gotowa do wysyłki.");
    case 2:
        return QStringLiteral("E-deklaracja została podpisana przy pomocy danych i jest gotowa do wysyłki.");
    case 3:
        return QStringLiteral(
            "Podpisana (e-podpisem) e-deklaracja została zaimportowana i jest gotowa do wysyłki.");
    case 4:
        return QStringLiteral(
            "Podpisana (przy pomocy danych) e-deklaracja została zaimportowana i jest gotowa do wysyłki.");
    default:
        return status < 1 ? QStringLiteral("E-deklaracja nie została jeszcze podpisana.")
                          : QStringLiteral("E-deklaracja wysłana zewnętrznie. Nie ma konieczności podpisu.");
    }
}

QString PlanEDeklaracji::obliczHash(const QByteArray &bajty)
{
    // The gateway's receipt gives the digest of the document as received in
    // 32 upper-case hexadecimal digits: MD5.
    return QString::fromLatin1(QCryptographicHash::hash(bajty, QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace kl
