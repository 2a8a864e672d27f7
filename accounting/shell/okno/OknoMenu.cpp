/*
 * Fills the main window's menu bar with a program menu, a windows menu for the MDI interface and a
 * help menu. StworzMenu builds each pop-up in the same way: title, create, items, then
 * dodajDoPaska puts it on the bar, so the order of the blocks is the order on the screen. The
 * items carry lambdas that run when chosen, while captions, disabled states and the dark look are
 * settled as the menu is built. The core options steer the look and the choice of interface, and
 * may be absent.
 */
#include "accounting/shell/kreatory/HistoriaZmian.h"
#include "accounting/shell/kreatory/Nowosci.h"
#include "accounting/shell/okno/Okno.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "suite/application/help/AdresProduktu.h"
#include "suite/application/help/OPROGRAMIE.h"
#include "suite/application/help/POLITYKAPRYWATNOSCI.h"
#include "suite/application/help/POMOCTECHNICZNA.h"
#include "suite/application/help/POMOCZDALNA.h"
#include "suite/application/help/SPRAWDZWERSJE.h"
#include "suite/core/mainwindow/OKNOEDYCJINOTATEK.h"
#include "suite/core/mainwindow/XBPCUSTOMMENU.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/OpenWeb.h"

#include <QMenuBar>

namespace kl::wertola {

namespace {

// Joins caption and shortcut with a tab, character 9, so "~Notatki" and "CTRL+N" become one item
// text with the shortcut in its second column. Both parts are read as UTF-8, which the Polish
// letters need.
QString zEtykieta(const char *caption, const char *skrot)
{
    return QString::fromUtf8(caption) + QChar(9) + QString::fromUtf8(skrot);
}

// The manual object's open, the expression way ("oInstrukcja:open()").
void otworzInstrukcje()
{
    // The function name is made from the object's own class name plus ":open", and the object goes
    // along as the single argument. Having no object and having no successful call both end in the
    // notice below.
    const Value &instrukcja = publiczne().oInstrukcja;
    if (const ObjectRef o = instrukcja.object()) {
        if (FunctionRegistry::instance().call(o->className() + QStringLiteral(":open"), {instrukcja}))
            return;
    }
    NIEPOWODZENIE(QStringLiteral("Instrukcja programu nie jest dostępna w tej wersji programu."));
}

} // namespace

Okno &Okno::StworzMenu()
{
    QMenuBar *pasek = MenuBar();
    int atrybutPaska = 0;
    // Without options the menu stays light: atrybutPaska keeps 0, and all the pop-ups receive that
    // same value.
    const auto &opcje = Opcje();
    if (opcje && opcje->darkMode) {
        XBPCUSTOMMENU::UseImmersiveDarkMode(pasek);
        atrybutPaska = XBPCUSTOMMENU::AtrybutCiemny;
    }

    auto *program = new XBPCUSTOMMENU();
    program->title = QStringLiteral("~Program");
    program->create();
    program->addItem(zEtykieta("~Opcje", "CTRL+SHIFT+O"), [] { OKNOEDYCJIOPCJI::Stworz(); });
    program->addItem(zEtykieta("~Notatki", "CTRL+N"), [] { OKNOEDYCJINOTATEK::otworz(); });
    program->addItem(QString(), {}, XBPCUSTOMMENU::StylSeparator);
    program->addItem(QStringLiteral("~Zakończ"), [this] { zakoncz(); });
    XBPCUSTOMMENU::dodajDoPaska(pasek, program, atrybutPaska);

    // Loaded options decide alone: any interfejs other than "MDI" leaves this menu out, whatever
    // mdi() says. The window's own mdi() counts only while there are no options.
    if (opcje ? opcje->interfejs == QLatin1String("MDI") : mdi()) {
        MenuOkno = new XBPCUSTOMMENU();
        MenuOkno->title = QStringLiteral("~Okna");
        MenuOkno->create();
        // The four window commands are added disabled. The pop-up is kept in the member MenuOkno,
        // unlike the other two, so its items can still be reached after this method returns.
        MenuOkno->addItem(
            QStringLiteral("~Kaskaduj"), [this] { Kaskaduj(); }, 0, XBPCUSTOMMENU::AtrybutWylaczony);
        MenuOkno->addItem(
            QStringLiteral("~Ułóż obok siebie"), [this] { ulozObokSiebie(); }, 0,
            XBPCUSTOMMENU::AtrybutWylaczony);
        MenuOkno->addItem(
            QStringLiteral("~Minimalizuj wszystkie okna"), [this] { MinimalizujOkna(); }, 0,
            XBPCUSTOMMENU::AtrybutWylaczony);
        MenuOkno->addItem(
            QStringLiteral("~Zamknij wszystkie okna"), [this] { ZamknijOkna(); }, 0,
            XBPCUSTOMMENU::AtrybutWylaczony);
        MenuOkno->addItem(QString(), {}, XBPCUSTOMMENU::StylSeparator);
        XBPCUSTOMMENU::dodajDoPaska(pasek, MenuOkno, atrybutPaska);
    }

    auto *pomoc = new XBPCUSTOMMENU();
    pomoc->title = QStringLiteral("Pomo~c");
    pomoc->create();
    pomoc->addItem(zEtykieta("~Instrukcja programu", "F1"), [] { otworzInstrukcje(); });
    pomoc->addItem(zEtykieta("Pomoc ~zdalna", "CTRL+SHIFT+P"), [] { POMOCZDALNA(); });
    pomoc->addItem(QStringLiteral("~Kontakt z autorami"), [] { POMOCTECHNICZNA(); });
    pomoc->addItem(QStringLiteral("~O nowościach..."), [] { new Nowosci(); });
    pomoc->addItem(QStringLiteral("~Historia zmian"), [] { new HistoriaZmian(true); });
    pomoc->addItem(QString(), {}, XBPCUSTOMMENU::StylSeparator);
    // The address is asked for at the click, and the failure message shows the same one that was
    // tried.
    pomoc->addItem(QStringLiteral("~Wertola \"Borealii\" w Internecie"), [] {
        const QString adres = adresProduktu();
        if (!OPENWEB(adres))
            NIEPOWODZENIE(QStringLiteral("Nie można otworzyć strony:\r%1").arg(adres));
    });
    // The network flag is read once, here: the item stays enabled or disabled as built even if the
    // flag changes later.
    pomoc->addItem(
        QStringLiteral("Internetowa ~aktualizacja aplikacji"), [] { SPRAWDZWERSJE(); }, 0,
        publiczne().wersjaSieciowa ? XBPCUSTOMMENU::AtrybutWylaczony : 0);
    pomoc->addItem(QString(), {}, XBPCUSTOMMENU::StylSeparator);
    pomoc->addItem(QStringLiteral("~Polityka prywatności"), [] { POLITYKAPRYWATNOSCI(); });
    pomoc->addItem(QStringLiteral("~O programie"), [] { OPROGRAMIE(); });
    XBPCUSTOMMENU::dodajDoPaska(pasek, pomoc, atrybutPaska);
    return *this;
}

} // namespace kl::wertola
