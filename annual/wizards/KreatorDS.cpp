#include "annual/wizards/KreatorDS.h"

#include "annual/compose/KrokKreatora.h"
#include "annual/compose/POLELICZBY.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/Formularz.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/widgets/KLProstaPrzegladarka.h"
#include "annual/wizards/ObszarListyKreatora.h"
#include "annual/wizards/PrzeliczIPokaz.h"
#include "annual/wizards/TabelaDS.h"
#include "runtime/Conversions.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/StrTrim.h"
#include "suite/functions/tables/FirmContext.h"

#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace kl {

namespace {

const QString tytul = QStringLiteral("Kreator Działów Specjalnych Produkcji Rolnej");
const QString stronaWyboru = QStringLiteral("WyborDS");
const QString stronaKonca = QStringLiteral("Koniec");
const QString komunikatBrakDS =
    QStringLiteral("Niestety, ale nie odnaleziono informacji o Działach Specjalnych Produkcji Rolnej.");
// The code column and the name column of the list, in characters.
constexpr int SzerokoscKodu = 2;
constexpr int SzerokoscNazwy = 46;
// Headings and gaps stand back from the branches: dark grey letters, and a
// pale grey band for a gap.
const QColor ciemnySzary(128, 128, 128);
const QColor bladySzary(230, 230, 230);

// What the page works on: its own copies of the code and the size, so a
// rebuilt page starts again from what the row held.
struct Wybor {
    int nKod = 0;
    Decimal nRozmiar;
};

struct Kolory {
    QColor tekst;
    std::optional<QColor> tlo;
};

// A branch row has a numeric code; any other row is a heading, and "-" a gap.
std::optional<Kolory> koloryWiersza(const QString &dzial)
{
    if (val(dzial) != Decimal(0))
        return std::nullopt;
    Kolory k{ciemnySzary, std::nullopt};
    if (dzial.trimmed() == QLatin1String("-"))
        k.tlo = bladySzary;
    return k;
}

// The list of branches, drawing each row in the colours its code calls for.
// The colours are taken while a row is read, with the table on its record,
// and kept by the row's texts for painting.
class ListaDS : public KLProstaPrzegladarka {
public:
    ListaDS(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar)
        : KLProstaPrzegladarka(rodzic, nullptr, pozycja, rozmiar, QStringLiteral("DS"))
    {
        QPointer<ListaDS> ja(this);
        addColumn(
            [ja]() -> Value {
                WorkArea *a = ja ? ja->obszar() : nullptr;
                if (!a)
                    return Value();
                const QString dzial = a->get(u"DZIAL").text();
                const QString kod = dzial.trimmed() == QLatin1String("-") ? QString() : dzial.trimmed();
                const QString nazwa = a->get(u"NAZWA").text().trimmed();
                if (const std::optional<Kolory> k = koloryWiersza(dzial))
                    ja->m_kolory.insert(klucz(kod, nazwa), *k);
                else
                    ja->m_kolory.remove(klucz(kod, nazwa));
                return Value(kod);
            },
            SzerokoscKodu, QString());
        addColumn(
            [ja]() -> Value {
                WorkArea *a = ja ? ja->obszar() : nullptr;
                return a ? Value(a->get(u"NAZWA").text().trimmed()) : Value();
            },
            SzerokoscNazwy, QString());
    }

