/*
 * Edits a person's slips in a table backed by m_wiersze, a list of four-element rows. A change of
 * the data or of the row count rebuilds the whole table from that list, while typing a description
 * or picking a type writes straight back into it. Figures are edited in a separate window that
 * shares the row's array, so what it accepts is in the list without being handed back.
 */
#include "annual/wizards/PrzegladarkaPit11.h"

#include "annual/wizards/PrzegladarkaPit11Zrodla.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kl {

namespace {

// The order must match the header labels and the column count of the table.
enum Kolumna { KolumnaLp, KolumnaOpis, KolumnaTyp, KolumnaDane };

const QString opisNowego = QStringLiteral("Formularz PIT-11");

// A value with its arrays copied all the way down, so that editing it
// leaves the original untouched.
Value kopia(const Value &v)
{
    // Copying a Value that holds an array shares the array, so each level is built anew.
    if (!v.isArray())
        return v;
    ValueList elementy;
    for (const Value &e : v.items())
        elementy.push_back(kopia(e));
    return Value::array(std::move(elementy));
}

// A slip row of four elements, whatever the stored one held.
Value wierszSlipu(const Value &zapisany)
{
    Value w = kopia(zapisany);
    if (!w.isArray())
        return PrzegladarkaPit11::pustyWiersz();
    ValueList &e = w.items();
    const ValueList pusty = PrzegladarkaPit11::pustyWiersz().items();
    // Fills from the position where the row ends: a row of two elements gets the third and fourth
    // of the empty one, both empty arrays. Elements beyond the fourth are kept.
    while (e.size() < pusty.size())
        e.push_back(pusty[e.size()]);
    return w;
}

} // namespace

PrzegladarkaPit11::PrzegladarkaPit11(QWidget *rodzic, QPoint pozycja, QSize rozmiar) : QWidget(rodzic)
{
    setObjectName(QStringLiteral("PrzegladarkaPit11"));
    umiesc(this, pozycja, rozmiar);
    m_tabela = new QTableWidget(0, 4, this);
    m_tabela->setHorizontalHeaderLabels(
        {QStringLiteral("Lp"), QStringLiteral("Opis"), QStringLiteral("Typ"), QStringLiteral("Dane")});
    m_tabela->verticalHeader()->hide();
    m_tabela->horizontalHeader()->setSectionResizeMode(KolumnaOpis, QHeaderView::Stretch);
    m_tabela->setColumnWidth(KolumnaLp, 40);
    m_tabela->setColumnWidth(KolumnaTyp, 120);
    m_tabela->setColumnWidth(KolumnaDane, 90);
    m_tabela->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(m_tabela);
    setFocusProxy(m_tabela);
    // Only descriptions are taken from the items; the type has its own handler and the figures
    // their own window.
    QObject::connect(m_tabela, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == KolumnaOpis && item->row() < ilosc())
            m_wiersze[size_t(item->row())].items()[0] = item->text();
    });
}

PrzegladarkaPit11::~PrzegladarkaPit11() = default;

PrzegladarkaPit11 &PrzegladarkaPit11::create()
{
    show();
    return *this;
}

// Builds new arrays on every call, so that two empty slips never share their figures.
Value PrzegladarkaPit11::pustyWiersz()
{
    return Value::array({Value(opisNowego), Value(1), Value::array(), Value::array()});
}

PrzegladarkaPit11 &PrzegladarkaPit11::ustawIlosc(int n)
{
    // A negative number counts as 0, which leaves -1 to mean that no number was ever set.
    m_ilosc = std::max(0, n);
    // Cuts first, then fills: three slips and n = 2 drop the third, n = 5 adds two empty ones.
    m_wiersze.resize(std::min(m_wiersze.size(), size_t(m_ilosc)));
    while (m_wiersze.size() < size_t(m_ilosc))
        m_wiersze.push_back(pustyWiersz());
    odbuduj();
    return *this;
}

