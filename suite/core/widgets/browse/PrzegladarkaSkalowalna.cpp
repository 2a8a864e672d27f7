/*
 * Shows a window of records as rows of text and turns keys, mouse and scroll bar into moves of the
 * record source. A move goes through skip, goFirst or goLast, then refreshAll reads the visible
 * rows into m_wiersze, and the owner is told through itemMarked. Painting uses only those stored
 * texts and does not touch the source. m_biezacy is the row of the source's current record, so the
 * two must change together. Navigation has to be installed before refreshAll can read anything.
 */
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"

#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {
// Column widths count in characters: a digit's width, as dates and amounts
// are what most columns show, and never less than the average letter.
int szerokoscZnakuKolumny(const QFontMetrics &m)
{
    // The 1 keeps the width positive whatever the font reports.
    return std::max({1, m.averageCharWidth(), m.horizontalAdvance(QLatin1Char('0'))});
}
} // namespace

PrzegladarkaSkalowalna::PrzegladarkaSkalowalna(QWidget *rodzic, QPointF pozycja, QSizeF rozmiar)
    : QWidget(rodzic), m_suwak(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(false);
    m_suwak->setFocusPolicy(Qt::NoFocus);
    // actionTriggered comes from scroll bar actions, not from a plain setValue, and arrives before
    // the bar takes its new value, so the slot can still correct the position.
    QObject::connect(m_suwak, &QAbstractSlider::actionTriggered, this, [this](int dzialanie) {
        if (m_ustawianieSuwaka)
            return;
        switch (dzialanie) {
        case QAbstractSlider::SliderSingleStepAdd:
            przesun(Ruch::WierszNizej);
            break;
        case QAbstractSlider::SliderSingleStepSub:
            przesun(Ruch::WierszWyzej);
            break;
        case QAbstractSlider::SliderPageStepAdd:
            przesun(Ruch::StronaNizej);
            break;
        case QAbstractSlider::SliderPageStepSub:
            przesun(Ruch::StronaWyzej);
            break;
        case QAbstractSlider::SliderToMinimum:
            przesun(Ruch::Poczatek);
            break;
        case QAbstractSlider::SliderToMaximum:
            przesun(Ruch::Koniec);
            break;
        case QAbstractSlider::SliderMove:
            // A drag is turned into a count from the first record: with the first at 1, position
            // 40 means goFirst and then skip(39). The current row stays where it was if enough
            // records lie above.
            if (m_nawigacja.goFirst && m_nawigacja.firstPosition) {
                const qint64 cel = m_suwak->sliderPosition();
                m_nawigacja.goFirst();
                skip(cel - m_nawigacja.firstPosition());
                refreshAll();
                itemMarked();
            }
            break;
        default:
            return;
        }
        // The bar takes its slider position as its value after this slot, so it is set to where
        // the source really stands, which matters when a move was cut short.
        if (m_nawigacja.position)
            m_suwak->setSliderPosition(int(m_nawigacja.position()));
    });
    umiescSkalowanyOdDolu(this, pozycja, rozmiar);
}

PrzegladarkaSkalowalna::~PrzegladarkaSkalowalna() = default;

void PrzegladarkaSkalowalna::ustawNawigacje(Nawigacja nawigacja)
{
    // Nothing is read here; the rows shown stay the old ones until the next refreshAll.
    m_nawigacja = std::move(nawigacja);
}

int PrzegladarkaSkalowalna::addColumn(std::function<Value()> dane, int szerokosc, const QString &naglowek)
{
    Kolumna k;
    k.dane = std::move(dane);
    k.szerokosc = std::max(1, szerokosc);
    k.naglowek = naglowek;
    k.obszar = new QFrame(this);
    k.obszar->setFrameShape(QFrame::StyledPanel);
    k.obszar->setFrameShadow(QFrame::Raised);
    k.obszar->setAutoFillBackground(true);
    QString tekst = naglowek;
    // The pair is replaced first, otherwise one "\r\n" would become two line breaks.
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto *napis = new QLabel(tekst, k.obszar);
    // rozmiescNaglowki finds the label by this name, so the two strings must stay equal.
    napis->setObjectName(QStringLiteral("naglowek"));
    napis->setFont(font());
    // A child added to a parent that is already visible stays hidden until shown.
    k.obszar->show();
    m_kolumny.push_back(k);
    rozmiescNaglowki();
    return colCount();
}

