#pragma once

#include <QPoint>
#include <QSize>

#include <memory>

class QWidget;

namespace kl {

class KrokKreatora;
class PoleZwijane;

// A wizard page's drop-down as the pages give it: the position and size
// cover the field with its list dropped down, so the field itself is one
// line at the top edge of that box and the list opens over the rest.
std::unique_ptr<PoleZwijane> utworzListeRozwijana(QWidget *obszar, QPoint polozenie, QSize rozmiar);

// The drop-down as the page's answer: the text of the chosen entry, which
// picks that entry again when the page is built anew.
void dodajTekstJakoOdpowiedz(KrokKreatora &krok, PoleZwijane &lista);

} // namespace kl
