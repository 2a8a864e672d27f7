/*
 * Keeps the lines and the mark in the field and mirrors them in a combo box once create has made
 * one. The mark counts from 1 and the widget's index from 0, so mark 0 becomes index -1, no
 * selection.
 */
#include "suite/core/fields/PoleZwijane.h"

#include "suite/core/widgets/PolozenieOdDolu.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kl {

PoleZwijane::PoleZwijane(QWidget *parent, QPoint pos, QSize size)
    : m_rodzic(parent), m_polozenie(pos), m_rozmiar(size)
{
}

PoleZwijane::~PoleZwijane()
{
    // The widget belongs to its parent window; it must not report into a
    // field that is gone.
    if (m_widget)
        QObject::disconnect(m_widget, nullptr, nullptr, nullptr);
}

PoleZwijane &PoleZwijane::create()
{
    if (m_widget || !m_rodzic || !oknaDostepne())
        return *this;
    auto *lista = new QComboBox(m_rodzic);
    m_widget = lista;
    lista->setEditable(false);
    lista->addItems(m_linie);
    // Set before the signal is connected, since addItems selects the first line and would
    // otherwise overwrite the mark.
    lista->setCurrentIndex(m_dana - 1);
    umiescOdDolu(lista, m_polozenie, m_rozmiar);
    QObject::connect(lista, &QComboBox::currentIndexChanged, [this](int indeks) { m_dana = indeks + 1; });
    return *this;
}

void PoleZwijane::addItem(const QString &tekst)
{
    m_linie << tekst;
    if (m_widget) {
        // Adding to an empty combo box selects its first line; blocked signals keep that from
        // changing m_dana.
        const QSignalBlocker cisza(m_widget);
        m_widget->addItem(tekst);
    }
    if (m_dana == 0)
        ustawDana(1);
}

void PoleZwijane::ustawDana(int n)
{
    m_dana = n >= 1 && n <= m_linie.size() ? n : 0;
    if (m_widget) {
        const QSignalBlocker cisza(m_widget);
        m_widget->setCurrentIndex(m_dana - 1);
    }
}

} // namespace kl
