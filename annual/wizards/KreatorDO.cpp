/*
 * Runs a wizard that asks for the personal data of the taxpayer and, where needed, the spouse, and
 * writes it into the active set of forms. init() opens the window, builds the first page and
 * starts the event loop; after that each page sets the action that leads to the next one.
 * DaneKogos registers each field with the step under a name, and the last page reads the values
 * back by page id and name and stores them in aDaneOsobowe. Ids, names and slot numbers must
 * therefore agree between building and writing. Dates, the post office field and the choice of
 * loop depend on the profile's year.
 */
#include "annual/wizards/KreatorDO.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLEDATY.h"
#include "annual/compose/POLEWYBIORCZE.h"
#include "annual/compose/POLEZAZNACZENIA.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/wizards/POLEZWIJANE.h"
#include "basics/identifiers/PESEL.h"
#include "runtime/Conversions.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/POLETEKSTOWE.h"
#include "suite/functions/EventLoop.h"

#include <QPointer>
#include <QPushButton>

#include <array>
#include <vector>

namespace kl {

namespace {

const QString tytul = QStringLiteral("Dane osobowe");
// The page ids are also the keys by which WpiszDaneDoFormularza finds the entered values.
const QString stronaPodatnika = QStringLiteral("DanePodatnika");
const QString stronaMalzonka = QStringLiteral("DaneMalzonka");
const QString stronaKonca = QStringLiteral("Koniec");
// Used twice: to register the check box in DaneKogos and to read it when the spouse's address is
// written.
const QString poleKopiuj = QStringLiteral("KopiujDaneAdresowe");

// The slots of a person's personal data the wizard reads and writes.
constexpr int ElementNip = 1;
constexpr int ElementNazwisko = 3;
constexpr int ElementImie = 4;
constexpr int ElementDataUrodzenia = 8;
constexpr int ElementPesel = 13;
// Holds which identifier counts: "0" for the NIP, "1" for the PESEL.
constexpr int ElementIdentyfikator = 14;
constexpr int ElementKraj = 24;

// Ties the name of a field on the page to its slot in the personal data. One list of these drives
// the writing, the switching by the copy check box and the test for equal addresses.
struct PoleAdresu {
    const char *nazwa;
    int element;
};
// In the order they are written.
constexpr std::array<PoleAdresu, 9> polaAdresuModelu{{
    {"Kraj", ElementKraj},
    {"Wojewodztwo", 15},
    {"Powiat", 16},
    {"Gmina", 17},
    {"Ulica", 18},
    {"NrDomu", 19},
    {"NrLokalu", 20},
    {"Miejscowosc", 21},
    {"KodPocztowy", 22},
}};
// Kept out of the common list, so in years other than 2018 slot 23 is neither shown, compared nor
// written.
constexpr PoleAdresu poczta{"Poczta", 23};

bool zPoczta()
{
    return profil().rok() == 2018;
}

// The address fields of the running year's pages: the 2018 program asks for
// the post office too.
std::vector<PoleAdresu> polaAdresu()
{
    std::vector<PoleAdresu> pola(polaAdresuModelu.begin(), polaAdresuModelu.end());
    if (zPoczta())
        pola.push_back(poczta);
    return pola;
}

// The 2018 program converts birth dates in the format it sets for them.
void ustawFormatDatyRoku()
{
    // The setting is program-wide, so it is made right before each conversion. Other years keep
    // the separator already in force.
    if (profil().rok() == 2018)
        setDateSeparator(QLatin1Char('-'));
}

const QStringList &wojewodztwa()
{
    static const QStringList lista{
        QStringLiteral("dolnośląskie"),   QStringLiteral("kujawsko-pomorskie"),
        QStringLiteral("lubelskie"),      QStringLiteral("lubuskie"),
        QStringLiteral("łódzkie"),        QStringLiteral("małopolskie"),
        QStringLiteral("mazowieckie"),    QStringLiteral("opolskie"),
        QStringLiteral("podkarpackie"),   QStringLiteral("podlaskie"),
        QStringLiteral("pomorskie"),      QStringLiteral("śląskie"),
        QStringLiteral("świętokrzyskie"), QStringLiteral("warmińsko-mazurskie"),
        QStringLiteral("wielkopolskie"),  QStringLiteral("zachodniopomorskie"),
    };
    return lista;
}

// Labels stand at the row's label height, their fields 20 lower.
constexpr int OdstepPola = 20;
constexpr int WysokoscPola = 20;
constexpr QSize RozmiarDaty(100, WysokoscPola);
constexpr QSize RozmiarZaznaczenia(300, WysokoscPola);

// Heights grow upwards from the bottom edge, so a field below its label has the smaller number:
// wiersz1 has its label at 350 and its field at 330.
struct Wiersz {
    int napis;
    int pole() const { return napis - OdstepPola; }
};
constexpr Wiersz wiersz1{350};
constexpr Wiersz wiersz2{310};
// A plain height, because this row has one element, a check box or a heading, and no field below
// it.
constexpr int wiersz3 = 270;
constexpr Wiersz wiersz4{250};
constexpr Wiersz wiersz5{210};
constexpr Wiersz wiersz6{170};

} // namespace

// Hands the function to PrzebiegKreatora, through which init() later starts the wizard's loop.
KreatorDO::Przebieg KreatorDO::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorDO>::ustaw(std::move(przebieg));
}

