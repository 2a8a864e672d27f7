/*
 * Builds the main window and keeps its parts in proportion. create() sets up the split bar, the
 * left panel with tree, buttons and sponsor picture, then places the form area and publishes the
 * pointers in GOkno(), which the destructor clears again. Later size changes, from the window or
 * from the split bar, end in the two-argument resize(). Sizes are mostly worked out in unscaled
 * units and pass through ScaleSize() before they reach a widget.
 */
#include "annual/shell/Okno.h"

#include "annual/document/Serializator.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "annual/shell/widgets/ZasobyProgramu.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/widgets/PodzialOkna.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/OpenWeb.h"
#include "suite/functions/Registry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QResizeEvent>

namespace kl {

namespace {

// The sponsor picture: a link to the organisation's page.
class ObrazSponsora : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Other buttons are ignored, and no press is handed on to QLabel.
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            OPENWEB(adresSponsora());
    }
};

// The background the sponsor picture and the picture buttons share.
QColor tloPrzyciskow()
{
    return QColor(240, 240, 240);
}

} // namespace

QString adresSponsora()
{
    // Read from the registry on each call, so a changed setting takes effect at the next click; an
    // empty or blank-length value falls back to the default page.
    const QString zapisany = QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Kalmir"),
                                           QStringLiteral("AdresSponsora"));
    return zapisany.isEmpty() ? QStringLiteral("https://www.pozytek.gov.pl/") : zapisany;
}

Okno::Okno()
{
    Init();
}

Okno::~Okno()
{
    GlowneOkno &g = GOkno();
    // Clears the shared entries only while they still belong to this window, so destroying one
    // window cannot wipe the entries of another that registered after it. ustawTytul must go as
    // well, because it captures this.
    if (g.okno == this) {
        g.okno = nullptr;
        g.drawingArea = nullptr;
        g.oMenu = nullptr;
        g.aPrzycisk = {};
        g.ustawTytul = nullptr;
    }
}

double Okno::DpiScale(std::optional<double> nScale)
{
    // Setting comes before reading, so the result is the factor in force after the call. It is
    // held by DPISCALE, not by the window.
    if (nScale)
        DPISCALE::ustawNScale(*nScale);
    return DPISCALE::nScale();
}

bool Okno::DpiScaleUseSystemSettings(std::optional<bool> lUse)
{
    if (lUse)
        DPISCALE::ustawLUseSystemSettings(*lUse);
    return DPISCALE::lUseSystemSettings();
}

Okno &Okno::Init()
{
    KLGlowneOkno::init();
    setWindowTitle(NazwaProgramu());
    setWindowIcon(ikonaProgramu(1));
    // Closing ends the program only once the set is closed: the controller
    // asks about unsaved changes, and a cancel keeps the window.
    naZamkniecie = [this] {
        // Hiding is what ends the program: the main loop runs only while this window is visible.
        // When Zamknij() returns false, nothing happens and the loop goes on.
        if (oSerializator().Zamknij())
            hide();
    };
    return *this;
}

Okno &Okno::StworzMenu()
{
    setWindowTitle(NazwaProgramu());
    return *this;
}

Okno &Okno::ustawNazwe(const QString &nazwa)
{
    // A name of " Jan " gives "Jan - " followed by the program name; a name of blanks alone gives
    // just the program name, without the dash.
    const QString n = nazwa.trimmed();
    setWindowTitle(n.isEmpty() ? NazwaProgramu() : n + QStringLiteral(" - ") + NazwaProgramu());
    return *this;
}

