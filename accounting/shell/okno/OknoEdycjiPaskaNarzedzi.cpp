/*
 * Lets the user edit the toolbar's command list in a dialog whose flat tree holds the entries in
 * the order of the bar. wczytaj fills the tree from UstawieniaPaska, looking the names up in the
 * function table, and zapisz writes the captions back and has the main window rebuild its bar.
 * dodaj opens a second window over a table area of its own, and the command chosen there enters
 * the tree through wstaw, as separators and loaded entries do. Closing puts the deletion of
 * objects off to the event loop, because their own buttons may be running the code. dodajElement
 * and usunElement change the stored list without the dialog.
 */
#include "accounting/shell/okno/OknoEdycjiPaskaNarzedzi.h"

#include "accounting/shell/okno/ObrazyOkna.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/okno/TabelaFunkcji.h"
#include "accounting/shell/okno/UstawieniaPaska.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/RAMKAPRZYCISKOW.h"
#include "suite/core/widgets/browse/NawigacjaObszaru.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/core/widgets/tree/DrzewoSkalowalne.h"
#include "suite/core/widgets/tree/ElementDrzewa.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace kl::wertola {

namespace {

// Each entry carries its macro in column 0 under this role; makra and the copy made in przesun
// read it from there.
constexpr int rolaMakra = Qt::UserRole + 1;

void przebudujPasek()
{
    // Without a published main window there is no bar to rebuild, and the saved settings are left
    // for later.
    if (Okno *okno = publiczne().GOkno)
        okno->zaladujPasekNarzedzi();
}

// A file that cannot be written is told of; the bar is rebuilt either way.
void zapiszIPrzebuduj(UstawieniaPaska &ustawienia)
{
    // Both texts go into one arg call, so a percent sign in the file name is not taken for a
    // placeholder.
    QString blad;
    if (!ustawienia.save(&blad))
        NIEPOWODZENIE(
            QStringLiteral("Nie można zapisać paska narzędzi do pliku %1.\r%2").arg(ustawienia.plik(), blad));
    przebudujPasek();
}

// Turns pixels into the unscaled units that the widgets here are placed in, cutting off fractions:
// 705 pixels at a scale of 1.5 are 470.
QSize jednostki(QSize piksele)
{
    const double s = DPISCALE::nScale();
    return {int(piksele.width() / s), int(piksele.height() / s)};
}

WorkArea *obszarNr(int numer)
{
    // Null without a firm context and for 0 or a negative number, which stand for no open table
    // and a failed opening.
    FirmContext *f = FirmContext::current();
    return f && numer > 0 ? f->areas().area(numer) : nullptr;
}

} // namespace

OknoEdycjiPaskaNarzedzi::OknoEdycjiPaskaNarzedzi()
{
    zbuduj();
}

// Closes the picker too, so that its table area does not stay open after the dialog.
OknoEdycjiPaskaNarzedzi::~OknoEdycjiPaskaNarzedzi()
{
    zamknijWybor();
}

// The dialog returned here owns itself: the mark makes zamknijPozniej delete it, so the caller
// must not. Null means that it could not be shown.
OknoEdycjiPaskaNarzedzi *OknoEdycjiPaskaNarzedzi::otworz()
{
    auto *okno = new OknoEdycjiPaskaNarzedzi();
    okno->m_wlasny = true;
    if (okno->status() != 1) {
        // Without a GUI there is no window to close it later.
        delete okno;
        return nullptr;
    }
    return okno;
}

QString OknoEdycjiPaskaNarzedzi::komunikatLimitu()
{
    return QStringLiteral("Osiągnięto maksymalną liczbę ikon na pasku narzędzi.");
}

