#include "basics/bridge/Kalmir.h"

#include "basics/bridge/KatalogProgramu.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/OpenWeb.h"
#include "suite/functions/Paths.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Registry.h"
#include "suite/functions/tables/FirmContext.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace kl {

namespace {

// The download page until the setting names the real one; the reserved
// .example name cannot lead anyone to somebody else's site.
const QString kDomyslnyAdres = QStringLiteral("https://pobierz.wertola-borealii.example/kalmir/");

bool wKatalogu(int rok)
{
    return rok >= 2018 && rok <= 2024;
}

// A value keeps no double quote, as it did when it stood quoted in a
// command line.
QString bezCudzyslowow(const QString &tekst)
{
    QString t = tekst;
    t.remove(QLatin1Char('"'));
    return t;
}

// A registered folder names a program only when it is absolute: a relative
// one would depend on the folder the program was started from.
QString programZarejestrowany(const QString &katalog)
{
    if (katalog.isEmpty() || !QDir::isAbsolutePath(katalog))
        return {};
    return katalog + QStringLiteral("/Rok");
}

} // namespace

QString Kalmir::instPath(std::optional<int> rok)
{
    const int r = rok.value_or(QDate::currentDate().year() - 1);
    return QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER,
                         QStringLiteral("Software\\Kalmir ") + QString::number(r),
                         QStringLiteral("InstPath"));
}

QString Kalmir::programWKatalogu(int rok)
{
    return wertola::KatalogProgramu() + QStringLiteral("/Kalmir") + QString::number(rok);
}

void Kalmir::pobierz(std::optional<int>)
{
    OPENWEB(adresPobierania());
}

QString Kalmir::adresPobierania()
{
    const QString ustawiony =
        QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Kalmir"),
                      QStringLiteral("AdresPobierania"));
    // Only a web page: any other address could make the desktop run something.
    const QUrl url(ustawiony, QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
        !url.host().isEmpty())
        return ustawiony;
    return kDomyslnyAdres;
}

bool Kalmir::jestZainstalowane(int rok)
{
    if (wKatalogu(rok))
        return QFileInfo(programWKatalogu(rok)).isFile();
    const QString program = programZarejestrowany(instPath(rok));
    return !program.isEmpty() && QFileInfo(program).isFile();
}

Kalmir::Wywolanie Kalmir::wywolanie(int rok, const Value &parametry)
{
    Diagnostyka &diagnostyka = DIAGNOSTYKA();
    QStringList argumenty;
    if (diagnostyka.wlaczona())
        argumenty << QStringLiteral("-d");
    argumenty << QStringLiteral("-f") << bezCudzyslowow(NORMALIZEDIR(KatalogKorzenia()));
    if (parametry.isArray()) {
        for (const Value &element : parametry.items()) {
            if (element.isText()) {
                argumenty << bezCudzyslowow(element.text());
            } else if (element.isArray() && element.size() == 2 && element.items()[0].isText() &&
                       element.items()[1].isText()) {
                argumenty << QStringLiteral("-") + element.items()[0].text()
                          << bezCudzyslowow(element.items()[1].text());
            } else if (diagnostyka.wlaczona()) {
                diagnostyka.Assert();
            }
        }
    }
    if (wKatalogu(rok))
        return {programWKatalogu(rok), argumenty};
    // A separately installed program takes no command line.
    return {programZarejestrowany(instPath(rok)), {}};
}

void Kalmir::uruchom(int rok, const Value &parametry)
{
    const Wywolanie w = wywolanie(rok, parametry);
    if (!w.program.isEmpty())
        URUCHOM(w.program, w.argumenty);
}

} // namespace kl
