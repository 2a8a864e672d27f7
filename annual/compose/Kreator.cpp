/*
 * Frames a wizard window and hands its steering to a page object. init opens the window, lays a
 * heading band and three buttons over the drawing area and leaves the pages to the derived wizard.
 * A back or forward press comes first to the wizard, which ignores it while that button is
 * disabled, then to the page object, which keeps the order of the pages. Cancelling goes through
 * destroy, which takes the page down before the window.
 */
#include "annual/compose/Kreator.h"

#include "annual/compose/KrokKreatora.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace kl {

namespace {

constexpr int WysokoscNaglowka = 56;
constexpr QSize RozmiarPrzycisku(90, 24);

} // namespace

Kreator::Kreator() : m_krok(std::make_unique<KrokKreatora>(*this)) {}

Kreator::~Kreator()
{
    // The page's blocks may reach into the wizard: they go before it.
    m_krok.reset();
}

void Kreator::initClass() {}

Kreator &Kreator::init(const QString &tytul, QSize rozmiar, const Value &, const QString &naglowek,
                       bool wysrodkuj)
{
    m_naglowek = naglowek;
    OknoModalne::init(rozmiar, tytul);
    create();
    zbudujOkno();
    if (wysrodkuj)
        centruj(rozmiar);
    show();
    if (QWidget *w = okno())
        w->activateWindow();
    close = [this] { anuluj(); };
    return *this;
}

void Kreator::zbudujOkno()
{
    QWidget *obszar = drawingArea();
    if (!obszar)
        return;
    const QSize rozmiar = obszar->size();
    auto *pasek = new QWidget(obszar);
    pasek->setObjectName(QStringLiteral("naglowekKreatora"));
    pasek->setAutoFillBackground(true);
    QPalette paleta = pasek->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    pasek->setPalette(paleta);
    // The y given to umiescOdDolu counts up from the bottom edge: the height less 56 puts the band
    // at the top, and the buttons' y of 3 puts them at the bottom.
    umiescOdDolu(pasek, QPoint(0, rozmiar.height() - WysokoscNaglowka),
                 QSize(rozmiar.width(), WysokoscNaglowka));
    auto *napis = new QLabel(m_naglowek, pasek);
    QFont czcionka = napis->font();
    czcionka.setBold(true);
    czcionka.setPointSizeF(czcionka.pointSizeF() * 1.3);
    // A long heading gets a smaller letter rather than losing its end.
    const int miejsce = rozmiar.width() - 32;
    // The letter starts at 1.3 times the label's own size and shrinks by half a point until the
    // heading fits or that size is reached. From 10 points it runs from 13 down to 10; a heading
    // still too wide then wraps.
    const qreal najmniejsza = czcionka.pointSizeF() / 1.3;
    while (czcionka.pointSizeF() > najmniejsza &&
           QFontMetrics(czcionka).horizontalAdvance(m_naglowek) > miejsce)
        czcionka.setPointSizeF(czcionka.pointSizeF() - 0.5);
    napis->setFont(czcionka);
    napis->setWordWrap(QFontMetrics(czcionka).horizontalAdvance(m_naglowek) > miejsce);
    napis->setGeometry(16, 0, miejsce, WysokoscNaglowka);

    const QString podpisy[3] = {QStringLiteral("< Wstecz"), QStringLiteral("Dalej >"),
                                QStringLiteral("Anuluj")};
    const char *nazwy[3] = {"wstecz", "dalej", "anuluj"};
    for (int i = 0; i < 3; ++i) {
        auto *p = new QPushButton(podpisy[i], obszar);
        p->setObjectName(QString::fromLatin1(nazwy[i]));
        // In an area 545 wide the buttons start at 247, 343 and 449: a gap of 6 between back and
        // forward, and 16 before cancel.
        const int x = rozmiar.width() - (3 - i) * (RozmiarPrzycisku.width() + 6) - (i == 2 ? 0 : 10);
        umiescOdDolu(p, QPoint(x, 3), RozmiarPrzycisku);
        p->show();
        m_przyciski[size_t(i)] = p;
    }
    // No page has been visited yet; utworz enables the button once there is a page to return to.
    m_przyciski[0]->setEnabled(false);
    QObject::connect(m_przyciski[0], &QPushButton::clicked, m_przyciski[0], [this] { wstecz(); });
    QObject::connect(m_przyciski[1], &QPushButton::clicked, m_przyciski[1], [this] { dalej(); });
    QObject::connect(m_przyciski[2], &QPushButton::clicked, m_przyciski[2], [this] { anuluj(); });
}

QPushButton *Kreator::aPrzycisk(int numer) const
{
    if (numer < 1 || numer > 3 || !drawingArea())
        return nullptr;
    return m_przyciski[size_t(numer - 1)];
}

void Kreator::dalej()
{
    // A disabled forward button does nothing, also from the keyboard.
    if (QPushButton *p = aPrzycisk(2); p && !p->isEnabled())
        return;
    m_krok->dalej();
}

void Kreator::wstecz()
{
    if (QPushButton *p = aPrzycisk(1); p && !p->isEnabled())
        return;
    m_krok->wstecz();
}

void Kreator::anuluj()
{
    destroy();
}

void Kreator::stronaKonczaca(const QString &id, std::function<void()> odbuduj, const QStringList &linie)
{
    KrokKreatora &k = oKrok();
    k.ustawID(id);
    k.ustawObecny(std::move(odbuduj));
    k.ustawKoniec();
    for (const QString &l : linie)
        k.dodajLinie(l);
    k.utworz();
    // The forward block has to follow ustawID, which clears the one set for the page before.
    k.ustawDalej([this](bool) { destroy(); });
}

bool Kreator::destroy()
{
    // Taking the page down files its answers from the live controls, so it must come before the
    // window goes.
    if (m_krok)
        m_krok->zdejmij();
    m_przyciski = {};
    return OknoModalne::destroy();
}

} // namespace kl