void OknoEdycjiPaskaNarzedzi::zbuduj()
{
    init(QSize(470, 520), QStringLiteral("Edycja paska narzędzi"));
    create();
    QWidget *obszar = drawingArea();
    // Without a drawing area the dialog stays without a tree, which is why the methods below test
    // oTree first.
    if (!obszar)
        return;
    const QSize rozmiar = jednostki(drawingAreaCurrentSize());
    oTree = new DrzewoSkalowalne(obszar);
    // For a drawing area of 470 by 520 units the tree is 450 by 408: a margin of 10 on the sides
    // and top, and 102 at the bottom for the buttons.
    oTree->init(obszar, nullptr, QPoint(10, 102), QSize(rozmiar.width() - 20, rozmiar.height() - 112));
    oTree->ustawZrodloIkon([](int numer) { return QIcon(obrazPaska(numer, BibliotekaObrazow::Male)); });
    oTree->setSelectionMode(QAbstractItemView::SingleSelection);
    oTree->setHeaderHidden(true);
    oTree->setRootIsDecorated(false);
    // The selection stays visible while the buttons have the focus.
    QPalette paleta = oTree->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight,
                    paleta.color(QPalette::Active, QPalette::Highlight));
    paleta.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    paleta.color(QPalette::Active, QPalette::HighlightedText));
    oTree->setPalette(paleta);

    // Runs before show, so the dialog appears with its list filled.
    wczytaj();

    m_ramka = std::make_unique<RAMKAPRZYCISKOW>(obszar);
    struct Przycisk {
        const char *podpis;
        int ikona;
        int klawisz;
        std::function<void()> akcja;
    };
    const Przycisk przyciski[] = {
        {"Dodaj", 6, Qt::Key_F2, [this] { dodaj(); }},
        {"Separator", 94, Qt::Key_F3, [this] { wstaw(QStringLiteral("Separator"), QString(), 0); }},
        {"W górę", 92, Qt::Key_F5, [this] { przesunWGore(); }},
        {"W dół", 93, Qt::Key_F6, [this] { przesunWDol(); }},
        {"Usuń", 12, Qt::Key_F8, [this] { usun(); }},
        {"OK", 9, Qt::Key_F10, [this] { ok(); }},
        {"Anuluj", 24, 0, [this] { anuluj(); }},
    };
    for (const Przycisk &p : przyciski) {
        PrzyciskZIkona *b = m_ramka->dodaj(QString::fromUtf8(p.podpis), p.ikona, QString(), p.akcja);
        // A key of 0, as "Anuluj" has, means no shortcut.
        if (p.klawisz)
            b->ustawSkrotKlawiszowy(p.klawisz);
    }
    // Seven buttons do not fit one row of this window: two rows of four
    // columns in the room under the tree.
    m_ramka->dlugoscPrzycisku = 100;
    // The frame's own placing comes first, because the loop then overrides each position.
    m_ramka->rozmiesc(RAMKAPRZYCISKOW::DoLewej);
    for (int i = 0; i < m_ramka->ilosc(); ++i) {
        PrzyciskZIkona *b = m_ramka->przycisk(i);
        // Buttons 0 to 3 take columns 0 to 3 of the upper row. Buttons 4 to 6 take columns 1 to 3
        // of the lower one, so button 4 lands at x 122, y 15, y being counted from the bottom.
        const int kolumna = i < 4 ? i : i - 4 + 1;
        b->setPos(QPoint(10 + 112 * kolumna, i < 4 ? 55 : 15));
    }
    // The window's close box counts as "Anuluj" and drops the changes.
    close = [this] { anuluj(); };
    show();
    oTree->setFocus();
}

void OknoEdycjiPaskaNarzedzi::wczytaj()
{
    FirmContext *f = FirmContext::current();
    // Remembered because the function table is opened for the lookups; the caller's area is
    // selected again at the end.
    const int przed = f ? f->areas().selected() : 0;
    const int tabela = TabelaFunkcji::otworz();
    UstawieniaPaska ustawienia;
    const int n = maxIlosc();
    try {
        for (int i = 1; i <= n; ++i) {
            // The first empty slot ends the list, so anything stored behind a gap would not be
            // loaded. usunElement closes gaps for this reason.
            const QString wartosc = ustawienia.get(i);
            if (wartosc.isEmpty())
                break;
            if (wartosc == QLatin1String("Separator")) {
                wstaw(QStringLiteral("Separator"), QString(), 0, true);
                continue;
            }
            // When the table did not open, separators can still be loaded, but commands are left
            // out.
            if (tabela < 0)
                continue;
            const std::optional<Polecenie> p = TabelaFunkcji::szukaj(wartosc);
            // Only the row of exactly that name: a longer one the search
            // found by its beginning is another command.
            if (p && p->funkcja == wartosc)
                wstaw(p->funkcja, p->makro, p->image, true);
        }
    } catch (...) {
        // The entries read so far stay; the rest is left out.
    }
    // Also reached after an exception, so the table does not stay open. The old area is selected
    // after the close.
    if (tabela >= 0 && f) {
        f->areas().close(tabela);
        f->areas().select(przed);
    }
}

