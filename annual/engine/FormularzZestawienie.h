#pragma once

#include "annual/engine/Para.h"
#include "annual/profile/YearProfile.h"
#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace kl {

class EDeklaracja;
class FormularzDane;
class KLBinEksport;

// One person's personal data: 30 texts, element 14 "0" (NIP) or "1" (PESEL).
using DaneOsoby = Tablica1<QString, 30>;

// The four values that tell a form of the set apart, each possibly absent, as
// a save stream hands them over: of any kind, checked by the finder.
struct KL_EXPORT KryteriaFormularza {
    Value nSklada;
    Value cFormularz;
    Value nZalacznikNr;
    Value cZalacznikDo;
};

// The declaration set of one taxpayer or a married couple for one tax year:
// who files and how, which forms exist for whom, personal data, PIT-11 slips,
// children and e-declarations. It owns one value store per form present.
class KL_EXPORT FormularzZestawienie {
public:
    // new() then Init(): an emptied set.
    FormularzZestawienie();
    ~FormularzZestawienie();
    FormularzZestawienie(const FormularzZestawienie &) = delete;
    FormularzZestawienie &operator=(const FormularzZestawienie &) = delete;

    QString SugerowanaNazwa() const;
    void StworzFormularze();
    void StworzFormularz(std::optional<int> sklada = {}, std::optional<QString> formularz = {},
                         std::optional<int> zalacznikNr = {}, std::optional<QString> zalacznikDo = {});
    FormularzZestawienie &Wyczysc();
    FormularzZestawienie &WyczyscFormularze();
    FormularzZestawienie &ObliczWszystko(int nIle = 3);
    void AktywizujFormularz(std::optional<int> sklada = {}, std::optional<QString> formularz = {},
                            std::optional<int> zalacznikNr = {}, std::optional<QString> zalacznikDo = {});
    std::vector<std::shared_ptr<FormularzDane>>
    WybierzWszystkie(std::optional<int> sklada = {}, std::optional<QString> formularz = {},
                     std::optional<int> zalacznikNr = {}, std::optional<QString> zalacznikDo = {}) const;
    std::shared_ptr<FormularzDane> ZnajdzFormularz(std::optional<int> sklada = {},
                                                   std::optional<QString> formularz = {},
                                                   std::optional<int> zalacznikNr = {},
                                                   std::optional<QString> zalacznikDo = {}) const;
    // The same with criteria of any kind, checked as the year's finder does.
    std::shared_ptr<FormularzDane> ZnajdzFormularz(const KryteriaFormularza &kryteria) const;
    // The finders' parts: each criterion absent or of its kind (persons and
    // numbers numbers, ids texts); the match rule; the first form that fits.
    static bool KryteriaWlasciwegoRodzaju(const KryteriaFormularza &kryteria);
    static bool Pasuje(const FormularzDane &formularz, const KryteriaFormularza &kryteria);
    std::shared_ptr<FormularzDane> PierwszyPasujacy(const KryteriaFormularza &kryteria) const;
    // One form attached for a person (none for PIT/D and PIT-2K), flags and
    // counters kept in step; a form already present or refused changes nothing.
    void DodajFormularz(int sklada, const QString &formularz, std::optional<QString> zalacznikDo = {});
    // The first form that fits is taken out; the copies left are numbered again.
    void OdlaczFormularz(std::optional<int> sklada = {}, std::optional<QString> formularz = {},
                         std::optional<int> zalacznikNr = {}, std::optional<QString> zalacznikDo = {});
    void OdlaczFormularzWskazany(const std::shared_ptr<FormularzDane> &formularz);
    void KopiujDaneAdresowePodatnikaDoMalzonka();
    bool Zainicjalizowany() const { return !lInicjalizacja; }
    FormularzZestawienie &PrzelaczDodatkoweSumatory();
    // The programs up to 2021: the insurance contributions of the child
    // relief entered by hand.
    FormularzZestawienie &przelaczReczneSkladkiUbezpieczenDlaOdliczenDzieci();
    bool CzySkladanyWspolnie(const QString &formularz) const;
    static QString TlumaczNazweNaPrzyjazna(const QString &formularz);
    QStringList PobierzTabliceIdFormularzy() const;
    // Children: an empty row of 14 values, the number of rows, and the child
    // relief of every row with each person's refund in aDzieciUZ.
    static Value PustyWierszDzieci();
    FormularzZestawienie &UstalLiczbeDzieci(int n);
    FormularzZestawienie &ObliczOdliczeniaDzieci();
    // On another list of children; without a refund table (null or NIL)
    // every step that touches one is left out.
    FormularzZestawienie &ObliczOdliczeniaDzieci(ValueList &dzieci, Value *dzieciUZ);
    // The set's ordered save stream, and the set rebuilt from one.
    ArrayRef Eksportuj() const;
    bool Importuj(const Value &lista, const QString &plik);
    // One row (taxpayer) or two; nullopt when an unversioned list is too
    // short or malformed.
    static std::optional<std::vector<DaneOsoby>> ImportujDaneOsobowe(const Value &lista);
    static void CzytajDaneOsobowe(KLBinEksport &czytnik, const Decimal &wersja, Para<DaneOsoby> &dane);
    std::optional<int> UstalKtoSkladaDlaZalacznika(std::optional<int> sklada,
                                                   const QString &zalacznikDo) const;
    // A set kept for the accounting program (a hand-over set): the six
    // values are identifier, the firm's data folder, first name, surname,
    // NIP and PESEL of the partner. Both answer true.
    bool ZainicjujZintegrowanyZWL(const QString &uid, const QString &katalogDanych, const QString &imie,
                                  const QString &nazwisko, const QString &nip, const QString &pesel);
    bool AutomatycznieWypelnijDlaWL(const QString &uid, const QString &katalogDanych, const QString &imie,
                                    const QString &nazwisko, const QString &nip, const QString &pesel);
    // Status code ("000" when left out), its detail and the set's description.
    FormularzZestawienie &OkreslInformacjeWL(std::optional<QString> kod = {},
                                             std::optional<QString> szczegoly = {});
    // The identifier of a correction: a counter after the first "_".
    FormularzZestawienie &NadajKolejnyWLUID();
    bool CzyJestWL() const;
    // Opens the set's main return on screen, for the taxpayer.
    void UruchomPodstawowy();
    // Every return and attachment of the set, in a fixed order, as one print
    // job with one printer choice; then the main return is shown again.
    void DrukujWszystkieFormularze();

