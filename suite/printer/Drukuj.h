#pragma once

#include "runtime/Export.h"

#include <QPointF>
#include <QString>
#include <QStringList>

namespace kl {

class PrzestrzenPrezentacji;

// Drawing on the print space of a printout laid out by the program (WYDRUK),
// in its page units with y upward. Text is black, in the printouts' sans
// face; a box's height is the height of its line of text, ascent to descent.
// On the running job's own output the drawing goes through that output, so
// that a preview or a recorder sees every text, line and fill.

// Text styles.
inline constexpr int STYL_ZWYKLY = 0;
inline constexpr int STYL_POGRUBIONY = 1;
// Bold, and centred in a box that has a width.
inline constexpr int STYL_WYROZNIONY = 2;

// One line of text in the box whose lower-left corner is pozycja. With a
// width the text never leaves the box: a longer one is narrowed to fit; with
// doPrawej it ends at the box's right edge. A width of 0: no box across.
KL_EXPORT void DRUKUJTEKST(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc, double wysokosc,
                           const QString &tekst, int styl = STYL_ZWYKLY, bool doPrawej = false);
// The lines a text makes at that height when no line may be wider than
// szerokosc: line breaks in the text are kept, words go whole to the next
// line, a word up to a quarter wider than a line stays whole (and is
// narrowed when drawn), a longer one is cut. An empty text is one empty line.
KL_EXPORT QStringList PODZIELNALINIE(const QString &tekst, double szerokosc, double wysokosc,
                                     int styl = STYL_ZWYKLY);
// The whole text wrapped so, its first line in the box at pozycja and each
// next one odstep lower; gives the height used, lines times odstep.
KL_EXPORT double DRUKUJTEKSTACALE(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc,
                                  double wysokosc, const QString &tekst, int styl, double odstep);
// The wrapped text from line pominiete + 1 on: its first line in the box at
// pozycja, each next one odstep lower while a line's box stays at or above
// dolnaGranica. Gives the number of lines printed so far, the skipped ones
// included: as it is when the text is finished, negated when the page ran
// out first. Callers leave room for the first line of a text not yet begun:
// with nothing skipped and nothing printed the answer 0 would read finished.
KL_EXPORT int DRUKUJTEKSTCALYODLINII(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc,
                                     double wysokosc, const QString &tekst, int styl, double odstep,
                                     bool doPrawej, int pominiete, double dolnaGranica);
// The outline of the rectangle with those corners; a line when they share x
// or y.
KL_EXPORT void DRUKUJPROSTG(PrzestrzenPrezentacji *ps, QPointF a, QPointF b);
// The rectangle filled in a colour (a number or an RGB value, Kolory.h). Not
// drawn when the user chose printing without shading on a printer.
KL_EXPORT void DRUKUJPROSTW(PrzestrzenPrezentacji *ps, QPointF a, QPointF b, int kolor);
KL_EXPORT void DRUKUJLINIA(PrzestrzenPrezentacji *ps, QPointF a, QPointF b);

} // namespace kl
