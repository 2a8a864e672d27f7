/*
 * Shows a modal list of the year's entries and turns the marked one into start parameters for
 * Kalmir. init builds the window, the list and the buttons first and fills the list last through
 * uzupelnijPozycje, which also rebuilds it after a deletion. Marking an entry updates the Delete
 * button; selecting it or pressing Open runs uruchom, which starts the program and closes the
 * window. The kind of an entry's data, read through KalmirLauncherPozycje, decides what may be
 * done with it.
 */
#include "basics/bridge/KalmirLauncher.h"

#include "basics/bridge/Kalmir.h"
#include "basics/bridge/KalmirLauncherPozycje.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/PoleRozgalezione.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/PytanieNaCzas.h"
#include "suite/functions/BezPolskichZnakow.h"
#include "suite/functions/Paths.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>

namespace kl {

namespace {

using P = KalmirLauncherPozycje;

const QString kPytanieUsun = QStringLiteral("Czy jesteś pewien że chcesz usunąć wybrane zestawienie?\r\n"
                                            "Uwaga!\r\n"
                                            "Usunięcie zestawienia jest nieodwracalne.");

struct OpisPrzycisku {
    const char *podpis;
    int ikona;
    const char *pomoc;
    int skrot;
};

// The order is shared with the akcje array in tworzPola and with the index 1 used in
// uaktualnijPrzyciski, so a button moved here must move there too.
const OpisPrzycisku kPrzyciski[] = {
    {"Otwórz", 9, "Naciśnij jeśli chcesz otworzyć wybraną opcję.", Qt::Key_F2},
    {"Usuń", 12, "Naciśnij jeśli chcesz usunąć wybrane zeznanie.", Qt::Key_F8},
    {"Anuluj", 24, "Naciśnij jeśli chcesz zamknąć i wrócić.", 0},
};

constexpr int kOdstep = 10;
const QSize kRozmiarPrzycisku(100, 25);

// True for items that carry no entry of their own, which can be neither started nor deleted.
bool pusta(const Value &dane)
{
    return dane.isUndefined() || (dane.isArray() && dane.size() == 0) ||
           (dane.isText() && dane.text().isEmpty());
}

} // namespace

KalmirLauncher::KalmirLauncher(std::optional<int> rok)
{
    init(rok);
}

// Defined here, where the widget types are complete; the header only declares them, and unique_ptr
// needs the full type to delete.
KalmirLauncher::~KalmirLauncher() = default;

KalmirLauncher &KalmirLauncher::init(std::optional<int> rok)
{
    nRok = rok.value_or(RokKsiegowy());
    aRozmiar = QSize(600, 400);
    OknoModalne::init(aRozmiar, QStringLiteral("Kalmir ") + QString::number(nRok));
    create();
    close = [this] { destroy(); };
    tworzPola();
    // Any status but 1 ends the setup here, with the window neither sized nor shown and the list
    // left empty.
    if (status() != 1)
        return *this;
    // The drawing area itself is to be 400 high.
    aRozmiar.rheight() += currentSize().height() - drawingAreaCurrentSize().height();
    // If the frame takes 30, the window becomes 430 high, and that is also its smallest size.
    centruj(aRozmiar);
    minSize(aRozmiar);
    show();
    OknoOczekiwania czekaj(QStringLiteral("Przygotowywanie danych..."));
    uzupelnijPozycje();
    czekaj.destroy();
    return *this;
}

bool KalmirLauncher::destroy()
{
    return OknoModalne::destroy();
}

void KalmirLauncher::tworzPola(std::optional<int> nGora)
{
    // At a height of 400 the list runs from 45 to 390; the buttons below it end at 35.
    const int gora = nGora.value_or(aRozmiar.height() - 10);
    oLista = std::make_unique<PoleRozgalezione>(drawingArea(), QPoint(10, 45),
                                                QSize(aRozmiar.width() - 20, gora - 45));
    oLista->create();
    oLista->clear();
    oLista->bOnMarked = [this](const PoleRozgalezione::Item &) { uaktualnijPrzyciski(); };
    oLista->bOnSelected = [this](const PoleRozgalezione::Item &) { uruchom(); };

    const std::function<void()> akcje[] = {[this] { uruchom(); }, [this] { usun(); }, [this] { destroy(); }};
    aPrzyciski.clear();
    for (size_t i = 0; i < std::size(kPrzyciski); ++i) {
        const OpisPrzycisku &opis = kPrzyciski[i];
        auto przycisk = std::make_unique<PrzyciskZIkona>(drawingArea(), std::nullopt, kRozmiarPrzycisku,
                                                         QString::fromUtf8(opis.podpis), opis.ikona);
        przycisk->helpLink(QString::fromUtf8(opis.pomoc));
        if (opis.skrot)
            przycisk->ustawSkrotKlawiszowy(opis.skrot);
        przycisk->activate = akcje[i];
        aPrzyciski.push_back(std::move(przycisk));
    }
    organizujPrzyciski();
}

void KalmirLauncher::organizujPrzyciski()
{
    if (aPrzyciski.empty())
        return;
    // Three buttons of 100 with two gaps of 10 take 320, so in an area 600 wide they start at 140,
    // 250 and 360.
    int razem = kOdstep * int(aPrzyciski.size() - 1);
    for (const auto &przycisk : aPrzyciski)
        razem += przycisk->currentSize().width();
    int x = (drawingAreaCurrentSize().width() - razem) / 2;
    for (const auto &przycisk : aPrzyciski) {
        przycisk->setPos(QPoint(x, kOdstep));
        x += przycisk->currentSize().width() + kOdstep;
    }
}

void KalmirLauncher::uaktualnijPrzyciski()
{
    const PoleRozgalezione::Item item = oLista ? oLista->getData() : nullptr;
    const bool zestaw = item && !pusta(item->xDane) && P::rodzaj(item->xDane) == P::Zestaw;
    // The size test lets this be called before the buttons exist.
    if (aPrzyciski.size() > 1)
        aPrzyciski[1]->enable(zestaw);
}

KalmirLauncher &KalmirLauncher::uzupelnijPozycje()
{
    aPozycje = P::zbierz(nRok);
    if (oLista)
        P::zbudujDrzewo(*oLista, aPozycje, nRok);
    return *this;
}

KalmirLauncher *KalmirLauncher::uruchom()
{
    Value parametry = Value::array();
    const PoleRozgalezione::Item item = oLista ? oLista->getData() : nullptr;
    // Without a marked item the start goes on with no parameters, while a grouping item stops it.
    if (item && pusta(item->xDane))
        return nullptr;
    if (item) {
        const Value &wpis = item->xDane;
        switch (P::rodzaj(wpis)) {
        case P::Wspolnik: {
            const QString imie = P::tekst(wpis, P::Imie);
            const QString nazwisko = P::tekst(wpis, P::Nazwisko);
            const QString uid =
                BEZPOLSKICHZNAKOW(imie + QLatin1Char(' ') + nazwisko + QLatin1Char(' ') + utworzUID());
            // Kalmir turns each pair into a switch and its value, so the first becomes -wluid
            // followed by the identifier; for years outside 2018 to 2024 it drops them.
            parametry = Value::array({Value::array({Value("wluid"), Value(uid)}),
                                      Value::array({Value("wlwimie"), Value(imie)}),
                                      Value::array({Value("wlwnazwisko"), Value(nazwisko)}),
                                      Value::array({Value("wlwnip"), Value(P::tekst(wpis, P::Nip))}),
                                      Value::array({Value("wlwpesel"), Value(P::tekst(wpis, P::Pesel))})});
            break;
        }
        case P::Zestaw:
            parametry = Value::array({Value(NORMALIZEDIR(P::tekst(wpis, P::Sciezka)))});
            break;
        default:
            break;
        }
    }
    Kalmir::uruchom(nRok, parametry);
    destroy();
    return this;
}

KalmirLauncher &KalmirLauncher::usun()
{
    const PoleRozgalezione::Item item = oLista ? oLista->getData() : nullptr;
    // Repeats the condition of the Delete button, since usun is public and can be called without
    // it.
    if (!item || pusta(item->xDane) || P::rodzaj(item->xDane) != P::Zestaw)
        return *this;
    if (PYTANIENACZAS(kPytanieUsun)) {
        // A file that cannot be removed stays listed after the rebuild.
        QFile::remove(NORMALIZEDIR(P::tekst(item->xDane, P::Sciezka)));
        uzupelnijPozycje();
    }
    return *this;
}

QString KalmirLauncher::utworzUID() const
{
    // One reading of the clock, so that date and time belong together.
    const QDateTime teraz = QDateTime::currentDateTime();
    // Padded to five digits, 42 becomes 00042, so the result has 19 characters: 8 of date, 6 of
    // time and 5 random.
    const int los = int(QRandomGenerator::global()->bounded(100000));
    return teraz.toString(QStringLiteral("yyyyMMdd")) + teraz.toString(QStringLiteral("hhmmss")) +
           QStringLiteral("%1").arg(los, 5, 10, QLatin1Char('0'));
}

bool KalmirLauncher::SortPozycje(const Value &x, const Value &y)
{
    return KalmirLauncherPozycje::SortPozycje(x, y);
}

} // namespace kl
