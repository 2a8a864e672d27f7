/*
 * Maps page points, with y growing upwards, to the pixels of a Qt device, where y grows downwards,
 * and draws lines, boxes, text and bitmap copies there. Drawing goes through one painter that
 * malarz() opens when first needed and zakoncz() ends. A point passes from page units through the
 * viewport to device units and then to pixels. Colour and font are remembered here and handed to
 * the painter at each drawing call, so they outlast a painter that was ended.
 */
#include "suite/printer/PrzestrzenPrezentacji.h"

#include "suite/printer/Czcionka.h"
#include "suite/printer/Kolory.h"

#include <QPaintDevice>

namespace kl {

PrzestrzenPrezentacji::PrzestrzenPrezentacji(int w, int h, QImage::Format format)
    : m_obraz(std::make_unique<QImage>(std::max(1, w), std::max(1, h), format)), m_urzadzenie(m_obraz.get()),
      m_piksele(1.0), m_rozmiar(std::max(1, w), std::max(1, h)), m_strona(m_rozmiar),
      m_viewport(QPointF(0, 0), m_rozmiar)
{
    // 96 DPI, so that a pixel-sized font is the same size whoever asks.
    m_obraz->setDotsPerMeterX(3780);
    m_obraz->setDotsPerMeterY(3780);
    m_obraz->fill(Qt::white);
}

// The device is not owned and must outlive this object, whose destructor still ends a painter open
// on it. A scale of zero or less becomes 1.
PrzestrzenPrezentacji::PrzestrzenPrezentacji(QPaintDevice *urzadzenie, double pikseliNaJednostke,
                                             QSizeF rozmiar)
    : m_urzadzenie(urzadzenie), m_piksele(pikseliNaJednostke > 0 ? pikseliNaJednostke : 1.0),
      m_rozmiar(rozmiar), m_strona(rozmiar), m_viewport(QPointF(0, 0), rozmiar)
{
}

PrzestrzenPrezentacji::~PrzestrzenPrezentacji()
{
    zakoncz();
}

const QImage *PrzestrzenPrezentacji::obraz()
{
    if (!m_obraz)
        return nullptr;
    zakoncz();
    return m_obraz.get();
}

QPainter &PrzestrzenPrezentacji::malarz()
{
    // A painter begun again starts from Qt's default state, so the hints are set each time.
    // Without a device it comes back inactive.
    if (!m_malarz.isActive() && m_urzadzenie) {
        m_malarz.begin(m_urzadzenie);
        m_rozpoczeta = true;
        m_malarz.setRenderHint(QPainter::Antialiasing, false);
        m_malarz.setRenderHint(QPainter::TextAntialiasing, true);
    }
    return m_malarz;
}

void PrzestrzenPrezentacji::zakoncz()
{
    if (m_malarz.isActive())
        m_malarz.end();
}

double PrzestrzenPrezentacji::pikseliNaJednostkeX() const
{
    // A page 1000 wide in a viewport 2100 wide, at 2 pixels a unit, gives 4.2 pixels; a page
    // without width leaves the viewport out.
    return m_strona.width() > 0 ? m_piksele * m_viewport.width() / m_strona.width() : m_piksele;
}

double PrzestrzenPrezentacji::pikseliNaJednostkeY() const
{
    return m_strona.height() > 0 ? m_piksele * m_viewport.height() / m_strona.height() : m_piksele;
}

QPointF PrzestrzenPrezentacji::naPiksele(QPointF p) const
{
    const double x =
        (m_viewport.left() + p.x() * (m_strona.width() > 0 ? m_viewport.width() / m_strona.width() : 1)) *
        m_piksele;
    const double y =
        (m_viewport.top() + p.y() * (m_strona.height() > 0 ? m_viewport.height() / m_strona.height() : 1)) *
        m_piksele;
    // The flip uses the surface's full height, not the page's: on a bitmap 50 high, y 0 gives 50
    // and y 50 gives 0.
    return QPointF(x, m_rozmiar.height() * m_piksele - y);
}

// The pixel a point falls in: device pixel (0, 0) is the bottom-left one,
// and a box includes both of its corners, as the runtime's primitives did.
QPointF PrzestrzenPrezentacji::naPunkt(QPointF p) const
{
    return naPiksele(p) - QPointF(0, 1);
}

void PrzestrzenPrezentacji::ustawKolor(int pierwszy, int drugi)
{
    m_kolor = pierwszy;
    m_kolorTla = drugi;
}

QColor PrzestrzenPrezentacji::kolorPierwszy() const
{
    return kolorQt(m_kolor);
}

void PrzestrzenPrezentacji::linia(QPointF od, QPointF doPunktu)
{
    QPainter &p = malarz();
    // Width 0 is Qt's cosmetic pen: one pixel wide whatever the device's resolution.
    p.setPen(QPen(kolorPierwszy(), 0));
    p.drawLine(naPunkt(od), naPunkt(doPunktu));
}

void PrzestrzenPrezentacji::prostokat(QPointF lewyDolny, QPointF prawyGorny, int tryb)
{
    QPainter &p = malarz();
    const QRectF r = QRectF(naPunkt(lewyDolny), naPunkt(prawyGorny)).normalized();
    if (tryb == 1) {
        // One pixel more each way takes in the far corner: at one pixel a unit, x from 2 to 5
        // fills four columns.
        p.fillRect(r.adjusted(0, 0, 1, 1), kolorPierwszy());
        return;
    }
    p.setPen(QPen(kolorPierwszy(), 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void PrzestrzenPrezentacji::tekst(QPointF punkt, const QString &tekst)
{
    if (!m_czcionka || !m_czcionka->utworzona() || tekst.isEmpty())
        return;
    QPainter &p = malarz();
    p.save();
    p.translate(naPunkt(punkt));
    // Scaling after the move keeps the start of the base line in place; the factors take the
    // pattern font's size to page units and those to pixels.
    p.scale(m_czcionka->skalaPozioma() * pikseliNaJednostkeX(),
            m_czcionka->skalaPionowa() * pikseliNaJednostkeY());
    p.setFont(m_czcionka->wzorzec());
    p.setPen(kolorPierwszy());
    p.drawText(QPointF(0, 0), tekst);
    p.restore();
}

double PrzestrzenPrezentacji::szerokoscTekstu(const QString &tekst) const
{
    return m_czcionka ? m_czcionka->szerokoscTekstu(tekst) : 0.0;
}

void PrzestrzenPrezentacji::ustawCzcionke(const Czcionka *czcionka)
{
    m_czcionka = czcionka;
}

void PrzestrzenPrezentacji::kopiuj(PrzestrzenPrezentacji &zrodlo, const QRectF &cel,
                                   const QRectF &zrodloProst)
{
    const QImage *obraz = zrodlo.obraz();
    if (!obraz)
        return;
    const auto prost = [](const PrzestrzenPrezentacji &ps, const QRectF &r) {
        // These are edges rather than pixels, so naPunkt's shift by one is left out: 0 to 10 is
        // ten pixels wide.
        const QPointF a = ps.naPiksele(QPointF(r.left(), r.top()));
        const QPointF b = ps.naPiksele(QPointF(r.right(), r.bottom()));
        return QRectF(a, b).normalized();
    };
    const QRectF c = prost(*this, cel);
    const QRectF z = prost(zrodlo, zrodloProst);
    if (c.isEmpty() || z.isEmpty())
        return;
    // Whole pixels: the copy moves pixels, it does not resample them.
    const QRect ci(qRound(c.left()), qRound(c.top()), qRound(c.width()), qRound(c.height()));
    // The source takes the target's rounded size: widths of 10.4 and 10.6 would round to 10 and 11
    // and make Qt stretch the picture.
    const QRect zi(qRound(z.left()), qRound(z.top()), ci.width(), ci.height());
    malarz().drawImage(ci, *obraz, zi);
}

void PrzestrzenPrezentacji::wyczysc(const QColor &kolor)
{
    if (m_obraz) {
        zakoncz();
        m_obraz->fill(kolor);
        return;
    }
    QPainter &p = malarz();
    p.fillRect(QRectF(QPointF(0, 0), m_rozmiar * m_piksele), kolor);
}

} // namespace kl
