/*
 * Sets up a form field from its kind and turns its content into the text drawn in the box. The
 * constructor settles the length limit and upper bound that later checks rely on. Pisz has two
 * paths: with a cursor it shows the raw content with a caret, otherwise it takes the capped
 * content from trescwidoczna and formats the numeric kinds. Neither path changes the field.
 */
#include "annual/engine/CPole.h"

#include "annual/engine/MagicznaLiczbaWyswietlania.h"
#include "runtime/Conversions.h"

namespace kl {

namespace {

bool jestKwota(int typ)
{
    return typ == 3 || typ == 7;
}

bool jestLiczba(int typ)
{
    return typ == 1 || typ == 3 || typ == 6 || typ == 7 || typ == 9;
}

} // namespace

CPole::CPole(QPoint aPos, QSize aSize, QPoint aPos2, QSize aSize2, std::optional<QString> cTresc, int nTyp,
             const Decimal &nDl, bool lPola, bool lEditable, int nSum, bool lZerowpis, int nIlMP,
             bool lZachowajPuste, bool lPozwalajWpisacPustePole)
    : pos(aPos), size(aSize), _pos(aPos2), _size(aSize2), tresc(cTresc.value_or(QString())),
      ilMPprzecinku(nIlMP), typ(nTyp), zerowpis(lZerowpis), zachowajPuste(lZachowajPuste),
      pozwalajWpisacPustePole(lPozwalajWpisacPustePole), dl(static_cast<int>(nDl.toInt64())), pola(lPola),
      editable(lEditable), sumator(nSum)
{
    poptresc = poptrescwpisana = tresc;
    // A marker no real content equals, so that the first redraw paints the field.
    if (!cTresc || !cTresc->isEmpty())
        poptresc = poptrescwpisana = QStringLiteral(".-.");
    switch (typ) {
    case 2:
        dl = 13;
        break;
    case 4:
        dl = 8;
        break;
    case 5:
        dl = 6;
        break;
    case 8:
        dl = 11;
        break;
    case 20:
        dl = std::max(dl, 2);
        break;
    default:
        break;
    }
    // For these kinds nDl is the largest value, not a length, so dl becomes its digit count: a
    // bound of 31 gives 2. A negative bound sets dl to 100 instead.
    if ((typ >= 10 && typ <= 19) || jestKwota(typ)) {
        zakres = nDl;
        dl = static_cast<int>(nDl.toString(0).size());
        if (nDl.isNegative())
            dl = 100;
        else if (nDl == Decimal(100))
            dl += 15;
    } else if (typ == 9) {
        zakres = nDl;
        dl = 100;
    }
}

QString CPole::trescwidoczna() const
{
    // A content of 250 under a cap of 100 shows as 100 while tresc keeps 250; an empty cap means
    // no limit.
    if (!ograniczenie.isEmpty() && val(ograniczenie) < val(tresc))
        return ograniczenie;
    return tresc;
}

QString CPole::Pisz(int nKursor) const
{
    if (nKursor > 0) {
        QString t = tresc;
        if (jestKwota(typ))
            t.replace(QLatin1Char('.'), QLatin1Char(','));
        if (nKursor > t.size())
            return t + QLatin1Char('|');
        return t.left(nKursor - 1) + QLatin1Char('|') + t.mid(nKursor - 1);
    }
    const QString t = trescwidoczna();
    if (zachowajPuste && t.isEmpty())
        return QString();
    if (!jestLiczba(typ))
        return t;
    QString wynik;
    if (typ == 1 || typ == 6)
        wynik = MAGICZNALICZBAWYSWIETLANIACALA(val(t));
    else
        wynik = MAGICZNALICZBAWYSWIETLANIA(val(t), typ == 9 ? 2 : ilMPprzecinku);
    // The zero test reads the formatted text back, with commas as dots and spaces removed, so a
    // value that formatting reduces to zero is also left blank unless zerowpis is set.
    QString goly = wynik;
    goly.replace(QLatin1Char(','), QLatin1Char('.')).remove(QLatin1Char(' '));
    if (val(goly).isZero() && !zerowpis)
        return QString();
    return wynik;
}

CPole &CPole::UstalPoleGlowne(int nPoleGlowne, int nDziel)
{
    nrPolaGlownego = nPoleGlowne;
    nDzielDlaPolaGlownego = nDziel;
    return *this;
}

} // namespace kl