    // The e-declarations of the set, tied to their forms by the identifier
    // the form data give (PobierzNazweIDEDeklaracji).
    bool JestNumerReferencyjny() const;
    std::shared_ptr<FormularzDane> ZnajdzFormularzEDeklaracji(const QString &id) const;
    // By form data or by identifier; any other kind of value finds nothing.
    std::shared_ptr<EDeklaracja> ZnajdzEDeklaracje(const std::shared_ptr<FormularzDane> &formularz) const;
    std::shared_ptr<EDeklaracja> ZnajdzEDeklaracje(const Value &id) const;
    // Every entry of that identifier goes, its reference number emptied first.
    void UsunEDeklaracje(const std::shared_ptr<FormularzDane> &formularz);
    void UsunEDeklaracje(const Value &id);
    // Builds the form's e-declaration anew in place of its entry, or appends it.
    FormularzZestawienie &StworzEDeklaracje(const std::shared_ptr<FormularzDane> &formularz);
    // Rebuilds the whole list and opens the main return. Where entries were
    // sent or confirmed the user is asked first; false when the user keeps
    // the list as it was.
    bool StworzEDeklaracjeWszystkie(bool lUsunNumery = true);
    // 0 all match, 1 some differ (flagged), 2 some were missing (appended), 3 both.
    int SprawdzZmianyWEDeklaracjachIDodajBrakujace();

