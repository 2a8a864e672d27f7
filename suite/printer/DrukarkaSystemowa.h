#pragma once

#include "suite/printer/WyjscieDruku.h"

#include <memory>

class QPrinter;

namespace kl {

// A system printer (CUPS): of the runtime's printer class, so the pages draw
// on its presentation space in tenths of a millimetre of the printable area.
class KL_EXPORT DrukarkaSystemowa : public WyjscieDruku {
public:
    // Takes over a printer already set up (by the printer choice).
    explicit DrukarkaSystemowa(std::unique_ptr<QPrinter> drukarka);
    ~DrukarkaSystemowa() override;

    bool jestDrukarka() const override { return true; }
    bool jestPdf() const override { return false; }
    PrzestrzenPrezentacji &przestrzen() override;
    void nowaStrona() override;
    bool zakoncz() override;

    QPrinter &drukarka() { return *m_drukarka; }

private:
    std::unique_ptr<QPrinter> m_drukarka;
    std::unique_ptr<PrzestrzenPrezentacji> m_przestrzen;
};

} // namespace kl
