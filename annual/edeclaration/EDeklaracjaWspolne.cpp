/*
 * Gives the form-based declarations their common steps: creating the taxpayer and spouse from the
 * form data, writing an attachment's XML, attaching other forms and collecting notes about missing
 * content. Subjects must be created before the XML is written, because writing only uses what
 * oPodmiot and oPodmiot2 hold. Notes raised in an attachment go to the main declaration when there
 * is one, so they gather in one place.
 */
#include "annual/edeclaration/EDeklaracjaWspolne.h"

#include "annual/edeclaration/EDeklaracjaAdres.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaNaglowek.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EdekUtils.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"

namespace kl {

EDeklaracjaWspolne::EDeklaracjaWspolne(FormularzDane *fd) : oFD(fd)
{
    lMoznaPodpisacDanymi = true;
    lMoznaPodpisacEPUAP = false;
}

EDeklaracjaWspolne &EDeklaracjaWspolne::StworzPodmioty(const QString &poz, const QString &poz2,
                                                       bool malzonekDozwolony, const QString &wybor,
                                                       const QString &wybor2, bool wymusMalzonka, bool adres)
{
    // Without form data nothing is created, and the subjects stay as they were.
    if (!oFD)
        return *this;
    const FormularzZestawienie *z = oFD->Zestawienie();
    const bool jestDruga = z && z->nSklada == 2;
    auto p = std::make_shared<EDeklaracjaOsobaFizyczna>(QStringLiteral("Podmiot1"));
    p->cRola = QStringLiteral("Podatnik");
    p->cPoz = poz;
    auto o = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznej>();
    // The data are filled in before Stworz completes the identification, and p->Stworz() below
    // keeps it because oOsoba is already set.
    EDEKUTILS_WYPELNIJPODMIOTOSOBA(*this, *o, *oFD, wybor);
    o->Stworz();
    p->oOsoba = Value(o);
    if (adres) {
        auto a = std::make_shared<EDeklaracjaAdres>();
        a->cRodzajAdresu = QStringLiteral("RAD");
        EDEKUTILS_WYPELNIJPODMIOTADRES(*this, *a, *oFD);
        a->Stworz();
        p->oAdres = Value(a);
    }
    p->Stworz();
    oPodmiot = Value(p);
    // The spouse is added when nSklada is 2 and the form allows one, or whenever wymusMalzonka is
    // set, whatever nSklada says.
    if ((jestDruga && malzonekDozwolony) || wymusMalzonka)
        StworzPodmiotMalzonek(poz2, wybor2, adres);
    return *this;
}

EDeklaracjaWspolne &EDeklaracjaWspolne::StworzPodmiot(const QString &poz, const QString &wybor, bool adres)
{
    // Both spouse switches are off, so oPodmiot2 is not touched.
    return StworzPodmioty(poz, {}, false, wybor, {}, false, adres);
}

EDeklaracjaWspolne &EDeklaracjaWspolne::StworzPodmiotMalzonek(const QString &poz, const QString &wybor,
                                                              bool adres)
{
    if (!oFD)
        return *this;
    auto p = std::make_shared<EDeklaracjaOsobaFizyczna>(QStringLiteral("Podmiot2"));
    p->cRola = QStringLiteral("Małżonek");
    p->cPoz = poz;
    auto o = std::make_shared<EDeklaracjaIdentyfikatorOsobyFizycznej>();
    EDEKUTILS_WYPELNIJPODMIOTOSOBA_MALZONEK(*this, *o, *oFD, wybor);
    o->Stworz();
    p->oOsoba = Value(o);
    if (adres) {
        auto a = std::make_shared<EDeklaracjaAdres>();
        a->cRodzajAdresu = QStringLiteral("RAD");
        // The spouse's address is kept only if the call reports success; otherwise oAdres stays
        // unset and "AdresZamieszkania" is not written for the spouse.
        if (EDEKUTILS_WYPELNIJPODMIOTADRES_MALZONEK(*this, *a, *oFD)) {
            a->Stworz();
            p->oAdres = Value(a);
        }
    }
    p->Stworz();
    oPodmiot2 = Value(p);
    return *this;
}

XmlNode EDeklaracjaWspolne::StworzXMLZalacznika(const XmlNode &rodzic, const QString &nazwa, bool podmioty,
                                                bool podmiotyPlasko)
{
    // A name in cZalacznik, as DodajJakoZalacznik sets it, wins over the caller's.
    const QString element = cZalacznik.isText() && !cZalacznik.text().isEmpty() ? cZalacznik.text() : nazwa;
    if (!rodzic) {
        // With no parent the declaration starts a document of its own and holds it in
        // oXMLDocument; otherwise its element joins the parent's document.
        oXMLDocument = std::make_shared<XMLDOCUMENT>();
        const XmlNode korzen = oXMLDocument->GetRootElement();
        oXMLDeklaracja = korzen->addChild(XMLOBJECT::nowy(korzen, element));
    } else {
        oXMLDeklaracja = rodzic->addChild(XMLOBJECT::nowy(rodzic, element));
    }
    const XmlNode e = oXMLDeklaracja;
    if (const auto n = Naglowek())
        n->StworzXML(e);
    if (podmioty) {
        if (podmiotyPlasko) {
            // In the flat form the identification itself becomes the subject's element, named by
            // cPodmiotXML. The person's own StworzXML is bypassed, so neither the "poz" attribute
            // nor the address is written, and the role is set here.
            for (const Value *pv : {&oPodmiot, &oPodmiot2}) {
                const auto p = czesc<EDeklaracjaOsobaFizyczna>(*pv);
                const auto o = p ? p->Osoba() : nullptr;
                if (!o)
                    continue;
                // Bypassing the person also skips the usual passing on of prefixes, so they are
                // copied by hand, but only to an identification that inherits them.
                if (o->lDziedziczPrzedrostek) {
                    o->cPrzedrostek = p->cPrzedrostek;
                    o->cPrzedrostekDlaDzieci = p->cPrzedrostekDlaDzieci;
                }
                const XmlNode pe = o->StworzXML(e, p->cPodmiotXML);
                if (!p->cRola.isEmpty())
                    pe->setAtribute(QStringLiteral("rola"), p->cRola);
            }
        } else {
            for (const Value *pv : {&oPodmiot, &oPodmiot2})
                if (const auto p = czesc<EDeklaracjaCzesc>(*pv))
                    p->StworzXML(e);
        }
        // Belongs to the subjects: it is not called when they are left out.
        StworzPoPodmiocieXML(e);
    }
    DodajPozycjeXML(e);
    DodajOswiadczeniaIPouczeniaXML();
    if (!cPrzedrostek.isEmpty())
        e->setPrefix(cPrzedrostek);
    return e;
}

void EDeklaracjaWspolne::PrzygotujDoSerializacji(ValueList &odlozone)
{
    // The form data are no member of the stored form: only the base's link
    // needs putting aside.
    EDeklaracja::PrzygotujDoSerializacji(odlozone);
}

void EDeklaracjaWspolne::PoprawPoSerializacji(ValueList &odlozone)
{
    EDeklaracja::PoprawPoSerializacji(odlozone);
}

bool EDeklaracjaWspolne::DodajJakoZalacznik(const QString &przedrostek, const QString &nazwa,
                                            FormularzDane *fd, const Value &parametry)
{
    if (!fd)
        return false;
    const std::shared_ptr<EDeklaracja> z = fd->StworzEDeklaracje();
    if (!z)
        return false;
    // These are set before attaching, so the declaration joins the list with its element name,
    // prefix and parameters in place. False means that nothing was attached.
    z->cZalacznik = Value(nazwa);
    z->cPrzedrostek = przedrostek;
    z->xParametryTworzenia = parametry;
    DodajZalacznik(z);
    return true;
}

void EDeklaracjaWspolne::DodajUwage(const QString &uwaga)
{
    const std::shared_ptr<EDeklaracja> g = Glowna();
    EDeklaracja &cel = g ? *g : *this;
    // A note already in the list is neither traced nor added again, so checks may be repeated.
    if (cel.ListaUwag().contains(uwaga))
        return;
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(uwaga);
    cel.DodajUwageWlasna(uwaga);
}

QString EDeklaracjaWspolne::TrescPola(const Value &poleLubTekst) const
{
    if (poleLubTekst.isText())
        return poleLubTekst.text();
    if (!poleLubTekst.isNumber() || !oFD)
        return {};
    const int pole = int(poleLubTekst.number().toInt64());
    QString tresc;
    const int ile = oFD->PoleLiczbaSub(pole);
    // Joins the field's parts with single spaces; the outer trim keeps empty parts from leaving
    // gaps. Parts "A", "" and "B" give "A", "A" and then "A B".
    for (int s = 1; s <= ile; ++s)
        tresc = (tresc.trimmed() + QLatin1Char(' ') + oFD->Pole(pole, s).trimmed()).trimmed();
    return tresc;
}

void EDeklaracjaWspolne::WymaganaTresc(const Value &poleLubTekst, const QString &uwaga)
{
    // A number is taken as a field of the form, and without form data its content counts as
    // missing, so the note is added.
    if (TrescPola(poleLubTekst).trimmed().isEmpty())
        DodajUwage(uwaga);
}

void EDeklaracjaWspolne::UwagaPrzyblizonegoUrzedu(const QString &nazwaWFormularzu, const QString &kod)
{
    DodajUwage(QStringLiteral("Urząd skarbowy \"") + nazwaWFormularzu.trimmed() +
               QStringLiteral("\" rozpoznano jako: ") + ZdekodujKodUrzedu(kod) + QStringLiteral(" (") + kod +
               QStringLiteral("). Sprawdź urząd skarbowy."));
}

void EDeklaracjaWspolne::WymaganaWartoscNiezerowa(const Value &poleLubTekst, const QString &uwaga)
{
    if (val(TrescPola(poleLubTekst)).isZero()) {
        // The note goes to the main declaration as in DodajUwage, but straight through
        // DodajUwageWlasna, without the check for repeats or the trace made there.
        const std::shared_ptr<EDeklaracja> g = Glowna();
        (g ? *g : static_cast<EDeklaracja &>(*this)).DodajUwageWlasna(uwaga);
    }
}

} // namespace kl