QWidget *PrzegladarkaSkalowalna::naglowekKolumny(int numer) const
{
    if (numer < 1 || numer > colCount())
        return nullptr;
    return m_kolumny[size_t(numer - 1)].obszar;
}

void PrzegladarkaSkalowalna::ustawKolorKursora(const QColor &kolor)
{
    m_kolorKursora = kolor;
    update();
}

void PrzegladarkaSkalowalna::ustawKursorWiersza(bool tak)
{
    m_kursorWiersza = tak;
    update();
}

int PrzegladarkaSkalowalna::wysokoscNaglowka() const
{
    // The taller of a scaled minimum and the room for the text wins: at scale 1.5 with a font
    // height of 20, one line gives max(33, 28) = 33 and two lines max(33, 48) = 48.
    return std::max(int(std::lround(22 * DPISCALE::nScale())),
                    std::max(1, m_wierszeNaglowka) * fontMetrics().height() + 8);
}

void PrzegladarkaSkalowalna::ustawWierszeNaglowka(int wiersze)
{
    m_wierszeNaglowka = std::max(1, wiersze);
    rozmiescNaglowki();
    update();
}

int PrzegladarkaSkalowalna::wysokoscWiersza() const
{
    return fontMetrics().height() + 4;
}

QRect PrzegladarkaSkalowalna::obszarWierszy() const
{
    const int naglowek = wysokoscNaglowka();
    // The scroll bar's width is kept free on the right; the zeros stop a very small widget from
    // giving a negative size.
    return QRect(0, naglowek, std::max(0, width() - m_suwak->sizeHint().width()),
                 std::max(0, height() - naglowek));
}

int PrzegladarkaSkalowalna::rowCount() const
{
    // Counts whole rows only, so 205 pixels with rows of 20 give 10. At least 1 is returned, which
    // keeps the clamps to 0..n - 1 valid.
    return std::max(1, obszarWierszy().height() / std::max(1, wysokoscWiersza()));
}

qint64 PrzegladarkaSkalowalna::skip(qint64 n)
{
    return m_nawigacja.skip ? m_nawigacja.skip(n) : 0;
}

// Reads the record the source stands on now, so the caller must have moved there first. Undefined
// values become empty texts, and trailing spaces are cut.
QStringList PrzegladarkaSkalowalna::czytajWiersz() const
{
    QStringList wiersz;
    for (const Kolumna &k : m_kolumny) {
        const Value v = k.dane ? k.dane() : Value();
        QString tekst = v.isText() ? v.text() : (v.isUndefined() ? QString() : v.toDisplay());
        while (!tekst.isEmpty() && tekst.back() == QLatin1Char(' '))
            tekst.chop(1);
        wiersz.push_back(tekst);
    }
    return wiersz;
}

void PrzegladarkaSkalowalna::refreshAll()
{
    m_wiersze.clear();
    const int n = rowCount();
    // Without a source or a record the row list stays empty and the current row goes back to 0.
    if (!m_nawigacja.skip || (m_nawigacja.brakRekordu && m_nawigacja.brakRekordu())) {
        m_biezacy = 0;
        ustawSuwak();
        update();
        return;
    }
    // Goes up to the first visible row and keeps the distance really moved. With the current row 4
    // on record 3, skip(-4) returns -2, so the row becomes 2 and reading starts at record 1.
    m_biezacy = std::clamp(m_biezacy, 0, n - 1);
    // The rows above the current one are as many as the source still has.
    m_biezacy = int(-skip(-m_biezacy));
    int przeczytane = 0;
    for (;;) {
        m_wiersze.push_back(czytajWiersz());
        ++przeczytane;
        // The count is tested first, so a full window does not move the source past its last row;
        // a skip of 0 means the records ran out.
        if (przeczytane >= n || skip(1) == 0)
            break;
    }
    // Returns to the current record: after 10 rows read from record 1 with the current row 2,
    // skip(2 - 9) goes from record 10 back to 3.
    skip(m_biezacy - (przeczytane - 1));
    ustawSuwak();
    update();
}

