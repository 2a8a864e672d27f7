#pragma once

#include <QWidget>

namespace kl {

class RIBBON;
class RIBBONBUTTON;

// The window of a ribbon button: its picture with the caption under it, or,
// in a compacted section, a small picture with the caption beside it. It
// asks the button whether it can be used each time it paints or is clicked.
class PrzyciskWstazki : public QWidget {
public:
    PrzyciskWstazki(RIBBONBUTTON &przycisk, RIBBON &wstazka, QWidget *rodzic);

    void ustawMaly(bool maly);
    bool maly() const { return m_maly; }
    // The width the button needs, large or small, at the current scale.
    int potrzebnaSzerokosc(bool maly) const;
    // Repaints when the button's usability changed since it was painted.
    void odswiez();
    RIBBONBUTTON &przycisk() const { return m_przycisk; }

protected:
    void paintEvent(QPaintEvent *) override;
    void enterEvent(QEnterEvent *) override;
    void leaveEvent(QEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    RIBBONBUTTON &m_przycisk;
    RIBBON &m_wstazka;
    bool m_maly = false;
    bool m_nadNim = false;
    bool m_wcisniety = false;
    bool m_namalowanyUzywalny = true;
};

} // namespace kl