    // The row's colours as shown, none for a row in the list's own.
    std::optional<Kolory> kolory(int wiersz) const
    {
        if (wiersz < 0 || size_t(wiersz) >= wiersze().size())
            return std::nullopt;
        const QStringList &w = wiersze()[size_t(wiersz)];
        const auto it = m_kolory.constFind(klucz(w.value(0), w.value(1)));
        if (it == m_kolory.cend())
            return std::nullopt;
        return *it;
    }

protected:
    void paintEvent(QPaintEvent *zdarzenie) override
    {
        KLProstaPrzegladarka::paintEvent(zdarzenie);
        QPainter p(this);
        const QRect obszar = obszarWierszy();
        const int wysokosc = wysokoscWiersza();
        const QFontMetrics m = fontMetrics();
        const int znak = std::max({1, m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0'))});
        const int szerokoscKodu = SzerokoscKodu * znak + 8;
        p.setClipRect(obszar);
        for (int i = 0; i < int(wiersze().size()); ++i) {
            const std::optional<Kolory> k = kolory(i);
            if (!k)
                continue;
            const QRect wiersz(obszar.left(), obszar.top() + i * wysokosc, obszar.width(), wysokosc - 1);
            // The marked row keeps the cursor, so the mark stays visible.
            QColor tlo = Qt::white;
            if (i == rowPos())
                tlo = kolorKursora();
            else if (k->tlo)
                tlo = *k->tlo;
            p.fillRect(wiersz, tlo);
            p.setPen(k->tekst);
            const QStringList &w = wiersze()[size_t(i)];
            p.drawText(QRect(obszar.left() + 4, wiersz.top(), szerokoscKodu - 8, wysokosc),
                       Qt::AlignLeft | Qt::AlignVCenter, w.value(0));
            const int x = obszar.left() + szerokoscKodu;
            p.drawText(QRect(x + 4, wiersz.top(), obszar.right() - x - 8, wysokosc),
                       Qt::AlignLeft | Qt::AlignVCenter, w.value(1));
        }
    }

private:
    static QString klucz(const QString &kod, const QString &nazwa) { return kod + QChar(0x1f) + nazwa; }

    QHash<QString, Kolory> m_kolory;
};

} // namespace

KreatorDS::Przebieg KreatorDS::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<KreatorDS>::ustaw(std::move(przebieg));
}

void KreatorDS::INITCLASS()
{
    Kreator::initClass();
}

KreatorDS::KreatorDS(int strona, int pole)
{
    INITCLASS();
    init(strona, pole);
}

KreatorDS::~KreatorDS() = default;

void KreatorDS::init(int strona, int pole)
{
    const std::shared_ptr<FormularzZestawienie> z = oAktywneZestawienie();
    const std::shared_ptr<FormularzDane> fd = oAktywnyFormularzDane();
    if (!z || !fd || fd->cFormularz != QLatin1String("PITDS"))
        return;
    const int rok = profil().rok();
    // The programs up to 2019 let a sent set be filled all the same.
    if (rok >= 2020 && z->JestNumerReferencyjny())
        return;
    m_oFD = fd;
    m_nPoleDzialu = m_oFD->ZnajdzNrPola(strona, pole);
    m_nSubPoleDzialu = m_oFD->ZnajdzNrSubPola(strona, pole);
    if (m_nPoleDzialu == 0) {
        m_oFD.reset();
        return;
    }
    m_nDzial = m_oFD->WSub(m_nPoleDzialu, m_nSubPoleDzialu);
    m_nIle = m_oFD->WSub(m_nPoleDzialu + 1, m_nSubPoleDzialu);
    // The list reads its table by name; a firm without one gets the official
    // list. Without it there is nothing to pick: said, and no window.
    QString blad;
    if (!ds::zapewnij(&blad)) {
        POWIADOMIENIE(komunikatBrakDS + QLatin1Char('\n') + blad, tytul);
        return;
    }
    Kreator::init(tytul, QSize(545, 450), Value(),
                  rok == 2018
                      ? QStringLiteral("Kreator dodawania informacji o Działach Specjalnych Produkcji Rolnej")
                      : QStringLiteral("Działy Specjalne Produkcji Rolnej"));
    m_otwarty = true;
    WyborDS();
    if (rok <= 2019)
        PrzebiegKreatora<KreatorDS>::uruchom(*this, [](QWidget *okno) { EVENTLOOPEX(okno); });
    else
        PrzebiegKreatora<KreatorDS>::uruchom(*this, [](QWidget *okno) { EVENTLOOP(okno); });
}

void KreatorDS::WyborDS()
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWyboru);
    k.ustawObecny([this] { WyborDS(); });
    k.dodajLinie(QStringLiteral("Proszę wskazać Dział Specjalny Produkcji Rolnej."));
    QWidget *obszar = drawingArea();
    auto wybor = std::make_shared<Wybor>();
    wybor->nKod = 0;
    wybor->nRozmiar = m_nIle;

    if (okno())
        okno()->show();

    auto *lista = new ListaDS(obszar, QPointF(10, 110), QSizeF(520, 250));
    lista->setObjectName(QStringLiteral("ListaDS"));
    QPointer<KLProstaPrzegladarka> wLista(lista);

    QPointer<NAPIS> jednostka = new NAPIS(obszar, QPointF(470, 75), QStringLiteral("jednostka miary"));
    jednostka->setObjectName(QStringLiteral("JednostkaMiary"));
    jednostka->show();

    auto oznaczony = [wLista, jednostka, wybor] {
        WorkArea *a = wybierzObszarListy(wLista);
        if (!a)
            return;
        wybor->nKod = int(val(a->get(u"DZIAL").text()).toInt64());
        if (jednostka)
            jednostka->ustawTekst(a->get(u"JM").text().trimmed());
    };
    lista->naItemMarked = oznaczony;
    lista->naItemSelected = [this, wybor] {
        if (wybor->nKod != 0)
            dalej();
    };

    auto *napis = new NAPIS(obszar, QPointF(10, 75), QStringLiteral("W rozmiarze"));
    napis->setObjectName(QStringLiteral("WRozmiarze"));
    napis->show();
    auto *rozmiar = new POLELICZBY(obszar, QPoint(110, 75), QSize(350, 20), 2);
    rozmiar->setObjectName(QStringLiteral("Rozmiar"));
    rozmiar->setMaxLength(200);
    rozmiar->create();
    rozmiar->ustawDana(Value(m_nIle));
    QPointer<POLELICZBY> wRozmiar(rozmiar);
    // What was typed counts once the field is left, by the mouse or by Enter.
    QObject::connect(rozmiar, &QLineEdit::editingFinished, rozmiar, [wRozmiar, wybor] {
        if (wRozmiar)
            wybor->nRozmiar = wRozmiar->pobierzDana().number();
    });

    // The row of the stored code, else the first row.
    if (FirmContext *f = FirmContext::current(); f && lista->WorkSpace) {
        f->areas().select(*lista->WorkSpace);
        if (WorkArea *a = lista->obszar()) {
            bool jest = false;
            for (a->goTop(); !a->eof(); a->skip(1))
                if (val(a->get(u"DZIAL").text()) == m_nDzial) {
                    jest = true;
                    break;
                }
            if (!jest)
                a->goTop();
        }
    }
    lista->show();
    lista->RefreshAll();
    oznaczony();

    k.dodajElement(lista);
    k.dodajElement(napis);
    k.dodajElement(rozmiar);
    k.dodajPole(rozmiar);
    k.dodajElement(jednostka);
    k.utworz();
    k.ustawDalej([this, wybor, wRozmiar](bool) {
        // Enter in the size field goes forward before the field is left.
        if (wRozmiar)
            wybor->nRozmiar = wRozmiar->pobierzDana().number();
        if (wybor->nKod != 0)
            Koniec(wybor->nKod, wybor->nRozmiar);
    });
    lista->setFocus(Qt::OtherFocusReason);
}