void KreatorDO::INITCLASS()
{
    KreatorF::INITCLASS();
}

// Constructing the object also runs the wizard, as init() ends by starting the loop.
KreatorDO::KreatorDO()
{
    INITCLASS();
    init();
}

void KreatorDO::init()
{
    // Without an active set there is nothing to write to, so no window opens and m_otwarty is left
    // as it was. The same holds for the return below.
    const std::shared_ptr<FormularzZestawienie> &z = oAktywneZestawienie();
    if (!z)
        return;
    // A set already sent must not change under its receipt; the programs of
    // 2018 and 2019 open all the same.
    if (profil().rok() >= 2020 && z->JestNumerReferencyjny())
        return;
    Kreator::init(tytul, QSize(545, 450), Value(), tytul, true);
    m_otwarty = true;
    // The first page must be built before the loop starts, since the call after this one is what
    // lets the user work with it.
    Start();
    PrzebiegKreatora<KreatorDO>::uruchom(*this, petla());
}

KreatorDO::Petla KreatorDO::petla()
{
    const int rok = profil().rok();
    return rok == 2018 || rok == 2019 ? &EVENTLOOPEX : &EVENTLOOP;
}

// With no active set the data pages are skipped, and the last page reports failure because there
// is nothing to write to.
void KreatorDO::Start()
{
    if (oAktywneZestawienie())
        DanePodatnika();
    else
        Koniec();
}

void KreatorDO::DanePodatnika()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaPodatnika);
    k.ustawObecny([this] { DanePodatnika(); });
    k.dodajLinie(QStringLiteral("Proszę podać dane Podatnika"));
    // The fields are added before utworz() makes the page, and the returned NIP field gets the
    // focus only afterwards.
    QWidget *nip = DaneKogos(1);
    k.utworz();
    k.ustawDalej([this](bool) { DaneMalzonka(); });
    if (nip)
        nip->setFocus(Qt::OtherFocusReason);
}

void KreatorDO::DaneMalzonka()
{
    const std::shared_ptr<FormularzZestawienie> &z = oAktywneZestawienie();
    // With nSklada equal to 1 the spouse's page is passed over. If it was never built,
    // jestStrona() finds no values for it and person 2 is not written.
    if (z && z->nSklada == 1) {
        Koniec();
        return;
    }
    KrokKreatora &k = oKrok();
    k.ustawID(stronaMalzonka);
    k.ustawObecny([this] { DaneMalzonka(); });
    k.dodajLinie(QStringLiteral("Proszę podać dane Małżonka"));
    QWidget *nip = DaneKogos(2, true);
    k.utworz();
    k.ustawDalej([this](bool) { Koniec(); });
    if (nip)
        nip->setFocus(Qt::OtherFocusReason);
}

