#pragma once

#include "runtime/Export.h"

#include <QFont>
#include <QString>

namespace kl {

// A font object as the drawing code makes it: a family, a height and an
// average character width in the units of the surface it is drawn on, and a
// code page. utworz() makes it usable; a later change of the width takes
// effect at the next utworz(). Text is Unicode whatever the code page.
class KL_EXPORT Czcionka {
public:
    virtual ~Czcionka() = default;

    QString nazwa;
    double wysokosc = 0;
    double szerokosc = 0;
    int stronaKodowa = 0;

    void utworz();
    bool utworzona() const { return m_utworzona; }
    // The printing library's font class (DRUKARKAEXTFONT) answers true.
    virtual bool zDrukarki() const { return false; }

    // What the surface needs to draw with it: a face at a reference pixel
    // size and the factors that bring it to the height and width asked for.
    const QFont &wzorzec() const { return m_wzorzec; }
    double skalaPozioma() const { return m_sx; }
    double skalaPionowa() const { return m_sy; }
    // The width of a text in the font's units.
    double szerokoscTekstu(const QString &tekst) const;
    // The height of a line's text box, ascent to descent, in the same units.
    double wysokoscTekstu() const;

    // The face drawn for a family the forms name: "Arial" is Liberation Sans,
    // "Times New Roman" Liberation Serif, "Courier New" Liberation Mono.
    static QString krojDla(const QString &nazwa);

private:
    QFont m_wzorzec;
    double m_sx = 1;
    double m_sy = 1;
    bool m_utworzona = false;
};

} // namespace kl