void KreatorDS::Koniec(int nKod, const Decimal &nRozmiar)
{
    KrokKreatora &k = oKrok();
    k.ustawID(stronaKonca);
    k.ustawObecny([this, nKod, nRozmiar] { Koniec(nKod, nRozmiar); });
    k.ustawKoniec();
    WpiszDaneDoFormularza(nKod, nRozmiar);
    k.dodajLinie(QStringLiteral(
        "Pomyślnie wpisano dane o Dziale Specjalnym Produkcji Rolnej do formularza podatkowego."));
    k.dodajLinie(QString());
    k.utworz();
    if (QPushButton *b = aPrzycisk(1))
        b->setEnabled(false);
    k.ustawDalej([this](bool) { destroy(); });
}

bool KreatorDS::WpiszDaneDoFormularza(int nKod, const Decimal &nRozmiar)
{
    if (!m_oFD)
        return false;
    FormularzDane &fd = *m_oFD;
    fd.TSub(m_nPoleDzialu, m_nSubPoleDzialu, QStringLiteral("%1").arg(nKod, 2, 10, QLatin1Char('0')));
    fd.TSub(m_nPoleDzialu + 1, m_nSubPoleDzialu, STRTRIM(nRozmiar));
    przeliczIPokaz(m_oFD);
    return true;
}

} // namespace kl
