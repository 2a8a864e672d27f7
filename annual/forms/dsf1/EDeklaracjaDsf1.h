#pragma once

#include "annual/edeclaration/EDeklaracjaWspolne.h"

namespace kl {

// The DSF-1 e-declaration: header, the filer, the levy's amounts, the
// instruction flag and the namespaces of the 2024 schema; a correction's
// justification goes into its attachments.
class KL_EXPORT EDeklaracjaDsf1 : public EDeklaracjaWspolne {
public:
    explicit EDeklaracjaDsf1(FormularzDane *fd = nullptr);
    QString className() const override { return QStringLiteral("EDeklaracjaDsf1"); }
    void members(Members &m) override;
    void Stworz() override;
    void StworzXML() override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    void UzupelnijNumerReferencyjny() override;
    void UsunNumerReferencyjny() override;
    // The justification of a correction kept with the purpose of filing.
    QString UzasadnienieKorekty() const;

    QString cWyliczonyPodatek;
    QString cKwotaPodatku;
    // Kept with the declaration, since the form data are not.
    QString cUzasadnienie;
};

} // namespace kl
