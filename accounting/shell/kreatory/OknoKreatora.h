#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/OknoNormalne.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/core/widgets/browse/RYSUNEK.h"
#include "suite/core/widgets/browse/StatykaSkalowalna.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace kl::wertola {

// The look the start-up and information windows share: a picture strip on
// the left, a heading at the top, the subclass's content in the middle, an
// etched line and a "Zamknij" button at the bottom.
//
// The non-modal variant opens in the main window's drawing area
// (publiczne().obszarRoboczy) when there is one, else on its own. It owns
// itself: create it with new and keep no pointer; it is deleted once its
// window is gone, or soon after init when a subclass built no window.
class KL_EXPORT OknoKreatora : public kl::OknoNormalne {
public:
    QPointer<kl::RYSUNEK> oRysunek;
    QPointer<kl::StatykaSkalowalna> oLinia;
    QPointer<kl::StatykaSkalowalna> oLewyPanel;
    // Null when the window has no heading.
    QPointer<kl::NAPIS> oTytul;
    // A subclass may make its own in content; else the base adds "Zamknij".
    std::unique_ptr<kl::PrzyciskZIkona> oPrzyciskZamknij;

    OknoKreatora &show();
    // Destroys the window; the close box and the default button call it.
    virtual void zamknij();
    // Lays the fixed parts out for the drawing area's current size.
    virtual void dostosuj();

    // Whether init built the window and it is still there.
    bool zbudowane() const { return status() == 1; }

    static constexpr int szerokosc = 500;
    static constexpr int wysokosc = 270;

protected:
    OknoKreatora() = default;
    ~OknoKreatora() override;

    // Builds, fills and shows the window. No heading given: the title; an
    // empty heading: none at all.
    void init(const QString &cTytul, int nRysunek, std::optional<QString> cNaglowek = std::nullopt);
    // Called once by init, with frame, strip, picture and heading in place.
    virtual void content() = 0;
    // For a subclass whose init decided not to build a window.
    void bezOkna();

private:
    void usunPozniej();
    bool m_usuwany = false;
};

// The modal variant with a fixed layout. The caller owns it; running its
// event loop is the subclass's business.
class KL_EXPORT OknoKreatoraModalne : public kl::OknoModalne {
public:
    std::unique_ptr<kl::PrzyciskZIkona> oPrzyciskZamknij;

    OknoKreatoraModalne &show();
    virtual void zamknij();

    ~OknoKreatoraModalne() override;

protected:
    OknoKreatoraModalne() = default;

    // The heading is always made, also when it is empty.
    void init(const QString &cTytul, int nRysunek, std::optional<QString> cNaglowek = std::nullopt);
    virtual void content() = 0;
};

} // namespace kl::wertola
