#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class EDeklaracjaInterfejs;
class EDeklaracjaNaglowek;
class EDeklaracjaNaglowekKodFormularza;
class EDeklaracjaPozycjaZbiornik;
class EDeklaracjaWysylka;
class SLOWNIK;

// One official XML declaration: a main return or one of its attachments.
// It holds the parts (header, subjects, positions, statement, instructions,
// attachments), its names, its notes and its send state; it writes its XML
// document from the parts, saves and checks it, and travels inside the
// declaration-set file.
class KL_EXPORT EDeklaracja : public Object, public std::enable_shared_from_this<EDeklaracja> {
public:
    EDeklaracja();
    ~EDeklaracja() override;
    QString className() const override;
    void members(Members &m) override;

    // Default content: a header and subject 1 where the form class made none.
    virtual void Stworz();
    EDeklaracja &StworzWszystko(const QString &nazwa, const QString &id);
    EDeklaracja &UstalNazwe(const QString &nazwa, const std::optional<QString> &nazwaPelna = {});
    EDeklaracja &UstalNazweID(const QString &id);

    QString PobierzTyp() const;
    QString PobierzWariant() const;
    QString PobierzKodNazwe() const;
    QString PobierzNazweDoListy(bool szczegoly = true) const;
    QString PobierzNazweDoZapisu() const { return cNazwa; }
    QString PobierzNazweDoWyswietlenia() const { return cNazwa; }

    // Class operations: values prepared for the schemas, and their checks.
    static QString PrzygotujNIP(const Value &nip);
    static bool SprawdzNIP(const QString &nip);
    static bool SprawdzPESEL(const QString &pesel);
    static bool SprawdzREGON(const QString &regon);
    static QString PrzygotujDate(const QString &data);
    static bool SprawdzDate(const QString &data);
    // przyblizone: the office was found by a near match of its name.
    static QString PrzygotujKodUrzedu(const QString &urzad, bool *przyblizone = nullptr);
    static QString ZdekodujKodUrzedu(const QString &kod);
    static bool SprawdzKodUrzedu(const QString &kod);
    static QString PrzygotujKodKraju(const QString &kraj);
    static QString ZdekodujKodKraju(const QString &kod);
    static bool SprawdzKodKraju(const QString &kod);
    static QString ZdekodujCelZlozenia(const QString &cel);
    static bool SprawdzCelZlozenia(const QString &cel);
    static void UpewnijSieZeSaSlowniki();
    // The shared dictionaries; tests put small ones in place (either may be null).
    static void UstawSlowniki(std::shared_ptr<SLOWNIK> urzedy, std::shared_ptr<SLOWNIK> kraje);
    static std::shared_ptr<SLOWNIK> SlownikUrzedow();
    static std::shared_ptr<SLOWNIK> SlownikKrajow();

