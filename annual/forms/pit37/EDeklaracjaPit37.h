#pragma once

#include "annual/edeclaration/EDeklaracjaWspolne.h"

namespace kl {

// The PIT-37 (30) e-declaration of one taxpayer or of spouses filing
// jointly: header, subjects, the detailed positions, the statement, the
// attachments of the set (PIT/O, PIT/D, PIT-2K, ORD-ZU) and the namespaces
// of the 2024 schema.
class KL_EXPORT EDeklaracjaPit37 : public EDeklaracjaWspolne {
public:
    explicit EDeklaracjaPit37(FormularzDane *fd = nullptr);
    QString className() const override { return QStringLiteral("EDeklaracjaPit37"); }
    void members(Members &m) override;
    void Stworz() override;
    void StworzXML() override;
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w) override;
    // Positions 3 and 4 of the form take the reference number and status of
    // the last sending, or are emptied.
    void UzupelnijNumerReferencyjny() override;
    void UsunNumerReferencyjny() override;

    // Display texts of positions 137 to 139; nil until Stworz sets them,
    // 138 and 139 only when above zero.
    Value cWyliczonyPodatek;
    Value cKwotaPodatku;
    Value cNadwyzkaPodatku;

private:
    void DodajPozycjePit37();
    void DodajRachunekDoZwrotu();
    void DodajZalacznikiPit37(int osoba, bool wspolnie);
    void WpiszNumerReferencyjny(const QString &numer, const QString &status);
};

namespace pit37 {

// One edition of the PIT-37 e-declaration. The programs of the tax years
// 2018 to 2023 gave these classes their own values; the 2024 edition is the
// one built here, the older rows are kept as data.
struct WydanieEDeklaracji {
    int rok;
    const char *kodSystemowy;
    const char *wariant;
    const char *wersjaSchemy;
    // The purpose: 0 the two boxes of position 7, else the text of that position.
    int pozycjaTekstuCelu;
    const char *celPoz;
    int pozycjaRoku;
    int pozycjaUrzedu;
    // How many of positions 3 and 4 the removal of the reference number
    // empties; 0 where the class had no such method.
    int czyszczoneNumery;
    bool podpisEPUAP;
    // Namespace paths; null where the edition declares none or none is kept.
    const char *wzor;
    const char *etd;
    const char *kusex;
    const char *kk;
    const char *kw;
    const char *z2k;
    const char *zd;
    const char *zo3x;
    const char *zzu;
};

// The edition of a tax year from 2018 on; the 2024 one for any other year.
KL_EXPORT const WydanieEDeklaracji &wydanieEDeklaracji(int rok = 2024);

} // namespace pit37

} // namespace kl
