#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class KLZestawFormularzy;
class MenuFormularzyFormularz;
struct WpisStruktury;

// The controller of the open .pit document: creating, opening, saving,
// printing and closing the declaration set, its automatic copy for the
// accounting program, change detection and the forms tree of the set.
// One instance lives from start-up until the process ends (oSerializator).
//
// The file work (Serializator.cpp: life cycle and names; SerializatorPlik.cpp:
// the set file; SerializatorWL.cpp: the automatic copy; SerializatorMenu*.cpp:
// the forms tree, its reconciliation and the option toggles) runs under an
// error guard: a failure becomes a message and a false result.
class KL_EXPORT Serializator {
public:
    // init: a new descriptor, forms-tree clicks not honoured.
    Serializator();

    // The descriptor of the open set (never null).
    const std::shared_ptr<KLZestawFormularzy> &Dane() const { return oDane; }

    // Shows the set's main form.
    Serializator &otworzFormularze();
    Serializator &init();
    // The new-set wizard, after closing the open set.
    Serializator &Nowy();
    // Saves under plik (none: the set's own file); a set never saved goes to
    // its automatic copy when it has one, else through ZapiszJako.
    bool Zapisz(std::optional<QString> plik = std::nullopt, std::optional<bool> cichy = std::nullopt);
    // The save dialog proposing the name (none: plik()); false when no form
    // is open, cancelled, or refused to overwrite.
    bool ZapiszJako(std::optional<QString> proponowana = std::nullopt, std::optional<bool> cichy = std::nullopt);
    // Closes the open set, then reads the file (empty: the open dialog).
    bool Otworz(const QString &plik = QString());
    // A set made for the accounting program (hand-over start).
    bool StworzWL(const QString &uid, const QString &katalogFirmy, const QString &imie, const QString &nazwisko,
                  const QString &nip, const QString &pesel);
    // Writes the automatic copy with the status code and description; false
    // at once for a set not made for the accounting program.
    bool ZapiszWL(std::optional<QString> kod = std::nullopt, std::optional<QString> opis = std::nullopt);
    // Asks about unsaved changes; false when the user cancelled.
    bool Zamknij();
    // Prints the form shown and shows it afresh.
    Serializator &Drukuj();

    bool saZmiany() const;
    bool saZmianyWL() const;
    // Whether the set as it would be written now differs from the file
    // (an unreadable file counts as changed).
    bool saZmianyDlaPliku(const QString &plik) const;
    bool czyJestWL() const;
    bool czyTylkoWL() const;
    // The file name proposed for saving.
    QString plik(std::optional<QString> nazwa = std::nullopt) const;

    // The forms tree: emptied, built from the open set.
    void usunMenu();
    void stworzMenu();

    Serializator &zmienNazwe(const QString &nazwa);
    Serializator &ustawNazwe();
    // The open set's name: the descriptor's, else the set's suggestion,
    // else the year's default. Every print job's name starts with it.
    QString wezNazwe() const;

    // Whether clicks in the forms tree are honoured.
    bool AktywneMenu() const { return lAktywneMenu; }
    void wlacz(bool lWlacz = true);
    void przelaczPokazujInformacje();
    void przelaczTrybEksperta();
    void przelaczDodatkoweSumatory();
    void kopiujDaneAdresowe();

    // The subfolder of the accounting program's year folder that holds the
    // sets kept for it.
    static QString WLPodkatalogKalmir();

    // The set's own file and its automatic copy, when it has them.
    const std::optional<QString> &cPlik() const { return m_cPlik; }
    const std::optional<QString> &cPlikAutoWL() const { return m_cPlikAutoWL; }

    // The file dialogs, replaceable for tests: (title, proposed name, save?)
    // -> the chosen path, or none when cancelled.
    using WyborPliku = std::function<std::optional<QString>(const QString &tytul, const QString &proponowana, bool zapis)>;
    static WyborPliku ustawWyborPliku(WyborPliku wybor);
    static std::optional<QString> wybierzPlik(const QString &tytul, const QString &proponowana, bool zapis);

    std::shared_ptr<KLZestawFormularzy> oDane;

private:
    bool deserializuj(const QString &plik);
    bool serializuj(const QString &plik, bool cichy, bool automatyczny);
    // The two-element value a set file holds: the descriptor and the body.
    Value struktura() const;
    Serializator &zamknijFormularze();

    Serializator &wprowadzStrukture(const WpisStruktury &wpis, MenuFormularzyFormularz *rodzic);
    Serializator &odlaczZbedne(const std::vector<WpisStruktury> &wpisy, MenuFormularzyFormularz *rodzic);
    Serializator &uzupelnijBrakujace(const WpisStruktury &wpis, MenuFormularzyFormularz *rodzic, int pozycja = 1);
    Serializator &wylaczWszystkie(MenuFormularzyFormularz *element);

    std::optional<QString> m_cPlik;
    std::optional<QString> m_cPlikAutoWL;
    bool lAktywneMenu = false;
};

// The one document controller, from start-up until the process ends.
KL_EXPORT Serializator &oSerializator();

// Created before each file dialog, question or failure message of the file
// work and destroyed after it; it has nothing to do in this program.
class KL_EXPORT WatekOkien {
public:
    WatekOkien &init() { return *this; }
    WatekOkien &execute() { return *this; }
    WatekOkien &destroy() { return *this; }

    Value Sygnal;
    Value Postep;

private:
    [[maybe_unused]] bool lAktywny = false;
    Value oWindow;
};

} // namespace kl
