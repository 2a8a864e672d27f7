/*
 * Works out the schema folder and the namespace addresses from one settings object shared by the
 * whole program.
 */
#include "annual/edeclaration/EDeklaracjaUstawienia.h"

#include <QCoreApplication>
#include <QDir>

namespace kl {

QString EDeklaracjaUstawienia::KatalogSchematow() const
{
    if (!katalogSchematow.isEmpty())
        return katalogSchematow;
    QString rdzen = katalogRdzenia;
    // Qt knows the program's folder only once an application object exists; before that the
    // working folder serves.
    if (rdzen.isEmpty())
        rdzen = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return rdzen + QStringLiteral("/EDeklaracje");
}

QString EDeklaracjaUstawienia::Przestrzen(const QString &sciezka) const
{
    QString adres = adresRepozytorium;
    // The path brings its own leading slash.
    while (adres.endsWith(QLatin1Char('/')))
        adres.chop(1);
    return adres + sciezka;
}

EDeklaracjaUstawienia &ustawieniaEDeklaracji()
{
    static EDeklaracjaUstawienia u;
    return u;
}

} // namespace kl
