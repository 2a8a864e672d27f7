/*
 * Runs the accounting program's main window on top of GlowneOkno: it picks the desktop background,
 * publishes the window through publiczne(), and keeps the title, the toolbar labels and the panel
 * layout in step with the program's state. Init does the setting up and either makes the window at
 * once or leaves that to a later Create; both paths then set GOkno and obszarRoboczy. Przelacz and
 * Zamknij go through the list from oknaModulow and match windows by class name without regard to
 * case. The layout methods place the drawing area first and the toolbar after it, because the
 * toolbar's position is worked out from the drawing area's.
 */
#include "accounting/shell/okno/Okno.h"

#include "accounting/shell/okno/ModulyOkna.h"
#include "accounting/shell/okno/ObrazyOkna.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/CodePage.h"
#include "runtime/FunctionRegistry.h"
#include "suite/core/mainwindow/OKNOEDYCJINOTATEK.h"
#include "suite/core/mainwindow/XBPTOOLBAR.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PodzialOkna.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QTabWidget>

#include <cmath>

namespace kl::wertola {

namespace {

// The windows of the start-up notices and the change history, which do not
// count as module windows.
const QStringList oknaNieliczone{QStringLiteral("Powiadomienie o aktualizacjach"),
                                 QStringLiteral("Historia zmian"), QStringLiteral("O nowościach"),
                                 QStringLiteral("Kopia bezpieczeństwa")};

QString tytulOkna(QWidget *w)
{
    QString t = w->windowTitle();
    // A widget inside an MDI frame may have no title of its own; the nearest frame up the parent
    // chain supplies it then. Without such a frame the result stays empty.
    if (t.isEmpty())
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *s = qobject_cast<QMdiSubWindow *>(p)) {
                t = s->windowTitle();
                break;
            }
    return t;
}

// The module window a caller hands in may be its MDI frame.
QWidget *oknoModulu(QWidget *w)
{
    // A frame with nothing inside is returned as it is, and so is null, which qobject_cast passes
    // through.
    if (auto *s = qobject_cast<QMdiSubWindow *>(w); s && s->widget())
        return s->widget();
    return w;
}

// A method of an object the expression way: the registered "Class:method".
Value wywolajMetode(const Value &obiekt, const QString &metoda, ValueList argumenty)
{
    const ObjectRef o = obiekt.object();
    if (!o)
        return {};
    // The object goes in front as the method's own first argument: {"WZ"} is sent as {obiekt,
    // "WZ"}.
    argumenty.insert(argumenty.begin(), obiekt);
    return FunctionRegistry::instance()
        .call(o->className() + QLatin1Char(':') + metoda, argumenty)
        .value_or(Value());
}

} // namespace

Okno::Okno(bool lCreate, QString cKolor)
{
    Init(lCreate, cKolor);
}

Okno::~Okno() = default;

