/*
 * Keeps the program-wide variables as function-local statics, made on first use and returned by
 * reference, so that readers and writers share one instance. GlowneOkno records the title and
 * passes it on only once a setter is installed.
 */
#include "annual/shell/ZmiennePubliczne.h"

#include "annual/profile/YearProfile.h"

namespace kl {

bool &POKAZUJ_INFORMACJE()
{
    static bool pokazuj = true;
    return pokazuj;
}

QString &KatalogProgramu()
{
    static QString katalog;
    return katalog;
}

QString &cKatalogZDanymiFirmy()
{
    static QString katalog;
    return katalog;
}

} // namespace kl

#include <QWidget>

namespace kl {

GlowneOkno &GOkno()
{
    static GlowneOkno okno;
    return okno;
}

void GlowneOkno::ustawNazwe(const QString &nazwa)
{
    const QString n = nazwa.trimmed();
    // A name of blanks only leaves the program's name alone as the title.
    tytul = n.isEmpty() ? NazwaProgramu() : n + QStringLiteral(" - ") + NazwaProgramu();
    if (ustawTytul)
        ustawTytul(tytul);
}

void GlowneOkno::UaktualnijTlo()
{
    if (drawingArea)
        drawingArea->update();
}

QString NazwaProgramu()
{
    return QStringLiteral("Kalmir ") + profil().rokTekst();
}

} // namespace kl
