/*
 * Keeps a tree of choices in step with a FormularzZestawienie. UaktualnijWiersze builds a fresh
 * row model from the set, and Uaktualnij merges it into the view by cID, so that a row that stays
 * keeps its item and its expansion. A mouse press or Space then runs the action of the marked row.
 * The handlers are off while items are removed and added, because such changes can move the mark.
 * oSelectedItem is a bare pointer into the view, so it has to be cleared before its item is
 * deleted.
 */
#include "annual/compose/PomocnikKreatoraZestawienia.h"

#include "annual/compose/IkonaWierszaZestawienia.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/profile/YearProfile.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace kl {

namespace {

using Wiersz = WierszPomocnikaKreatoraZestawienia;

// Gives null for an item of another class, such as the root, and for null itself; callers test the
// result before using a row's members.
Wiersz *jakoWiersz(QTreeWidgetItem *element)
{
    return dynamic_cast<Wiersz *>(element);
}

// Walks up the parents from szukany, so an item counts as lying in its own subtree and a null
// szukany lies in none.
bool wPoddrzewie(const QTreeWidgetItem *korzen, const QTreeWidgetItem *szukany)
{
    for (const QTreeWidgetItem *e = szukany; e; e = e->parent())
        if (e == korzen)
            return true;
    return false;
}

// Copies only what is displayed. cID and bWykonaj are left alone, so a caller reusing an item must
// carry the action over itself.
void ustawZWiersza(Wiersz &element, const Wiersz &wiersz)
{
    element.cTresc = wiersz.cTresc;
    element.cTooltip = wiersz.cTooltip;
    element.nIkona = wiersz.nIkona;
    element.setCaption(wiersz.podpis());
    element.setImage(wiersz.nIkona);
    element.setMarkedImage(wiersz.nIkona);
}

// The view gets a copy because the model rows belong to the shared pointers in aWiersze, while a
// tree item deletes its own children; one object in both would have two owners. Child rows are not
// copied here, uzupelnijBrakujace adds them.
Wiersz *nowyElement(const Wiersz &wiersz)
{
    auto *element = new Wiersz(wiersz.cID, wiersz.cTresc, QString(), wiersz.nIkona, wiersz.bWykonaj);
    // The hint was settled when the model row was made.
    ustawZWiersza(*element, wiersz);
    return element;
}

} // namespace

PomocnikKreatoraZestawienia::PomocnikKreatoraZestawienia(FormularzZestawienie *zestaw, QWidget *rodzic,
                                                         QObject *wlasciciel, QPoint pozycja, QSize rozmiar,
                                                         const Value &pp, bool widoczny)
    : DrzewoSkalowalne(rodzic), oAktywneZestawienie(zestaw)
{
    init(rodzic, wlasciciel, pozycja, rozmiar, pp, widoczny);
    ustawZrodloIkon(ikonaWierszaZestawienia);
    itemMarked = [this](QTreeWidgetItem *element) {
        oznaczony(element);
        return Value();
    };
    // Switched on only after the base is set up and itemMarked assigned; until then m_wlaczone is
    // false and oznaczony ignores any mark.
    wlacz();
    setFocusPolicy(Qt::StrongFocus);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setExpandsOnDoubleClick(false);
}

PomocnikKreatoraZestawienia::~PomocnikKreatoraZestawienia()
{
    // The items are deleted by the base class after this body, so the handlers go off and the mark
    // is dropped first.
    m_wlaczone = false;
    oSelectedItem = nullptr;
}

PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::create()
{
    return *this;
}

void PomocnikKreatoraZestawienia::usun()
{
    QTreeWidgetItem *korzen = rootItem();
    for (int i = korzen->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *element = korzen->child(i);
        if (Wiersz *w = jakoWiersz(element))
            w->bWykonaj = nullptr;
        // The mark may sit deeper than the top-level item, hence the subtree test. It has to come
        // before the delete, as it follows the parent pointers of live items.
        if (oSelectedItem && wPoddrzewie(element, oSelectedItem))
            oSelectedItem = nullptr;
        delete korzen->takeChild(i);
    }
}

