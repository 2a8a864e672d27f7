/*
 * Reminds the user to update when the stored date of the current version is at least one interval
 * old. The constructor asks potrzebnaAktualizacja, which may itself rewrite the stored version and
 * date, and goes on to init just when the reminder is due. init leads to content(), which reads
 * the age again from the same store for the text. dostosuj repeats the button offsets of content()
 * when the area changes size, so the two sets must agree.
 */
#include "accounting/shell/kreatory/PowiadomienieOAktualizacjach.h"

#include "accounting/shell/kreatory/CzesciKreatora.h"
#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "suite/application/help/SPRAWDZWERSJE.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/widgets/POLEOPISU.h"

namespace kl::wertola {

namespace u = ustawieniaPowiadomien;

namespace k = czesciKreatora;
using k::px;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kDomyslnaStrona = QStringLiteral("www.wertola-borealii.pl");

// The caller supplies the age; the site address is read from the settings each time the text is
// built.
QString tresc(qint64 dni)
{
    return QStringLiteral("Twój program został ostatnio uaktualniony ") + QString::number(dni) +
           QStringLiteral(
               " dni temu. Od tego czasu mogła zostać opublikowana nowsza wersja programu zawierająca "
               "najnowsze zmiany w prawie uwzględniające np. nowe wzory formularzy podatkowych PIT "
               "oraz VAT, nowe funkcje usprawniające pracę programu bądź poprawki programu.") +
           kCrLf + kCrLf + QStringLiteral("Nie zwlekaj! Uaktualnij swój program już dziś!") + kCrLf + kCrLf +
           QStringLiteral("Dostęp do Internetu jest wymagany w celu aktualizacji programu.") + kCrLf + kCrLf +
           QStringLiteral("Jeżeli nie możesz pobrać uaktualnienia, spróbuj je pobrać ze strony ") +
           PowiadomienieOAktualizacjach::stronaProducenta() +
           QStringLiteral(", z menu Pomoc/Wertola \"Borealii\" w Internecie lub skontaktuj się z producentem "
                          "programu.");
}

} // namespace

PowiadomienieOAktualizacjach::PowiadomienieOAktualizacjach()
{
    if (!potrzebnaAktualizacja()) {
        bezOkna();
        return;
    }
    init(QStringLiteral("Powiadomienie o aktualizacjach"), 126);
}

bool PowiadomienieOAktualizacjach::potrzebnaAktualizacja(const QDate &dzis)
{
    INIFILE ustawienia = u::otworz();
    QString wersja = ustawienia.get(u::Aktualizacja, u::Wersja);
    QDate data = u::data(ustawienia.get(u::Aktualizacja, u::Data));
    const int interwal = u::interwal(ustawienia.get(u::Aktualizacja, u::Interwal));
    // Empty when there is no application object, and then compared and stored like any other
    // version.
    const QString biezaca = u::wersjaProgramu();
    // A new version restarts the count; so does a date that cannot be read,
    // which would otherwise give a meaningless age.
    if (wersja != biezaca || !data.isValid()) {
        // Both values are replaced together and saved, so the next start finds a matching version
        // and counts from this day.
        wersja = biezaca;
        data = dzis;
        ustawienia.update(u::Aktualizacja, u::Wersja, wersja);
        ustawienia.update(u::Aktualizacja, u::Data, u::tekstDaty(data));
        ustawienia.save();
    }
    // The due day itself counts: a date of 1 March with an interval of 30 gives 31 March, and the
    // reminder is due from that day on.
    return data.addDays(interwal) <= dzis;
}

qint64 PowiadomienieOAktualizacjach::iloscDniOdAktualizacji(const QDate &dzis)
{
    const QDate data = u::data(u::otworz().get(u::Aktualizacja, u::Data));
    // An unreadable date counts as 0 days; one later than dzis gives a negative number.
    return data.isValid() ? data.daysTo(dzis) : 0;
}

QString PowiadomienieOAktualizacjach::stronaProducenta()
{
    const QString strona = u::otworz().get(u::Aktualizacja, QStringLiteral("StronaProducenta"));
    return strona.isEmpty() ? kDomyslnaStrona : strona;
}

void PowiadomienieOAktualizacjach::content()
{
    QWidget *da = drawingArea();
    const QSize obszar = drawingAreaCurrentSize();
    const int w = obszar.width();
    oTekst = k::trescPowiadomienia(da, obszar, tresc(iloscDniOdAktualizacji()));

    struct Opis {
        QString podpis;
        int odPrawej;
        int ikona;
    };
    // Offsets run from the right edge to each button's left side. At width 500 they give x 60, 170
    // and 280; with buttons 100 wide the gaps are 10, and the place at 390 stays free for the
    // inherited close button.
    const Opis opisy[3] = {{QStringLiteral("Uaktualnij"), 440, 34},
                           {QStringLiteral("Ustawienia"), 330, 157},
                           {QStringLiteral("Odłóż"), 220, 78}};
    for (int i = 0; i < 3; ++i)
        aPrzycisk[size_t(i)] =
            std::make_unique<kl::PrzyciskZIkona>(da, QPoint(px(w - opisy[i].odPrawej), px(10)),
                                                 QSize(px(100), px(25)), opisy[i].podpis, opisy[i].ikona);
    // The window is closed before the version check starts, and nothing after zamknij() touches
    // this object.
    aPrzycisk[0]->activate = [this] {
        zamknij();
        SPRAWDZWERSJE();
    };
    // Captures nothing and leaves the reminder open behind the options.
    aPrzycisk[1]->activate = [] { OKNOEDYCJIOPCJI::Stworz(QStringLiteral("Uaktualnienie")); };
    aPrzycisk[2]->activate = [this] { zamknij(); };
}

void PowiadomienieOAktualizacjach::dostosuj()
{
    const QSize obszar = drawingAreaCurrentSize();
    const int w = obszar.width();
    // oTekst is a QPointer and turns null once the widget is deleted, so the check covers that as
    // well as a text not yet made.
    if (oTekst)
        oTekst->setSize(k::rozmiarTresci(obszar));
    const int odPrawej[3] = {440, 330, 220};
    // The width is in design units, so the offset is subtracted first and the result scaled: at
    // scale 2, 500 - 440 = 60 becomes 120 pixels.
    for (size_t i = 0; i < aPrzycisk.size(); ++i)
        if (aPrzycisk[i])
            aPrzycisk[i]->setPos(QPoint(px(w - odPrawej[i]), px(10)));
    OknoKreatora::dostosuj();
}

} // namespace kl::wertola
