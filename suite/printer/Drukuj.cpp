/*
 * Lays out and draws the text, lines and rectangles of a printout. Text passes from wrapping in
 * PODZIELNALINIE to placing and narrowing in DRUKUJTEKST, and then to rysujLinieTekstu, which
 * draws it. Measuring and direct painting share the faces from wzorzec(), so computed widths match
 * the painted ones. A Kolor object spans each drawing step: it finds out whether the space belongs
 * to the running job, sets the colours through that output or on the space itself, and restores
 * the old ones when it goes out of scope.
 */
#include "suite/printer/Drukuj.h"

#include "suite/printer/DRUKARKAEXTFONT.h"
#include "suite/printer/DrukarkaZadanie.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/PrzestrzenPrezentacji.h"
#include "suite/printer/WyjscieDruku.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace kl {

namespace {

// Glyphs are laid out at this pixel size and scaled to the box asked for.
constexpr int ROZMIAR_WZORCA = 64;
constexpr double NAJWIEKSZE_ZWEZENIE = 1.25;

const QFont &wzorzec(int styl)
{
    // Built at the first call rather than at program start, because fonts need the running Qt
    // application. Both styles other than STYL_ZWYKLY share the bold face.
    static const QFont kroje[2] = {[] {
                                       QFont f(Czcionka::krojDla(QStringLiteral("Arial")));
                                       f.setPixelSize(ROZMIAR_WZORCA);
                                       f.setHintingPreference(QFont::PreferNoHinting);
                                       f.setKerning(false);
                                       return f;
                                   }(),
                                   [] {
                                       QFont f(Czcionka::krojDla(QStringLiteral("Arial")));
                                       f.setPixelSize(ROZMIAR_WZORCA);
                                       f.setHintingPreference(QFont::PreferNoHinting);
                                       f.setKerning(false);
                                       f.setBold(true);
                                       return f;
                                   }()};
    return kroje[styl == STYL_ZWYKLY ? 0 : 1];
}

// Page units per pixel of the face at its reference size, for a box of that
// height.
double skala(double wysokosc, int styl)
{
    // This is ascent plus descent, not the 64-pixel size: a face 74 pixels high in a box of 37
    // units would give 0.5.
    const double h = QFontMetricsF(wzorzec(styl)).height();
    return h > 0 ? wysokosc / h : 0;
}

double szerokoscTekstu(const QString &tekst, double wysokosc, int styl)
{
    return QFontMetricsF(wzorzec(styl)).horizontalAdvance(tekst) * skala(wysokosc, styl);
}

// The running job's output when the space is its own.
WyjscieDruku *wyjscieDla(PrzestrzenPrezentacji *ps)
{
    const auto &w = oDruk();
    // Compared by address: any other space gives null and is then drawn on directly.
    return w && &w->przestrzen() == ps ? w.get() : nullptr;
}

// Draws in black and gives the space back its colours afterwards.
class Kolor {
public:
    // The old colours are read before ustaw() replaces them. The space must not be null, which the
    // drawing functions check beforehand.
    Kolor(PrzestrzenPrezentacji *ps, int kolor)
        : m_ps(ps), m_wyjscie(wyjscieDla(ps)), m_pierwszy(ps->kolor()), m_drugi(ps->kolorTla())
    {
        ustaw(kolor, KOLOR_BIALY);
    }
    ~Kolor() { ustaw(m_pierwszy, m_drugi); }
    // A copy would restore the colours a second time, at the wrong moment.
    Kolor(const Kolor &) = delete;
    Kolor &operator=(const Kolor &) = delete;
    WyjscieDruku *wyjscie() const { return m_wyjscie; }

private:
    void ustaw(int pierwszy, int drugi)
    {
        if (m_wyjscie)
            m_wyjscie->UstawKolor(pierwszy, drugi);
        else
            m_ps->ustawKolor(pierwszy, drugi);
    }
    PrzestrzenPrezentacji *m_ps;
    WyjscieDruku *m_wyjscie;
    int m_pierwszy;
    int m_drugi;
};

// One line whose base line starts at the point, narrowed by the factor.
void rysujLinieTekstu(PrzestrzenPrezentacji *ps, QPointF bazowa, double wysokosc, double zwezenie,
                      const QString &tekst, int styl)
{
    if (tekst.isEmpty())
        return;
    Kolor kolor(ps, KOLOR_CZARNY);
    if (WyjscieDruku *w = kolor.wyjscie(); w && !w->jestDrukarka() && !w->jestPdf()) {
        // An output of its own draws with the font objects of the library.
        DRUKARKAEXTFONT czcionka;
        czcionka.nazwa = QStringLiteral("Arial");
        // Czcionka scales its height against the 64-pixel size, while wysokosc here spans ascent
        // to descent. With a face 74 pixels high, a box of 37 becomes a font height of 32.
        const double wlasna = QFontMetricsF(wzorzec(STYL_ZWYKLY)).height();
        czcionka.wysokosc = wlasna > 0 ? wysokosc * ROZMIAR_WZORCA / wlasna : wysokosc;
        czcionka.utworz();
        const Czcionka *poprzednia = ps->czcionka();
        w->UstawCzcionke(&czcionka);
        w->Tekst(bazowa, tekst);
        // The font object is local to this block, so the earlier font is selected again before it
        // is destroyed.
        w->UstawCzcionke(poprzednia);
        return;
    }
    const double s = skala(wysokosc, styl);
    QPainter &p = ps->malarz();
    p.save();
    // Moving comes before scaling, so the base point is in device pixels and only the glyphs are
    // scaled. The text can then start at (0, 0).
    p.translate(ps->naPunkt(bazowa));
    p.scale(s * zwezenie * ps->pikseliNaJednostkeX(), s * ps->pikseliNaJednostkeY());
    p.setFont(wzorzec(styl));
    p.setPen(Qt::black);
    p.drawText(QPointF(0, 0), tekst);
    p.restore();
}

} // namespace

