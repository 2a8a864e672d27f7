/*
 * Opens tables of the current firm and closes them in reverse order, using a per-thread stack of
 * area numbers. otworz resolves the name, opens the table, finds the row of the year if asked, and
 * pushes the number only when all of that has succeeded. zamknij pops the latest number, makes
 * that area the selected one and closes it.
 */
#include "suite/core/workarea/KONTEKSTZBIORU.h"

#include "runtime/workarea/WorkArea.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace kl {

namespace {

// A path from a caller that spelled the file's case as it saw it elsewhere.
QString plikTabeli(const QString &sciezka)
{
    QFileInfo info(sciezka);
    const QString szukany =
        info.suffix().isEmpty() ? info.fileName() + QStringLiteral(".dbf") : info.fileName();
    const QDir katalog = info.dir();
    // An exact match wins; the directory is scanned only when the spelling differs from the name
    // on disk.
    if (katalog.exists(szukany))
        return katalog.filePath(szukany);
    const QStringList wpisy = katalog.entryList(QDir::Files);
    for (const QString &w : wpisy) {
        if (w.compare(szukany, Qt::CaseInsensitive) == 0)
            return katalog.filePath(w);
    }
    return katalog.filePath(szukany);
}

bool naWierszuRoku(WorkArea &obszar, const Value &rok)
{
    const int pole = obszar.fieldPos(u"ROK_KS");
    if (pole <= 0)
        return false;
    // Anything but a number, the default empty Value included, means the current accounting year.
    const Decimal szukany = rok.isNumber() ? rok.number() : Decimal(RokKsiegowy());
    // Returning from inside the loop leaves the area on the matching row, which is the position
    // otworz promises.
    for (bool jest = obszar.goTop(); jest && !obszar.eof(); jest = obszar.skip(1)) {
        if (obszar.get(pole).number() == szukany)
            return true;
    }
    return false;
}

} // namespace

std::vector<int> &KontekstZbioru::otwarte()
{
    thread_local std::vector<int> stos;
    return stos;
}

bool KontekstZbioru::otworz(const QString &tabela, int tryb, const Value &rok)
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return false;
    // Callers write the firm's paths with either separator.
    QString nazwa = tabela.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (nazwa.contains(QLatin1Char('/')))
        nazwa = plikTabeli(nazwa);
    const int numer = OTWORZZBIOR(nazwa);
    if (numer <= 0)
        return false;
    WorkArea *obszar = firma->areas().area(numer);
    // The number is not on the stack yet, so zamknij could not reach this table and it must be
    // closed here.
    if (tryb == 1 && (!obszar || !naWierszuRoku(*obszar, rok))) {
        ZAMKNIJZBIOR();
        return false;
    }
    otwarte().push_back(numer);
    return true;
}

bool KontekstZbioru::zamknij()
{
    FirmContext *firma = FirmContext::current();
    std::vector<int> &stos = otwarte();
    if (!firma || stos.empty())
        return false;
    const int numer = stos.back();
    // Popped before the check, so an area already closed elsewhere fails once and does not block
    // the entries below it.
    stos.pop_back();
    if (!firma->areas().area(numer))
        return false;
    // The opener leaves the area selected; a caller may have moved elsewhere.
    if (firma->areas().selected() != numer)
        firma->areas().select(numer);
    return ZAMKNIJZBIOR();
}

KontekstZbioru KONTEKSTZBIORU()
{
    return {};
}

} // namespace kl
