// The e-invoice page joins the program's options window when the library
// is loaded.
#include "einvoice/OpcjeKSeF.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"

#include <QWidget>

namespace kl {

namespace {

const bool dodana = [] {
    StronaOpcji s;
    s.nazwa = QStringLiteral("KSeF");
    s.utworz = [](QWidget *strona) -> std::unique_ptr<OpcjeCustom> {
        auto opcje = std::make_unique<OpcjeKSeF>(strona);
        // The page lays itself out downwards from near its top edge.
        double y = strona->height() - 30;
        opcje->tworzPola(y);
        opcje->wczytaj();
        return opcje;
    };
    s.poprawnie = [](OpcjeCustom &o) { return static_cast<OpcjeKSeF &>(o).poprawnie(); };
    s.zapisz = [](OpcjeCustom &o) {
        static_cast<OpcjeKSeF &>(o).zapisz();
        return true;
    };
    OKNOEDYCJIOPCJI::dodajStrone(std::move(s));
    return true;
}();

} // namespace

} // namespace kl
