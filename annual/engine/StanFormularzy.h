#pragma once

#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/SuwakFormularza.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace kl {

class PrzestrzenPrezentacji;

// The form runtime's program-wide variables (the shown form's pages, the
// opened set and its value store are in ZmienneFormularzy.h). They belong
// to the one GUI thread.
struct KL_EXPORT StanFormularzy {
    using Blok = std::function<Value()>;
    using BlokKlawisza = std::function<Value(int)>;

    double FormSkala = 1;
    bool TylkoUstawFocus = false;
    // Seconds of the last click on a page, for the double click.
    double OstatniMyszkaKlik = 0;
    // Every key of the main loop while a form is shown; empty: no value.
    BlokKlawisza ObslugaKlawiatury;
    bool JestFormularz = false;
    QPointer<KLGrupaZakladek> ZFormularz;
    int Filosc = 0;
    // The window surface of the form pane, made per form.
    std::unique_ptr<PrzestrzenPrezentacji> oPSForm;
    // The page bitmap with its presentation space, and the summator's.
    std::unique_ptr<PrzestrzenPrezentacji> oForm;
    std::unique_ptr<PrzestrzenPrezentacji> oFormSum;
    // Never given a bitmap in this program.
    std::unique_ptr<PrzestrzenPrezentacji> oBitmapBackground;
    QPointer<SuwakFormularza> oScrH;
    QPointer<SuwakFormularza> oScrV;
    int KtoSklada = 0;
    // Per person (index KtoSklada): the copy of the attachment shown.
    std::array<int, 2> KtorySklada28B{1, 1};
    std::array<int, 2> KtorySkladaB{1, 1};
    std::array<int, 2> KtorySkladaBR{1, 1};
    std::array<int, 2> KtorySkladaMIT{1, 1};
    std::array<int, 2> KtorySkladaDS{1, 1};
    std::array<int, 2> KtorySkladaO{1, 1};
    std::array<int, 2> KtorySkladaZG{1, 1};
    // PIT/WZ of the programs 2020 to 2022.
    std::array<int, 2> KtorySkladaWZ{1, 1};
    // The return the shown attachment belongs to, as its opener received it.
    std::optional<int> DoKtoregoSkladaB;
    std::optional<int> DoKtoregoSkladaBR;
    std::optional<int> DoKtoregoSkladaMIT;
    std::optional<int> DoKtoregoSkladaDS;
    std::optional<int> DoKtoregoSkladaZ;
    std::optional<int> DoKtoregoSkladaOrdZU;
    std::optional<int> DoKtoregoSkladaO;
    std::optional<int> DoKtoregoSkladaIP;
    std::optional<int> DoKtoregoSkladaX;
    std::optional<int> DoKtoregoSkladaWZ;
    // Shading colours of the printed layout (Kolory.h values).
    std::optional<int> FormSzary;
    std::optional<int> FormCiemny;
    std::optional<int> FormKolor;
    bool WTrakcieDrukowania = false;
    Blok ZakonczIZapiszForm;
    Blok PrzeczytajForm;
    Blok SprawdzFormularz;
    std::optional<int> TypFormularza;

    // A monotonic clock in seconds for telling double clicks, which the time
    // of day in OstatniMyszkaKlik cannot do across midnight; tests set it.
    std::function<double()> zegarKlikniec;

    // The page bitmap and the summator bitmap are the surfaces of oForm and
    // oFormSum.
    PrzestrzenPrezentacji *oBitmap() const { return oForm.get(); }
    PrzestrzenPrezentacji *oBitmapSum() const { return oFormSum.get(); }
};

KL_EXPORT StanFormularzy &stanFormularzy();

// Declares the variables with their first values; once, before the main
// window exists.
KL_EXPORT void FORMULARZEINIT();
// Makes the page and summator bitmaps; once, after the main window exists.
KL_EXPORT void STWORZBITMAPYFORMULARZY();
// Thickness of the form pane's scroll bars in pixels.
KL_EXPORT double SCROLLGRUBOSC();
// A hook block that does nothing and yields 1.
KL_EXPORT Value nicNieRob();

} // namespace kl