void PomocnikKreatoraZestawienia::rozwin(QTreeWidgetItem *element)
{
    if (!element)
        element = rootItem();
    // Rows are passed over but still descended into, so a branch the user has closed stays closed
    // over a refresh.
    if (!jakoWiersz(element))
        rozwinElement(element);
    for (int i = 0; i < element->childCount(); ++i)
        rozwin(element->child(i));
}

void PomocnikKreatoraZestawienia::wlacz(bool wlaczony)
{
    m_wlaczone = wlaczony;
}

Value PomocnikKreatoraZestawienia::getData() const
{
    return Value();
}

void PomocnikKreatoraZestawienia::setData(const Value &)
{
    Uaktualnij();
}

void PomocnikKreatoraZestawienia::Uaktualnij()
{
    wlacz(false);
    // Lets mousePressEvent tell whether a press led to a refresh, by comparing the count before
    // and after.
    ++m_odswiezenia;
    UaktualnijWiersze();
    // Surplus items must go before the missing ones are added: uzupelnijBrakujace compares by
    // position and would insert duplicates in front of stale rows.
    odlaczZbedne(aWiersze, rootItem());
    uzupelnijBrakujace(aWiersze, rootItem());
    rozwin(rootItem());
    wlacz(true);
    viewport()->update();
}

// Matches among siblings only. When nSklada goes from 3 to 1, PIT38 under PODATNIK is deleted with
// its parent and a new PIT38 is made at the top level.
PomocnikKreatoraZestawienia &
PomocnikKreatoraZestawienia::odlaczZbedne(const std::vector<Wiersz::Ref> &wiersze, QTreeWidgetItem *element)
{
    // The index moves on only past a child that stays, since takeChild shifts the next one into
    // the same place.
    for (int i = 0; i < element->childCount();) {
        QTreeWidgetItem *dziecko = element->child(i);
        const Wiersz *w = jakoWiersz(dziecko);
        bool pasuje = false;
        for (const Wiersz::Ref &wiersz : wiersze)
            if (w && wiersz->cID == w->cID) {
                pasuje = true;
                odlaczZbedne(wiersz->aDzieci, dziecko);
            }
        if (pasuje) {
            ++i;
            continue;
        }
        if (Wiersz *zbedny = jakoWiersz(dziecko))
            zbedny->bWykonaj = nullptr;
        // The stored mark must not outlive its item.
        if (oSelectedItem && wPoddrzewie(dziecko, oSelectedItem))
            oSelectedItem = nullptr;
        delete element->takeChild(i);
    }
    return *this;
}

PomocnikKreatoraZestawienia &
PomocnikKreatoraZestawienia::uzupelnijBrakujace(const std::vector<Wiersz::Ref> &wiersze,
                                                QTreeWidgetItem *element)
{
    for (size_t i = 0; i < wiersze.size(); ++i)
        uzupelnijBrakujace(*wiersze[i], element, static_cast<int>(i) + 1);
    return *this;
}

// Puts one model row at its place, counted from 1. With SKLADA, PIT28, PIT36, PIT36L in view and
// PIT37 due at position 4, that place holds PIT36L, so a new item is inserted before it and PIT36L
// becomes the fifth. This works because the rows that stay keep their relative order in the model.
PomocnikKreatoraZestawienia &
PomocnikKreatoraZestawienia::uzupelnijBrakujace(const Wiersz &wiersz, QTreeWidgetItem *element, int pozycja)
{
    if (pozycja < 1)
        pozycja = 1;
    const int liczba = element->childCount();
    QTreeWidgetItem *biezacy = nullptr;
    if (liczba >= pozycja) {
        QTreeWidgetItem *naMiejscu = element->child(pozycja - 1);
        Wiersz *w = jakoWiersz(naMiejscu);
        if (w && w->cID == wiersz.cID) {
            ustawZWiersza(*w, wiersz);
            // The action must be renewed even when the row stays, since "dodaj" may have turned
            // into "usuń" under the same cID.
            w->bWykonaj = wiersz.bWykonaj;
            biezacy = w;
        } else {
            biezacy = nowyElement(wiersz);
            element->insertChild(pozycja - 1, biezacy);
        }
    } else {
        biezacy = nowyElement(wiersz);
        element->addChild(biezacy);
    }
    // Counted before the children are added: an item that gets its first children is opened, while
    // one that already had some keeps the state the user gave it.
    const int dzieci = biezacy->childCount();
    uzupelnijBrakujace(wiersz.aDzieci, biezacy);
    if (dzieci == 0 && biezacy->childCount() > 0)
        biezacy->setExpanded(true);
    return *this;
}

