/*
 * Installs the terminate handler, registers the table functions, records which database engines
 * are ready and fills in default application settings. The engine state is one static object,
 * written by APPDBESYS and read through silnikiBazyDanych, so both its flags are false until that
 * hook runs.
 */
#include "suite/application/HakiAplikacji.h"

#include "suite/core/Diagnostyka.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/functions/RaiseError.h"
#include "suite/functions/tables/DictionaryFunctions.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace kl {

namespace {

SilnikiBazyDanych &silniki()
{
    static SilnikiBazyDanych s;
    return s;
}

// Rethrowing is how an exception_ptr gets back to typed catch clauses; the last one covers thrown
// values of other types.
QString tekstBledu(std::exception_ptr blad)
{
    try {
        std::rethrow_exception(blad);
    } catch (const RuntimeError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("nieznany błąd");
    }
}

// A terminate handler must not return. It also runs without a current exception, for example on a
// direct std::terminate, and blad is then null.
[[noreturn]] void bladNieobsluzony()
{
    const std::exception_ptr blad = std::current_exception();
    const QString tekst =
        QStringLiteral("Błąd krytyczny: ") + (blad ? tekstBledu(blad) : QStringLiteral("program przerwany"));
    std::fprintf(stderr, "%s\n", tekst.toLocal8Bit().constData());
    std::fflush(stderr);
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
    std::abort();
}

} // namespace

void APPERRORSYS()
{
    std::set_terminate(bladNieobsluzony);
}

void APPDBESYS(bool lSerwerSql)
{
    registerTableFunctions();
    silniki().przygotowane = true;
    silniki().serwerSql = lSerwerSql;
}

const SilnikiBazyDanych &silnikiBazyDanych()
{
    return silniki();
}

void APPAPPSYS()
{
    if (!Opcje())
        Opcje() = std::make_shared<OPCJERDZENIA>();
    if (QCoreApplication::organizationName().isEmpty())
        QCoreApplication::setOrganizationName(QStringLiteral("Wertola Borealii"));
}

} // namespace kl
