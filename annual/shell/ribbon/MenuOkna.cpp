/*
 * Builds the popup menus of the ribbon's buttons and shows them at the clicked button. Check marks
 * and greyed entries are settled while a menu is built, whereas its actions look up the serializer
 * or the active set when they are chosen. The recent sets are filtered, sorted by file date and
 * added after the open command; when menuOtworz gives no menu, pokazMenuOtworz goes directly to
 * the open command.
 */
#include "annual/shell/ribbon/MenuOkna.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/ribbon/WarunkiWstazki.h"
#include "suite/core/shell/OstatniePliki.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/functions/Dialogs.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

namespace kl {

namespace {

// Emptying every form cannot be undone, and it also drops the set's
// e-declarations with their receipts, so the user is asked first.
bool potwierdzCzyszczenie()
{
    const auto &z = oAktywneZestawienie();
    QString pytanie;
    // A reference number marks a set whose e-declaration was sent, so the question then also names
    // the e-declarations and receipts that would be lost.
    if (z && z->JestNumerReferencyjny())
        pytanie = QStringLiteral("Zestawienie zawiera wysłaną e-deklarację. Wyczyszczenie formularzy usunie "
                                 "wszystkie wprowadzone dane oraz e-deklaracje zestawienia wraz z ich "
                                 "potwierdzeniami.\nCzy na pewno chcesz wyczyścić formularze?");
    else
        pytanie = QStringLiteral("Wyczyszczenie formularzy usunie wszystkie dane wprowadzone do formularzy "
                                 "zestawienia.\nCzy na pewno chcesz wyczyścić formularze?");
    return PYTANIE(pytanie, QString(), true);
}

void wyczyscFormularze()
{
    // Copied rather than referenced, so the set asked about is the one emptied even if the active
    // set changes meanwhile.
    const auto z = oAktywneZestawienie();
    if (!z || !potwierdzCzyszczenie())
        return;
    // The order matters: the running form is ended and its tabs are removed before the set's data
    // is emptied, and only then is the current form started on the emptied set.
    ZAKONCZENIEFORMULARZA();
    if (auto *zakladki = stanFormularzy().ZFormularz.data())
        zakladki->usunWszystkie();
    z->WyczyscFormularze();
    URUCHOMFORMULARZAKTUALNY();
}

// A recent set before it becomes a menu item; klucz is compared as plain text.
struct WpisOstatniego {
    QString podpis;
    QString sciezka;
    QString klucz;
};

} // namespace

QString kluczOstatniego(const QString &sciezka)
{
    const QFileInfo plik(sciezka);
    if (!plik.exists())
        return QString();
    // Fixed-width fields from year to second make text order equal time order: "20240305 09:00:00"
    // is greater than "20231231 23:59:59".
    return plik.lastModified().toString(QStringLiteral("yyyyMMdd HH:mm:ss"));
}

MenuPodreczne menuOpcji()
{
    const auto &z = oAktywneZestawienie();
    const bool gotowy = zestawGotowy();
    // Taken by value so that the menu action can keep its own copy; an empty function greys the
    // entry.
    const auto kreatorMalzonka = profil().okna().KreatorDodajUsunMalzonka;
    MenuPodreczne menu;
    menu.addItem(
        QStringLiteral("Pokazuj informacje o ograniczeniach"),
        [] { oSerializator().przelaczPokazujInformacje(); }, POKAZUJ_INFORMACJE());
    menu.addSeparator();
    // Without an open set z is null, and the marks of the set's own options stay off.
    menu.addItem(
        QStringLiteral("Tryb eksperta"), [] { oSerializator().przelaczTrybEksperta(); },
        z && z->lTrybEksperta);
    menu.addItem(
        QStringLiteral("Dodatkowe sumatory"), [] { oSerializator().przelaczDodatkoweSumatory(); },
        z && z->lDodatkoweSumatory);
    if (profil().rok() == 2021)
        menu.addItem(
            QStringLiteral("Ręcznie wpisywane składki dot ulgi na dzieci"),
            [] {
                // The set is fetched again at the moment of choice, since the one that supplied
                // the check mark may no longer be active.
                if (const auto zestaw = oAktywneZestawienie())
                    zestaw->przelaczReczneSkladkiUbezpieczenDlaOdliczenDzieci();
            },
            z && z->lReczneSkladkiUbezpieczenDlaOdliczenDzieci);
    menu.addSeparator();
    menu.addItem(QStringLiteral("Wyczyść formularze"), wyczyscFormularze, false, gotowy);
    menu.addItem(
        QStringLiteral("Kopiuj dane adresowe podatnika do małżonka"),
        [] { oSerializator().kopiujDaneAdresowe(); }, false, gotowy);
    menu.addSeparator();
    // The spouse wizard checks the open set itself; it is greyed only while
    // this program has no such wizard.
    menu.addItem(
        QStringLiteral("Zmiana typu rozliczenia (dodaj/usuń małżonka)"),
        [kreatorMalzonka] {
            if (kreatorMalzonka)
                kreatorMalzonka();
        },
        false, bool(kreatorMalzonka));
    return menu;
}

std::optional<MenuPodreczne> menuOtworz()
{
    const std::vector<OstatniPlik> lista = ostatniePliki(QStringLiteral(".pit"));
    // Only an empty list gives no menu. If the list has entries but their files are all gone, the
    // menu still appears with the open command and the separator.
    if (lista.empty())
        return std::nullopt;
    // Two placeholders stand for "Otwórz" and the separator, so that entry n
    // belongs to item n; their key sorts above every date.
    std::vector<WpisOstatniego> wpisy(2, WpisOstatniego{QString(), QString(), QStringLiteral("99999999")});
    for (const OstatniPlik &o : lista) {
        // Files deleted or moved since they were listed are left out.
        if (o.sciezka.isEmpty() || !QFileInfo::exists(o.sciezka))
            continue;
        // An entry without a display name is shown by its file name.
        const QString podpis = o.nazwa.isEmpty() ? QFileInfo(o.sciezka).fileName() : o.nazwa;
        wpisy.push_back(WpisOstatniego{podpis, o.sciezka, kluczOstatniego(o.sciezka)});
    }
    // Descending order puts "99999999" before "20240305 09:00:00", and an empty key last, should a
    // file vanish after the check above. The stable sort leaves files of the same second in the
    // order of the list.
    std::stable_sort(wpisy.begin(), wpisy.end(),
                     [](const WpisOstatniego &a, const WpisOstatniego &b) { return a.klucz > b.klucz; });

    MenuPodreczne menu;
    menu.addItem(QStringLiteral("~Otwórz\tCtrl+O"), [] { oSerializator().Otworz(); });
    menu.addSeparator();
    // Starts at 2 to pass over the two placeholders, which the sort has kept in front.
    for (size_t i = 2; i < wpisy.size(); ++i) {
        // The action needs its own copy of the path, because wpisy ends with this function.
        const QString sciezka = wpisy[i].sciezka;
        menu.addItem(wpisy[i].podpis, [sciezka] {
            if (!sciezka.isEmpty())
                oSerializator().Otworz(sciezka);
        });
    }
    return menu;
}

MenuPodreczne menuZapisz()
{
    MenuPodreczne menu;
    menu.addItem(QStringLiteral("~Zapisz\tCtrl+S"), [] { oSerializator().Zapisz(); });
    menu.addItem(QStringLiteral("Z~apisz jako..."), [] { oSerializator().ZapiszJako(); });
    return menu;
}

MenuPodreczne menuDrukuj()
{
    MenuPodreczne menu;
    menu.addItem(QStringLiteral("Wybrany formularz"), [] { oSerializator().Drukuj(); });
    menu.addItem(QStringLiteral("Zestawienie formularzy"), [] {
        // The set is looked up on choosing, so with none open the entry does nothing.
        if (const auto z = oAktywneZestawienie())
            z->DrukujWszystkieFormularze();
    });
    return menu;
}

void pokazMenu(MenuPodreczne &menu, RIBBONBUTTON *przycisk)
{
    // Without a button the menu gets no widget to be placed against.
    menu.popup(przycisk ? przycisk->widget() : nullptr, QPoint(0, 0));
}

void pokazMenuOtworz(RIBBONBUTTON *przycisk)
{
    if (auto menu = menuOtworz())
        pokazMenu(*menu, przycisk);
    else
        oSerializator().Otworz();
}

} // namespace kl
