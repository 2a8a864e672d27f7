/*
 * Shows register entries in a drop-down and translates between the selected position and the
 * register numbers. The constructor reads the entries, create() adds one item for each in the same
 * order, and the getters find the selected entry through wybrany(), so entries and items must stay
 * in step. Selections count from 1, list indexes from 0. The base class gets a rectangle enlarged
 * by the room for the opened list, and create() shrinks the visible control back.
 */
#include "basics/registers/PoleNumeruEwidencji.h"

#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/StrTrim.h"

#include <QComboBox>

#include <algorithm>

namespace kl {

namespace {

// Exact equality of register numbers: the empty value equals only itself, a
// number only the same number.
bool tenSamNumer(const Value &a, const Value &b)
{
    // Values that are neither number nor empty, such as the text "3", match nothing.
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    return a.isUndefined() && b.isUndefined();
}

// With y counted upwards from the parent's bottom, a field at 50 with height 20 becomes one at
// -130 with height 200; its upper edge stays at 70.
QPoint zMiejscemNaListe(QPoint pos)
{
    return {pos.x(), pos.y() - PoleNumeruEwidencji::WysokoscListy};
}

QSize zMiejscemNaListe(QSize size)
{
    return {size.width(), size.height() + PoleNumeruEwidencji::WysokoscListy};
}

} // namespace

PoleNumeruEwidencji::PoleNumeruEwidencji(QWidget *parent, QPoint pos, QSize size, bool pokazywanieEwidencji)
    : PoleZwijane(parent, zMiejscemNaListe(pos), zMiejscemNaListe(size)), m_polozenie(zMiejscemNaListe(pos)),
      m_rozmiar(zMiejscemNaListe(size))
{
    aEwidencje = Ewidencje::OdczytajEwidencje(true, pokazywanieEwidencji);
    lPokazywanieEwidencji = pokazywanieEwidencji;
}

PoleNumeruEwidencji &PoleNumeruEwidencji::create()
{
    PoleZwijane::create();
    for (const Ewidencje::Wpis &w : aEwidencje) {
        if (Ewidencje::CzyEwidencja(w.numerEwidencji))
            addItem(STRTRIM(w.numerEwidencji.number()) + QStringLiteral(" - ") + w.opis.trimmed());
        else
            addItem(w.opis);
    }
    // The size given covers the opened list too; the drop-down widget shows
    // that list by itself, so the control keeps the field's own height on
    // top and the list's room becomes its lines.
    if (QComboBox *lista = widget()) {
        // Undoes the enlargement: height 200 gives 20 again and y -130 gives 50, and the 180 of
        // list room becomes 9 visible lines. The lower bound of 1 keeps the division valid for a
        // field of no height.
        const int wysokosc = std::max(1, m_rozmiar.height() - WysokoscListy);
        umiescOdDolu(lista, QPoint(m_polozenie.x(), m_polozenie.y() + WysokoscListy),
                     QSize(m_rozmiar.width(), wysokosc));
        lista->setMaxVisibleItems(std::max(1, WysokoscListy / wysokosc));
    }
    return *this;
}

PoleNumeruEwidencji &PoleNumeruEwidencji::ustawDana(const Value &numer)
{
    for (int i = 0; i < aEwidencje.size(); ++i) {
        const Ewidencje::Wpis &w = aEwidencje[i];
        // In the show mode the working number cannot serve as the key, because the entries for no
        // register and for all registers both carry 0 there.
        const Value &klucz = lPokazywanieEwidencji ? w.pokazNumerEwidencji : w.numerEwidencji;
        if (tenSamNumer(klucz, numer))
            PoleZwijane::ustawDana(i + 1);
    }
    return *this;
}

const Ewidencje::Wpis *PoleNumeruEwidencji::wybrany() const
{
    const int n = dana();
    // The pointer leads into aEwidencje and holds only while that list is unchanged.
    if (n < 1 || n > aEwidencje.size())
        return nullptr;
    return &aEwidencje[n - 1];
}

Value PoleNumeruEwidencji::pobierzDana() const
{
    const Ewidencje::Wpis *w = wybrany();
    if (!w)
        return Value(0);
    return lPokazywanieEwidencji ? w->pokazNumerEwidencji : w->numerEwidencji;
}

Value PoleNumeruEwidencji::pobierzNumerEwidencji() const
{
    const Ewidencje::Wpis *w = wybrany();
    return w ? w->numerEwidencji : Value(0);
}

Value PoleNumeruEwidencji::pobierzPokazNumerEwidencji() const
{
    // No selection gives 0 and not the empty value, which would mean all registers.
    const Ewidencje::Wpis *w = wybrany();
    return w ? w->pokazNumerEwidencji : Value(0);
}

bool PoleNumeruEwidencji::domyslna() const
{
    const Ewidencje::Wpis *w = wybrany();
    return w && w->domyslna;
}

QString PoleNumeruEwidencji::opis() const
{
    const Ewidencje::Wpis *w = wybrany();
    return w ? w->opis : QString();
}

} // namespace kl
