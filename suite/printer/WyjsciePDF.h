#pragma once

#include "suite/printer/WyjscieDruku.h"

#include <QString>

#include <memory>

namespace kl {

// The PDF writer: A4 sheets at 1200 dots per inch, drawn in tenths of a
// millimetre from the sheet's lower-left corner. The document is written to
// a temporary file and renamed onto its name when the job ends, so a failed
// job leaves no half-written file.
class KL_EXPORT WyjsciePDF : public WyjscieDruku {
public:
    explicit WyjsciePDF(const QString &plik, const QString &tytul = {});
    ~WyjsciePDF() override;

    bool jestDrukarka() const override { return false; }
    bool jestPdf() const override { return true; }
    PrzestrzenPrezentacji &przestrzen() override;
    void nowaStrona() override;
    bool zakoncz() override;

    QString plik() const { return m_plik; }

private:
    struct Dane;
    std::unique_ptr<Dane> d;
    QString m_plik;
};

} // namespace kl