PomocnikKreatoraZestawienia::Wiersz *
PomocnikKreatoraZestawienia::NowyWiersz(Wiersz *rodzic, const QString &cID, const QString &cTresc,
                                        const QString &cTooltip, int nIkona, Wiersz::Akcja bWykonaj)
{
    auto wiersz = std::make_shared<Wiersz>(cID, cTresc, cTooltip, nIkona, std::move(bWykonaj));
    // The raw pointer stays good while the vectors grow, because they hold shared pointers and not
    // the rows themselves. It ends with the next aWiersze.clear().
    Wiersz *wynik = wiersz.get();
    (rodzic ? rodzic->aDzieci : aWiersze).push_back(std::move(wiersz));
    return wynik;
}

// Builds the model in two steps: the filing mode with its option, then the forms that mode allows.
// The actions take the set as an argument and change it only when run, but some Dodaj methods
// correct the set's members already while building.
PomocnikKreatoraZestawienia &PomocnikKreatoraZestawienia::UaktualnijWiersze()
{
    aWiersze.clear();
    // Without a set the model stays empty, and the merge that follows clears the tree. An nSklada
    // outside 1 to 3 has the same effect.
    if (!oAktywneZestawienie)
        return *this;
    FormularzZestawienie &z = *oAktywneZestawienie;
    const QString zmien = QStringLiteral("zmień");
    const QString sklada = QStringLiteral("SKLADA");

    // Pressing the mode row steps nSklada 1, 2, 3 and back to 1. The identifier is the same in
    // each mode, so the item stays in place and only its text and action change.
    switch (z.nSklada) {
    case 1: {
        Wiersz *tryb = NowyWiersz(nullptr, sklada, QStringLiteral("Zestawienie składane przez jedną osobę"),
                                  zmien, 3, [](FormularzZestawienie &oZ) { oZ.nSklada = 2; });
        if (z.lWychowujeSamotnieDzieci)
            NowyWiersz(tryb, QStringLiteral("SAMOTNIEDZIECI"),
                       QStringLiteral("Osoba wychowująca samotnie dzieci"), zmien, 10,
                       [](FormularzZestawienie &oZ) { oZ.lWychowujeSamotnieDzieci = false; });
        else
            NowyWiersz(tryb, QStringLiteral("SAMOTNIEDZIECI"),
                       QStringLiteral("Osoba nie wychowująca samotnie dzieci"), zmien, 10,
                       [](FormularzZestawienie &oZ) { oZ.lWychowujeSamotnieDzieci = true; });
        break;
    }
    case 2: {
        Wiersz *tryb =
            NowyWiersz(nullptr, sklada, QStringLiteral("Zestawienie składane przez małżeństwo wspólnie"),
                       zmien, 3, [](FormularzZestawienie &oZ) { oZ.nSklada = 3; });
        // The option alternates between 1 and 2; a value other than 1 shows the second wording,
        // which depends on the year.
        if (z.nOpcjaWspolnegoRozliczania == 1)
            NowyWiersz(tryb, QStringLiteral("WSPOLNIEJAK"),
                       QStringLiteral("Zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy."), zmien,
                       10, [](FormularzZestawienie &oZ) { oZ.nOpcjaWspolnegoRozliczania = 2; });
        else
            NowyWiersz(tryb, QStringLiteral("WSPOLNIEJAK"),
                       profil().rok() == 2018
                           ? QStringLiteral("Zgodnie z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy.")
                           : QStringLiteral("W sposób przewidziany dla wdów i wdowców."),
                       zmien, 10, [](FormularzZestawienie &oZ) { oZ.nOpcjaWspolnegoRozliczania = 1; });
        break;
    }
    case 3:
        NowyWiersz(nullptr, sklada, QStringLiteral("Zestawienie składane przez małżeństwo indywidualnie"),
                   zmien, 3, [](FormularzZestawienie &oZ) { oZ.nSklada = 1; });
        break;
    default:
        break;
    }

    // Group rows without a hint or an action. Their identifiers tell apart the equal ones below
    // them, such as PIT38 of person 1 and of person 2.
    const auto osoba = [this](int k) {
        return k == 1
                   ? NowyWiersz(nullptr, QStringLiteral("PODATNIK"), QStringLiteral("Podatnik"), QString(), 6)
                   : NowyWiersz(nullptr, QStringLiteral("MALZONEK"), QStringLiteral("Małżonek"), QString(),
                                7);
    };
    switch (z.nSklada) {
    case 1:
        DodajPit28(1, nullptr);
        DodajPit3637(1, nullptr, false);
        DodajPit36L(1, nullptr);
        DodajPit38(1, nullptr);
        DodajPit39(1, nullptr);
        DodajDsf1(1, nullptr);
        DodajPitD();
        DodajPitZG(1, nullptr);
        break;
    case 2:
        DodajPit28(1, nullptr);
        // In joint filing PIT-36 or PIT-37 is held once, under person 1, and stands at the top
        // level; the other returns below are still given per person.
        DodajPit3637(1, nullptr, true);
        for (int k = 1; k <= 2; ++k) {
            Wiersz *w = osoba(k);
            DodajPit38(k, w);
            DodajPit39(k, w);
            DodajDsf1(k, w);
            DodajPitZG(k, w);
        }
        DodajPitD();
        break;
    case 3:
        for (int k = 1; k <= 2; ++k) {
            Wiersz *w = osoba(k);
            DodajPit28(k, w);
            DodajPit3637(k, w, false);
            DodajPit36L(k, w);
            DodajPit38(k, w);
            DodajPit39(k, w);
            DodajDsf1(k, w);
            DodajPitZG(k, w);
        }
        DodajPitD();
        break;
    default:
        break;
    }
    return *this;
}