int OknoEdycjiPaskaNarzedzi::maxIlosc() const
{
    return UstawieniaPaska::maxIlosc();
}

int OknoEdycjiPaskaNarzedzi::ilosc() const
{
    return oTree ? oTree->rootItem()->childCount() : 0;
}

// Picture numbers start at 1, so a separator's 0 is raised to 1. The element has no parent yet;
// the caller has to put it into a tree.
ElementDrzewa *OknoEdycjiPaskaNarzedzi::nowyElement(const QString &tekst, const QString &makro,
                                                    int obraz) const
{
    auto *e = new ElementDrzewa();
    e->setCaption(tekst);
    e->setImage(std::max(1, obraz));
    e->setMarkedImage(std::max(1, obraz));
    e->setData(0, rolaMakra, makro);
    return e;
}

ElementDrzewa *OknoEdycjiPaskaNarzedzi::wybrany() const
{
    if (!oTree)
        return nullptr;
    auto *e = dynamic_cast<ElementDrzewa *>(oTree->currentItem());
    // An entry that is current but not selected does not count, so after wybierz has cleared the
    // selection nothing can be moved or deleted by mistake.
    if (!e || !e->isSelected() || oTree->rootItem()->indexOfChild(e) < 0)
        return nullptr;
    return e;
}

// Adds the entry at the end and selects it. A full list refuses it; cichy suppresses only the
// message, not the refusal.
bool OknoEdycjiPaskaNarzedzi::wstaw(const QString &nazwa, const QString &makro, int obraz, bool cichy)
{
    if (!oTree)
        return false;
    if (ilosc() >= maxIlosc()) {
        if (!cichy)
            NIEPOWODZENIE(komunikatLimitu());
        return false;
    }
    // The name is trimmed because the caption is what zapisz stores and wczytaj later compares
    // exactly.
    ElementDrzewa *e = DrzewoSkalowalne::dodaj(oTree->rootItem(), nowyElement(nazwa.trimmed(), makro, obraz));
    oTree->setCurrentItem(e);
    e->setSelected(true);
    return true;
}

bool OknoEdycjiPaskaNarzedzi::przesunWGore()
{
    return przesun(-1);
}

bool OknoEdycjiPaskaNarzedzi::przesunWDol()
{
    return przesun(1);
}

// False means that nothing is selected; at either end of the list the entry stays put and the
// result is still true. Moving B up in A, B, C puts a copy of A after B, giving B, A, C. Moving B
// down puts a copy of B after C, giving A, C, B.
bool OknoEdycjiPaskaNarzedzi::przesun(int oIle)
{
    ElementDrzewa *e = wybrany();
    if (!e)
        return false;
    QTreeWidgetItem *korzen = oTree->rootItem();
    const int i = korzen->indexOfChild(e) + oIle;
    if (i >= 0 && i < korzen->childCount()) {
        auto *sasiad = dynamic_cast<ElementDrzewa *>(korzen->child(i));
        // The tree has no move of its own: the upper of the two goes and a
        // copy of it comes after the lower one.
        ElementDrzewa *gorny = oIle < 0 ? sasiad : e;
        ElementDrzewa *dolny = oIle < 0 ? e : sasiad;
        // Settled, like the copy itself, before the upper entry is removed, since that entry may
        // be e and must not be used afterwards.
        const bool kopiaWybrana = gorny == e;
        ElementDrzewa *kopia =
            nowyElement(gorny->caption(), gorny->data(0, rolaMakra).toString(), gorny->image());
        DrzewoSkalowalne::usun(korzen, gorny);
        DrzewoSkalowalne::wstawPo(korzen, dolny, kopia);
        // The selection follows the moved command: the copy when it moved down, the original
        // element when it moved up. Repeated presses so keep moving the same command.
        ElementDrzewa *zaznaczony = kopiaWybrana ? kopia : e;
        oTree->setCurrentItem(zaznaczony);
        zaznaczony->setSelected(true);
    }
    return true;
}

bool OknoEdycjiPaskaNarzedzi::usun()
{
    ElementDrzewa *e = wybrany();
    if (!e)
        return false;
    DrzewoSkalowalne::usun(oTree->rootItem(), e);
    return true;
}

