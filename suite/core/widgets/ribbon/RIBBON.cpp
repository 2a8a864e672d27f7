/*
 * Builds, places and paints the ribbon and keeps its buttons' states current. Callers fill tabs,
 * sections and buttons first; create then makes one child window per button, calls layOut and
 * starts the timer. layOut measures those windows and stores each section's area and compacted
 * flag, which paintEvent later reads to draw captions and dividers. The buttons paint themselves,
 * and the timer drives odswiez so that a changed condition becomes visible without a click.
 */
#include "suite/core/widgets/ribbon/RIBBON.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/ribbon/PrzyciskWstazki.h"
#include "suite/core/widgets/ribbon/RIBBONBUTTON.h"
#include "suite/core/widgets/ribbon/RIBBONSECTION.h"
#include "suite/core/widgets/ribbon/RIBBONTAB.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// Rounds to the nearest pixel, since truncating would make scaled margins drift small.
int skaluj(double dlugosc)
{
    return int(std::lround(DPISCALE::Scale(dlugosc)));
}

// The cast holds because create stores only PrzyciskWstazki windows. The result is null before
// create, so callers test it.
PrzyciskWstazki *okno(const RIBBONBUTTON &b)
{
    return static_cast<PrzyciskWstazki *>(b.widget());
}

// Small buttons stand in columns of this many.
constexpr int kWierszeZwinietej = 3;

// Adds up full button widths, or in a compacted section the widest button of each column: seven
// buttons form columns of 3, 3 and 1. Buttons without a window count as zero.
int szerokoscSekcji(const RIBBONSECTION &s, bool zwinieta, const QFontMetrics &fm)
{
    const int margines = skaluj(4);
    int przyciski = 0;
    if (zwinieta) {
        int kolumna = 0;
        for (size_t i = 0; i < s.buttons().size(); ++i) {
            if (auto *w = okno(*s.buttons()[i]))
                kolumna = std::max(kolumna, w->potrzebnaSzerokosc(true));
            // The second condition closes a last column that is not full; with four buttons,
            // columns end at i = 2 and i = 3.
            if ((i + 1) % kWierszeZwinietej == 0 || i + 1 == s.buttons().size()) {
                przyciski += kolumna;
                kolumna = 0;
            }
        }
    } else {
        for (const auto &b : s.buttons())
            if (auto *w = okno(*b))
                przyciski += w->potrzebnaSzerokosc(false);
    }
    // A section with few or narrow buttons still gets room for its caption.
    return std::max(przyciski + 2 * margines, fm.horizontalAdvance(s.name) + skaluj(12));
}

} // namespace

RIBBON::RIBBON(QWidget *rodzic, QPoint polozenie, QSize rozmiar) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("RIBBON"));
    hide();
    resize(rozmiar);
    umiescOdDolu(this, polozenie, rozmiar);
    m_odswiezanie.setInterval(300);
    QObject::connect(&m_odswiezanie, &QTimer::timeout, this, [this] { odswiez(); });
}

RIBBON::~RIBBON()
{
    // Destroying the tabs deletes the button windows through ~RIBBONBUTTON. Each one leaves this
    // widget's child list as it goes, so QWidget's destructor does not delete it again.
    m_odswiezanie.stop();
    m_zakladki.clear();
}

RIBBONTAB &RIBBON::addTab()
{
    m_zakladki.push_back(std::make_unique<RIBBONTAB>(*this));
    return *m_zakladki.back();
}

void RIBBON::setForeground(int kolor)
{
    m_kolorTekstu = kolor;
    update();
}

QColor RIBBON::kolorTekstu() const
{
    // Only the low 24 bits count and the colour is opaque: 0xFF0000 gives red, and -1 gives white.
    return QColor::fromRgb(QRgb(unsigned(m_kolorTekstu) & 0xFFFFFFu)).toRgb();
}

// Works once; later calls return at once, so a button added afterwards gets no window.
RIBBON &RIBBON::create()
{
    if (m_utworzona)
        return *this;
    m_utworzona = true;
    for (size_t t = 0; t < m_zakladki.size(); ++t)
        for (const auto &s : m_zakladki[t]->sections())
            for (const auto &b : s->buttons()) {
                b->m_widget = new PrzyciskWstazki(*b, *this, this);
                b->m_widget->setVisible(t == 0);
            }
    // Must follow the loop above, because widths are asked of the button windows.
    layOut();
    show();
    m_odswiezanie.start();
    return *this;
}