// The lowest byte is red: "255" gives (255, 0, 0) and "16711680", which is 0xFF0000, gives blue
// (0, 0, 255). Text that does not start with a digit and is no number ends as 0, black.
QColor Okno::kolorZNumeru(const QString &cKolor)
{
    bool ok = false;
    qint64 n = cKolor.trimmed().toLongLong(&ok);
    if (!ok) {
        // "123abc" spells 123, as text-to-number conversion reads the digits
        // it starts with.
        QString cyfry;
        for (QChar c : cKolor.trimmed()) {
            if (!c.isDigit())
                break;
            cyfry += c;
        }
        n = cyfry.toLongLong();
    }
    // Only the low 24 bits count, so each channel stays within 0 to 255; "-1" becomes 0xFFFFFF,
    // white.
    n &= 0xFFFFFF;
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Called by the constructor. With lCreate false the window is not made or published here, and
// Create has to follow. When there are no options yet, it goes by "MDI", menu mode 1 and the light
// look.
Okno &Okno::Init(bool lCreate, const QString &cKolor)
{
    GlowneOkno::init();
    const auto &opcje = Opcje();
    const QString interfejs = opcje ? opcje->interfejs : QStringLiteral("MDI");
    const int trybMenu = opcje ? opcje->trybMenu : 1;
    const bool ciemny = opcje && opcje->darkMode;
    if (interfejs != QLatin1String("TDI")) {
        // The command line's colour comes before the dark mode, but only in menu mode 2; in other
        // modes it is ignored. In the "TDI" interface no background is set.
        if (!cKolor.isEmpty() && trybMenu == 2) {
            ustawTlo(kolorZNumeru(cKolor));
        } else if (ciemny) {
            ustawTlo(QColor(45, 45, 45));
        } else {
            // The path is kept in the program's code page; the file system
            // takes it in the system's.
            const QString plik =
                QDir(publiczne().KatalogProgramu)
                    .filePath(
                        decode(CodePage::Cp1250, encode(CodePage::Cp852, u"Biblioteki/Grafika/Pulpit.bmp")));
            QPixmap obraz;
            // With no program folder the path would be relative to the current directory, so the
            // file is not looked for then.
            if (!publiczne().KatalogProgramu.isEmpty() && QFile::exists(plik))
                obraz.load(plik);
            // A missing file and one that fails to load both leave the pixmap null, and the
            // built-in picture takes over.
            if (obraz.isNull())
                obraz = obrazPulpitu();
            ustawTlo(QBrush(obraz));
        }
    }
    setTitle(nazwaProgramu());
    OKNOEDYCJINOTATEK::ustawDostawceSciezki(
        [] { return publiczne().KatalogKorzenia + QStringLiteral("Notatki.txt"); });
    // The window is looked up when the notes are saved, not captured here, so a save made while
    // none is published does nothing.
    OKNOEDYCJINOTATEK::ustawPoZapisie([] {
        if (Okno *okno = publiczne().GOkno)
            okno->ustawNotatki();
    });
    if (lCreate)
        GlowneOkno::create();
    initSplitbar(lCreate);
    // The drawing area is taken after create, once the window has been made.
    if (lCreate) {
        publiczne().GOkno = this;
        publiczne().obszarRoboczy = drawingArea();
    }
    return *this;
}

// The late half of Init for an Okno constructed with lCreate false: background, title and notes
// callbacks are set already, so the window, the split bar and the two public pointers remain.
void Okno::Create()
{
    GlowneOkno::create(false);
    createSplitBar();
    publiczne().GOkno = this;
    publiczne().obszarRoboczy = drawingArea();
}

Okno &Okno::Show()
{
    GlowneOkno::show();
    return *this;
}

bool Okno::Destroy()
{
    return GlowneOkno::Destroy();
}

void Okno::zakoncz()
{
    // An installed handler takes over the ending altogether; APPQUIT is not called after it.
    if (naZakonczenie) {
        naZakonczenie();
        return;
    }
    APPQUIT(0);
}

bool Okno::Przelacz(QWidget *oOkno)
{
    QWidget *okno = oknoModulu(oOkno);
    // This looks at base classes too, whereas the overload below compares only the one name, so a
    // window derived from the warehouse entry class has to be let through here.
    if (dziedziczy(okno, klasaWprowadzaniaDokumentowMagazynu))
        return true;
    return Przelacz(nazwaKlasy(okno), okno);
}

bool Okno::Przelacz(const QString &klasa, QWidget *oOkno)
{
    oOkno = oknoModulu(oOkno);
    if (klasa.compare(klasaWprowadzaniaDokumentowMagazynu, Qt::CaseInsensitive) == 0)
        return true;
    const QList<QWidget *> okna = oknaModulow();
    for (QWidget *w : okna) {
        // The caller's own window is skipped, or it would be found as the one already open. With a
        // null oOkno every window is compared.
        if (w == oOkno || nazwaKlasy(w).compare(klasa, Qt::CaseInsensitive) != 0)
            continue;
        if (oknoDialogowe(w)) {
            if (oknoZminimalizowane(w)) {
                // A missing property and a stored 0 both mean the normal state; a stored 2,
                // Qt::WindowMaximized, brings the window back maximised.
                const QVariant domyslny = w->property("defaultFrameState");
                const int stan = domyslny.isValid() ? domyslny.toInt() : 0;
                przywrocOkno(w, stan ? Qt::WindowState(stan) : Qt::WindowNoState);
            }
            aktywujOkno(w);
            return false;
        }
        // The other windows are minimised first, then the wanted one is maximised. A window that
        // is neither a dialog nor a tab is passed over and the search goes on.
        if (zakladki() && zakladki()->indexOf(w) >= 0) {
            for (QWidget *inne : okna)
                if (inne != w)
                    minimalizujOkno(inne);
            maksymalizujOkno(w);
            return false;
        }
    }
    OdswiezMenu();
    return true;
}

Okno &Okno::Zamknij(const QString &klasa)
{
    return Zamknij(QStringList{klasa});
}

Okno &Okno::Zamknij(const QStringList &xKlasy)
{
    // Closing one window can destroy others in the list. The guarded pointers turn null then, and
    // the test in the loop skips them.
    QList<QPointer<QWidget>> okna;
    for (QWidget *w : oknaModulow())
        okna.append(w);
    for (const QPointer<QWidget> &w : okna) {
        for (const QString &klasa : xKlasy) {
            if (w && nazwaKlasy(w).compare(klasa, Qt::CaseInsensitive) == 0) {
                zamknijOkno(w);
                // One match is enough: without leaving the loop, a class given twice would close
                // the same window twice.
                break;
            }
        }
    }
    activateWindow();
    return *this;
}

int Okno::IloscOkien() const
{
    // Without an MDI area the base's count holds. With one, dialogs alone are counted, and
    // tytulOkna is needed because the title to compare may be on the frame.
    if (!mdi())
        return GlowneOkno::IloscOkien();
    int n = 0;
    for (QWidget *w : oknaModulow())
        if (oknoDialogowe(w) && !oknaNieliczone.contains(tytulOkna(w)))
            ++n;
    return n;
}

Okno &Okno::setInputFocus()
{
    if (interfejs() == QLatin1String("TDI") && zakladki()) {
        // With no tab open there is no current widget, and the base's handling below applies.
        if (QWidget *strona = zakladki()->currentWidget()) {
            if (auto *przegladarka = strona->findChild<QWidget *>(QStringLiteral("Przegladarka")))
                przegladarka->setFocus();
            else
                strona->setFocus();
            return *this;
        }
    }
    GlowneOkno::setInputFocus();
    return *this;
}

// Sizes not given default to the drawing area's present size, so a call without arguments lays
// everything out again.
Okno &Okno::drawingAreaResize(std::optional<QSize> aStary, std::optional<QSize> aNowy, std::optional<QSize>)
{
    QWidget *obszar = drawingArea();
    const QSize stary = aStary.value_or(obszar->size());
    const QSize nowy = aNowy.value_or(obszar->size());
    QSize pelny = nowy;
    // At 60 unscaled units of height or less nothing is laid out and the base is not called.
    if (DeScale(nowy.height()) <= 60)
        return *this;
    int nLewo = 0;
    if (oPanel) {
        const int nWys = obszar->height();
        oPanel->resize(oPanel->width(), nWys);
        if (oSplitBar)
            oSplitBar->resize(oSplitBar->width(), nWys);
        // What lies left of the drawing area: a panel of 200 and a split bar of 8 make the toolbar
        // 208 wider than the drawing area, hidden ones add nothing.
        if (!oPanel->isHidden())
            nLewo = (oSplitBar && !oSplitBar->isHidden() ? oSplitBar->width() : 0) + oPanel->width();
        pelny.setWidth(pelny.width() + oPanel->width());
    }
    if (oToolbar) {
        // Differences of up to 5 pixels are tolerated; beyond that the bar is rebuilt for the new
        // button size. The height is read only afterwards, so the new one is used.
        if (std::abs(XBPTOOLBAR::buttonSize() - oToolbar->height()) > 5)
            zaladujPasekNarzedzi();
        // Along the drawing area's upper edge, over the panel too.
        const int h = oToolbar->height();
        oToolbar->setGeometry(0, obszar->y() - h, obszar->width() + nLewo, h);
        oToolbar->update();
        pelny.setHeight(pelny.height() + oToolbar->height());
    }
    GlowneOkno::drawingAreaResize(stary, nowy, pelny);
    return *this;
}

void Okno::ulozPasek()
{
    if (!oToolbar)
        return;
    // Call this after the drawing area has its new geometry: the bar ends at that area's right
    // edge and sits directly above it.
    QWidget *obszar = drawingArea();
    const int h = oToolbar->height();
    // Along the drawing area's upper edge, over the panel too.
    oToolbar->setGeometry(0, obszar->y() - h, obszar->x() + obszar->width(), h);
    oToolbar->update();
}

// "Marzec" and 2024 give "Mar '24". A month outside the list leaves the name out, giving " '24".
QString Okno::tekstOkresu(const QStringList &miesiace, int miesiac, int rok)
{
    const QString nazwa =
        miesiac >= 1 && miesiac <= miesiace.size() ? miesiace.at(miesiac - 1).trimmed() : QString();
    return nazwa.left(3) + QStringLiteral(" '") + QString::number(rok).right(2);
}

// Fifteen characters are shown whole; sixteen are cut to fifteen and "...". An empty file and a
// missing one both read "Brak".
QString Okno::tekstNotatek(const std::optional<QString> &notatki)
{
    QString t = notatki.value_or(QString());
    if (t.size() > 15)
        t = t.left(15) + QStringLiteral("...");
    if (t.isEmpty())
        t = QStringLiteral("Brak");
    return t;
}

// The flag is only ever set, not cleared, so one variable can gather the result of several calls.
// An unchanged caption returns early and spares the bar a new layout.
void Okno::ustawEtykiete(XBPTOOLBARSTATIC *etykieta, const QString &tekst, bool *zmiana)
{
    if (!etykieta || etykieta->caption() == tekst)
        return;
    etykieta->setCaption(tekst);
    etykieta->autoSize = true;
    etykieta->dopasuj(XBPTOOLBAR::buttonSize());
    *zmiana = true;
}

void Okno::Aktualizuj()
{
    const ZmiennePubliczne &p = publiczne();
    const QString uzytkownik = zalogowanyUzytkownik();
    if (!uzytkownik.isEmpty())
        setTitle(nazwaProgramu() + QStringLiteral(" użytkownik ") + uzytkownik +
                 QStringLiteral(" dla firmy ") + p.FirmaPelna.trimmed());
    else
        setTitle(nazwaProgramu() + QStringLiteral(" dla firmy ") + p.FirmaPelna.trimmed());
    // The first call builds the bar instead of refreshing its labels.
    if (!oToolbar) {
        zaladujPasekNarzedzi();
        return;
    }
    bool zmiana = false;
    ustawEtykiete(oOkres, tekstOkresu(p.MiesiacE, p.MiesiacKsiegowy, p.RokKsiegowy), &zmiana);
    ustawEtykiete(oMagazyn, wertola::tekstMagazynu(), &zmiana);
    ustawEtykiete(oEwidencja, wertola::tekstEwidencji(), &zmiana);
    // One new layout serves all three labels, and none is done when no text has changed.
    if (zmiana)
        oToolbar->resize();
}

Okno &Okno::ustawNotatki()
{
    if (!oNotatki)
        return *this;
    // The file is read again on every call. Its path has to match the one given to
    // ustawDostawceSciezki in Init, or the label would show another file than the editor saves.
    oNotatki->setCaption(tekstNotatek(
        OKNOEDYCJINOTATEK::wczytaj(publiczne().KatalogKorzenia + QStringLiteral("Notatki.txt"))));
    oNotatki->dopasuj(oToolbar ? oToolbar->height() : XBPTOOLBAR::buttonSize());
    if (oToolbar)
        oToolbar->resize();
    return *this;
}

void Okno::ShowMenu()
{
    if (!oPanel || !oPanel->isHidden())
        return;
    oPanel->show();
    if (oSplitBar)
        oSplitBar->show();
    QWidget *obszar = drawingArea();
    // The stored width is unscaled. With 150 at a scale of 1.5 the panel takes 0 to 225, the split
    // bar the next 8 pixels, and the drawing area starts at 233.
    const int nX = int(std::lround(Scale(nSzerokoscPanelu))) + 8;
    const int h = obszar->height();
    oPanel->setGeometry(0, obszar->y(), nX - 8, h);
    if (oSplitBar)
        oSplitBar->setGeometry(nX - 8, obszar->y(), 8, h);
    obszar->setGeometry(nX, obszar->y(), width() - nX - nFrameSize, h);
    ulozPasek();
}

void Okno::HideMenu()
{
    if (!oPanel)
        return;
    // Kept without the scale, so that ShowMenu can apply the scale in force when the panel
    // returns.
    nSzerokoscPanelu = DeScale(oPanel->width());
    oPanel->hide();
    if (oSplitBar)
        oSplitBar->hide();
    QWidget *obszar = drawingArea();
    obszar->setGeometry(0, obszar->y(), width() - nFrameSize, obszar->height());
    ulozPasek();
}

void Okno::barcode(const QString &cKod)
{
    const Value dokument =
        FunctionRegistry::instance().call(QStringLiteral("NOWYDOKUMENTMAGAZYNU")).value_or(Value());
    if (!dokument.isObject())
        return;
    // Only a document object whose status is the number 1 is filled in; otherwise the scanned code
    // is dropped without a message.
    const Value status = dokument.object()->get(QStringLiteral("status"));
    if (!status.isNumber() || status.number().toInt64() != 1)
        return;
    // Pending events are handled before each step, so the document's window can react to one
    // setting before the next. The code comes last, when symbol and kind are set.
    QCoreApplication::processEvents();
    wywolajMetode(dokument, QStringLiteral("ustawSymbol"), {Value(QStringLiteral("WZ"))});
    QCoreApplication::processEvents();
    wywolajMetode(dokument, QStringLiteral("ustawRodzaj"), {Value(QStringLiteral("Paragon"))});
    QCoreApplication::processEvents();
    wywolajMetode(dokument, QStringLiteral("barcode"), {Value(cKod)});
}

QString Okno::tekstOkresu() const
{
    return oOkres ? oOkres->caption() : QString();
}

QString Okno::tekstMagazynu() const
{
    return oMagazyn ? oMagazyn->caption() : QString();
}

QString Okno::tekstEwidencji() const
{
    return oEwidencja ? oEwidencja->caption() : QString();
}

QString Okno::tekstNotatek() const
{
    return oNotatki ? oNotatki->caption() : QString();
}

} // namespace kl::wertola
