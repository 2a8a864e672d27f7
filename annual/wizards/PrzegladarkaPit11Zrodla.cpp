/*
 * Shows the figures of one slip in a window of edit boxes and stores them when the user accepts.
 * The data is an array of tables, each an array of rows of cells, all numbered from 1 here. The
 * derived constructors first bring the data to the shape they need, then open the window, place
 * labels and boxes and finish with the buttons. m_pola remembers the cell behind each box: OK
 * writes all of them back, Anuluj only closes. The arrays are shared with the caller, so the
 * stored figures need no return path.
 */
#include "annual/wizards/PrzegladarkaPit11Zrodla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QWidget>

#include <array>

namespace kl {

namespace {

constexpr int WysokoscWiersza = 22;
constexpr int WysokoscPola = 20;
constexpr int SzerokoscKwoty = 74;

// The position is the row number in the stored table and also what maKoszty50 tests, so a line
// moved or inserted here would put figures under the wrong source.
const std::array<const char *, 15> zrodlaPit11{
    "1. Praca",
    "2. Praca (do 26 roku)",
    "3. Praca (w wieku emerytalnym)",
    "4. Emerytury - renty zagraniczne",
    "5. Działalność wykonywana osobiście",
    "6. Umowy zlecenia",
    "7. Umowy zlecenia (do 26 roku)",
    "8. Umowy zlecenia (w wieku emerytalnym)",
    "9. Prawa autorskie",
    "10. Praktyki, staże",
    "11. Praktyki, staże (do 26 roku)",
    "12. Zasiłki macierzyńskie",
    "13. Zasiłki macierzyńskie (do 26 roku)",
    "14. Zasiłki macierzyńskie (w wieku emerytalnym)",
    "15. Inne źródła",
};
// Column 3 is calculated from 1 and 2, and columns 6 and 7 have boxes in some rows only.
const std::array<const char *, 7> kolumnyPit11{"Przychód", "Koszt",       "Dochód",   "Zwolniony",
                                               "Zaliczka", "Przych. 50%", "Koszt 50%"};
const std::array<const char *, 2> skladki{"Składki na ubezpieczenie społeczne",
                                          "Składki na ubezpieczenie zdrowotne"};
const std::array<const char *, 4> zwolnione{
    "Przychody zwolnione (praca)", "Przychody zwolnione (umowy zlecenia)",
    "Przychody zwolnione (praktyki, staże)", "Przychody zwolnione (zasiłek macierzyński)"};
const std::array<const char *, 2> zrodlaPit40A{"1. Emerytury", "2. Zasiłki z ubezpieczenia"};

// Only work and copyright take the 50 per cent costs.
bool maKoszty50(int wiersz)
{
    return wiersz == 1 || wiersz == 2 || wiersz == 3 || wiersz == 9;
}

QString naTekst(const Value &v)
{
    if (!v.isNumber())
        return {};
    return v.number().toString(2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Undoes the comma of naTekst and drops spaces, so "1 234,50" is parsed as "1234.50". Empty text
// gives no value rather than zero, and the caller decides what that means.
std::optional<Decimal> zTekstu(const QString &tekst)
{
    QString t = tekst.trimmed();
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    return Decimal::parse(QStringView(t));
}

} // namespace

OknoSzczegolowPit11::OknoSzczegolowPit11(const QString &opis, Value dane)
    : m_opis(opis), m_dane(std::move(dane))
{
}

OknoSzczegolowPit11::~OknoSzczegolowPit11()
{
    // Covers a window dropped while still open, as when the grid rebuilds its rows; after OK or
    // Anuluj there is nothing left to close.
    if (status())
        OknoModalne::destroy();
}

void OknoSzczegolowPit11::otworz(QSize rozmiar)
{
    init(rozmiar, m_opis.isEmpty() ? QStringLiteral("Formularz PIT-11") : m_opis);
    create();
    centruj(rozmiar);
    // Closing the window in any other way than OK counts as cancelling.
    close = [this] { anuluj(); };
}

// Makes a table of zeros or, without zera, of empty values; each row is an array of its own.
Value OknoSzczegolowPit11::tabelaZer(int wiersze, int kolumny, bool zera)
{
    ValueList tabela;
    for (int w = 0; w < wiersze; ++w) {
        ValueList wiersz;
        for (int k = 0; k < kolumny; ++k)
            wiersz.push_back(zera ? Value(0) : Value());
        tabela.push_back(Value::array(std::move(wiersz)));
    }
    return Value::array(std::move(tabela));
}

// Adds what is missing and leaves existing cells alone: a first table of 12 rows gets three more,
// filled with zeros. An element that should be an array but is not is replaced. m_dane itself must
// already be an array.
void OknoSzczegolowPit11::uzupelnij(int tabela, int wiersze, int kolumny, bool zera)
{
    ValueList &tabele = m_dane.items();
    while (tabele.size() < size_t(tabela))
        tabele.push_back(Value::array());
    Value &t = tabele[size_t(tabela - 1)];
    if (!t.isArray())
        t = Value::array();
    while (t.size() < size_t(wiersze))
        t.items().push_back(Value::array());
    for (int w = 0; w < wiersze; ++w) {
        Value &wiersz = t.items()[size_t(w)];
        if (!wiersz.isArray())
            wiersz = Value::array();
        while (wiersz.size() < size_t(kolumny))
            wiersz.items().push_back(zera ? Value(0) : Value());
    }
}

// Reads a cell by numbers from 1, which the caller must keep to; a cell beyond the stored data
// gives an empty value.
Value OknoSzczegolowPit11::komorka(const Value &dane, int tabela, int wiersz, int kolumna)
{
    if (!dane.isArray() || size_t(tabela) > dane.size())
        return {};
    const Value &t = dane.items()[size_t(tabela - 1)];
    if (!t.isArray() || size_t(wiersz) > t.size())
        return {};
    const Value &w = t.items()[size_t(wiersz - 1)];
    if (!w.isArray() || size_t(kolumna) > w.size())
        return {};
    return w.items()[size_t(kolumna - 1)];
}

QLineEdit *OknoSzczegolowPit11::dodaj(int tabela, int wiersz, int kolumna, bool kwota, int x, int y,
                                      int szerokosc)
{
    auto *e = new QLineEdit(drawingArea());
    e->setObjectName(QStringLiteral("pole_%1_%2_%3").arg(tabela).arg(wiersz).arg(kolumna));
    e->setAlignment(Qt::AlignRight);
    // Allows a minus, up to 13 digits or spaces and up to two decimals: "-1 234,50" passes,
    // "1,234" does not.
    static const QRegularExpression wzor(QStringLiteral("^-?[0-9 ]{0,13}([.,][0-9]{0,2})?$"));
    e->setValidator(new QRegularExpressionValidator(wzor, e));
    const Value v = komorka(m_dane, tabela, wiersz, kolumna);
    // A zero amount reads better as an empty box; both give 0 back.
    e->setText(kwota && v.isNumber() && v.number().isZero() ? QString() : naTekst(v));
    e->setGeometry(x, y, szerokosc, WysokoscPola);
    e->show();
    // Registers the box for pole() and zatwierdz(); kwota decides what an emptied box is stored
    // as.
    m_pola.push_back({tabela, wiersz, kolumna, kwota, e});
    return e;
}

void OknoSzczegolowPit11::napis(const QString &tekst, int x, int y, int szerokosc, bool prawo)
{
    auto *l = new QLabel(tekst, drawingArea());
    l->setAlignment((prawo ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    l->setGeometry(x, y, szerokosc, WysokoscPola);
    l->show();
}

// Called last by the constructors: it needs the drawing area for its positions and the boxes to
// give the first one the focus.
void OknoSzczegolowPit11::przyciski()
{
    QWidget *obszar = drawingArea();
    const QSize r = obszar->size();
    auto *ok = new QPushButton(QStringLiteral("OK"), obszar);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setGeometry(r.width() - 200, r.height() - 34, 90, 24);
    ok->show();
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), obszar);
    anuluj->setObjectName(QStringLiteral("anuluj"));
    anuluj->setGeometry(r.width() - 100, r.height() - 34, 90, 24);
    anuluj->show();
    QObject::connect(ok, &QPushButton::clicked, ok, [this] { zatwierdz(); });
    // The local button hides the method of the same name, hence the explicit this.
    QObject::connect(anuluj, &QPushButton::clicked, anuluj, [this] { this->anuluj(); });
    if (!m_pola.empty())
        m_pola.front().edycja->setFocus(Qt::OtherFocusReason);
}

// Gives null for a cell without a box, such as column 6 of row 4.
QLineEdit *OknoSzczegolowPit11::pole(int tabela, int wiersz, int kolumna) const
{
    for (const Pole &p : m_pola)
        if (p.tabela == tabela && p.wiersz == wiersz && p.kolumna == kolumna)
            return p.edycja;
    return nullptr;
}

void OknoSzczegolowPit11::zatwierdz()
{
    for (const Pole &p : m_pola) {
        // These are copies of the Values but not of their arrays, so the assignment below reaches
        // the stored table.
        const Value t = m_dane.items()[size_t(p.tabela - 1)];
        const Value w = t.items()[size_t(p.wiersz - 1)];
        const std::optional<Decimal> liczba = zTekstu(p.edycja->text());
        // An emptied amount is stored as 0, an emptied field of the other kind as an empty value.
        w.items()[size_t(p.kolumna - 1)] = liczba ? Value(*liczba) : (p.kwota ? Value(0) : Value());
    }
    destroy();
}

void OknoSzczegolowPit11::anuluj()
{
    destroy();
}

PrzegladarkaPit11Zrodla::PrzegladarkaPit11Zrodla(const QString &opis, Value dane)
    : OknoSzczegolowPit11(opis, std::move(dane))
{
    // The tables come with the first opening of the slip.
    if (m_dane.isArray() && m_dane.size() == 0) {
        m_dane.items().push_back(tabelaZer(15, 7, true));
        // These two tables start empty, not with zeros, so that a figure not given stays distinct
        // from a zero.
        m_dane.items().push_back(tabelaZer(2, 1, false));
        m_dane.items().push_back(tabelaZer(4, 2, false));
    }
    // Figures of a damaged file are filled up to the cells the boxes need.
    if (m_dane.isArray()) {
        uzupelnij(1, 15, 7, true);
        uzupelnij(2, 2, 1, false);
        uzupelnij(3, 4, 2, false);
    }
    // The boxes are children of the drawing area, so the window must be open before the first is
    // added.
    otworz(QSize(900, 600));
    if (!drawingArea() || !m_dane.isArray())
        return;
    // Columns are 78 pixels apart, so the seventh starts at 330 + 6 * 78 = 798 and ends at 872,
    // inside the width of 900.
    constexpr int x0 = 330;
    int y = 10;
    for (size_t k = 0; k < kolumnyPit11.size(); ++k)
        napis(QString::fromUtf8(kolumnyPit11[k]), x0 + int(k) * (SzerokoscKwoty + 4), y, SzerokoscKwoty,
              true);
    for (int w = 1; w <= 15; ++w) {
        y += WysokoscWiersza;
        napis(QString::fromUtf8(zrodlaPit11[size_t(w - 1)]), 10, y, x0 - 20);
        for (int k = 1; k <= 7; ++k) {
            // Without a box the cell is not written on OK and keeps what was stored.
            if (k >= 6 && !maKoszty50(w))
                continue;
            QLineEdit *e = dodaj(1, w, k, true, x0 + (k - 1) * (SzerokoscKwoty + 4), y, SzerokoscKwoty);
            if (k == 3) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::NoFocus);
            }
        }
        // Connected once the row's boxes exist, with the box as context so that the connection
        // ends with it.
        for (int k : {1, 2})
            QObject::connect(pole(1, w, k), &QLineEdit::textChanged, pole(1, w, k),
                             [this, w] { ustawDochod(w); });
        // Shows the income calculated from the loaded figures in place of the stored one.
        ustawDochod(w);
    }
    y += WysokoscWiersza + 12;
    // Both blocks below the grid start at the same height, 10 + 15 * 22 + 34 = 374, contributions
    // on the left and exempt revenue on the right.
    const int yZwolnione = y;
    for (int w = 1; w <= 2; ++w) {
        napis(QString::fromUtf8(skladki[size_t(w - 1)]), 10, y, 240);
        dodaj(2, w, 1, false, 260, y, 100);
        y += WysokoscWiersza;
    }
    y = yZwolnione;
    for (int w = 1; w <= 4; ++w) {
        napis(QString::fromUtf8(zwolnione[size_t(w - 1)]), 460, y, 300);
        // Only the first of the two columns has a box; the second keeps its stored value.
        dodaj(3, w, 1, false, 780, y, 100);
        y += WysokoscWiersza;
    }
    przyciski();
}

// Income is revenue less cost, empty boxes counting as zero, and may be negative: 100 and 150,25
// give -50,25. The result is saved on OK like any typed figure.
void PrzegladarkaPit11Zrodla::ustawDochod(int wiersz)
{
    QLineEdit *dochod = pole(1, wiersz, 3);
    if (!dochod)
        return;
    const Decimal przychod = zTekstu(pole(1, wiersz, 1)->text()).value_or(Decimal());
    const Decimal koszt = zTekstu(pole(1, wiersz, 2)->text()).value_or(Decimal());
    const Decimal d = przychod - koszt;
    dochod->setText(d.isZero() ? QString() : naTekst(Value(d)));
}

PrzegladarkaPit40A11AZrodla::PrzegladarkaPit40A11AZrodla(const QString &opis, Value dane)
    : OknoSzczegolowPit11(opis, std::move(dane))
{
    // Both tables are smaller than those of the other slip type: two rows of revenue and advance
    // as zeros, then two contributions left empty.
    if (m_dane.isArray() && m_dane.size() == 0) {
        m_dane.items().push_back(tabelaZer(2, 2, true));
        m_dane.items().push_back(tabelaZer(2, 1, false));
    }
    if (m_dane.isArray()) {
        uzupelnij(1, 2, 2, true);
        uzupelnij(2, 2, 1, false);
    }
    otworz(QSize(560, 260));
    if (!drawingArea() || !m_dane.isArray())
        return;
    constexpr int x0 = 260;
    int y = 10;
    napis(QStringLiteral("Przychód"), x0, y, 100, true);
    napis(QStringLiteral("Zaliczka"), x0 + 110, y, 100, true);
    for (int w = 1; w <= 2; ++w) {
        y += WysokoscWiersza;
        napis(QString::fromUtf8(zrodlaPit40A[size_t(w - 1)]), 10, y, x0 - 20);
        dodaj(1, w, 1, true, x0, y, 100);
        dodaj(1, w, 2, true, x0 + 110, y, 100);
    }
    // The contributions start at 10 + 2 * 22 + 34 = 88, a gap of 12 below the second source's row.
    y += WysokoscWiersza + 12;
    for (int w = 1; w <= 2; ++w) {
        napis(QString::fromUtf8(skladki[size_t(w - 1)]), 10, y, x0 - 20);
        dodaj(2, w, 1, false, x0, y, 100);
        y += WysokoscWiersza;
    }
    przyciski();
}

} // namespace kl