void DRUKUJTEKST(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc, double wysokosc,
                 const QString &tekst, int styl, bool doPrawej)
{
    if (!ps || wysokosc <= 0 || tekst.isEmpty())
        return;
    double w = szerokoscTekstu(tekst, wysokosc, styl);
    double zwezenie = 1;
    // Only the width is squeezed: a text of 150 in a box of 100 gets the factor 0.667 and keeps
    // its height.
    if (szerokosc > 0 && w > szerokosc) {
        zwezenie = szerokosc / w;
        w = szerokosc;
    }
    double x = pozycja.x();
    // A text of 60 in a box of 100 starts 20 in when centred and 40 in when right-aligned.
    // Centring wins over doPrawej, and a narrowed text fills the box, so it is not shifted.
    if (szerokosc > 0 && styl == STYL_WYROZNIONY)
        x += (szerokosc - w) / 2;
    else if (szerokosc > 0 && doPrawej)
        x += szerokosc - w;
    // With y upward, the base line lies one descent above the bottom of the box.
    const double zejscie = QFontMetricsF(wzorzec(styl)).descent() * skala(wysokosc, styl);
    rysujLinieTekstu(ps, QPointF(x, pozycja.y() + zejscie), wysokosc, zwezenie, tekst, styl);
}

QStringList PODZIELNALINIE(const QString &tekst, double szerokosc, double wysokosc, int styl)
{
    QString t = tekst;
    // The pair has to go first; otherwise "\r\n" would turn into two line breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const auto miesciSie = [&](const QString &s) { return szerokoscTekstu(s, wysokosc, styl) <= szerokosc; };
    // A word a little too wide for a line is narrowed when drawn rather than
    // broken: an identifier stays in one piece.
    const auto miesciSieZwezone = [&](const QString &s) {
        return szerokoscTekstu(s, wysokosc, styl) <= szerokosc * NAJWIEKSZE_ZWEZENIE;
    };
    QStringList linie;
    for (const QString &akapit : t.split(QLatin1Char('\n'))) {
        if (szerokosc <= 0) {
            linie << akapit;
            continue;
        }
        QString linia;
        // Runs of spaces shrink to one here, whereas without a width the paragraph is kept as it
        // stands.
        for (QString slowo : akapit.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString proba = linia.isEmpty() ? slowo : linia + QLatin1Char(' ') + slowo;
            if (miesciSie(proba)) {
                linia = proba;
                continue;
            }
            if (!linia.isEmpty())
                linie << linia;
            // Pieces are cut to the plain width, but the rest may use the narrowing allowance.
            // With characters 1 wide and a line of 10, a word of 25 becomes 10, 10 and 5. At least
            // one character is taken each time, so the loop ends even on a very narrow line.
            while (slowo.size() > 1 && !miesciSieZwezone(slowo)) {
                qsizetype n = 1;
                while (n + 1 < slowo.size() && miesciSie(slowo.left(n + 1)))
                    ++n;
                linie << slowo.left(n);
                slowo = slowo.mid(n);
            }
            linia = slowo;
        }
        // Added even when empty, which keeps blank lines of the text.
        linie << linia;
    }
    return linie;
}

