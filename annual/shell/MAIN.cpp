/*
 * Brings the annual program up and runs it to its end. MAIN() first makes the application object,
 * since the steps after it write through oApp(), then reads the command line, initialises the
 * modules, builds the main window and only then creates or opens a set. Control ends in the event
 * loop, or in a replacement callback stored beforehand through a function-local static.
 */
#include "annual/shell/MAIN.h"

#include "annual/document/Serializator.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/forms/pit37/Pit37.h"
#include "annual/shell/Okno.h"
#include "annual/shell/PetlaGlowna.h"
#include "annual/shell/WierszPolecen.h"
#include "annual/shell/WyborPlikuEDeklaracji.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/INICJALIZACJA.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace kl {

namespace {

std::function<void(Okno &)> &zamiastPetli()
{
    // Built on first use and handed out by reference, so the setter and MAIN() work on the same
    // object; it stays empty until a replacement is set.
    static std::function<void(Okno &)> z;
    return z;
}

QString tekst(const std::optional<QString> &w)
{
    return w ? *w : QStringLiteral("NIL");
}

} // namespace

QString wersjaProgramu()
{
    return QStringLiteral("2025.2.2.4251");
}

void ustawZamiastPetli(std::function<void(Okno &)> zamiast)
{
    zamiastPetli() = std::move(zamiast);
}

void MAIN(const QStringList &argumenty)
{
    oApp() = std::make_shared<APLIKACJA>(wersjaProgramu());
    oApp()->cNazwa = NazwaProgramu();
    cKatalogZDanymiFirmy().clear();
    oApp()->aParametry = argumenty;
    oApp()->RozpocznijLadowanie();

    const WierszPolecen w = WierszPolecen::rozbierz(argumenty);
    cKatalogZDanymiFirmy() = w.cKatalogZDanymiFirmy;
    if (w.KatalogProgramu) {
        // The folder carries over into the program folder the start-up
        // derives from the current folder.
        KatalogProgramu() = *w.KatalogProgramu;
        QDir::setCurrent(*w.KatalogProgramu);
    }

    INICJALIZACJA();
    zainstalujWyborPlikuEDeklaracji();
    // The forms whose summators the page engine dispatches by the form shown.
    zainstalujSumatoryPIT37();
    oSerializator().init();
    FORMULARZEINIT();
    if (Opcje()) {
        Opcje()->wczytaj();
        // Set after the options are loaded, so it overrides whatever value wczytaj() brought in.
        Opcje()->UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = false;
    }

    // The one main window; it goes when the loop has ended, before the
    // application object does.
    auto okno = std::make_unique<Okno>();
    okno->create();
    STWORZBITMAPYFORMULARZY();
    oApp()->ZakonczLadowanie();
    GOkno().okno = okno.get();

    if (DIAGNOSTYKA().wlaczona()) {
        Diagnostyka &d = DIAGNOSTYKA();
        d.trace(QStringLiteral("KatalogProgramu: ") + KatalogProgramu());
        d.trace(QStringLiteral("cFile: ") + w.cFile);
        d.trace(QStringLiteral("cKatalogZDanymiFirmy: ") + w.cKatalogZDanymiFirmy);
        d.trace(QStringLiteral("cWLUID: ") + tekst(w.cWLUID));
        d.trace(QStringLiteral("cWLWspolnikImie: ") + tekst(w.cWLWspolnikImie));
        d.trace(QStringLiteral("cWLWspolnikNazwisko: ") + tekst(w.cWLWspolnikNazwisko));
        d.trace(QStringLiteral("cWLWspolnikNIP: ") + tekst(w.cWLWspolnikNIP));
        d.trace(QStringLiteral("cWLWspolnikPESEL: ") + tekst(w.cWLWspolnikPESEL));
    }

    // Blocks handed to the GUI thread run from here on, also inside the
    // windows the start may open.
    PetlaGlowna petla;
    Serializator &s = oSerializator();
    // An empty name counts as no file. With a cWLUID and a name that does not exist yet, a new set
    // is created; with a cWLUID and an existing file, that file is opened; without a cWLUID, any
    // non-empty name goes to Otworz(), even when nothing exists under it.
    const bool plikIstnieje = !w.cFile.isEmpty() && QFileInfo::exists(w.cFile);
    if (w.cWLUID && !w.cWLUID->isEmpty() && !plikIstnieje) {
        // Partner details absent from the command line are passed as empty strings, and ZapiszWL()
        // runs only if StworzWL() reports success.
        if (s.StworzWL(*w.cWLUID, w.cKatalogZDanymiFirmy, w.cWLWspolnikImie.value_or(QString()),
                       w.cWLWspolnikNazwisko.value_or(QString()), w.cWLWspolnikNIP.value_or(QString()),
                       w.cWLWspolnikPESEL.value_or(QString())))
            s.ZapiszWL();
    } else if (!w.cFile.isEmpty()) {
        s.Otworz(w.cFile);
    }

    // By now petla has its event filters installed, so blocks and keys are handled during the
    // replacement too. On return petla is destroyed before okno.
    if (zamiastPetli()) {
        zamiastPetli()(*okno);
        return;
    }
    petla.uruchom();
}

} // namespace kl
