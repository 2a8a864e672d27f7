/*
 * Start-up steps for printing, the query functions and the table dictionary. The printing steps
 * share one state object, which DRUKARKAINIT clears and DRUKARKASTWORZ then fills, so they must
 * run in that order.
 */
#include "annual/shell/startup/UslugiStartowe.h"

#include "annual/shell/startup/ZmienneProgramu.h"
#include "suite/functions/tables/DictionaryFunctions.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/printer/DrukarkaZadanie.h"

#include <QDir>

namespace kl {

namespace {

StanDrukowania &drukowanie()
{
    static StanDrukowania s;
    return s;
}

} // namespace

QString CURDIREX()
{
    return QDir::cleanPath(QDir::currentPath());
}

void DRUKARKAINIT()
{
    ZRESETUJDOWYBORUDRUKARKI();
    DRUKARKAUSTALORIENTACJEPREFEROWANA(1);
    drukowanie() = StanDrukowania{};
}

void DRUKARKASTWORZ()
{
    // Copied here: a later change of IgnorujOgraniczeniaDrukarki shows only after another call.
    drukowanie().ignorujOgraniczenia = zmienneProgramu().IgnorujOgraniczeniaDrukarki;
    drukowanie().gotowe = true;
}

const StanDrukowania &stanDrukowania()
{
    return drukowanie();
}

void XQLENGINE()
{
    registerTableFunctions();
}

void XDLENGINE()
{
    TableDictionary::instance();
}

} // namespace kl