bool OknoEdycjiPaskaNarzedzi::zapisz()
{
    const QStringList lista = pozycje();
    const int n = maxIlosc();
    UstawieniaPaska ustawienia;
    // Every slot is written, those past the end of the list as empty. If five entries shrink to
    // three, slots 4 and 5 are blanked and the old commands do not return.
    for (int i = 1; i <= n; ++i)
        ustawienia.update(i, i <= lista.size() ? lista.at(i - 1) : QString());
    zapiszIPrzebuduj(ustawienia);
    return true;
}

void OknoEdycjiPaskaNarzedzi::ok()
{
    // Saved before the window is destroyed, because the list is read from the tree.
    zapisz();
    zamknijPozniej();
}

void OknoEdycjiPaskaNarzedzi::anuluj()
{
    zamknijPozniej();
}

void OknoEdycjiPaskaNarzedzi::zamknijPozniej()
{
    zamknijWybor();
    destroy();
    if (m_wlasny) {
        // Cleared first, so a second call does not schedule a second deletion.
        m_wlasny = false;
        // Called from the dialog's own buttons: the object goes once they are done.
        QTimer::singleShot(0, [this] { delete this; });
    }
}

QStringList OknoEdycjiPaskaNarzedzi::pozycje() const
{
    QStringList wynik;
    if (oTree)
        for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(oTree->rootItem()))
            wynik.append(e->caption());
    return wynik;
}

// Follows the same order as pozycje, so equal indexes belong to the same entry.
QStringList OknoEdycjiPaskaNarzedzi::makra() const
{
    QStringList wynik;
    if (oTree)
        for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(oTree->rootItem()))
            wynik.append(e->data(0, rolaMakra).toString());
    return wynik;
}

// Counts from 1, as wybierz does; 0 means no selection.
int OknoEdycjiPaskaNarzedzi::wybrana() const
{
    ElementDrzewa *e = wybrany();
    return e ? oTree->rootItem()->indexOfChild(e) + 1 : 0;
}

void OknoEdycjiPaskaNarzedzi::wybierz(int pozycja)
{
    if (!oTree)
        return;
    // A position past the end gives null as well, since child returns null there, and the
    // selection is cleared.
    QTreeWidgetItem *e = pozycja >= 1 ? oTree->rootItem()->child(pozycja - 1) : nullptr;
    oTree->setCurrentItem(e);
    if (e)
        e->setSelected(true);
    else
        oTree->clearSelection();
}

bool OknoEdycjiPaskaNarzedzi::dodaj()
{
    // Checked before the picker opens, so that nobody chooses a command for a full list; wstaw
    // checks once more when the choice is made.
    if (ilosc() >= maxIlosc()) {
        NIEPOWODZENIE(komunikatLimitu());
        return false;
    }
    // A picker that is already open is kept, and no second table area is opened.
    if (m_wybor)
        return true;
    m_wybor = std::make_unique<OknoModalne>();
    m_wybor->init(QSize(500, 480), QStringLiteral("Dodaj nową funkcję"));
    m_wybor->create();
    QWidget *obszar = m_wybor->drawingArea();
    m_obszarWyboru = TabelaFunkcji::otworz();
    // The table is open by now, so the way out goes through zamknijWybor, which closes it.
    if (!obszar) {
        zamknijWybor();
        return true;
    }
    m_przegladarka = new PrzegladarkaSkalowalna(obszar, QPointF(10, 45), QSizeF(480, 420));
    // The callbacks take a copy of the number: zamknijWybor sets the member to 0 while the browse
    // can still exist until the deferred deletion.
    const int numer = m_obszarWyboru;
    m_przegladarka->ustawNawigacje(nawigacjaObszaru([numer] { return obszarNr(numer); }));
    // Choosing closes the picker, so it waits until the browse has finished its own event.
    m_przegladarka->naItemSelected = [this] { QTimer::singleShot(0, [this] { wybierzWOknieWyboru(); }); };

    m_wyborOk =
        std::make_unique<PrzyciskZIkona>(obszar, QPoint(145, 10), QSize(100, 25), QStringLiteral("OK"), 9);
    m_wyborOk->activate = [this] { wybierzWOknieWyboru(); };
    if (QPushButton *b = m_wyborOk->widget())
        b->setProperty("pomoc", 1144);
    m_wyborAnuluj = std::make_unique<PrzyciskZIkona>(obszar, QPoint(255, 10), QSize(100, 25),
                                                     QStringLiteral("Anuluj"), 24);
    m_wyborAnuluj->activate = [this] { anulujWyborze(); };
    if (QPushButton *b = m_wyborAnuluj->widget())
        b->setProperty("pomoc", 1145);
    m_wybor->close = [this] { anulujWyborze(); };
    m_wybor->show();

    m_przegladarka->addColumn(
        [numer] {
            WorkArea *a = obszarNr(numer);
            return a ? a->get(u"FUNKCJA") : Value();
        },
        55, QStringLiteral("Funkcja"));
    if (WorkArea *a = obszarNr(numer)) {
        // The order is set before goTop, because it decides which record is the first.
        a->setOrder(1);
        a->goTop();
    }
    m_przegladarka->refreshAll();
    m_przegladarka->setFocus();
    return true;
}