void PrzegladarkaSkalowalna::refreshCurrent()
{
    // Skipped when the current row was not read or no record is there, so the index stays within
    // m_wiersze.
    if (m_biezacy >= 0 && size_t(m_biezacy) < m_wiersze.size() &&
        !(m_nawigacja.brakRekordu && m_nawigacja.brakRekordu()))
        m_wiersze[size_t(m_biezacy)] = czytajWiersz();
    update();
}

void PrzegladarkaSkalowalna::ustawSuwak()
{
    // While the flag is up the actionTriggered slot returns at once, so setting the bar here
    // cannot start another move.
    m_ustawianieSuwaka = true;
    if (m_nawigacja.firstPosition && m_nawigacja.lastPosition && m_nawigacja.position) {
        const qint64 pierwsza = m_nawigacja.firstPosition();
        // An empty source may report a last position of 0; raising it to the first keeps the range
        // and the clamp below in order.
        const qint64 ostatnia = std::max(pierwsza, m_nawigacja.lastPosition());
        m_suwak->setRange(int(pierwsza), int(ostatnia));
        m_suwak->setPageStep(std::max(1, rowCount() - 1));
        m_suwak->setValue(int(std::clamp(m_nawigacja.position(), pierwsza, ostatnia)));
    } else {
        m_suwak->setRange(0, 0);
    }
    m_ustawianieSuwaka = false;
}

void PrzegladarkaSkalowalna::goTop()
{
    if (m_nawigacja.goFirst)
        m_nawigacja.goFirst();
    m_biezacy = 0;
    refreshAll();
}

void PrzegladarkaSkalowalna::goBottom()
{
    if (m_nawigacja.goLast)
        m_nawigacja.goLast();
    // Asks for the bottom row; refreshAll lowers it when records are few: with 3 records and 10
    // rows, 9 becomes 2.
    m_biezacy = rowCount() - 1;
    refreshAll();
}

// Moves the source first and returns without refresh or itemMarked when a row or page move gets
// nowhere. Poczatek and Koniec report even if the record stays the same, and Wybor only calls
// itemSelected.
void PrzegladarkaSkalowalna::przesun(Ruch ruch)
{
    const int n = rowCount();
    switch (ruch) {
    case Ruch::WierszNizej:
        if (skip(1) != 1)
            return;
        ++m_biezacy;
        break;
    case Ruch::WierszWyzej:
        if (skip(-1) != -1)
            return;
        --m_biezacy;
        break;
    case Ruch::StronaNizej: {
        // A page is one row less than the window, so one row of the old view stays visible; the
        // current row keeps its place and the records move beneath it.
        const qint64 krok = std::max(1, n - 1);
        const qint64 przesuniete = skip(krok);
        if (przesuniete == 0)
            return;
        // A page cut short means the last record was reached, so the cursor goes to the bottom
        // row; refreshAll corrects it if fewer rows exist.
        if (przesuniete < krok)
            m_biezacy = n - 1;
        break;
    }
    case Ruch::StronaWyzej: {
        const qint64 krok = std::max(1, n - 1);
        const qint64 przesuniete = skip(-krok);
        if (przesuniete == 0)
            return;
        // skip returns a negative count here; fewer steps than asked means the first record, hence
        // the top row.
        if (-przesuniete < krok)
            m_biezacy = 0;
        break;
    }
    case Ruch::Poczatek:
        goTop();
        itemMarked();
        return;
    case Ruch::Koniec:
        goBottom();
        itemMarked();
        return;
    case Ruch::Wybor:
        itemSelected();
        return;
    }
    // Moving down from the bottom row gives n, which is clamped to n - 1: the cursor stays and the
    // rows scroll by one.
    m_biezacy = std::clamp(m_biezacy, 0, n - 1);
    refreshAll();
    itemMarked();
}

