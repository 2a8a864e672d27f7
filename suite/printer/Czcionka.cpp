#include "suite/printer/Czcionka.h"

#include <QFontMetricsF>

#include <map>

namespace kl {

namespace {
// Glyphs are laid out at this pixel size and scaled to the size asked for,
// so that fractional heights and condensed widths draw alike on every device.
constexpr int ROZMIAR_WZORCA = 64;

struct Miary {
    QFont font;
    double sredniaSzerokosc;
};

const Miary &miaryKroju(const QString &kroj)
{
    static std::map<QString, Miary> pamiec;
    auto it = pamiec.find(kroj);
    if (it == pamiec.end()) {
        QFont f(kroj);
        f.setPixelSize(ROZMIAR_WZORCA);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        const double srednia = QFontMetricsF(f).averageCharWidth();
        it = pamiec.emplace(kroj, Miary{f, srednia > 0 ? srednia : ROZMIAR_WZORCA * 0.44}).first;
    }
    return it->second;
}
} // namespace

QString Czcionka::krojDla(const QString &nazwa)
{
    const QString n = nazwa.trimmed().toLower();
    if (n == QLatin1String("arial") || n.isEmpty())
        return QStringLiteral("Liberation Sans");
    if (n == QLatin1String("times new roman"))
        return QStringLiteral("Liberation Serif");
    if (n == QLatin1String("courier new"))
        return QStringLiteral("Liberation Mono");
    return nazwa;
}

void Czcionka::utworz()
{
    const Miary &m = miaryKroju(krojDla(nazwa));
    m_wzorzec = m.font;
    m_sy = wysokosc > 0 ? wysokosc / ROZMIAR_WZORCA : 0;
    // The face's own average width at the height asked for; the width given
    // narrows or widens it from there.
    const double wlasna = m.sredniaSzerokosc * m_sy;
    m_sx = szerokosc > 0 && wlasna > 0 ? m_sy * szerokosc / wlasna : m_sy;
    m_utworzona = true;
}

double Czcionka::szerokoscTekstu(const QString &tekst) const
{
    if (!m_utworzona)
        return 0;
    return QFontMetricsF(m_wzorzec).horizontalAdvance(tekst) * m_sx;
}

double Czcionka::wysokoscTekstu() const
{
    if (!m_utworzona)
        return 0;
    return QFontMetricsF(m_wzorzec).height() * m_sy;
}

} // namespace kl
