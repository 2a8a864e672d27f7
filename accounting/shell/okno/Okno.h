#pragma once

#include "runtime/Export.h"
#include "suite/core/mainwindow/GlowneOkno.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <typeinfo>

class QColor;
class QToolButton;

namespace kl {
class XBPTOOLBAR;
class XBPTOOLBARSTATIC;
} // namespace kl

namespace kl::wertola {

// The accounting program's main window: the desktop background, the menu
// bar, the command toolbar with its four labels (period, warehouse,
// register, notes), the title with the user and the company, and the
// module windows of the drawing area. Its one instance is publiczne().GOkno.
class KL_EXPORT Okno : public GlowneOkno {
public:
    // lCreate: make the window at once; cKolor: the desktop colour number
    // from the command line (used in menu mode 2), possibly empty.
    explicit Okno(bool lCreate = true, QString cKolor = {});
    ~Okno() override;

    // Makes the window and its split bar; sets publiczne().GOkno and
    // publiczne().obszarRoboczy.
    void Create();
    Okno &Show();
    bool Destroy();
    Okno &StworzMenu() override;

    // True: no other window of oOkno's class is open (or it is a warehouse
    // document-entry window: its property "klasyBazowe" names
    // WPROWADZANIEDOKUMENTOWMAGAZYNU), the caller goes on opening its own.
    // False: the open one was brought to the front instead, restored from
    // minimised to its property "defaultFrameState" (a Qt::WindowState)
    // when set, else to normal.
    bool Przelacz(QWidget *oOkno);
    // The same with the class named by the caller (for windows whose widget
    // does not carry their class).
    bool Przelacz(const QString &klasa, QWidget *oOkno = nullptr);
    // Closes every open module window of the classes given (class names as
    // GlowneOkno::nazwaKlasy gives them), each through its own close
    // handling.
    Okno &Zamknij(const QString &klasa);
    Okno &Zamknij(const QStringList &xKlasy);
    template <class... T> Okno &Zamknij() { return Zamknij(QStringList{nazwaKlasy(typeid(T))...}); }
    // Open module windows; the start-up notices and the change history do
    // not count in the "MDI" interface.
    int IloscOkien() const override;
    // In the tabbed interface the active tab's browse (its child named
    // "Przegladarka") gets the focus, else the tab; otherwise the base's.
    Okno &setInputFocus() override;
    Okno &drawingAreaResize(std::optional<QSize> aStary = std::nullopt,
                            std::optional<QSize> aNowy = std::nullopt,
                            std::optional<QSize> aPelny = std::nullopt) override;
    // Builds (or rebuilds) the toolbar from the command table FUNKCJE.
    Okno &zaladujPasekNarzedzi();
    // Refreshes the title and the toolbar's labels.
    void Aktualizuj();
    void ShowMenu();
    void HideMenu();
    // A scanned bar code starts a new receipt ("WZ", "Paragon").
    void barcode(const QString &cKod);
    Okno &ustawNotatki();
    // Ends the program ("~Zakończ", the frame's close box): the installed
    // end handler, else APPQUIT(0).
    void zakoncz() override;

    // The toolbar (null until first built) and its add button, whose pop-up
    // item "~Edytuj" opens the toolbar editor.
    XBPTOOLBAR *oToolbar = nullptr;
    QToolButton *oToolbarEditButton = nullptr;

    // The labels' captions, as shown ("" when the label is not there).
    QString tekstOkresu() const;
    QString tekstMagazynu() const;
    QString tekstEwidencji() const;
    QString tekstNotatek() const;

    // The drawing area's background colour of the command line's colour
    // number (a Windows colour value: red in the low byte).
    static QColor kolorZNumeru(const QString &cKolor);
    // The period label's text: the month's first three letters, " '", the
    // year's last two digits.
    static QString tekstOkresu(const QStringList &miesiace, int miesiac, int rok);
    // The notes label's text of a notes file's content (none: missing).
    static QString tekstNotatek(const std::optional<QString> &notatki);

private:
    Okno &Init(bool lCreate, const QString &cKolor);
    void ulozPasek();
    void ustawEtykiete(XBPTOOLBARSTATIC *etykieta, const QString &tekst, bool *zmiana);

    XBPTOOLBARSTATIC *oOkres = nullptr;
    XBPTOOLBARSTATIC *oMagazyn = nullptr;
    XBPTOOLBARSTATIC *oEwidencja = nullptr;
    XBPTOOLBARSTATIC *oNotatki = nullptr;
};

} // namespace kl::wertola
