/*
 * Rounds amounts, tidies folder paths and starts programs. URUCHOM uses the starter last set
 * through ustawUruchamiacz, which hands back the previous one so that a caller can restore it.
 */
#include "annual/engine/FunkcjeBiblioteki.h"

#include <QDir>
#include <QProcess>

namespace kl {

namespace {

Uruchamiacz &uruchamiacz()
{
    static Uruchamiacz u;
    return u;
}

} // namespace

Decimal ZAOKRAGLIJ(const Decimal &n, int decimals)
{
    return n.rounded(decimals, Rounding::HalfAwayFromZero);
}

QString NORMALIZEDIR(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    p = QDir::cleanPath(p);
    // A path such as "a/.." cleans to ".", which is returned as empty.
    if (p == QLatin1String("."))
        return QString();
    return p;
}

bool URUCHOM(const QString &program, const QStringList &arguments)
{
    if (uruchamiacz())
        return uruchamiacz()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

Uruchamiacz ustawUruchamiacz(Uruchamiacz nowy)
{
    Uruchamiacz poprzedni = std::move(uruchamiacz());
    uruchamiacz() = std::move(nowy);
    return poprzedni;
}

} // namespace kl
