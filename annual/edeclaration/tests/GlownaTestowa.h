#pragma once

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWspolne.h"
#include "annual/edeclaration/XmlSerializator.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kl::test {

// A main return attaching one form's e-declaration as the real returns do:
// with their prefix, element name and creation parameter.
class GlownaTestowa : public EDeklaracjaWspolne {
public:
    GlownaTestowa(FormularzDane *zalacznik, QString przedrostek, QString nazwa, Value parametr = {})
        : m_zalacznik(zalacznik), m_przedrostek(std::move(przedrostek)), m_nazwa(std::move(nazwa)),
          m_parametr(std::move(parametr))
    {
    }
    void Stworz() override
    {
        dodano = DodajJakoZalacznik(m_przedrostek, m_nazwa, m_zalacznik, m_parametr);
        EDeklaracja::Stworz();
    }
    bool dodano = false;

private:
    FormularzDane *m_zalacznik;
    QString m_przedrostek;
    QString m_nazwa;
    Value m_parametr;
};

// Builds a main return over `fd` into `glowna` and writes it; gives the
// attachment's own declaration in `zalacznik` and returns the first element
// the main return writes under "Zalaczniki" (none when it wrote none).
inline XmlNode dolaczDoGlownej(std::shared_ptr<GlownaTestowa> &glowna,
                               std::shared_ptr<EDeklaracja> &zalacznik, FormularzDane &fd,
                               const QString &przedrostek, const QString &nazwa, Value parametr = {})
{
    glowna = std::make_shared<GlownaTestowa>(&fd, przedrostek, nazwa, std::move(parametr));
    glowna->Stworz();
    EXPECT_TRUE(glowna->dodano);
    glowna->StworzXML();
    const auto lista = glowna->aZalaczniki.items();
    EXPECT_EQ(lista.size(), 1u);
    zalacznik = lista.empty() ? nullptr : std::dynamic_pointer_cast<EDeklaracja>(lista.front().object());
    for (const XmlNode &c : glowna->oXMLDeklaracja->getChildList())
        if (c->name() == QLatin1String("Zalaczniki")) {
            const auto dzieci = c->getChildList();
            return dzieci.empty() ? nullptr : dzieci.front();
        }
    return nullptr;
}

// The first line of each message shown.
inline QStringList pierwszeWiersze(const std::vector<ShownDialog> &pokazane)
{
    QStringList w;
    for (const ShownDialog &d : pokazane)
        w << d.text.section(QStringLiteral("\r\n"), 0, 0);
    return w;
}

} // namespace kl::test