void OknoEdycjiPaskaNarzedzi::wybierzWOknieWyboru()
{
    // A deferred choice can arrive when the picker has been closed in the meantime.
    if (!m_wybor)
        return;
    // At the end of the table there is no record to take; nothing is added, but the picker closes
    // all the same.
    if (WorkArea *a = obszarNr(m_obszarWyboru); a && !a->eof()) {
        // biezacy is given no area and reads the current record, so the picker's area has to be
        // selected first.
        FirmContext::current()->areas().select(m_obszarWyboru);
        const Polecenie p = TabelaFunkcji::biezacy();
        wstaw(p.funkcja, p.makro, p.image);
    }
    zamknijWybor();
}

void OknoEdycjiPaskaNarzedzi::anulujWyborze()
{
    zamknijWybor();
}

// Can be called repeatedly: once m_wybor is released, further calls return at once. The window and
// the table area close immediately; only the objects wait.
void OknoEdycjiPaskaNarzedzi::zamknijWybor()
{
    if (!m_wybor)
        return;
    m_wybor->destroy();
    if (FirmContext *f = FirmContext::current(); f && m_obszarWyboru > 0) {
        f->areas().select(m_obszarWyboru);
        f->areas().close(m_obszarWyboru);
    }
    m_obszarWyboru = 0;
    // The window's buttons may be running this: they go once they are done.
    auto *okno = m_wybor.release();
    auto *ok = m_wyborOk.release();
    auto *anuluj = m_wyborAnuluj.release();
    m_przegladarka = nullptr;
    QTimer::singleShot(0, [okno, ok, anuluj] {
        // The buttons go before the window on whose drawing area they were made.
        delete ok;
        delete anuluj;
        delete okno;
    });
}

XBPCUSTOMMENU *OknoEdycjiPaskaNarzedzi::dodajUsun(QWidget *przycisk)
{
    auto *menu = new XBPCUSTOMMENU(przycisk);
    menu->addItem(QStringLiteral("~Edytuj"), [] {
        // The menu belongs to the add button, which the editor's "OK" remakes.
        QTimer::singleShot(0, [] { otworz(); });
    });
    // The menu is still at work when it announces its hiding, so it is deleted from the event loop
    // and not on the spot.
    QObject::connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // Opens at the button's lower left corner. Without a button the menu is returned unshown.
    if (przycisk)
        menu->popup(przycisk, QPoint(0, przycisk->height()));
    return menu;
}

// Puts the name into the first empty slot. In a full list nothing changes, though the settings are
// still saved and the bar rebuilt.
void OknoEdycjiPaskaNarzedzi::dodajElement(const QString &nazwa)
{
    UstawieniaPaska ustawienia;
    const int n = UstawieniaPaska::maxIlosc();
    for (int i = 1; i <= n; ++i) {
        if (ustawienia.get(i).isEmpty()) {
            ustawienia.update(i, nazwa);
            break;
        }
    }
    zapiszIPrzebuduj(ustawienia);
}

// Removes only the first entry of that name. From A, B, C, removing B copies C into slot 2 and the
// empty slot 4 into slot 3; the very last slot is blanked, as there is none after it to copy.
void OknoEdycjiPaskaNarzedzi::usunElement(const QString &nazwa)
{
    UstawieniaPaska ustawienia;
    const int n = UstawieniaPaska::maxIlosc();
    for (int i = 1; i <= n; ++i) {
        if (ustawienia.get(i) == nazwa) {
            // The entries after it move up, so the list keeps no gap before
            // its last entry.
            for (int j = i; j <= n; ++j)
                ustawienia.update(j, j < n ? ustawienia.get(j + 1) : QString());
            break;
        }
    }
    zapiszIPrzebuduj(ustawienia);
}

} // namespace kl::wertola
