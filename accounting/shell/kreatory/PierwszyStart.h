#pragma once

#include "accounting/shell/kreatory/OknoKreatora.h"
#include "runtime/Export.h"

namespace kl::wertola {

// The first-start dialog, offered when no data of any year exists: a new
// firm, a restore from an archive, or the manual. The caller owns it.
class KL_EXPORT PierwszyStart : public OknoKreatoraModalne {
public:
    static constexpr int NowaFirma = 1;
    static constexpr int MamArchiwum = 2;
    static constexpr int BezWyboru = 3;

    PierwszyStart();

    // Runs the dialog and returns 1 or 2; closed without a choice it ends
    // the program with APPQUIT(1) and returns 3 (only seen when the quit
    // hook returns, as in tests).
    int showDialog();
    // Closes the dialog without a choice.
    void zamknij() override;

    int dialogResult = BezWyboru;

    // The choice buttons, beside the inherited oPrzyciskZamknij.
    kl::PrzyciskZIkona *przyciskNowaFirma() const { return m_nowaFirma.get(); }
    kl::PrzyciskZIkona *przyciskMamArchiwum() const { return m_mamArchiwum.get(); }
    kl::PrzyciskZIkona *przyciskInstrukcja() const { return m_instrukcja.get(); }

protected:
    void content() override;

private:
    std::unique_ptr<kl::PrzyciskZIkona> m_nowaFirma;
    std::unique_ptr<kl::PrzyciskZIkona> m_mamArchiwum;
    std::unique_ptr<kl::PrzyciskZIkona> m_instrukcja;
};

} // namespace kl::wertola