    // Positions: the writers append to the current list, which is the
    // innermost open container's.
    EDeklaracja &PushPozycje(const Value &lista);
    EDeklaracja &PopPozycje();
    EDeklaracjaPozycjaZbiornik &DodajZbiornik(const QString &nazwa, bool obowiazkowe = false);
    EDeklaracja &ZamknijZbiornik();
    EDeklaracja &DodajPozycje(const QString &nazwa, const Value &wartosc = Value(QString()),
                              bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeNaturalna(const QString &nazwa, const Decimal &liczba = 0,
                                       bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeRok(const QString &nazwa, const Decimal &liczba = 0, bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeKwoteC(const QString &nazwa, const Decimal &kwota = 0, bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeKwoteCNieujemna(const QString &nazwa, const Decimal &kwota = 0,
                                             bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeKwote2(const QString &nazwa, const Decimal &kwota = 0, bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeKwote2Nieujemna(const QString &nazwa, const Decimal &kwota = 0,
                                             bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeProcent(const QString &nazwa, const Decimal &liczba = 0,
                                     bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeUdzial(const QString &nazwa, const Decimal &liczba = 0,
                                    bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeWybor(const QString &nazwa, const Decimal &liczba = 0);
    EDeklaracja &DodajPozycjeWybor2(const QString &nazwa, const Decimal &liczba = 0,
                                    bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeWybor3(const QString &nazwa, const Decimal &liczba = 0,
                                    bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeWybor4(const QString &nazwa, const Decimal &liczba = 0,
                                    bool obowiazkowe = false);
    EDeklaracja &DodajPozycjeWyborTakNie(const QString &nazwa, const Decimal &liczba = 0,
                                         bool obowiazkowe = false);

    // Builds the attachment with this declaration's main one as its own.
    EDeklaracja &DodajZalacznik(const std::shared_ptr<EDeklaracja> &zalacznik);

    // The XML document from the parts, its "Deklaracja" element kept in
    // oXMLDeklaracja, to which the form classes add their namespaces. An
    // attachment's class builds its own document here instead, and writes
    // itself into the main document's container through StworzXMLW.
    virtual void StworzXML();
    virtual void StworzXMLW(const XmlNode &rodzic);
    virtual void StworzPoPodmiocieXML(const XmlNode &deklaracja);
    XmlNode DodajPozycjeXML(const XmlNode &rodzic);
    XmlNode DodajZalacznikiXML(const XmlNode &rodzic);
    void DodajOswiadczeniaIPouczeniaXML();
    void DodajOswiadczenie();
    void DodajPouczenie();

    void Podglad();
    void Uwagi();
    // The main returns add their header and amount rows around these.
    virtual void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &w);

    EDeklaracja &ZapiszDoPliku();
    // The newest schema file of the folder for the key ("DSF-1 (2)"), or "".
    static QString ZnajdzSchemat(const QString &klucz, const QString &katalog);
    bool SprawdzSchemat(bool cicho = false, QString *komunikat = nullptr);

    // The main returns copy the reference number and status of their last
    // sending into their form's data, or empty them; the base has none.
    virtual void UzupelnijNumerReferencyjny();
    virtual void UsunNumerReferencyjny();
    void OdrysujBiezacyFormularz();
    // The text of the built XML document; two builds are compared by it.
    virtual QString TekstXML() const;
    std::shared_ptr<EDeklaracjaWysylka> Wysylka() const;
    std::shared_ptr<EDeklaracjaNaglowek> Naglowek() const;
    // The main declaration: the one this attachment belongs to, else itself.
    std::shared_ptr<EDeklaracja> Glowna();

    virtual void PrzygotujDoSerializacji(ValueList &odlozone);
    virtual void PoprawPoSerializacji(ValueList &odlozone);
    virtual void PoDeserializacji();

    // Asks for the file an e-declaration is saved to, proposing a name;
    // empty when the user cancels. The program installs its file dialog.
    using WyborPliku = std::function<QString(const QString &proponowana)>;
    static WyborPliku ustawWyborPliku(WyborPliku wybor);
    // Redraws the form shown; without one installed, the first page's
    // fields and the main window are redrawn.
    static std::function<void()> ustawOdrysowanie(std::function<void()> odrysuj);

    QString cNazwaID;
    QString cNazwa;
    QString cNazwaPelna;
    Value cZalacznik;
    QString cPrzedrostek;
    Value xParametryTworzenia;
    bool lWykrytoZmiane = false;
    QDate dDataUtworzenia;
    QString cCzasUtworzenia;
    Value oNaglowek;
    Value oPodmiot;
    Value oPodmiot2;
    // The current position list (an open container's while one is open).
    Value aPozycje = Value::array();
    Value cPouczenia = Value(QString());
    Value cPouczenie = Value(QString());
    QString cOswiadczenie;
    bool lNajpierwOswiadczeniePotemPouczenie = false;
    bool lNajpierwZalacznikiPotemPouczenie = false;
    Value aZalaczniki = Value::array();
    bool lMoznaPodpisacDanymi = false;
    bool lMoznaPodpisacEPUAP = false;
    Value aStosPozycji = Value::array();
    Value aUwagi = Value::array();
    bool lPoczta = true;
    std::shared_ptr<XMLDOCUMENT> oXMLDocument;
    XmlNode oXMLDeklaracja;
    // The send state.
    Value oWysylka;
    // Send states of earlier builds of this declaration that had been sent
    // or held a receipt: building anew never throws a receipt away.
    Value aPoprzednieWysylki = Value::array();
    // An attachment's main declaration; empty for a main return, which is
    // its own. Not owned, so that the two do not keep each other alive.
    std::weak_ptr<EDeklaracja> oGlownaEDeklaracja;

    // The notes as texts.
    QStringList ListaUwag() const;
    void DodajUwageWlasna(const QString &uwaga);
};

} // namespace kl
