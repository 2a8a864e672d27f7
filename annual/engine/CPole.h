#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace kl {

// One input field of a form page: where it lies on the sheet (tenths of a
// millimetre), its content as typed, its kind and its display switches. It
// knows nothing of position numbers; the value store maps those to fields.
//
// Kinds (typ): -1 display-only text, 0 free text, 1 whole number not
// negative, 2 NIP, 3 amount not negative, 4 date ddmmyyyy, 5 month mmyyyy,
// 6 whole number, 7 amount, 8 PESEL, 9 share with up to 13 decimals,
// 10-19 bounded whole numbers, 20 choice of dl options, 21 choice (second
// style), 22 tick box, 23 choice with options crossed out.
class KL_EXPORT CPole {
public:
    // init with the page functions' fourteen arguments; an omitted content
    // is no content, yet still marks the field for its first redraw.
    CPole(QPoint aPos, QSize aSize, QPoint aPos2, QSize aSize2, std::optional<QString> cTresc, int nTyp,
          const Decimal &nDl = Decimal(1), bool lPola = false, bool lEditable = false, int nSum = 0,
          bool lZerowpis = false, int nIlMP = 2, bool lZachowajPuste = false,
          bool lPozwalajWpisacPustePole = false);

    // The content as shown and printed: the cap while it is below the content.
    QString trescwidoczna() const;
    QString trescwpisana() const { return tresc; }
    // Checks the content against the kind; with lPopraw true corrects it in
    // place where the rule allows. Dates, months and padded numbers are put
    // into their stored form in either mode.
    bool Sprawdz(bool lPopraw = false);
    // What is written into the box: with the cursor (from 1) the typed text
    // and a caret, else the shown text in the kind's format.
    QString Pisz(int nKursor = 0) const;
    CPole &UstalPoleGlowne(int nPoleGlowne, int nDziel = 100);

    QPoint pos;
    QSize size;
    QPoint _pos;
    QSize _size;
    // Run when the user activates the field; none unless a page sets one.
    Value bWykonaj;
    QString tresc;
    QString ograniczenie;
    QString poptresc;
    QString poptrescwpisana;
    int ilMPprzecinku;
    int typ;
    bool zerowpis;
    bool zachowajPuste;
    bool pozwalajWpisacPustePole;
    // None: the field paints no background and no resting frame, so the
    // page's shading under it shows through.
    std::optional<int> kolorTla = 0;
    bool lDrukuj = true;
    std::optional<QStringList> aNiepotrzebneSkreslic;
    // Most characters typed, boxes of a comb, options of a choice; 0 or less: no limit.
    int dl;
    // Upper bound of kinds 3, 7, 9 and 10-19.
    std::optional<Decimal> zakres;
    bool pola;
    bool editable;
    int sumator;
    bool blokujSumator = false;
    int nrPolaGlownego = 0;
    int nDzielDlaPolaGlownego = 0;

private:
    bool sprawdzDate(bool lPopraw);
    bool sprawdzMiesiac(bool lPopraw);
};

} // namespace kl
