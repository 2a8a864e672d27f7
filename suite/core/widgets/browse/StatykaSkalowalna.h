#pragma once

#include "runtime/Export.h"

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace kl {

// The core library's scalable static area: a plain panel (type 0) or a
// picture (type 5, its caption a bitmap). Position and size are logical
// units counted from the parent's bottom-left corner and multiplied by
// nScale. A left click (press and release on it) runs lbClick.
class KL_EXPORT StatykaSkalowalna : public QWidget {
public:
    static constexpr int TypPanel = 0;
    static constexpr int TypObraz = 5;
    // The codes of the toolkit's palette that the programs use for a
    // static's background.
    static constexpr int KolorTla = -34;
    static constexpr int KolorPrzezroczysty = -255;

    StatykaSkalowalna(QWidget *rodzic, QPointF pozycja = {}, QSizeF rozmiar = {80, 24});

    void setPos(QPointF pozycja);
    QPointF currentPos() const { return m_pozycja; }
    void setSize(QSizeF rozmiar);
    QSizeF currentSize() const { return m_rozmiar; }
    double nScale() const { return m_skala; }
    void ustawNScale(double skala);

    void ustawTyp(int typ);
    int typ() const { return m_typ; }
    // The picture a type 5 static shows; repaints.
    void setCaption(const QPixmap &obraz);
    QPixmap caption() const { return m_obraz; }
    // Whether the picture is drawn stretched to the static's size rather
    // than at its own size from the top-left corner.
    void ustawSkalowanieObrazu(bool skaluj);
    bool skalowanieObrazu() const { return m_skalujObraz; }
    // A colour code of the palette; -255 makes the background transparent.
    void ustawTlo(int kod);
    void ustawTlo(const QColor &kolor);
    // None: transparent.
    std::optional<QColor> tlo() const { return m_tlo; }
    static std::optional<QColor> kolorSystemowy(int kod);

    // Short help text shown for the static.
    void helpLink(const QString &tekst);
    QString helpLink() const { return m_pomoc; }
    void tabStop(bool tak);
    bool tabStop() const;

    // Shows the static (unless it was hidden on purpose) and returns it.
    StatykaSkalowalna &create();

    // Run by the default left-click handler.
    std::function<void()> naKlikniecie;

protected:
    // The left-click handler.
    virtual void lbClick();

    void paintEvent(QPaintEvent *zdarzenie) override;
    void mousePressEvent(QMouseEvent *zdarzenie) override;
    void mouseReleaseEvent(QMouseEvent *zdarzenie) override;

private:
    void umiesc();

    QPointF m_pozycja;
    QSizeF m_rozmiar;
    double m_skala;
    int m_typ = TypPanel;
    QPixmap m_obraz;
    bool m_skalujObraz = false;
    std::optional<QColor> m_tlo;
    QString m_pomoc;
    bool m_wcisniety = false;
};

} // namespace kl
