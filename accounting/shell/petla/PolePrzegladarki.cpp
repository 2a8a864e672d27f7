/*
 * Keeps a text field in step with a table row. Typed text and a choice from the list both end in
 * UstawDana, which looks the text up among the rows from wiersze and stores the match in Rekord.
 * The table is read afresh each time, so the public settings must be filled in before the first
 * lookup.
 */
#include "accounting/shell/petla/PolePrzegladarki.h"

#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kl::wertola {

PolePrzegladarki::PolePrzegladarki(QWidget *rodzic) : QLineEdit(rodzic)
{
    connect(this, &QLineEdit::editingFinished, this, [this] { UstawDana(text()); });
}

void PolePrzegladarki::create(int identyfikator)
{
    m_id = identyfikator;
    Rekord = poczatkowe;
    auto *przycisk = new QToolButton(this);
    przycisk->setText(QStringLiteral("..."));
    przycisk->setCursor(Qt::ArrowCursor);
    connect(przycisk, &QToolButton::clicked, this, [this] { wybierz(); });
    // The button covers the right 22 pixels and the text margin keeps text out from under it. The
    // place is worked out once, so the field needs its final size before create.
    przycisk->setGeometry(width() - 22, 1, 21, height() - 2);
    setTextMargins(0, 0, 22, 0);
    show();
}

QList<QList<Value>> PolePrzegladarki::wiersze() const
{
    QList<QList<Value>> wynik;
    FirmContext *firma = FirmContext::current();
    if (!firma || pola.isEmpty())
        return wynik;
    // Guards the caller's selected work area while this method opens and closes its own.
    WorkAreas::Selection zachowaj(firma->areas());
    const int obszar = otworz ? otworz() : OTWORZZBIOR(plik);
    if (obszar < 0)
        return wynik;
    WorkArea *a = firma->areas().area(obszar);
    for (a->goTop(); !a->eof(); a->skip()) {
        QList<Value> w;
        for (const QString &p : pola)
            w.append(a->get(p));
        wynik.append(w);
    }
    // ZAMKNIJZBIOR closes the selected area, so the one opened here is selected first.
    firma->areas().select(obszar);
    ZAMKNIJZBIOR();
    return wynik;
}

void PolePrzegladarki::UstawDana(const QString &tekst)
{
    setText(tekst);
    // Resetting first means that empty or unknown text leaves the initial values and not those of
    // the previous row. The comparison ignores outer spaces but not letter case, and the first
    // matching row wins.
    Rekord = poczatkowe;
    const QString szukany = tekst.trimmed();
    if (szukany.isEmpty())
        return;
    for (const QList<Value> &w : wiersze()) {
        if (!w.isEmpty() && w[0].text().trimmed() == szukany) {
            Rekord = w;
            return;
        }
    }
}

void PolePrzegladarki::wybierz()
{
    const QList<QList<Value>> w = wiersze();
    QDialog lista(this);
    lista.setWindowTitle(opis.value(0));
    auto *uklad = new QVBoxLayout(&lista);
    auto *tabela = new QTableWidget(int(w.size()), 1, &lista);
    tabela->setHorizontalHeaderLabels({opis.value(0)});
    tabela->horizontalHeader()->setStretchLastSection(true);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < w.size(); ++i)
        tabela->setItem(i, 0, new QTableWidgetItem(w[i].value(0).text().trimmed()));
    uklad->addWidget(tabela);
    auto *przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &lista);
    uklad->addWidget(przyciski);
    connect(przyciski, &QDialogButtonBox::accepted, &lista, &QDialog::accept);
    connect(przyciski, &QDialogButtonBox::rejected, &lista, &QDialog::reject);
    connect(tabela, &QTableWidget::cellDoubleClicked, &lista, &QDialog::accept);
    // The list is not sorted, so a table row number is also the index into w. Accepting without a
    // current row changes nothing.
    if (lista.exec() == QDialog::Accepted && tabela->currentRow() >= 0)
        UstawDana(w[tabela->currentRow()].value(0).text().trimmed());
}

} // namespace kl::wertola