void PrzegladarkaSkalowalna::przejdzDoWiersza(int wiersz)
{
    // Only rows that were read can be reached, so a click in the blank space below them does
    // nothing.
    if (wiersz < 0 || size_t(wiersz) >= m_wiersze.size())
        return;
    const qint64 przesuniete = skip(wiersz - m_biezacy);
    // Adds the steps really made, so row and record still agree if the source stopped early.
    m_biezacy += int(przesuniete);
    refreshAll();
    itemMarked();
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::itemMarked()
{
    // Runs a copy, because the action may call destroy or replace naItemMarked, which would
    // otherwise free the function while it runs. The other three handlers do the same.
    if (auto akcja = naItemMarked)
        akcja();
    return *this;
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::itemSelected()
{
    if (auto akcja = naItemSelected)
        akcja();
    return *this;
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::SetInputFocus()
{
    if (auto akcja = naSetInputFocus)
        akcja();
    return *this;
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::killInputFocus(const Value &, const Value &)
{
    if (auto akcja = naKillInputFocus)
        akcja();
    return *this;
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::resize(QSize, QSize)
{
    rozmiescNaglowki();
    const QRect wiersze = obszarWierszy();
    // QRect::right() is the last pixel inside the rectangle, so the bar starts one further on.
    m_suwak->setGeometry(wiersze.right() + 1, wiersze.top(), width() - wiersze.width(), wiersze.height());
    // A changed row count needs a new reading, for example 10 rows stored and room for 12. With
    // nothing read yet the source is left alone.
    if (!m_wiersze.empty() && int(m_wiersze.size()) != rowCount())
        refreshAll();
    return *this;
}

PrzegladarkaSkalowalna &PrzegladarkaSkalowalna::destroy()
{
    // Deleting the frame deletes its heading label too; it must happen before the list holding the
    // pointers is cleared.
    for (Kolumna &k : m_kolumny)
        delete k.obszar;
    m_kolumny.clear();
    m_wiersze.clear();
    m_nawigacja = Nawigacja();
    // The actions are dropped before hide(), because hiding a focused widget can raise
    // focusOutEvent, which would call the owner again.
    naItemMarked = nullptr;
    naItemSelected = nullptr;
    naSetInputFocus = nullptr;
    naKillInputFocus = nullptr;
    hide();
    return *this;
}

void PrzegladarkaSkalowalna::rozmiescNaglowki()
{
    const int wysokosc = wysokoscNaglowka();
    const int szerokoscZnaku = szerokoscZnakuKolumny(fontMetrics());
    const int prawy = obszarWierszy().width();
    int x = 0;
    for (size_t i = 0; i < m_kolumny.size(); ++i) {
        Kolumna &k = m_kolumny[i];
        // The 8 is a margin of 4 pixels on each side: 10 characters of 7 pixels give 78.
        // paintEvent repeats this formula for the columns before the last, so both must change
        // together for texts to stay under their headings.
        int szerokosc = k.szerokosc * szerokoscZnaku + 8;
        // The last column reaches the scroll bar.
        if (i + 1 == m_kolumny.size())
            szerokosc = std::max(szerokosc, prawy - x);
        k.obszar->setGeometry(x, 0, szerokosc, wysokosc);
        if (auto *napis =
                k.obszar->findChild<QLabel *>(QStringLiteral("naglowek"), Qt::FindDirectChildrenOnly))
            napis->setGeometry(4, 0, std::max(0, szerokosc - 8), wysokosc);
        x += szerokosc;
    }
}

void PrzegladarkaSkalowalna::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QRect obszar = obszarWierszy();
    const int wysokosc = wysokoscWiersza();
    const int szerokoscZnaku = szerokoscZnakuKolumny(fontMetrics());
    // Keeps long texts and wide columns from being drawn over the header and the scroll bar.
    p.setClipRect(obszar);
    for (size_t i = 0; i < m_wiersze.size(); ++i) {
        const QRect wiersz(obszar.left(), obszar.top() + int(i) * wysokosc, obszar.width(), wysokosc);
        // Filled before the line and the texts, which would otherwise be covered.
        if (m_kursorWiersza && int(i) == m_biezacy)
            p.fillRect(wiersz, m_kolorKursora);
        p.setPen(QColor(225, 225, 225));
        p.drawLine(wiersz.bottomLeft(), wiersz.bottomRight());
        p.setPen(Qt::black);
        int x = obszar.left();
        // The second test covers a column added after the rows were read: it has no stored text
        // until the next refreshAll.
        for (size_t k = 0; k < m_kolumny.size() && int(k) < m_wiersze[i].size(); ++k) {
            const int szerokosc =
                k + 1 == m_kolumny.size() ? obszar.right() - x : m_kolumny[k].szerokosc * szerokoscZnaku + 8;
            p.drawText(QRect(x + 4, wiersz.top(), szerokosc - 8, wysokosc), Qt::AlignLeft | Qt::AlignVCenter,
                       m_wiersze[i][int(k)]);
            x += szerokosc;
        }
    }
}

void PrzegladarkaSkalowalna::resizeEvent(QResizeEvent *zdarzenie)
{
    QWidget::resizeEvent(zdarzenie);
    // Passes the event to the virtual two-size resize, so an override in a derived class also
    // takes part in the layout.
    resize(zdarzenie->oldSize(), zdarzenie->size());
}

void PrzegladarkaSkalowalna::keyPressEvent(QKeyEvent *zdarzenie)
{
    switch (zdarzenie->key()) {
    case Qt::Key_Up:
        przesun(Ruch::WierszWyzej);
        break;
    case Qt::Key_Down:
        przesun(Ruch::WierszNizej);
        break;
    case Qt::Key_PageUp:
        przesun(Ruch::StronaWyzej);
        break;
    case Qt::Key_PageDown:
        przesun(Ruch::StronaNizej);
        break;
    case Qt::Key_Home:
        przesun(Ruch::Poczatek);
        break;
    case Qt::Key_End:
        przesun(Ruch::Koniec);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        przesun(Ruch::Wybor);
        break;
    default:
        // Keys not handled here go to QWidget, which leaves the event ignored so that the parent
        // can have it; the return skips accept().
        QWidget::keyPressEvent(zdarzenie);
        return;
    }
    zdarzenie->accept();
}

void PrzegladarkaSkalowalna::mousePressEvent(QMouseEvent *zdarzenie)
{
    setFocus(Qt::MouseFocusReason);
    const QRect obszar = obszarWierszy();
    const QPoint punkt = zdarzenie->position().toPoint();
    // With the rows starting at 22 and 20 pixels high, a click at y = 65 gives 43 / 20 = row 2.
    if (zdarzenie->button() == Qt::LeftButton && obszar.contains(punkt))
        przejdzDoWiersza((punkt.y() - obszar.top()) / std::max(1, wysokoscWiersza()));
    zdarzenie->accept();
}

void PrzegladarkaSkalowalna::mouseDoubleClickEvent(QMouseEvent *zdarzenie)
{
    const QRect obszar = obszarWierszy();
    const QPoint punkt = zdarzenie->position().toPoint();
    if (zdarzenie->button() == Qt::LeftButton && obszar.contains(punkt)) {
        const int wiersz = (punkt.y() - obszar.top()) / std::max(1, wysokoscWiersza());
        // The first press of the pair has already moved to the row, so the numbers normally match;
        // with 3 rows read, a double click at row 5 matches none and chooses nothing.
        if (wiersz == m_biezacy)
            itemSelected();
    }
    zdarzenie->accept();
}

void PrzegladarkaSkalowalna::wheelEvent(QWheelEvent *zdarzenie)
{
    // One wheel notch is 120, so -240 gives two moves down, each with its own refresh and
    // itemMarked.
    const int kroki = zdarzenie->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(kroki); ++i)
        przesun(kroki > 0 ? Ruch::WierszWyzej : Ruch::WierszNizej);
    zdarzenie->accept();
}

void PrzegladarkaSkalowalna::focusInEvent(QFocusEvent *zdarzenie)
{
    QWidget::focusInEvent(zdarzenie);
    SetInputFocus();
}

void PrzegladarkaSkalowalna::focusOutEvent(QFocusEvent *zdarzenie)
{
    // The base class handles the event first, so the owner's action runs after Qt's own focus
    // handling.
    QWidget::focusOutEvent(zdarzenie);
    killInputFocus();
}

} // namespace kl
