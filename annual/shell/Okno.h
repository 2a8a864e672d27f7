#pragma once

#include "annual/shell/KLGlowneOkno.h"
#include "runtime/Export.h"

#include <QSize>

#include <array>
#include <optional>

class QLabel;

namespace kl {

class MenuFormularzy;
class PodzialOkna;
class PrzyciskGrafika;
class RIBBON;
class RIBBONBUTTON;

// The web page the sponsor picture opens: a setting (AdresSponsora in the
// program's registry key), with the organisation's page by default.
KL_EXPORT QString adresSponsora();

// The main window of the annual program: the ribbon along the top; on the
// left a panel with the sponsor picture, the attach and detach buttons and
// the forms tree; a split bar; on the right the form area (the drawing
// area), on which the form pane draws the open form. Okno.cpp builds it;
// OknoWstazka.cpp holds the ribbon, its menus and the layout.
class KL_EXPORT Okno : public KLGlowneOkno {
public:
    Okno();
    ~Okno() override;

    // DPISCALE's factor and its system-settings flag, read or set.
    double DpiScale(std::optional<double> nScale = std::nullopt);
    bool DpiScaleUseSystemSettings(std::optional<bool> lUse = std::nullopt);
    Okno &Init();
    Okno &StworzMenu() override;
    // Builds the ribbon on its first call and lays the window out.
    Okno &resize(QSize stary, QSize nowy);
    using QWidget::resize;
    Okno &ustawNazwe(const QString &nazwa);
    Okno &create();
    // The popup menus of the ribbon's buttons, anchored at the button.
    void Opcje(RIBBONBUTTON *przycisk);
    void Otworz(RIBBONBUTTON *przycisk);
    void Zapisz(RIBBONBUTTON *przycisk);
    void Drukuj(RIBBONBUTTON *przycisk);
    // Turns a filed set into its correction.
    bool Korekta();
    Okno &UaktualnijTlo();
    Okno &splitterMoved();
    MenuFormularzy *menuFormularzy() const { return oMenu; }

    RIBBON *oRibbon = nullptr;
    QWidget *oPanel = nullptr;
    MenuFormularzy *oMenu = nullptr;
    QLabel *oSponsor = nullptr;
    PodzialOkna *oSplitBar = nullptr;
    std::array<PrzyciskGrafika *, 2> aPrzycisk{};
    int nFrameSize = 0;

protected:
    void resizeEvent(QResizeEvent *zdarzenie) override;
};

} // namespace kl
