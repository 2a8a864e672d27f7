/*
 * Loads and saves seven template texts as child elements of Szablony in an XML file. One table of
 * names and pointers drives loading, saving and access by member name, so an element and its
 * member share a name. The folder set by the constructor or init decides which file both
 * directions use.
 */
#include "basics/tax/Szablony.h"

#include "runtime/Conversions.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/documents/odczytajTekst.h"
#include "suite/functions/tables/FirmContext.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <utility>

namespace kl {

namespace {

// The seven texts in the order the file holds them.
std::array<std::pair<const char *, QString *>, 7> teksty(Szablony &s)
{
    // The pointers lead into s, so the result must not outlive it. A text added here is also
    // loaded, saved and exposed by name.
    return {{{"RWTytul", &s.RWTytul},
             {"RWNaglowek", &s.RWNaglowek},
             {"RWStopka", &s.RWStopka},
             {"RNTytul", &s.RNTytul},
             {"RNNaglowek", &s.RNNaglowek},
             {"RNStopka", &s.RNStopka},
             {"RPodpis", &s.RPodpis}}};
}

} // namespace

Szablony::Szablony(const QString &katalog)
{
    init(katalog);
}

void Szablony::init(const QString &katalog)
{
    cKatalog = katalog.isEmpty() ? KatalogKorzenia() : katalog;
}

QString Szablony::className() const
{
    return QStringLiteral("Szablony");
}

void Szablony::members(Members &m)
{
    for (auto &[nazwa, tekst] : teksty(*this))
        m.member(nazwa, *tekst);
}

QString Szablony::sciezka() const
{
    // The folder is joined as it stands, so it must already end with a separator.
    return cKatalog + QStringLiteral("Szablony.xml");
}

void Szablony::load()
{
    XMLDOCUMENT dokument;
    const QString plik = sciezka();
    // Clearing comes before the existence check, so a repeated load keeps nothing from an earlier
    // one.
    for (auto &[nazwa, tekst] : teksty(*this))
        tekst->clear();
    if (!QFileInfo::exists(plik))
        return;
    QFile f(plik);
    // An unreadable or broken file leaves the texts that could be found.
    if (f.open(QIODevice::ReadOnly))
        dokument.load(odczytajTekst(f.readAll()));
    for (auto &[nazwa, tekst] : teksty(*this)) {
        if (const XmlNode wezel =
                dokument.selectSingleNode(QStringLiteral("/Szablony/") + QLatin1String(nazwa)))
            *tekst = wezel->getValue();
    }
}

void Szablony::save()
{
    XMLDOCUMENT dokument;
    const XmlNode korzen = dokument.GetRootElement();
    const XmlNode szablony = korzen->addChild(XMLOBJECT::nowy(korzen, QStringLiteral("Szablony")));
    for (auto &[nazwa, tekst] : teksty(*this))
        szablony->addChild(XMLOBJECT::nowy(szablony, QLatin1String(nazwa), alltrim(*tekst)));
    dokument.save({}, sciezka());
}

} // namespace kl