void PomocnikKreatoraZestawienia::oznaczony(QTreeWidgetItem *element)
{
    // Marks that move during a refresh end here, so rebuilding the tree runs no row.
    if (!m_wlaczone || !element)
        return;
    oSelectedItem = jakoWiersz(element);
    oSelectedItemRect = visualItemRect(element);
    // A press on an unmarked row arrives here through the marking, with its position already
    // stored, and this second OnClick runs the row. After a key the position is empty and nothing
    // runs.
    OnClick(aLastClickPos);
}

void PomocnikKreatoraZestawienia::OnClick(const std::optional<QPoint> &pozycja)
{
    if (!pozycja)
        return;
    QTreeWidgetItem *element = itemAt(*pozycja);
    // Stored before the test below, because oznaczony needs it when the view marks the row later
    // in the same press.
    aLastClickPos = pozycja;
    Wiersz *w = jakoWiersz(element);
    // Only a press to the right of the row's left edge counts; further left lie the branch lines
    // and the plus/minus box, which open and close the row.
    if (w && w == oSelectedItem && oSelectedItemRect && pozycja->x() > oSelectedItemRect->left())
        w->Wykonaj(*this);
}

void PomocnikKreatoraZestawienia::OnKey(int klawisz)
{
    // Forgets the last press, so that moving the mark with the arrow keys does not run the rows it
    // passes.
    aLastClickPos.reset();
    if (klawisz == Qt::Key_Space && oSelectedItem)
        oSelectedItem->Wykonaj(*this);
}

// Goes down one level per identifier and takes the first match among the children. An empty path
// ends at the root, which is no row, and gives null.
PomocnikKreatoraZestawienia::Wiersz *PomocnikKreatoraZestawienia::element(const QStringList &sciezka) const
{
    QTreeWidgetItem *biezacy = invisibleRootItem();
    for (const QString &id : sciezka) {
        QTreeWidgetItem *znaleziony = nullptr;
        for (int i = 0; i < biezacy->childCount() && !znaleziony; ++i)
            if (const Wiersz *w = jakoWiersz(biezacy->child(i)); w && w->cID == id)
                znaleziony = biezacy->child(i);
        if (!znaleziony)
            return nullptr;
        biezacy = znaleziony;
    }
    return jakoWiersz(biezacy);
}

