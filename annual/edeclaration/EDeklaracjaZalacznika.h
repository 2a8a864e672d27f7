#pragma once

#include "annual/edeclaration/EDeklaracjaWspolne.h"

#include <QString>

namespace kl {

class EDeklaracjaInterfejs;

// Whether an attachment's element carries the subjects: always, or only
// when the main return creates it with the parameter 1 (the PIT-36; the
// older years' writers took one more text there, which they ignored).
enum class PodmiotyZalacznika { Zawsze, PrzyParametrze1 };

// The e-declaration of a form that a main return attaches, written as one
// element `element`: a document of its own, and the element under the main
// return's "Zalaczniki". An attachment shows no rows of its own in the
// preview.
class KL_EXPORT EDeklaracjaZalacznika : public EDeklaracjaWspolne {
public:
    void StworzXML() override { zapisz(nullptr); }
    void StworzXMLW(const XmlNode &rodzic) override { zapisz(rodzic); }
    void WypelnijWierszeIntefejsu(EDeklaracjaInterfejs &) override {}

protected:
    EDeklaracjaZalacznika(FormularzDane *fd, QString element, PodmiotyZalacznika podmioty,
                          bool podmiotyPlasko)
        : EDeklaracjaWspolne(fd), m_element(std::move(element)), m_podmioty(podmioty),
          m_podmiotyPlasko(podmiotyPlasko)
    {
    }

private:
    XmlNode zapisz(const XmlNode &rodzic)
    {
        const bool zPodmiotami =
            m_podmioty == PodmiotyZalacznika::Zawsze ||
            (xParametryTworzenia.isNumber() && xParametryTworzenia.number() == Decimal(1));
        return StworzXMLZalacznika(rodzic, m_element, zPodmiotami, m_podmiotyPlasko);
    }

    QString m_element;
    PodmiotyZalacznika m_podmioty;
    bool m_podmiotyPlasko;
};

} // namespace kl
