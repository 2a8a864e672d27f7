#pragma once

#include "annual/shell/ZakladkaFormularza.h"
#include "runtime/Export.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QWidget;

namespace kl {

class PrzyciskGrafika;

// The page strip of the form shown in the main window: one page container
// per page of the form, one of them shown, and a bar across the top of the
// host area with the form panel (caption), the attachment panel (k/n, shown
// for attachments) and the page panel (n/m, shown for more than one page).
// The bar's controls are made once per process and shared: each new strip
// takes them over. Positions are {x, y} from the parent's lower-left corner,
// y upwards; the bar's controls count unscaled units, the page containers
// device pixels.
class KL_EXPORT KLGrupaZakladek : public QObject {
public:
    using Akcja = std::function<void()>;

    // owner is not used; miejsce is the host area (the main window's drawing
    // area), pozycja the containers' place on it, odstep the margins taken
    // off it before the bar's height; odstepPaneli the gap before the first
    // panel and between panels.
    KLGrupaZakladek(QWidget *wlasciciel, QWidget *miejsce, QPointF pozycja = {}, QPointF odstep = {},
                    std::optional<std::array<double, 2>> odstepPaneli = std::nullopt);
    ~KLGrupaZakladek() override;
    KLGrupaZakladek(const KLGrupaZakladek &) = delete;
    KLGrupaZakladek &operator=(const KLGrupaZakladek &) = delete;

    // Makes the shared bar, panels, labels, fields and buttons, all hidden;
    // again only when they went with the host area they stood on.
    static void initClass();

    KLGrupaZakladek &dodaj();
    KLGrupaZakladek &usunWszystkie();
    KLGrupaZakladek &dostosuj();
    KLGrupaZakladek &ustawAktywna(ZakladkaFormularza *zakladka);
    KLGrupaZakladek &poprzednia();
    KLGrupaZakladek &nastepna();
    KLGrupaZakladek &pierwsza();
    KLGrupaZakladek &ostatnia();
    // Attachment numer (from 0) of ilosc such attachments; the three actions
    // open the previous, the next and a new attachment.
    void deklaracja(int numer, int ilosc, Akcja poprzedni, Akcja nastepny, Akcja nowy,
                    std::optional<int> maksimum = std::nullopt);
    // The caption and, unless ileStron is 0, the page containers with Filosc,
    // F (empty pages) and the page colours.
    void formularz(const QString &tytul, int ileStron);
    // Numbers the pages of F and sets the scroll bars for page 1.
    void utworzono();

    QSizeF RealSize() const { return m_wielkosc; }
    // 1-based number of Wybrana in Zakladka; 1 when none matches.
    int NumerWybranejZakladki() const;

    std::array<double, 2> OdstepPaneli() const { return m_odstepPaneli; }
    QPointF Pozycja() const { return m_pozycja; }
    QPointF Odstep() const { return m_odstep; }
    QWidget *Miejsce() const { return m_miejsce; }
    std::vector<ZakladkaFormularza *> Zakladka() const;
    // Container of page n (from 1); none off the strip.
    ZakladkaFormularza *Zakladka(int n) const;
    QSizeF Wielkosc() const { return m_wielkosc; }
    ZakladkaFormularza *Wybrana() const { return m_wybrana; }

    // The shared controls; null before the first strip.
    static QWidget *oPasekGorny();
    // Buttons 1 to 8: first, previous, next and last page; previous and next
    // attachment, attach a new one, detach.
    static PrzyciskGrafika *aPrzycisk(int n);
    static QLineEdit *oStrona();
    static QLineEdit *oFormularz();
    static QWidget *oPanelStrona();
    static QWidget *oPanelFormularz();
    static QWidget *oPanelDeklaracja();
    static QLineEdit *oDeklaracja();

private:
    void odswiezPrzyciskiStron();
    void pokazNumerStrony();
    void zwolnijZakladki();

    std::array<double, 2> m_odstepPaneli{10, 15};
    QPointF m_pozycja;
    QPointF m_odstep;
    QPointer<QWidget> m_miejsce;
    // Children of the host area, which may take them with it.
    std::vector<QPointer<ZakladkaFormularza>> m_zakladki;
    QSizeF m_wielkosc;
    QPointer<ZakladkaFormularza> m_wybrana;
};

} // namespace kl