void PomocnikKreatoraZestawienia::mousePressEvent(QMouseEvent *event)
{
    if (!m_wlaczone || event->button() != Qt::LeftButton) {
        DrzewoSkalowalne::mousePressEvent(event);
        return;
    }
    // A row that ran has rebuilt the items under the press: the view must
    // not go on to mark whatever now lies there and run that as well.
    const int przed = m_odswiezenia;
    OnClick(event->position().toPoint());
    if (przed != m_odswiezenia) {
        event->accept();
        return;
    }
    DrzewoSkalowalne::mousePressEvent(event);
}

void PomocnikKreatoraZestawienia::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only single presses run rows: the second press of a double click
    // would undo at once what the first one did.
    event->accept();
}

void PomocnikKreatoraZestawienia::keyPressEvent(QKeyEvent *event)
{
    if (!m_wlaczone) {
        DrzewoSkalowalne::keyPressEvent(event);
        return;
    }
    OnKey(event->key());
    // Space is kept from the view, which has its own handling of that key; the others go on to it
    // and move the mark.
    if (event->key() == Qt::Key_Space) {
        event->accept();
        return;
    }
    DrzewoSkalowalne::keyPressEvent(event);
}

void PomocnikKreatoraZestawienia::drawBranches(QPainter *painter, const QRect &rect,
                                               const QModelIndex &index) const
{
    // Connecting lines and plus/minus boxes drawn here, the same under any
    // desktop style.
    const int wciecie = indentation();
    QTreeWidgetItem *element = itemFromIndex(index);
    if (!element)
        return;
    painter->save();
    QPen kropki(QColor(128, 128, 128));
    kropki.setStyle(Qt::DotLine);
    painter->setPen(kropki);
    // x is the left edge of the item's own indentation column. With a rect from 0 to 39 and an
    // indentation of 20 it is 20, and the vertical line runs at 30.
    int x = rect.right() + 1 - wciecie;
    const int srodekY = rect.top() + rect.height() / 2;
    // A top-level item has no parent(), so its siblings are looked up under the invisible root.
    const auto maNastepnego = [](QTreeWidgetItem *e) {
        QTreeWidgetItem *rodzic = e->parent() ? e->parent() : e->treeWidget()->invisibleRootItem();
        return rodzic->indexOfChild(e) < rodzic->childCount() - 1;
    };
    {
        const int srodekX = x + wciecie / 2;
        painter->drawLine(srodekX, srodekY, x + wciecie - 2, srodekY);
        // The last sibling's line stops at mid-height and forms a corner; otherwise it runs on to
        // the row below.
        painter->drawLine(srodekX, rect.top(), srodekX, maNastepnego(element) ? rect.bottom() : srodekY);
        if (element->childCount() > 0) {
            const QRect pudelko(srodekX - 4, srodekY - 4, 8, 8);
            painter->setPen(QColor(120, 120, 120));
            painter->setBrush(Qt::white);
            painter->drawRect(pudelko);
            painter->setPen(Qt::black);
            painter->drawLine(pudelko.left() + 2, srodekY, pudelko.right() - 2, srodekY);
            // The vertical stroke makes a plus of the minus, for a closed branch.
            if (!element->isExpanded())
                painter->drawLine(srodekX, pudelko.top() + 2, srodekX, pudelko.bottom() - 2);
            painter->setPen(kropki);
        }
    }
    // One column to the left for each ancestor, with a line only where that ancestor has a later
    // sibling to connect to.
    for (QTreeWidgetItem *przodek = element->parent(); przodek; przodek = przodek->parent()) {
        x -= wciecie;
        if (maNastepnego(przodek))
            painter->drawLine(x + wciecie / 2, rect.top(), x + wciecie / 2, rect.bottom());
    }
    painter->restore();
}

} // namespace kl