Okno &Okno::create()
{
    KLGlowneOkno::create();
    QWidget *obszar = drawingArea();
    obszar->setGeometry(rect());
    const auto H = [this] { return drawingAreaCurrentSize().height(); };

    oSplitBar = new PodzialOkna(this);
    umiescOdDolu(oSplitBar, QPoint(int(ScaleSize(200)), 0), QSize(12, int(ScaleSize(H()))));
    oSplitBar->ustawNaZywo(false);

    oPanel = new QWidget(this);
    oPanel->setObjectName(QStringLiteral("oPanel"));
    umiescOdDolu(oPanel, QPoint(0, 0), ScaleSize(QSizeF(200, H())));
    oPanel->setAutoFillBackground(true);
    QPalette paleta = oPanel->palette();
    paleta.setColor(QPalette::Window, Qt::white);
    oPanel->setPalette(paleta);

    oMenu = new MenuFormularzy(oPanel);
    oMenu->init(oPanel, this, QPoint(0, 0), QSize(200, int(H())), Value(), true);
    oMenu->setFocusPolicy(Qt::ClickFocus);
    oMenu->setRootIsDecorated(true);
    oMenu->setHeaderHidden(true);
    oMenu->setStyleSheet(QStringLiteral("QTreeView { background: rgb(249, 248, 246); }"));

    const struct {
        int wlaczona;
        int wylaczona;
        // A pointer to a member, not a copy of the function, so the choice of window is left to
        // the profile in force at the click.
        std::function<void()> OknaRoku::*okno;
    } przyciski[2] = {{13, 11, &OknaRoku::DolaczFormularz}, {14, 12, &OknaRoku::OdlaczFormularz}};
    for (int i = 0; i < 2; ++i) {
        auto *p = new PrzyciskGrafika(oPanel, QPointF(0, 0), QSizeF(100, 78),
                                      {przyciski[i].wlaczona, przyciski[i].wylaczona}, Value(true));
        // The member pointer is copied into the closure because the table is local to create() and
        // gone by the time of a click. A profile with no function for the button makes the click
        // do nothing.
        p->activate = [okno = przyciski[i].okno] {
            if (const auto &otworz = profil().okna().*okno)
                otworz();
        };
        p->setFocusPolicy(Qt::NoFocus);
        p->disable();
        aPrzycisk[size_t(i)] = p;
    }

    const QPixmap sponsor = bezKoloru(bitmapaProgramu(121), kolorPrzezroczystyProgramu());
    oSponsor = new ObrazSponsora(oPanel);
    oSponsor->setObjectName(QStringLiteral("oSponsor"));
    oSponsor->setPixmap(sponsor);
    oSponsor->resize(ScaleSize(QSizeF(200, 110)));
    oSponsor->setCursor(Qt::PointingHandCursor);
    oSponsor->setAutoFillBackground(true);
    QPalette tlo = oSponsor->palette();
    tlo.setColor(QPalette::Window, tloPrzyciskow());
    oSponsor->setPalette(tlo);

    oSplitBar->ustawPoprzednika(oPanel);
    oSplitBar->ustawNastepnika(obszar);

    const double W = DescaleSize(width());
    // Must be taken while the form area still fills the window, as set at the top of create().
    // After the placing below, the difference would include the panel's width, and splitterMoved()
    // would subtract that twice.
    nFrameSize = int(ScaleSize(W)) - obszar->width();
    const QPoint polozenie(int(ScaleSize(DescaleSize(oMenu->width()))) + 12, 0);
    const QSize rozmiar(int(ScaleSize(W - 208)) - nFrameSize, int(ScaleSize(H() - 100)));
    umiescOdDolu(obszar, polozenie, rozmiar);
    oSplitBar->poPrzesunieciu = [this] { splitterMoved(); };

    GlowneOkno &g = GOkno();
    g.okno = this;
    g.drawingArea = obszar;
    g.oMenu = oMenu;
    g.aPrzycisk = aPrzycisk;
    g.ustawTytul = [this](const QString &tytul) { setWindowTitle(tytul); };

    show();
    setFocus(Qt::OtherFocusReason);
    activateWindow();
    return *this;
}

Okno &Okno::UaktualnijTlo()
{
    return *this;
}

Okno &Okno::splitterMoved()
{
    const double W = DescaleSize(width());
    const double H = drawingAreaCurrentSize().height();
    QWidget *obszar = drawingArea();
    // The panel's width is already in device pixels, so it comes off after scaling. With a factor
    // of 1, W of 1000, a panel of 200 and nFrameSize 0, the area gets 1000 - 8 - 200 = 792, the
    // same as W - 208 in create().
    obszar->resize(int(ScaleSize(W - 8)) - (oPanel ? oPanel->width() : 0) - nFrameSize, int(ScaleSize(H)));
    // The window itself keeps its size here, so old and new are equal; the call is made for the
    // layout.
    resize(size(), size());
    return *this;
}

void Okno::resizeEvent(QResizeEvent *zdarzenie)
{
    KLGlowneOkno::resizeEvent(zdarzenie);
    // Picks the overload taking two sizes, which lays out the contents, not the QWidget one that
    // would set the window's size.
    resize(zdarzenie->oldSize(), zdarzenie->size());
}

} // namespace kl
