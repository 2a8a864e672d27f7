#pragma once

#include "runtime/Export.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace kl {

// The core library's toolbar: a strip of controls appended in two groups by
// placement code, 1 (the commands, from the left edge) and 3 (the status
// group, after the commands, kept to the right edge while there is room).
// An appended null control is a separator.
class KL_EXPORT XBPTOOLBAR : public QWidget {
public:
    static constexpr int Polecenia = 1;
    static constexpr int Status = 3;

    explicit XBPTOOLBAR(QWidget *rodzic);
    ~XBPTOOLBAR() override;

    // The standard button size in pixels, by the toolbar size option (large
    // pictures at 2 and 1.5), scaled for the display.
    static int buttonSize();

    // Appends a control (null: a separator) to a group; gives the control, or
    // the separator made.
    QWidget *createButton(QWidget *kontrolka, int umieszczenie);
    // Lays the controls out along the strip.
    XBPTOOLBAR &resize();
    using QWidget::resize;
    QSize currentSize() const { return size(); }

    struct Element {
        QPointer<QWidget> kontrolka;
        int umieszczenie = Polecenia;
        bool separator = false;
    };
    const std::vector<Element> &elementy() const { return m_elementy; }

protected:
    void paintEvent(QPaintEvent *zdarzenie) override;
    void resizeEvent(QResizeEvent *zdarzenie) override;

private:
    std::vector<Element> m_elementy;
    bool m_wUkladaniu = false;
};

// A push button of the toolbar: a picture as its caption, its help text as
// the tooltip, the activate block run when it is pressed.
class KL_EXPORT XBPTOOLBARPUSHBUTTON : public QToolButton {
public:
    explicit XBPTOOLBARPUSHBUTTON(QWidget *rodzic);

    void setCaption(const QPixmap &obraz);
    QPixmap caption() const { return m_obraz; }
    void setHelpLink(const QString &tekst);
    QString helpLink() const { return m_pomoc; }
    // Fill colour code: -255 none (the strip shows through), -34 the
    // buttons' face colour.
    void setColorBG(int kod);
    int colorBG() const { return m_kolor; }
    // Options 64: the button keeps its raised face.
    void setOptions(int opcje);
    int options() const { return m_opcje; }
    // A width in pixels in place of the square button (0: square).
    int nWidth = 0;
    int drawMode = 1;

    std::function<void()> activate;

private:
    QPixmap m_obraz;
    QString m_pomoc;
    int m_kolor = -255;
    int m_opcje = 0;
};

// A text of the toolbar: automatic sizing makes its width follow its text;
// an empty text then takes no room.
class KL_EXPORT XBPTOOLBARSTATIC : public QLabel {
public:
    explicit XBPTOOLBARSTATIC(QWidget *rodzic);

    int type = 1;
    int options = 6;
    bool autoSize = false;
    void setCaption(const QString &tekst);
    QString caption() const { return text(); }
    // Remakes the control for its caption: with automatic sizing the width
    // follows the text (0 for an empty one), the height is the given one.
    void dopasuj(int wysokosc);
};

} // namespace kl