void KreatorDO::Koniec()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaKonca);
    k.ustawObecny([this] { Koniec(); });
    k.ustawKoniec();
    // The data is written while the page is being built, because the message on it depends on the
    // result.
    const bool wpisano = WpiszDaneDoFormularza();
    k.dodajLinie(
        wpisano ? QStringLiteral("Pomyślnie wpisano dane osobowe do zestawienia formularzy.")
                : QStringLiteral("Nie udało się wprowadzić danych osobowych do zestawienia formularzy."));
    k.utworz();
    // Stepping back would write the data a second time.
    if (wpisano)
        if (QPushButton *w = aPrzycisk(1))
            w->setEnabled(false);
    // After a failed write the back button stays as it was, so the user can return and correct the
    // data; going on from here closes the wizard.
    k.ustawDalej([this](bool) { destroy(); });
}

// Builds the page for person 1 or 2, fills it from the saved data and returns the NIP field for
// the focus. Each field is registered with a reader and a writer that hold it through QPointer:
// once the widget is gone, the reader gives an empty Value and the writer does nothing.
QWidget *KreatorDO::DaneKogos(int osoba, bool malzonek)
{
    KrokKreatora &k = oKrok();
    QWidget *obszar = drawingArea();
    const std::shared_ptr<FormularzZestawienie> zestaw = oAktywneZestawienie();
    // The page starts from what the set already holds for this person, or from default data when
    // there is no set.
    const DaneOsoby dane = zestaw ? zestaw->aDaneOsobowe[osoba] : DaneOsoby();

    const std::vector<PoleAdresu> pola = polaAdresu();
    auto napis = [&](int x, int y, const QString &tekst) {
        k.dodajElement(new NAPIS(obszar, QPointF(x, y), tekst));
    };
    // The address fields of this page, which the copy check box switches.
    std::vector<QPointer<QWidget>> adres;
    auto tekstowe = [&](const QString &nazwa, int x, int y, int szerokosc, const QString &wartosc) {
        auto *p = new POLETEKSTOWE(obszar, QPointF(x, y), QSizeF(szerokosc, WysokoscPola), 100);
        p->setObjectName(nazwa);
        p->ustawDana(wartosc);
        p->create();
        // A field named in the address list also joins adres, so the check box switches Gmina but
        // not Imie.
        for (const PoleAdresu &a : pola)
            if (nazwa == QLatin1String(a.nazwa))
                adres.emplace_back(p);
        QPointer<POLETEKSTOWE> w(p);
        k.dodajDoPol(
            nazwa, p, [w] { return w ? Value(w->dana()) : Value(); },
            [w](const Value &v) {
                // A value that is not text is ignored, and the field keeps what it has.
                if (w && v.isText())
                    w->ustawDana(v.text());
            });
        return p;
    };
    auto wybiorcze = [&](const QString &nazwa, int x, int dlugosc, const QString &znaki,
                         const QString &wartosc) {
        auto *p = new POLEWYBIORCZE(obszar, QPoint(x, wiersz1.pole()), QSize(100, WysokoscPola), znaki);
        p->setObjectName(nazwa);
        p->setMaxLength(dlugosc);
        p->ustawDana(wartosc);
        p->setFocusPolicy(Qt::StrongFocus);
        p->create();
        QPointer<POLEWYBIORCZE> w(p);
        k.dodajDoPol(
            nazwa, p, [w] { return w ? w->pobierzDana() : Value(); },
            [w](const Value &v) {
                if (w)
                    w->ustawDana(v);
            });
        return p;
    };

    // Row 1: identifiers and the birth date.
    napis(10, wiersz1.napis, QStringLiteral("NIP"));
    // The limit of 13 leaves room for ten digits and three dashes, as in 123-456-78-90.
    POLEWYBIORCZE *nip =
        wybiorcze(QStringLiteral("NIP"), 10, 13, QStringLiteral("1234567890-"), dane[ElementNip]);
    napis(130, wiersz1.napis, QStringLiteral("PESEL"));
    POLEWYBIORCZE *pesel =
        wybiorcze(QStringLiteral("PESEL"), 130, 11, QStringLiteral("1234567890"), dane[ElementPesel]);
    napis(260, wiersz1.napis, QStringLiteral("Data urodzenia"));
    auto *data = new POLEDATY(obszar, QPoint(260, wiersz1.pole()), RozmiarDaty);
    data->setObjectName(QStringLiteral("DataUrodzenia"));
    const QString zapisana = dane[ElementDataUrodzenia];
    // The date is stored as ddmmyyyy, so 05031980 becomes 05-03-1980 for ctod. The eight blanks
    // stored for an empty date pass the length test but give no valid date, and the field stays
    // empty.
    if (zapisana.size() == 8) {
        ustawFormatDatyRoku();
        const QString tekst = zapisana.mid(0, 2) + QLatin1Char('-') + zapisana.mid(2, 2) + QLatin1Char('-') +
                              zapisana.mid(4, 4);
        if (const QDate d = ctod(tekst); d.isValid())
            data->ustawDana(d);
    }
    data->create();
    QPointer<POLEDATY> wData(data);
    k.dodajDoPol(
        QStringLiteral("DataUrodzenia"), data, [wData] { return wData ? wData->pobierzDana() : Value(); },
        [wData](const Value &v) {
            if (wData)
                wData->ustawDana(v);
        });

    // Row 2: names.
    napis(10, wiersz2.napis, QStringLiteral("Imię"));
    tekstowe(QStringLiteral("Imie"), 10, wiersz2.pole(), 220, dane[ElementImie]);
    napis(250, wiersz2.napis, QStringLiteral("Nazwisko"));
    tekstowe(QStringLiteral("Nazwisko"), 250, wiersz2.pole(), 280, dane[ElementNazwisko]);

    // The birth date follows the PESEL as it is typed.
    QPointer<POLEWYBIORCZE> wPesel(pesel);
    // Connected after the saved values are in place, so loading the PESEL above does not overwrite
    // the saved birth date. Later each edit of the PESEL replaces the date, even one typed by
    // hand.
    QObject::connect(pesel, &QLineEdit::textChanged, data, [wData, wPesel] {
        if (wData && wPesel)
            wData->ustawDana(PESEL::data(wPesel->text()));
    });

    // Row 3.
    POLEZAZNACZENIA *kopiuj = nullptr;
    // On the taxpayer's page kopiuj stays null, which skips the whole block on copying at the end.
    if (malzonek) {
        kopiuj = new POLEZAZNACZENIA(obszar, QPoint(10, wiersz3), RozmiarZaznaczenia,
                                     QStringLiteral("kopiuj dane adresowe Podatnika"));
        kopiuj->setObjectName(poleKopiuj);
        kopiuj->create();
    } else {
        napis(10, wiersz3, QStringLiteral("Dane adresowe"));
    }

    // Row 4: country, voivodeship, county.
    napis(10, wiersz4.napis, QStringLiteral("Kraj"));
    const QString kraj = dane[ElementKraj].trimmed();
    // A blank country is shown as Polska, and that also fills the voivodeship list below.
    POLETEKSTOWE *poleKraj = tekstowe(QStringLiteral("Kraj"), 10, wiersz4.pole(), 80,
                                      kraj.isEmpty() ? QStringLiteral("Polska") : dane[ElementKraj]);
    napis(110, wiersz4.napis, QStringLiteral("Województwo"));
    // The area starts at 50 and is 200 high, so its top is at 250, level with the row's other
    // fields, which start at 230 and are 20 high.
    auto *woj = new POLEZWIJANE(obszar, QPoint(110, 50), QSize(220, 200), 100);
    woj->setObjectName(QStringLiteral("Wojewodztwo"));
    QPointer<POLEZWIJANE> wWoj(woj);
    // This field is not made by tekstowe, so it has to be added to the address fields by hand.
    adres.emplace_back(woj);
    QPointer<POLETEKSTOWE> wKraj(poleKraj);
    // Rebuilds the list at each change of country. Case and outer spaces do not matter, so "
    // POLSKA " fills it; a different country leaves it empty.
    auto zmianaKraju = [wWoj, wKraj] {
        if (!wWoj || !wKraj)
            return;
        wWoj->wyczysc();
        if (wKraj->dana().trimmed().toLower() == QLatin1String("polska"))
            for (const QString &w : wojewodztwa())
                wWoj->dodaj(w);
    };
    QObject::connect(poleKraj, &QLineEdit::textChanged, woj, zmianaKraju);
    // Called once directly, because the country was set before the signal was connected. It comes
    // before the saved voivodeship is set, so that the list is filled by then.
    zmianaKraju();
    woj->ustawDana(dane[15]);
    woj->create();
    k.dodajDoPol(
        QStringLiteral("Wojewodztwo"), woj, [wWoj] { return wWoj ? wWoj->pobierzDana() : Value(); },
        [wWoj](const Value &v) {
            if (wWoj)
                wWoj->ustawDana(v);
        });
    napis(350, wiersz4.napis, QStringLiteral("Powiat"));
    tekstowe(QStringLiteral("Powiat"), 350, wiersz4.pole(), 180, dane[16]);

    // Rows 5 and 6: the rest of the address.
    napis(10, wiersz5.napis, QStringLiteral("Gmina"));
    tekstowe(QStringLiteral("Gmina"), 10, wiersz5.pole(), 160, dane[17]);
    napis(190, wiersz5.napis, QStringLiteral("Ulica"));
    tekstowe(QStringLiteral("Ulica"), 190, wiersz5.pole(), 200, dane[18]);
    napis(410, wiersz5.napis, QStringLiteral("Nr domu"));
    tekstowe(QStringLiteral("NrDomu"), 410, wiersz5.pole(), 50, dane[19]);
    napis(480, wiersz5.napis, QStringLiteral("Nr lokalu"));
    tekstowe(QStringLiteral("NrLokalu"), 480, wiersz5.pole(), 50, dane[20]);
    // The post office narrows the town and takes the row's end.
    const bool zPocztaWiersza = zPoczta();
    // In 2018 the town spans 10 to 230, the code 250 to 330 and the post office 350 to 530. In
    // other years the town reaches 430 and the code takes 450 to 530.
    const int kodX = zPocztaWiersza ? 250 : 450;
    napis(10, wiersz6.napis, QStringLiteral("Miejscowość"));
    tekstowe(QStringLiteral("Miejscowosc"), 10, wiersz6.pole(), zPocztaWiersza ? 220 : 420, dane[21]);
    napis(kodX, wiersz6.napis, QStringLiteral("Kod pocztowy"));
    tekstowe(QStringLiteral("KodPocztowy"), kodX, wiersz6.pole(), 80, dane[22]);
    if (zPocztaWiersza) {
        napis(350, wiersz6.napis, QStringLiteral("Poczta"));
        tekstowe(QLatin1String(poczta.nazwa), 350, wiersz6.pole(), 180, dane[poczta.element]);
    }

    if (kopiuj) {
        QPointer<POLEZAZNACZENIA> wKopiuj(kopiuj);
        // The list is captured by value, because this function has returned by the time the box is
        // clicked. Ticking the box disables the address fields, and unticking enables them.
        auto zaznaczenie = [wKopiuj, adres] {
            if (!wKopiuj)
                return;
            const bool wlaczone = !wKopiuj->isChecked();
            for (const QPointer<QWidget> &w : adres)
                if (w)
                    w->setEnabled(wlaczone);
        };
        // clicked is not emitted by setChecked(), so code that ticks the box has to call
        // zaznaczenie itself, as is done below.
        QObject::connect(kopiuj, &QCheckBox::clicked, kopiuj, zaznaczenie);
        k.dodajDoPol(
            poleKopiuj, kopiuj, [wKopiuj] { return wKopiuj ? wKopiuj->pobierzDana() : Value(); },
            [wKopiuj](const Value &v) {
                if (wKopiuj)
                    wKopiuj->ustawDana(v);
            });
        // Repeated when the page opens, so the fields agree with the box even if its value was set
        // without a click.
        k.ustawGdyOtwarty(zaznaczenie);

        // A spouse living with the taxpayer starts with the address copied.
        if (zestaw && !jestStrona(stronaMalzonka)) {
            // Done only while the step has no values for this page, so a later visit keeps the
            // user's own choice. One differing slot is enough to leave the box clear; two blank
            // addresses count as equal.
            bool rowne = true;
            for (const PoleAdresu &p : pola)
                rowne = rowne && zestaw->aDaneOsobowe[2][p.element] == zestaw->aDaneOsobowe[1][p.element];
            if (rowne) {
                kopiuj->setChecked(true);
                zaznaczenie();
            }
        }
    }
    return nip;
}

