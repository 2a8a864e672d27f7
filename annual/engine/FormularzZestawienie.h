#pragma once

#include "annual/engine/Para.h"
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
    // The same with criteria of any kind: one of the wrong kind finds nothing.
    std::shared_ptr<FormularzDane> ZnajdzFormularz(const KryteriaFormularza &kryteria) const;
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
    Para<bool> lPit36PitZ;
    Para<bool> lPit36LPitZ;
    Para<int> nPit36PitO;
    Para<int> nPit36LPitO;
    Para<int> nPit37PitO;
    Para<int> nPit28PitO;
    Para<bool> lPit36PitIP;
    Para<bool> lPit36LPitIP;
    Para<bool> lPitM;
    Para<int> nPit28Pit28B;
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
};

} // namespace kl
