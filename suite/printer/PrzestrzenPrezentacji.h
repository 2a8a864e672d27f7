#pragma once

#include "runtime/Export.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPaintDevice;

namespace kl {

class Czcionka;

// A presentation space: the surface the form pages draw on, in device units
// with y growing upwards from the bottom edge. It lies either on a bitmap of
// its own or on a device drawn elsewhere (a printer, a PDF writer). Its page
// size and viewport map page units onto the device as the runtime's did;
// by default one unit is one unit of the device.
class KL_EXPORT PrzestrzenPrezentacji {
public:
    // A bitmap of w x h pixels, white.
    PrzestrzenPrezentacji(int w, int h, QImage::Format format = QImage::Format_RGB32);
    // On a device: pikseliNaJednostke device pixels make one unit, and the
    // device shows wysokosc units from the bottom edge up.
    PrzestrzenPrezentacji(QPaintDevice *urzadzenie, double pikseliNaJednostke, QSizeF rozmiar);
    ~PrzestrzenPrezentacji();
    PrzestrzenPrezentacji(const PrzestrzenPrezentacji &) = delete;
    PrzestrzenPrezentacji &operator=(const PrzestrzenPrezentacji &) = delete;

    // The bitmap, null on a device. Its painter is ended first, so that the
    // picture read is complete.
    const QImage *obraz();
    QSizeF rozmiar() const { return m_rozmiar; }

    void ustawRozmiarStrony(QSizeF rozmiar) { m_strona = rozmiar; }
    QSizeF rozmiarStrony() const { return m_strona; }
    void ustawViewport(QRectF viewport) { m_viewport = viewport; }
    QRectF viewport() const { return m_viewport; }

    // Foreground and background as colour numbers or RGB values (Kolory.h).
    void ustawKolor(int pierwszy, int drugi);
    int kolor() const { return m_kolor; }
    int kolorTla() const { return m_kolorTla; }
    void linia(QPointF od, QPointF doPunktu);
    // Outline (tryb 0) or interior only (tryb 1), in the foreground colour.
    void prostokat(QPointF lewyDolny, QPointF prawyGorny, int tryb = 0);
    // A string whose base line starts at the point.
    void tekst(QPointF punkt, const QString &tekst);
    // Width of the string's box in the font selected, in page units.
    double szerokoscTekstu(const QString &tekst) const;
    void ustawCzcionke(const Czcionka *czcionka);
    const Czcionka *czcionka() const { return m_czcionka; }
    // Copies a rectangle of a bitmap into a rectangle of this space, both
    // {x1, y1, x2, y2} in device units with y upwards.
    void kopiuj(PrzestrzenPrezentacji &zrodlo, const QRectF &cel, const QRectF &zrodloProst);
    // Fills the whole surface in a colour.
    void wyczysc(const QColor &kolor = Qt::white);

    // Ends the painter (a device's page is then complete); the next drawing
    // begins it again.
    void zakoncz();
    QPainter &malarz();
    // Whether anything has been drawn since the space was made.
    bool rozpoczeta() const { return m_rozpoczeta; }

    // A point of the page in device pixels of the Qt device (y down).
    QPointF naPiksele(QPointF punkt) const;
    QPointF naPunkt(QPointF punkt) const;
    double pikseliNaJednostkeX() const;
    double pikseliNaJednostkeY() const;

private:
    QColor kolorPierwszy() const;

    std::unique_ptr<QImage> m_obraz;
    QPaintDevice *m_urzadzenie;
    double m_piksele;
    QSizeF m_rozmiar;
    QSizeF m_strona;
    QRectF m_viewport;
    QPainter m_malarz;
    int m_kolor = 1;
    int m_kolorTla = -2;
    const Czcionka *m_czcionka = nullptr;
    bool m_rozpoczeta = false;
};

} // namespace kl