PrzegladarkaPit11 &PrzegladarkaPit11::UstawDana(const ValueList &lista)
{
    m_wiersze.clear();
    for (const Value &w : lista)
        m_wiersze.push_back(wierszSlipu(w));
    // Without a set number the grid has as many rows as there are slips.
    if (m_ilosc >= 0)
        return ustawIlosc(m_ilosc);
    odbuduj();
    return *this;
}

Value PrzegladarkaPit11::pobierzDana() const
{
    return Value::array(m_wiersze);
}

void PrzegladarkaPit11::ustawDana(const Value &wartosc)
{
    // Anything but an array is ignored and the present rows stay.
    if (wartosc.isArray())
        UstawDana(wartosc.items());
}

void PrzegladarkaPit11::odbuduj()
{
    // The detail window edits the arrays of a row that may be gone after the rebuild, so it is
    // closed first.
    m_okno.reset();
    // Setting items emits itemChanged, which would write the rows back while they are being shown.
    const QSignalBlocker blokada(m_tabela);
    // Rows removed take their cell widgets off at once; replaced ones would
    // linger on screen until deleted.
    m_tabela->setRowCount(0);
    m_tabela->setRowCount(ilosc());
    for (int r = 0; r < ilosc(); ++r) {
        const ValueList &w = m_wiersze[size_t(r)].items();
        auto *lp = new QTableWidgetItem(QString::number(r + 1));
        lp->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        lp->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tabela->setItem(r, KolumnaLp, lp);
        m_tabela->setItem(r, KolumnaOpis, new QTableWidgetItem(w[0].text()));

        auto *typ = new QComboBox;
        typ->setObjectName(QStringLiteral("typ%1").arg(r + 1));
        typ->addItems({QStringLiteral("PIT-11"), QStringLiteral("PIT-40A/11A")});
        // Any stored type other than 2 shows as PIT-11. The handler is connected after this, so
        // showing a row does not alter its type.
        typ->setCurrentIndex(w[1].isNumber() && w[1].number() == Decimal(2) ? 1 : 0);
        QObject::connect(typ, &QComboBox::currentIndexChanged, this, [this, r](int indeks) {
            if (r < ilosc())
                m_wiersze[size_t(r)].items()[1] = indeks + 1;
        });
        m_tabela->setCellWidget(r, KolumnaTyp, typ);

        auto *dane = new QPushButton(QStringLiteral("Wypełnij..."));
        dane->setObjectName(QStringLiteral("dane%1").arg(r + 1));
        QObject::connect(dane, &QPushButton::clicked, this, [this, r] { otworzSzczegoly(r + 1); });
        m_tabela->setCellWidget(r, KolumnaDane, dane);
    }
}

void PrzegladarkaPit11::otworzSzczegoly(int wiersz)
{
    if (wiersz < 1 || wiersz > ilosc())
        return;
    ValueList &w = m_wiersze[size_t(wiersz - 1)].items();
    const bool pit40A = w[1].isNumber() && w[1].number() == Decimal(2);
    // Each type has its own element for figures, so switching the type and back loses nothing.
    Value &dane = w[pit40A ? 3 : 2];
    // Replaced inside the row, not in a copy, so that the window and the row hold the same array.
    if (!dane.isArray())
        dane = Value::array();
    // Destroys the earlier window before the next is constructed; assignment alone would do it
    // afterwards.
    m_okno.reset();
    if (pit40A)
        m_okno = std::make_unique<PrzegladarkaPit40A11AZrodla>(w[0].text(), dane);
    else
        m_okno = std::make_unique<PrzegladarkaPit11Zrodla>(w[0].text(), dane);
    m_okno->show();
}

OknoSzczegolowPit11 *PrzegladarkaPit11::oknoSzczegolow() const
{
    // A closed window stays in m_okno until the next opening or rebuild, so its status decides.
    return m_okno && m_okno->status() ? m_okno.get() : nullptr;
}

} // namespace kl
