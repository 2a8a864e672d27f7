/*
 * Runs a list over one table that narrows as the user types. A key goes from keyPressEvent to
 * keyboard(), which edits cScan, sets the record filter, moves to the first match and redraws; the
 * filter comes back to pasujeDoWyszukiwania through a registered function and the browse's number.
 * A worker times the search, while its bar is built and removed on the GUI thread. The bar and the
 * hint share the first column's header: opening the bar removes the hint, closing it builds the
 * hint anew. destroy() ends the search before it closes the table, because ending it still sets
 * the table's filter.
 */
#include "annual/shell/widgets/KLProstaPrzegladarka.h"

#include "annual/engine/KlawiszeFormularza.h"
#include "annual/shell/PetlaGlowna.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/widgets/browse/NawigacjaObszaru.h"
#include "suite/core/widgets/browse/RYSUNEK.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QKeyEvent>

#include <map>

namespace kl {

namespace {

// Used both to register the function and to build the filter expression in keyboard(), so the two
// cannot drift apart.
const QString nazwaFunkcjiFiltru = QStringLiteral("KLPROSTAPRZEGLADARKASZUKAJ");

// The browses by number, for their record filter: the filter is a stored
// expression and reaches the browse only through a registered function, so
// the typed text never becomes part of an expression.
std::map<int, KLProstaPrzegladarka *> &przegladarki()
{
    // Holds plain pointers and owns nothing: the constructor adds an entry and the destructor
    // erases it.
    static std::map<int, KLProstaPrzegladarka *> mapa;
    return mapa;
}

void zarejestrujFiltr()
{
    // The static's initialiser runs once per process, so the function is registered once although
    // each constructor calls this.
    static const bool raz = [] {
        FunctionRegistry::instance().add(nazwaFunkcjiFiltru, [](const ValueList &argumenty) -> Value {
            if (argumenty.empty())
                return Value(true);
            // A number with no browse behind it lets the record pass, so a filter left on an area
            // after its browse is gone hides nothing.
            const auto it = przegladarki().find(int(argumenty[0].number().toInt64()));
            return Value(it == przegladarki().end() || it->second->pasujeDoWyszukiwania());
        });
        return true;
    }();
    (void)raz;
}

// An error in building or tearing down the search windows is dropped and
// the rest of the work goes on.
template <typename F> void chronione(F &&praca)
{
    try {
        praca();
    } catch (...) {
    }
}

void pokazDzieci(QWidget *rodzic)
{
    // Direct children are enough, since a shown parent brings along those of its descendants that
    // were not hidden themselves.
    if (!rodzic)
        return;
    for (QWidget *dziecko : rodzic->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        dziecko->show();
}

// Whether the field's value holds the (upper-cased) text anywhere.
bool zawiera(const WorkArea &obszar, const QString &pole, const QString &szukany)
{
    // Position 0 means that the table has no such field; that counts as no match and not as an
    // error.
    const int numer = obszar.fieldPos(pole);
    if (numer == 0)
        return false;
    const Value v = obszar.get(numer);
    // A value that is not text is searched in its displayed form, so digits can be found in a
    // numeric field.
    const QString tekst = v.isText() ? v.text() : v.toDisplay();
    return tekst.toUpper().contains(szukany);
}

// Makes the panel that both the search bar and the hint are built on, inset by 2 pixels on each
// side: a header 100 wide gives a panel 96 wide. The header is its parent, so the panel also goes
// when the header does.
QWidget *panelWNaglowku(QWidget *naglowek)
{
    auto *panel = new QWidget(naglowek);
    panel->setGeometry(2, 2, std::max(0, naglowek->width() - 4), std::max(0, naglowek->height() - 4));
    // The header's small face, so that the label "Szukaj:" ends before the
    // search text begins.
    QFont czcionka(QStringLiteral("Liberation Sans"));
    czcionka.setPointSize(8);
    panel->setFont(czcionka);
    return panel;
}

} // namespace

KLProstaPrzegladarka::KLProstaPrzegladarka(QWidget *rodzic, QWidget *wlasciciel, QPointF pozycja,
                                           QSizeF rozmiar, const QString &tabela)
    : PrzegladarkaSkalowalna(rodzic, pozycja, rozmiar)
{
    // Numbers start at 1 and are not given out again, so an old filter expression cannot reach a
    // later browse.
    static int licznik = 0;
    m_numer = ++licznik;
    zarejestrujFiltr();
    przegladarki()[m_numer] = this;

    cInformacjiNaFocusie = domyslnaInformacjaNaFocusie();
    cInformacjiNaBrakuFocusu = QString();
    // The result may be a number that is not positive when the table cannot be opened; obszar()
    // and wybierzObszar() test for that, so the rest of the class works on an empty list.
    WorkSpace = OTWORZZBIOR(tabela);

    ustawWlasciciela(wlasciciel);
    QFont czcionka(QStringLiteral("Liberation Serif"));
    czcionka.setPointSize(10);
    setFont(czcionka);
    ustawKolorKursora(QColor(150, 250, 150));
    ustawKursorWiersza(true);
    setFocusPolicy(Qt::StrongFocus);

    // The area is looked up anew for each movement instead of being kept, so after destroy() the
    // navigation gets null and not a stale pointer.
    ustawNawigacje(nawigacjaObszaru([this] { return obszar(); }));
}

// Does the teardown unless the owner has already called destroy(). The map entry goes last, so the
// filter function can still find this browse while the search is being closed.
KLProstaPrzegladarka::~KLProstaPrzegladarka()
{
    if (!m_zniszczona)
        destroy();
    przegladarki().erase(m_numer);
}

QString KLProstaPrzegladarka::domyslnaInformacjaNaFocusie()
{
    return QStringLiteral("Zacznij wpisywać, aby wyszukać");
}

// Gives null without a firm, after destroy() and for a table that did not open. Callers should ask
// again each time and not store the pointer.
WorkArea *KLProstaPrzegladarka::obszar() const
{
    FirmContext *firma = FirmContext::current();
    if (!firma || !WorkSpace || *WorkSpace <= 0)
        return nullptr;
    return firma->areas().area(*WorkSpace);
}

int KLProstaPrzegladarka::dodajKolumnePola(const QString &pole, int szerokosc)
{
    // The column's block holds a guarded pointer, so a call after the browse is gone yields an
    // empty value.
    QPointer<KLProstaPrzegladarka> ja(this);
    return addColumn(
        [ja, pole] {
            WorkArea *a = ja ? ja->obszar() : nullptr;
            return a ? Value(a->get(pole).text().trimmed()) : Value();
        },
        szerokosc, QString());
}

// Tells whether the browse's own area is now the selected one. destroy() depends on the answer;
// the other callers go on either way.
bool KLProstaPrzegladarka::wybierzObszar() const
{
    FirmContext *firma = FirmContext::current();
    return firma && WorkSpace && *WorkSpace > 0 && firma->areas().select(*WorkSpace);
}

KLProstaPrzegladarka &KLProstaPrzegladarka::InformacjaNaFocusie(std::optional<QString> naFocusie,
                                                                std::optional<QString> bezFocusu)
{
    // An omitted text falls back to the default, while an empty string that is passed in stays
    // empty. Nothing is redrawn here: a hint on screen keeps its text until
    // stworzOknoInformacjiNaFocusie builds it again.
    cInformacjiNaFocusie = naFocusie.value_or(domyslnaInformacjaNaFocusie());
    cInformacjiNaBrakuFocusu = bezFocusu.value_or(QString());
    return *this;
}

// Works on the list form of cFieldName only and gives false for any other. The first matching
// field ends the loop, and items that are not text are skipped.
bool KLProstaPrzegladarka::ScanFilter()
{
    const WorkArea *a = obszar();
    if (!a || !cFieldName.isArray())
        return false;
    const QString szukany = cScan.toUpper();
    for (const Value &pole : cFieldName.items())
        if (pole.isText() && zawiera(*a, pole.text(), szukany))
            return true;
    return false;
}

// Checks the current record in the field or fields of cFieldName. With neither a name nor a list
// there is nothing to search in, so the record passes.
bool KLProstaPrzegladarka::pasujeDoWyszukiwania()
{
    if (cFieldName.isText()) {
        const WorkArea *a = obszar();
        return a && zawiera(*a, cFieldName.text(), cScan.toUpper());
    }
    if (cFieldName.isArray())
        return ScanFilter();
    return true;
}

bool KLProstaPrzegladarka::jestKlawiszemWyszukiwania(int k)
{
    static const QString zbior = QStringLiteral("1234567890qwertyuioplkjhgfdsazxcvbnm ęóąśńćżźł") +
                                 QLatin1Char('"') + QStringLiteral("'/.,';][=-\\?><:}{|+_!@#$%^&*()_+");
    // These two edit or end the search and are no part of the character set, so they are accepted
    // before the range check.
    if (k == klawisz::BACKSPACE || k == klawisz::ESC)
        return true;
    // Character codes fit in one byte; larger codes, such as 256 + 'a', must not be mistaken for
    // the letter.
    if (k <= 0 || k >= 255)
        return false;
    const QChar znak = znakKlawisza(k);
    // The set lists letters in lower case only, so a capital is lowered first: 'A' is found as
    // 'a'.
    return !znak.isNull() && zbior.contains(znak.toLower());
}

// Handles one key. A search key first updates the text and the worker, then the filter, the
// position and the display, in that order; navigation keys skip all this and go to obsluzBazowo.
KLProstaPrzegladarka &KLProstaPrzegladarka::keyboard(int k)
{
    if (jestKlawiszemWyszukiwania(k)) {
        if (!oThread) {
            oThread = std::make_shared<EXTENDEDTHREAD>();
            // The worker's two actions only hand the opening and the
            // closing to the GUI thread; each checks there that it still
            // speaks for the browse's current run.
            QPointer<KLProstaPrzegladarka> ja(this);
            // The worker stores these actions itself, so a shared pointer in them would keep it
            // alive for ever.
            std::weak_ptr<EXTENDEDTHREAD> watek = oThread;
            oThread->atStart = [ja, watek] {
                wykonajWWatkuOkien([ja, watek](const Value &) {
                    const auto w = watek.lock();
                    if (ja && w && ja->oThread == w && w->active())
                        ja->otworzOknoWyszukiwania();
                });
            };
            oThread->atEnd = [ja, watek] {
                wykonajWWatkuOkien([ja, watek](const Value &) {
                    const auto w = watek.lock();
                    // If a new key has restarted the same worker before this runs, active() is
                    // true again and the bar stays for the new run.
                    if (ja && w && ja->oThread == w && !w->active())
                        ja->zniszczOknoWyszukiwania();
                });
            };
            cScan.clear();
        }
        if (oThread->active()) {
            // The cargo tells the worker that typing goes on. It is set only while the bar is
            // open.
            if (oknoWyszukiwania)
                oThread->setCargo(Value(true));
            if (k == klawisz::ESC) {
                // This ends the worker only when the bar is open; the call after it covers a
                // worker whose bar has not come up yet.
                zniszczOknoWyszukiwania();
                // A bar still on its way must not open after the Esc.
                zakonczWatek();
                // With the text empty, the filter step below removes the filter and goTop shows
                // the list from its first record.
                cScan.clear();
            } else if (k == klawisz::BACKSPACE) {
                if (!cScan.isEmpty())
                    cScan.chop(1);
            } else {
                cScan += znakKlawisza(k);
            }
        } else if (k == klawisz::ESC) {
            cScan.clear();
        } else {
            // A worker that ended by itself leaves its text behind. After "zab" has timed out,
            // typing d must give "d" and not "zabd".
            cScan.clear();
            oThread->start();
            // Backspace starts a search with an empty text: the bar opens and the list stays
            // whole.
            if (k != klawisz::BACKSPACE)
                cScan = QString(znakKlawisza(k));
        }

        wybierzObszar();
        if (WorkArea *a = obszar()) {
            if (!cScan.isEmpty()) {
                if (cFieldName.isUndefined())
                    cFieldName = Value(QStringLiteral("NAZWA"));
                // Browse 3 gets the expression KLPROSTAPRZEGLADARKASZUKAJ(3) whatever was typed.
                // The text itself is read from cScan when a record is checked, so cScan has to be
                // up to date before goTop.
                if (cFieldName.isText() || cFieldName.isArray())
                    a->setFilter(QStringLiteral("%1(%2)").arg(nazwaFunkcjiFiltru).arg(m_numer));
            } else {
                a->setFilter(QString());
            }
        }
        // The record that was current may not pass the new filter, so the list starts again from
        // the first one that does.
        goTop();
        if (auto akcja = naItemMarked)
            akcja();
        RefreshAll();
        // Null until the bar has opened; otworzOknoWyszukiwania then fills in the text that was
        // typed meanwhile.
        if (wyszukaj)
            wyszukaj->ustawTekst(cScan);
    }
    obsluzBazowo(k);
    return *this;
}

// Turns a navigation key into a movement and tells whether it was one. Search keys also arrive
// here and fall through to the default.
bool KLProstaPrzegladarka::obsluzBazowo(int k)
{
    switch (k) {
    case klawisz::GORA:
        przesun(Ruch::WierszWyzej);
        return true;
    case klawisz::DOL:
        przesun(Ruch::WierszNizej);
        return true;
    case klawisz::PAGE_UP:
        przesun(Ruch::StronaWyzej);
        return true;
    case klawisz::PAGE_DOWN:
        przesun(Ruch::StronaNizej);
        return true;
    case klawisz::HOME:
        przesun(Ruch::Poczatek);
        return true;
    case klawisz::END:
        przesun(Ruch::Koniec);
        return true;
    case klawisz::ENTER:
        przesun(Ruch::Wybor);
        return true;
    default:
        return false;
    }
}

void KLProstaPrzegladarka::keyPressEvent(QKeyEvent *zdarzenie)
{
    const int k = kodKlawisza(*zdarzenie);
    // A key without a code of its own is left to the base class.
    if (k == 0) {
        PrzegladarkaSkalowalna::keyPressEvent(zdarzenie);
        return;
    }
    const bool wyszukiwania = jestKlawiszemWyszukiwania(k);
    const bool nawigacji = k == klawisz::GORA || k == klawisz::DOL || k == klawisz::PAGE_UP ||
                           k == klawisz::PAGE_DOWN || k == klawisz::HOME || k == klawisz::END ||
                           k == klawisz::ENTER;
    keyboard(k);
    // Esc belongs to the search here, not to the window around the browse.
    if (wyszukiwania || nawigacji)
        zdarzenie->accept();
    else
        zdarzenie->ignore();
}

KLProstaPrzegladarka &KLProstaPrzegladarka::otworzOknoWyszukiwania()
{
    chronione([this] {
        // A bar still open from the previous run serves this one.
        if (oknoWyszukiwania) {
            if (wyszukaj)
                wyszukaj->ustawTekst(cScan);
            return;
        }
        // Without a bar this merely rebuilds the hint, so the hint has to be removed after it.
        // That removal shows the header's children again, which is why they are hidden last.
        zniszczOknoWyszukiwania();
        zniszczOknoInformacjiNaFocusie();
        QWidget *naglowek = naglowekKolumny(1);
        if (!naglowek)
            return;
        for (QWidget *dziecko : naglowek->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            dziecko->hide();
        QWidget *panel = panelWNaglowku(naglowek);
        panel->setAutoFillBackground(true);
        QPalette paleta = panel->palette();
        paleta.setColor(QPalette::Window, QColor(255, 248, 72));
        panel->setPalette(paleta);
        const int h = panel->height();
        const double y = (h - 16) / 2;
        new RYSUNEK(panel, QPointF(2, y), 5, {}, true);
        new NAPIS(panel, QPointF(20, y), QStringLiteral("Szukaj:"));
        // The text runs from 58 to 2 short of the panel's right edge: a panel 240 wide leaves 180
        // for it.
        wyszukaj = new NAPIS(panel, QPointF(58, y), QString(200, QLatin1Char(' ')),
                             QSizeF(std::max(0, panel->width() - 60), 16));
        // The first key may have been handled before the bar opened.
        wyszukaj->ustawTekst(cScan);
        panel->show();
        // Set last, since the other methods take this pointer to mean that the bar is open.
        oknoWyszukiwania = panel;
    });
    return *this;
}

// Each step is guarded separately, so an error in one does not keep the others from running. With
// no bar open, only the hint is rebuilt.
KLProstaPrzegladarka &KLProstaPrzegladarka::zniszczOknoWyszukiwania()
{
    if (oknoWyszukiwania) {
        chronione([this] { pokazDzieci(naglowekKolumny(1)); });
        chronione([this] {
            // A worker that has ended by itself is not active and is kept for the next search.
            if (oThread && oThread->active()) {
                oThread->terminate();
                oThread.reset();
            }
        });
        chronione([this] {
            delete oknoWyszukiwania.data();
            oknoWyszukiwania = nullptr;
            wyszukaj = nullptr;
        });
        chronione([this] {
            wybierzObszar();
            // The current record stays where the search left it.
            if (WorkArea *a = obszar())
                a->setFilter(QStringLiteral(".T."));
            if (auto akcja = naItemMarked)
                akcja();
            RefreshAll();
        });
    }
    // Reached with or without a bar, so each call leaves a hint that fits the present focus.
    stworzOknoInformacjiNaFocusie(hasFocus());
    return *this;
}

// Builds the hint from scratch, because its text is fixed when it is made. The panel fills its own
// background and so covers the header's label without hiding it.
KLProstaPrzegladarka &KLProstaPrzegladarka::stworzOknoInformacjiNaFocusie(bool maFocus)
{
    chronione([this] {
        delete oknoInformacjiNaFocusie.data();
        oknoInformacjiNaFocusie = nullptr;
    });
    // Repeated outside the guard, so that the pointer is cleared even if the deletion ended in an
    // error.
    oknoInformacjiNaFocusie = nullptr;
    chronione([this, maFocus] {
        QWidget *naglowek = naglowekKolumny(1);
        if (!naglowek)
            return;
        QWidget *panel = panelWNaglowku(naglowek);
        panel->setAutoFillBackground(true);
        const int h = panel->height();
        const double y = (h - 16) / 2;
        new RYSUNEK(panel, QPointF(2, y), 5, {}, true);
        new NAPIS(panel, QPointF(20, y), maFocus ? cInformacjiNaFocusie : cInformacjiNaBrakuFocusu);
        panel->show();
        oknoInformacjiNaFocusie = panel;
    });
    return *this;
}

// Shows the header's other children again and removes the hint. The parent is read before the
// deletion, as the panel is the way to it.
KLProstaPrzegladarka &KLProstaPrzegladarka::zniszczOknoInformacjiNaFocusie()
{
    if (oknoInformacjiNaFocusie) {
        chronione([this] {
            pokazDzieci(oknoInformacjiNaFocusie->parentWidget());
            delete oknoInformacjiNaFocusie.data();
        });
        oknoInformacjiNaFocusie = nullptr;
    }
    return *this;
}

KLProstaPrzegladarka &KLProstaPrzegladarka::SetInputFocus()
{
    wybierzObszar();
    refreshAll();
    stworzOknoInformacjiNaFocusie(true);
    PrzegladarkaSkalowalna::SetInputFocus();
    return *this;
}

// Ends the search in both of its states, bar open or still on its way. The hint is then built with
// an explicit false, whatever hasFocus() gave while the search was being closed.
KLProstaPrzegladarka &KLProstaPrzegladarka::killInputFocus(const Value &a, const Value &b)
{
    zniszczOknoWyszukiwania();
    zakonczWatek();
    stworzOknoInformacjiNaFocusie(false);
    PrzegladarkaSkalowalna::killInputFocus(a, b);
    return *this;
}

// Selects the browse's area even while hidden, but redraws only when visible. The base's
// refreshAll() does the drawing.
KLProstaPrzegladarka &KLProstaPrzegladarka::RefreshAll()
{
    wybierzObszar();
    if (isVisible()) {
        refreshAll();
        refreshCurrent();
    }
    return *this;
}

KLProstaPrzegladarka &KLProstaPrzegladarka::itemMarked()
{
    refreshCurrent();
    PrzegladarkaSkalowalna::itemMarked();
    return *this;
}

// A first resize has no valid old size and repaints nothing. Shrinking in one direction is enough:
// 420 x 220 to 300 x 240 counts.
KLProstaPrzegladarka &KLProstaPrzegladarka::resize(QSize stary, QSize nowy)
{
    PrzegladarkaSkalowalna::resize(stary, nowy);
    // The owner repaints the strip that the browse no longer covers.
    if (stary.isValid() && (stary.width() > nowy.width() || stary.height() > nowy.height()))
        if (QWidget *w = wlasciciel())
            w->update();
    return *this;
}

// Dropping oThread also disarms an opening already handed to the GUI thread, since it compares its
// worker with oThread.
void KLProstaPrzegladarka::zakonczWatek()
{
    if (oThread && oThread->active()) {
        oThread->terminate();
        oThread.reset();
    }
}

KLProstaPrzegladarka &KLProstaPrzegladarka::destroy()
{
    if (m_zniszczona)
        return *this;
    // Set before the teardown, so that a call made during it returns at once.
    m_zniszczona = true;
    zniszczOknoWyszukiwania();
    // A worker whose bar has not opened yet must not outlive the table.
    zakonczWatek();
    // Has to follow zniszczOknoWyszukiwania, which leaves a new hint behind.
    zniszczOknoInformacjiNaFocusie();
    if (WorkSpace) {
        // Only the browse's own area is closed: with none to select, the
        // selected area is someone else's.
        if (wybierzObszar())
            ZAMKNIJZBIOR();
        // From here on obszar() gives null, so column blocks and navigation find no table.
        WorkSpace.reset();
    }
    PrzegladarkaSkalowalna::destroy();
    return *this;
}

} // namespace kl
