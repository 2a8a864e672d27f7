/*
 * Lays out the collected rows in a modal window and runs it until it is closed. Positions are
 * counted from the bottom edge, so content that reads downwards is placed by subtracting from a
 * top value. The rows sit in an inner panel inside a fixed outer one, and scrolling moves the
 * inner panel. The total row height must be known first, as it decides both the panel's size and
 * whether a scroll bar is made.
 */
#include "annual/edeclaration/EDeklaracjaOkno.h"

#include "annual/edeclaration/EDeklaracjaInterfejs.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace kl {

void EDeklaracjaOkno::PrzesunScroll(QWidget *zewnetrze, QWidget *wnetrze, QScrollBar *scroll)
{
    if (!scroll)
        return;
    // With 490 visible and rows 800 high, the largest scroll value is 310, which gives y = 490 -
    // 800 + 310 = 0 and shows the last rows. Smaller values push the panel down and bring the
    // upper rows into view.
    const int y = zewnetrze->height() - wnetrze->height() + scroll->value();
    umiescOdDolu(wnetrze, QPoint(polozenieOdDolu(wnetrze).x(), y), wnetrze->size());
}

void EDeklaracjaOkno::Uruchom(EDeklaracjaInterfejs &w, void (*poOtwarciu)(QWidget *))
{
    if (!oknaDostepne())
        return;
    OknoModalne okno;
    okno.init(w.lUwagi ? QSize(600, 300) : QSize(600, 600), QStringLiteral("E-Deklaracja"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (!obszar)
        return;
    const QSize rozmiar = okno.drawingAreaCurrentSize();
    const int W = rozmiar.width();
    const int H = rozmiar.height();

    // The scrollable area: the rows in an inner panel, a scroll bar when
    // they are taller than the visible part.
    const int S = w.WysokoscWierszy();
    const int szer = W - 20;
    // The 110 covers 45 below the area for the button and 65 above it for the text, whose third
    // line starts at H - 55.
    const int v = H - 110;
    auto *zewnetrze = new QWidget(obszar);
    umiescOdDolu(zewnetrze, QPoint(10, 45), QSize(szer, v));
    auto *wnetrze = new QWidget(zewnetrze);
    QScrollBar *scroll = nullptr;
    if (S > v) {
        scroll = new QScrollBar(Qt::Vertical, zewnetrze);
        umiescOdDolu(scroll, QPoint(szer - 16, 0), QSize(16, v));
        // The range is set before the signal is connected, so this change does not move the panel;
        // the call after the rows are built does.
        scroll->setRange(1, S - v);
        scroll->setPageStep(v);
        umiescOdDolu(wnetrze, QPoint(0, 0), QSize(szer - 16, S));
        QObject::connect(scroll, &QScrollBar::valueChanged,
                         [zewnetrze, wnetrze, scroll](int) { PrzesunScroll(zewnetrze, wnetrze, scroll); });
    } else {
        umiescOdDolu(wnetrze, QPoint(0, 0), QSize(szer, v));
    }

    const QStringList tekst = w.Tekst();
    for (int i = 0; i < tekst.size(); ++i) {
        auto *napis = new QLabel(tekst[i], obszar);
        umiescOdDolu(napis, QPoint(10, H - 25 - 15 * i), QSize(W - 20, 15));
    }

    // Rows from the top of the area down; short content starts at the top.
    const int T = std::max(S, wnetrze->height());
    int przesuniecie = 0;
    for (const EDeklaracjaInterfejsWiersz &wiersz : w.aWiersze) {
        const int gora = T - przesuniecie;
        const int h = wiersz.nWysokosc;
        for (const auto &element : wiersz.aPola) {
            if (const auto *pole = std::get_if<EDeklaracjaInterfejsPole>(&element)) {
                auto *e = new QLineEdit(pole->cWartosc, wnetrze);
                e->setEnabled(false);
                if (!pole->lOK) {
                    // The required style marks a doubtful value.
                    e->setProperty("wymagane", true);
                    e->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd0d0; color: black; }"));
                }
                umiescOdDolu(e, QPoint(pole->nX, gora - 20 - (h - 20) / 2), QSize(pole->nSzer, 20));
            } else {
                // The variant has just two alternatives, so what is not a box is a caption and
                // this cannot throw.
                const auto &opis = std::get<EDeklaracjaInterfejsOpis>(element);
                auto *napis = new QLabel(opis.cWartosc, wnetrze);
                // The label must be sized to its text before its width is read. An empty caption
                // still gets a width of 10.
                napis->adjustSize();
                umiescOdDolu(napis, QPoint(opis.nX, gora - 15 - (h - 15) / 2),
                             QSize(std::max(napis->width(), 10), 15));
            }
        }
        przesuniecie += h;
    }
    PrzesunScroll(zewnetrze, wnetrze, scroll);

    PrzyciskZIkona zamknij(obszar, std::nullopt, QSize(100, 25), QStringLiteral("Zamknij"), 24);
    // The window is captured by reference, which holds because wykonaj() runs before the local
    // goes out of scope.
    zamknij.activate = [&okno] { okno.destroy(); };
    const int szerPrzycisku = zamknij.currentSize().width();
    zamknij.setPos(QPoint(W / 2 - szerPrzycisku / 2, 10));

    okno.show();
    if (QPushButton *b = zamknij.widget())
        b->setFocus();
    // The zero timer fires once events are processed, so the callback meets a window already
    // shown. With the window as context, the call is dropped if the window is gone by then.
    if (poOtwarciu)
        QTimer::singleShot(0, okno.okno(), [&okno, poOtwarciu] { poOtwarciu(okno.okno()); });
    okno.wykonaj();
}

} // namespace kl