    QString cRok;
    QString cWLUID;
    QString cWLKodInformacji;
    QString cWLOpis;
    QString cWLInformacjaSzczegolowa;
    QString cWLKatalogDanych;
    QString cWLWspolnikImie;
    QString cWLWspolnikNazwisko;
    QString cWLWspolnikNIP;
    QString cWLWspolnikPESEL;
    QString cInfoImportowania;
    bool lWczytanyZStarszychLat = false;
    bool lTrybEksperta = false;
    bool lDodatkoweSumatory = false;
    bool lReczneSkladkiUbezpieczenDlaOdliczenDzieci = false;
    Para<DaneOsoby> aDaneOsobowe;
    // 1 a single taxpayer, 2 spouses jointly, 3 spouses separately.
    int nSklada = 1;
    int nOpcjaWspolnegoRozliczania = 1;
    bool lWychowujeSamotnieDzieci = false;
    bool lPitD = false;
    int nPitDKogo = 1;
    int nPitDGdzie = 1;
    bool lPit2K = false;
    Para<bool> lPit28;
    Para<bool> lPit36;
    Para<bool> lPit36L;
    Para<bool> lPit37;
    Para<bool> lPit28WL;
    Para<bool> lPit36WL;
    Para<bool> lPit36LWL;
    Para<int> nPit36PitB;
    Para<int> nPit36LPitB;
    Para<int> nPit36PitBR;
    Para<int> nPit36LPitBR;
    Para<int> nPit36PitMIT;
    Para<int> nPit36LPitMIT;
    Para<int> nPit36PitDS;
    Para<int> nPit36LPitDS;
    // PIT/WZ copies of the PIT-36 and the PIT-36L (programs 2020 to 2022).
    Para<int> nPit36PitWZ;
    Para<int> nPit36LPitWZ;
    Para<bool> lPit36PitZ;
    Para<bool> lPit36LPitZ;
    Para<int> nPit36PitO;
    Para<int> nPit36LPitO;
    Para<int> nPit37PitO;
    Para<int> nPit28PitO;
    Para<bool> lPit36PitIP;
    Para<bool> lPit36LPitIP;
    Para<bool> lPitM;
    // PIT-28/A copies (program 2018).
    Para<int> nPit28Pit28A;
    Para<int> nPit28Pit28B;
    // PIT/WZR copies of the PIT-28 (programs 2020 to 2022).
    Para<int> nPit28PitWZR;
    Para<int> nPit36Opcja;
    Para<bool> lPit38;
    Para<bool> lPit39;
    Para<int> nPitZG;
    Para<int> nPitZGGdzie;
    Para<bool> lPit28OrdZU;
    Para<bool> lPit36OrdZU;
    Para<bool> lPit36LOrdZU;
    Para<bool> lPit37OrdZU;
    Para<bool> lPit38OrdZU;
    Para<bool> lPit39OrdZU;
    Para<bool> lDsf1OrdZU;
    Para<bool> lDsf1;
    std::vector<std::shared_ptr<FormularzDane>> aFormularzDane;
    std::vector<std::shared_ptr<EDeklaracja>> aEDeklaracje;
    // Per person the PIT-11 slips, each an array of kind, number and two tables.
    Para<ValueList> aPit11;
    // One array per child.
    ValueList aDzieci;
    Value aDzieciUZ;
    bool lInicjalizacja = true;

private:
    FormularzZestawienie &operator=(FormularzZestawienie &&) = default;
    void UsunFormularz(const std::shared_ptr<FormularzDane> &formularz, bool &flaga);
    void UsunFormularzZ(const std::shared_ptr<FormularzDane> &formularz, bool &flaga);
    void UsunFormularzZ(const std::shared_ptr<FormularzDane> &formularz, int &licznik);
    bool czytaj(KLBinEksport &czytnik, const QString &plik);
    void czytajFormularze(KLBinEksport &czytnik, int krokWersji);
    void ustalKatalogDanych(const QString &plik);
    bool przekazDoProgramuRoku(const QString &plik) const;
    void zapamietajDaneWL(const QString &uid, const QString &katalogDanych, const QString &imie,
                          const QString &nazwisko, const QString &nip, const QString &pesel);
    int znajdzWspolnikaWL() const;
    void zbudujEDeklaracje(bool lUsunNumery);
    std::shared_ptr<EDeklaracja> zbudujEDeklaracje(FormularzDane &formularz,
                                                   const std::shared_ptr<EDeklaracja> &poprzednia);
    void usunEDeklaracje(const QString &id);
};

// One step of creating a set's forms: one form when its flag holds, or as
// many copies as its counter says, for the set, for each person of loop A
// (joint returns and every PIT/O: the taxpayer only, unless the spouses
// settle separately) or of loop B (both spouses when there are two).
struct KL_EXPORT KrokTworzenia {
    enum class Petla { Zestaw, A, B };
    Petla petla;
    QString cFormularz;
    std::optional<QString> cZalacznikDo;
    Para<bool> FormularzZestawienie::*flaga = nullptr;
    Para<int> FormularzZestawienie::*kopie = nullptr;
    bool FormularzZestawienie::*flagaZestawu = nullptr;
};

// The model's steps in their order; the older years edit a copy of them.
KL_EXPORT std::vector<KrokTworzenia> krokiTworzeniaModelu();
KL_EXPORT void stworzWedlugKrokow(FormularzZestawienie &z, const std::vector<KrokTworzenia> &kroki);

// The model year's entries that the year profile lists.
namespace rok2024 {
KL_EXPORT void StworzFormularze(FormularzZestawienie &z);
KL_EXPORT std::shared_ptr<FormularzDane> ZnajdzFormularz(const FormularzZestawienie &z,
                                                         const KryteriaFormularza &kryteria);
KL_EXPORT std::vector<PoleBlokuOsoby> BlokOsoby();
} // namespace rok2024

} // namespace kl
