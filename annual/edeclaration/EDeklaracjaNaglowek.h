#pragma once

#include "annual/edeclaration/EDeklaracjaCzesc.h"

namespace kl {

// The form code of the header: "KodFormularza" with its four attributes.
class KL_EXPORT EDeklaracjaNaglowekKodFormularza : public EDeklaracjaCzesc {
public:
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowekKodFormularza"); }
    void members(Members &m) override;
    EDeklaracjaNaglowekKodFormularza &Stworz(const QString &kod = {}, const QString &kodSystemowy = {},
                                             const QString &kodPodatku = {}, const QString &rodzaj = {},
                                             const QString &wersja = {});
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;

    QString cKodFormularza;
    QString cKodSystemowy;
    QString cKodPodatku;
    QString cRodzajZobowiazania;
    QString cWersjaSchemy;
};

// The header "Naglowek": form code, variant, purpose of filing, year or
// period and tax office; a member left empty leaves its element out.
class KL_EXPORT EDeklaracjaNaglowek : public EDeklaracjaCzesc {
public:
    QString className() const override { return QStringLiteral("EDeklaracjaNaglowek"); }
    void members(Members &m) override;
    // A form's header sets its values first and ends with this one, which
    // only puts an empty form code where none was set.
    virtual EDeklaracjaNaglowek &Stworz();
    XmlNode StworzXML(const XmlNode &rodzic, const std::optional<QString> &nazwa = {}) override;
    std::shared_ptr<EDeklaracjaNaglowekKodFormularza> KodFormularza() const
    {
        return czesc<EDeklaracjaNaglowekKodFormularza>(oKodFormularza);
    }

    Value oKodFormularza;
    QString cWariantFormularza;
    bool lCelZlozeniaWymagany = false;
    bool lCelZlozeniaPoRokOkres = false;
    QString cCelZlozenia;
    QString cCelZlozeniaPoz;
    QString cRok;
    QString cRokPoz;
    QString cOkres;
    QString cOkresPoz;
    bool lOkresKwartal = false;
    QString cOkresOd;
    QString cOkresDo;
    QString cOkresOdPoz;
    QString cOkresDoPoz;
    QString cKodUrzedu;

protected:
    XmlNode StworzXMLCelZlozenia(const XmlNode &naglowek);
};

} // namespace kl