RIBBON &RIBBON::layOut()
{
    if (m_zakladki.empty())
        return *this;
    const QFontMetrics fm(font());
    const int margines = skaluj(4);
    const int pasekPodpisu = fm.height() + skaluj(4);
    // A ribbon lower than its caption strip gives zero here, not a negative height.
    const int wysokoscPrzyciskow = std::max(0, height() - pasekPodpisu - 2 * margines);
    // The ribbon may be wider than its window; only what the window shows counts.
    const int dostepna = parentWidget() ? std::min(width(), parentWidget()->width()) : width();

    const auto &sekcje = m_zakladki.front()->sections();
    std::vector<bool> zwinieta(sekcje.size(), false);
    // The extra pixel per section is its divider line.
    auto razem = [&] {
        int suma = 0;
        for (size_t i = 0; i < sekcje.size(); ++i)
            suma += szerokoscSekcji(*sekcje[i], zwinieta[i], fm) + 1;
        return suma;
    };
    // Goes from the last section to the first and measures again before each step. With three
    // sections of 100, 250 pixels free and 60 when compacted, the sum falls from 303 to 263 to
    // 223, and the first stays large. If compacting is not enough, the sections simply run past
    // the edge.
    for (size_t i = sekcje.size(); i-- > 0 && razem() > dostepna;)
        if (sekcje[i]->compactable)
            zwinieta[i] = true;

    int x = 0;
    for (size_t i = 0; i < sekcje.size(); ++i) {
        RIBBONSECTION &s = *sekcje[i];
        const int szerokosc = szerokoscSekcji(s, zwinieta[i], fm);
        s.m_obszar = QRect(x, 0, szerokosc, height());
        s.m_zwinieta = zwinieta[i];
        if (zwinieta[i]) {
            // Whole-number division: 70 pixels give rows of 23, with one pixel left at the bottom.
            const int wiersz = wysokoscPrzyciskow / kWierszeZwinietej;
            int kolumnaX = x + margines;
            for (size_t k = 0; k < s.buttons().size(); k += kWierszeZwinietej) {
                int kolumna = 0;
                for (size_t j = k; j < std::min(k + kWierszeZwinietej, s.buttons().size()); ++j)
                    if (auto *w = okno(*s.buttons()[j]))
                        kolumna = std::max(kolumna, w->potrzebnaSzerokosc(true));
                // A second pass, because the column's width is known only after all its buttons
                // were measured.
                for (size_t j = k; j < std::min(k + kWierszeZwinietej, s.buttons().size()); ++j)
                    if (auto *w = okno(*s.buttons()[j])) {
                        w->ustawMaly(true);
                        w->setGeometry(kolumnaX, margines + int(j - k) * wiersz, kolumna, wiersz);
                    }
                kolumnaX += kolumna;
            }
        } else {
            int przyciskX =
                x + std::max(margines, (szerokosc - szerokoscSekcji(s, false, fm)) / 2 + margines);
            for (const auto &b : s.buttons())
                if (auto *w = okno(*b)) {
                    w->ustawMaly(false);
                    const int wb = w->potrzebnaSzerokosc(false);
                    w->setGeometry(przyciskX, margines, wb, wysokoscPrzyciskow);
                    przyciskX += wb;
                }
        }
        x += szerokosc + 1;
    }
    update();
    return *this;
}

// Covers the hidden tabs' buttons too.
void RIBBON::odswiez()
{
    for (RIBBONBUTTON *b : przyciski())
        if (auto *w = okno(*b))
            w->odswiez();
}

std::vector<RIBBONBUTTON *> RIBBON::przyciski() const
{
    std::vector<RIBBONBUTTON *> wynik;
    for (const auto &t : m_zakladki)
        for (const auto &s : t->sections())
            for (const auto &b : s->buttons())
                wynik.push_back(b.get());
    return wynik;
}

// Searches in tab, section and button order; null when no caption matches.
RIBBONBUTTON *RIBBON::przycisk(const QString &nazwa) const
{
    for (RIBBONBUTTON *b : przyciski())
        if (b->name == nazwa)
            return b;
    return nullptr;
}

void RIBBON::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient tlo(0, 0, 0, height());
    tlo.setColorAt(0, QColor(252, 252, 253));
    tlo.setColorAt(1, QColor(228, 232, 238));
    p.fillRect(rect(), tlo);
    p.setPen(QColor(190, 195, 205));
    p.drawLine(0, height() - 1, width(), height() - 1);
    if (m_zakladki.empty())
        return;
    const QFontMetrics fm(font());
    const int pasekPodpisu = fm.height() + skaluj(4);
    for (const auto &s : m_zakladki.front()->sections()) {
        const QRect r = s->obszar();
        p.setPen(kolorTekstu());
        // With height 100 and a strip of 20 the caption takes rows 79 to 98, leaving row 99 to the
        // bottom line.
        p.drawText(QRect(r.left(), r.bottom() - pasekPodpisu, r.width(), pasekPodpisu), Qt::AlignCenter,
                   s->name);
        p.setPen(QColor(200, 205, 215));
        p.drawLine(r.right() + 1, skaluj(4), r.right() + 1, r.bottom() - skaluj(4));
    }
}

} // namespace kl