// A page counts as present when the step knows a NIP value for it. Both data pages register that
// field, and an empty text is still a value.
bool KreatorDO::jestStrona(const QString &idStrony) const
{
    return !oKrok().dozor(idStrony, QStringLiteral("NIP")).isUndefined();
}

bool KreatorDO::WpiszDaneDoFormularza()
{
    if (!oAktywneZestawienie())
        return false;
    bool wynik = WpiszDaneDoFormularzaKogos(1, stronaPodatnika);
    if (jestStrona(stronaMalzonka) && wynik)
        wynik = WpiszDaneDoFormularzaKogos(2, stronaMalzonka, stronaPodatnika);
    // Done after a failure too, since some slots may already have been changed by then.
    OdswiezFormularz();
    return wynik;
}

// Writes one person's slots in order and stops at the first failure; slots written before it keep
// their new values.
bool KreatorDO::WpiszDaneDoFormularzaKogos(int osoba, const QString &idStrony,
                                           const std::optional<QString> &idStronyAdresu)
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z || !jestStrona(idStrony))
        return false;
    bool wynik = true;
    auto wpisz = [&](int element, const QString &strona, const QString &nazwa) {
        if (wynik)
            wynik = WpiszDaneDoFormularzaKogosKonkretna(osoba, element, strona, nazwa);
    };
    wpisz(ElementNip, idStrony, QStringLiteral("NIP"));
    wpisz(ElementPesel, idStrony, QStringLiteral("PESEL"));

    // Reads the slots just written, so it must follow the two calls above. When both identifiers
    // are blank, the earlier choice stays.
    DaneOsoby &dane = z->aDaneOsobowe[osoba];
    // The NIP wins when both identifiers are given.
    if (!dane[ElementPesel].trimmed().isEmpty())
        dane[ElementIdentyfikator] = QStringLiteral("1");
    if (!dane[ElementNip].trimmed().isEmpty())
        dane[ElementIdentyfikator] = QStringLiteral("0");

    wpisz(ElementDataUrodzenia, idStrony, QStringLiteral("DataUrodzenia"));
    wpisz(ElementImie, idStrony, QStringLiteral("Imie"));
    wpisz(ElementNazwisko, idStrony, QStringLiteral("Nazwisko"));

    // With the box ticked, the spouse's address is read from the taxpayer's page, and what stands
    // in the disabled fields is ignored. Person 1 comes without a second page id and uses its own
    // page.
    QString stronaAdresu = idStrony;
    if (idStronyAdresu) {
        const Value kopiuj = oKrok().dozor(idStrony, poleKopiuj);
        if (kopiuj.isLogical() && kopiuj.logical())
            stronaAdresu = *idStronyAdresu;
    }
    for (const PoleAdresu &p : polaAdresu())
        wpisz(p.element, stronaAdresu, QLatin1String(p.nazwa));
    return wynik;
}

// Stores one field as text: a text is trimmed, a date is turned into eight characters. Another
// kind of value, such as the undefined one of an unknown field, changes nothing and returns false,
// which ends the writing for this person.
bool KreatorDO::WpiszDaneDoFormularzaKogosKonkretna(int osoba, int element, const QString &idStrony,
                                                    const QString &nazwaPola)
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    if (!z)
        return false;
    const Value v = oKrok().dozor(idStrony, nazwaPola);
    if (v.isText()) {
        z->aDaneOsobowe[osoba][element] = v.text().trimmed();
        return true;
    }
    if (v.isDate()) {
        // ddmmyyyy out of the program's date format; the empty date gives blanks.
        ustawFormatDatyRoku();
        const QString tekst = dtoc(v.date());
        // Skips the separators at positions 2 and 5: 05-03-1980 gives 05, 03 and 1980, joined to
        // 05031980. DaneKogos relies on this length of 8 when it loads the date again.
        z->aDaneOsobowe[osoba][element] = tekst.mid(0, 2) + tekst.mid(3, 2) + tekst.mid(6, 4);
        return true;
    }
    return false;
}

} // namespace kl
