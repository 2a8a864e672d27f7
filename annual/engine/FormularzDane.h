#pragma once

#include "annual/engine/FormularzDanePole.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

class EDeklaracja;
class FormularzWydruk;
class FormularzZestawienie;
class KLBinEksport;

// The values of one form or attachment of a declaration set, addressed by
// official position number and sub-field, whether or not the form is shown.
// Positions are declared by the form's initialiser, which also installs the
// compute, open and summators-switch hooks.
class KL_EXPORT FormularzDane {
public:
    // (store, changed position or 0 for all, changed sub-field, automatic)
    using HakOblicz = std::function<void(FormularzDane &, int, int, bool)>;
    using HakUruchom = std::function<void(FormularzDane &)>;
    using HakSumatory = std::function<void(FormularzDane &, bool)>;

    // Init: runs the form's initialiser from the year profile. A form id the
    // year does not know, or whose code is not in this program, is reported
    // and leaves the store without positions and hooks.
    FormularzDane(FormularzZestawienie *zestawienie, std::optional<int> sklada, const QString &formularz,
                  std::optional<int> zalacznikNr = {}, std::optional<QString> zalacznikDo = {});
    FormularzDane(const FormularzDane &) = delete;
    FormularzDane &operator=(const FormularzDane &) = delete;

    // Every content and limit emptied; positions and hooks stay.
    void Wyczysc();

    FormularzDane &KorzystajZ(HakOblicz oblicz, HakUruchom uruchom, HakSumatory sumatory = {});
    // Position 0 recomputes the whole form.
    FormularzDane &Oblicz(int pozycja = 0, int subPole = 1);
    FormularzDane &ZmienionoDodatkoweSumatory(bool stan);
    FormularzDane &Uruchom();
    // Opens the form on screen and prints it as a job of its own, on the
    // output chosen last, without a printer dialog.
    FormularzDane &UruchomIDrukuj();
    // Opens the form on screen and adds its pages to a running job.
    FormularzDane &UruchomIDodajDoWydruku(FormularzWydruk &oWydruk);

    // The exchange with the open form's pages and the summator page.
    // Only the shown store takes values from the pages; position 0 (or one
    // outside the form) takes every position.
    FormularzDane &ZFormularza(int pozycja = 0);
    // Page 0 writes every page and reports sub-fields without a page field.
    FormularzDane &DoFormularza(int strona = 0);
    FormularzDane &UaktualnijFormularz();
    // After an edit of field `pole` of page `strona`: true when the change
    // was taken over, recomputed and shown; the caller then redraws.
    bool ZmianaWFormularzu(int strona = 0, int pole = 0, bool wymus = false);
    FormularzDane &ZSumatora(int sumator, int pozycja = 0);
    FormularzDane &DoSumatora(int sumator);
    FormularzDane &UaktualnijSumator(int sumator);

    // Who files the form, its names and the e-declaration it belongs to.
    int KtoSklada() const;
    FormularzZestawienie *Zestawienie() const { return oFormularzZestawienie; }
    bool CzySkladanyWspolnie() const;
    QString PobierzNazweDeklaracjiPrzyjazna() const;
    QString PobierzNazweDeklaracjiPrzyjaznaKrotka() const;
    // The key that ties a main form and its e-declaration: "PITO 1 zal.1 do PIT36".
    QString PobierzNazweIDEDeklaracji() const;
    // A new e-declaration of the form's class, or none (reported) when the
    // program has no e-declaration for it.
    std::shared_ptr<EDeklaracja> StworzEDeklaracje();
    // The return the form belongs to has been sent: its reference number is stored.
    bool JestNumerReferencyjny() const;
    // A sent return's page fields become read-only.
    void UwzglednijNumerReferencyjny();

    int PoleLiczbaSub(int pozycja) const;
    QString PoleWszystkie(int pozycja) const;
    QString Pole(int pozycja, int subPole = 1) const;
    FormularzDanePole *ZnajdzPole(int strona, int pole);
    int ZnajdzNrPola(int strona, int pole) const;
    int ZnajdzNrSubPola(int strona, int pole) const;
    FormularzDane &UstalLiczbePol(int liczba);
    FormularzDane &DodajPole(int pozycja, int strona, int pole, int ilMPPrzecinku = 2, int sumator = 0);
    void ZamienZawartosc(int pozycjaA, int pozycjaB);

    // Readers answer 0 outside the declared positions and sub-fields.
    Decimal W(int pozycja) const { return WSub(pozycja, 1); }
    Decimal WSub(int pozycja, int subPole) const;
    Decimal WNOgr(int pozycja) const { return WNOgrSub(pozycja, 1); }
    Decimal WNOgrSub(int pozycja, int subPole) const;
    // Writers expect a declared address; anything else is ignored.
    void T(int pozycja, const QString &wartosc) { TSub(pozycja, 1, wartosc); }
    void T(int pozycja, const QDate &data) { TSub(pozycja, 1, data); }
    void TSub(int pozycja, int subPole, const QString &wartosc);
    void TSub(int pozycja, int subPole, const QDate &data);
    void P(int pozycja, const Decimal &liczba) { PSub(pozycja, 1, liczba); }
    void PSub(int pozycja, int subPole, const Decimal &liczba);
    FormularzDane &NZero(int pozycja, const Decimal &liczba) { return NZeroSub(pozycja, 1, liczba); }
    FormularzDane &NZeroSub(int pozycja, int subPole, const Decimal &liczba);
    FormularzDane &Ogr(int pozycja, const Decimal &limit) { return OgrSub(pozycja, 1, limit); }
    FormularzDane &OgrSub(int pozycja, int subPole, const Decimal &limit);
    FormularzDane &OgrInfo(int pozycja, const Decimal &limit, const QString &tekst)
    {
        return OgrInfoSub(pozycja, 1, limit, tekst);
    }
    FormularzDane &OgrInfoSub(int pozycja, int subPole, const Decimal &limit, const QString &tekst);
    // Keeps the check boxes of one position as one choice.
    void RadioButton(int pozycjaGrupy, int zmienionaPozycja, int zmienionySubPole,
                     std::optional<int> liczbaOpcji = {});

    // The form's values into a save stream, closed by 0; and back.
    void EksportujDo(KLBinEksport &strumien) const;
    void ImportujZ(KLBinEksport &strumien);
    // Reads a record's values up to the closing number and drops them.
    static void PominWartosci(KLBinEksport &strumien);

    std::optional<int> nSklada;
    QString cFormularz;
    std::optional<int> nZalacznikNr;
    std::optional<QString> cZalacznikDo;
    QString cInfo;
    // Element n - 1 holds the sub-fields of position n in declaration order.
    std::vector<std::vector<FormularzDanePole>> aPole;
    HakOblicz bOblicz;
    HakSumatory bZmienionoDodatkoweSumatory;
    HakUruchom bUruchom;
    // The owning set, not owned.
    FormularzZestawienie *oFormularzZestawienie;
    // True while a full recalculation or an update from the set runs.
    bool lUaktualniany = false;

private:
    FormularzDanePole *sub(int pozycja, int subPole);
    const FormularzDanePole *sub(int pozycja, int subPole) const;
};

namespace rok2024 {
KL_EXPORT void Oblicz(FormularzDane &fd, int pozycja, int subPole);
// TSub with a date: the eight digits day-month-year, empty for no date.
KL_EXPORT void TSubData(FormularzDanePole &pole, const QDate &data);
} // namespace rok2024

} // namespace kl