double DRUKUJTEKSTACALE(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc, double wysokosc,
                        const QString &tekst, int styl, double odstep)
{
    const QStringList linie = PODZIELNALINIE(tekst, szerokosc, wysokosc, styl);
    // Empty lines draw nothing but still take up their odstep.
    for (qsizetype i = 0; i < linie.size(); ++i)
        DRUKUJTEKST(ps, QPointF(pozycja.x(), pozycja.y() - double(i) * odstep), szerokosc, wysokosc, linie[i],
                    styl);
    return double(linie.size()) * odstep;
}

int DRUKUJTEKSTCALYODLINII(PrzestrzenPrezentacji *ps, QPointF pozycja, double szerokosc, double wysokosc,
                           const QString &tekst, int styl, double odstep, bool doPrawej, int pominiete,
                           double dolnaGranica)
{
    // The text is wrapped afresh on each call, so pominiete points at the same line only if text,
    // width, height and style are unchanged.
    const QStringList linie = PODZIELNALINIE(tekst, szerokosc, wysokosc, styl);
    const int liczba = int(linie.size());
    double y = pozycja.y();
    // With 10 lines and room for 4 the answer is -4; the next page passes 4 and, if the rest fits,
    // gets 10.
    for (int i = std::max(0, pominiete); i < liczba; ++i) {
        if (y < dolnaGranica)
            return -i;
        DRUKUJTEKST(ps, QPointF(pozycja.x(), y), szerokosc, wysokosc, linie[i], styl, doPrawej);
        y -= odstep;
    }
    return liczba;
}

void DRUKUJPROSTG(PrzestrzenPrezentacji *ps, QPointF a, QPointF b)
{
    if (!ps)
        return;
    // Handled before a Kolor is made, since DRUKUJLINIA makes its own.
    if (a.x() == b.x() || a.y() == b.y()) {
        DRUKUJLINIA(ps, a, b);
        return;
    }
    Kolor kolor(ps, KOLOR_CZARNY);
    // Any two opposite corners will do: (5, 1) and (2, 7) become (2, 1) and (5, 7).
    const QPointF lewyDolny(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPointF prawyGorny(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    if (WyjscieDruku *w = kolor.wyjscie())
        w->Prostokat(lewyDolny, prawyGorny, 0);
    else
        ps->prostokat(lewyDolny, prawyGorny, 0);
}

void DRUKUJPROSTW(PrzestrzenPrezentacji *ps, QPointF a, QPointF b, int kolorWypelnienia)
{
    if (!ps)
        return;
    const StanDrukarki &s = stanDrukarki();
    // The shading choice counts for printers only; a PDF gets its fills regardless.
    if (!s.DrukarkaZacieniowanie && !s.lDrukPDF)
        return;
    Kolor kolor(ps, kolorWypelnienia);
    const QPointF lewyDolny(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    const QPointF prawyGorny(std::max(a.x(), b.x()), std::max(a.y(), b.y()));
    if (WyjscieDruku *w = kolor.wyjscie())
        w->Prostokat(lewyDolny, prawyGorny, 1);
    else
        ps->prostokat(lewyDolny, prawyGorny, 1);
}

void DRUKUJLINIA(PrzestrzenPrezentacji *ps, QPointF a, QPointF b)
{
    if (!ps)
        return;
    Kolor kolor(ps, KOLOR_CZARNY);
    if (WyjscieDruku *w = kolor.wyjscie())
        w->Linia(a, b);
    else
        ps->linia(a, b);
}

} // namespace kl
