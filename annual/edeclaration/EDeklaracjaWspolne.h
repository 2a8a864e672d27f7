#pragma once

#include "annual/edeclaration/EDeklaracja.h"

namespace kl {

class FormularzDane;

// The content every e-declaration built from a form of the set shares: the
// form data it reads, the taxpayer and spouse subjects from the set's
// personal data, the notes that end in the main declaration, attachments,
// and the form-field writers by official position number.
class KL_EXPORT EDeklaracjaWspolne : public EDeklaracja {
public:
    explicit EDeklaracjaWspolne(FormularzDane *fd = nullptr);
    QString className() const override { return QStringLiteral("EDeklaracjaWspolne"); }

    EDeklaracjaWspolne &StworzPodmiot(const QString &poz = {}, const QString &wybor = {}, bool adres = true);
    EDeklaracjaWspolne &StworzPodmioty(const QString &poz = {}, const QString &poz2 = {},
                                       bool malzonekDozwolony = true, const QString &wybor = {},
                                       const QString &wybor2 = {}, bool wymusMalzonka = false,
                                       bool adres = true);
    EDeklaracjaWspolne &StworzPodmiotMalzonek(const QString &poz = {}, const QString &wybor = {},
                                              bool adres = true);
    // Writes this attachment as one element, under the parent or as its own
    // document; subjects as full elements or flat.
    XmlNode StworzXMLZalacznika(const XmlNode &rodzic, const QString &nazwa, bool podmioty = false,
                                bool podmiotyPlasko = false);
    void PrzygotujDoSerializacji(ValueList &odlozone) override;
    void PoprawPoSerializacji(ValueList &odlozone) override;

    // Form-field writers ("P_" + the field's number).
    bool CzyJestJakasKwota(int od, std::optional<int> doPola = {}) const;
    void DodajKwoty2222C222(int od);
    void DodajKwoty2222C22(int od);
    void DodajKwoty2222C2(int od);
    void DodajKwoty2222C(int od);
    void DodajKwoty2222(int od);
    void DodajKwoty222C(int od, bool zawsze = false);
    void DodajKwoty22C(int od);
    void DodajKwoty2C(int od);
    void DodajKwotySkladki(int pole, int drugie = 0);
    void DodajKwoty2(int od, std::optional<int> doPola = {}, bool obowiazkowe = false, bool grupa = false);
    void DodajKwotyC(int od, std::optional<int> doPola = {}, bool obowiazkowe = false);
    void DodajKwoty2Wszystkie(int od, std::optional<int> doPola = {}, bool obowiazkowe = true,
                              bool zawsze = false);
    void DodajKwotyCWszystkie(int od, std::optional<int> doPola = {}, bool obowiazkowe = true,
                              bool zawsze = false);
    void DodajJednaKwote2Z(int pole, std::optional<int> alternatywne = {});
    void DodajJednaKwoteCZ(int pole, std::optional<int> alternatywne = {});
    void DodajOPP(int od);
    void DodajTekst(int pole, bool obowiazkowe = false);
    void DodajTeksty(int od, std::optional<int> doPola = {}, bool obowiazkowe = false);
    void DodajNIP(int pole, bool obowiazkowe = false);
    void DodajProcent(int pole, bool obowiazkowe = false);
    void DodajUdzial(int pole, bool obowiazkowe = false);

    // Attaches the e-declaration of the attachment's form data; false when
    // there are none.
    bool DodajJakoZalacznik(const QString &przedrostek, const QString &nazwa, FormularzDane *fd,
                            const Value &parametry = {});
    // Notes go to the main declaration, each text once.
    void DodajUwage(const QString &uwaga);
    // The content: a field's sub-fields joined, or the text itself.
    void WymaganaTresc(const Value &poleLubTekst, const QString &uwaga);
    void WymaganaWartoscNiezerowa(const Value &poleLubTekst, const QString &uwaga);
    // An office found by a near match of the name in the form could be the
    // wrong one: the note asks the user to check it.
    void UwagaPrzyblizonegoUrzedu(const QString &nazwaWFormularzu, const QString &kod);
    QString TrescPola(const Value &poleLubTekst) const;

    FormularzDane *oFD = nullptr;

private:
    void kwotyWzorem(int od, const char *wzor, const char *obowiazkowe, bool zawsze = false);
};

} // namespace kl
