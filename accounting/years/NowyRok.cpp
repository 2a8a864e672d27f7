#include "accounting/years/NowyRok.h"

#include "accounting/company/KontekstFirmy.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "basics/years/DaneRoczne.h"
#include "runtime/workarea/FileNames.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kl::wertola {

namespace {

QString katalogRoku(int rok)
{
    QString korzen = publiczne().KatalogKorzenia;
    if (!korzen.endsWith(QLatin1Char('/')))
        korzen += QLatin1Char('/');
    return korzen + QString::number(rok) + QLatin1Char('/');
}

// A table's DBF with its memo file, whatever the letter case; each copied
// beside its name and renamed, so a stopped copy leaves no table behind.
bool przeniesTabele(const QString &z, const QString &do_, const QString &nazwa)
{
    for (const QString &rozszerzenie :
         {QStringLiteral(".dbf"), QStringLiteral(".dbt"), QStringLiteral(".fpt")}) {
        const QString zrodlo = findFile(z, nazwa.toLower() + rozszerzenie);
        if (!QFileInfo(zrodlo).isFile())
            continue;
        const QString cel = do_ + QFileInfo(zrodlo).fileName();
        const QString tymczasowy = cel + QStringLiteral(".tmp");
        QFile::remove(tymczasowy);
        if (!QFile::copy(zrodlo, tymczasowy) || !QFile::rename(tymczasowy, cel)) {
            QFile::remove(tymczasowy);
            return false;
        }
    }
    return true;
}

// The company record carried over now belongs to the new year.
void przenumerujFirme(int z, int na)
{
    if (OTWORZZBIOR(QStringLiteral("FIRMA")) < 0)
        return;
    WorkArea *a = FirmContext::current()->areas().current();
    if (a->fieldPos(u"ROK") > 0) {
        for (a->goTop(); !a->eof(); a->skip()) {
            if (a->get(u"ROK").number() == Decimal(z) && RECLOCK()) {
                a->put(u"ROK", Value(Decimal(na)));
                a->flush();
                RECUNLOCK();
            }
        }
    }
    ZAMKNIJZBIOR();
}

void ustawRok(int rok)
{
    publiczne().RokKsiegowy = rok;
    publiczne().KatalogDanych = katalogRoku(rok);
    otworzKontekstFirmy();
}

} // namespace

NowyRok::NowyRok() : rok(publiczne().RokKsiegowy + 1) {}

QStringList NowyRok::tablePrzenoszone()
{
    return {QStringLiteral("FIRMA"),  QStringLiteral("WSPOLNIK"), QStringLiteral("KONTA"),
            QStringLiteral("KLIENT"), QStringLiteral("TOWAR"),    QStringLiteral("STVAT")};
}

bool NowyRok::utworz()
{
    const QString cel = katalogRoku(rok);
    if (QFileInfo::exists(katalogRoku(rok).chopped(1))) {
        NIEPOWODZENIE(QStringLiteral("Dane dla roku ") + QString::number(rok) +
                      QStringLiteral(" już istnieją"));
        return false;
    }
    // The latest earlier year with data hands its tables on.
    otworzKontekstFirmy();
    const int poprzedniRok = DaneRoczne::pobierzOstatniRok(rok - 1);
    if (!QDir().mkpath(cel)) {
        NIEPOWODZENIE(QStringLiteral("Nie można utworzyć katalogu danych roku ") + QString::number(rok) +
                      QChar(13) + QChar(13) + cel);
        return false;
    }
    m_poprzedni = poprzedniRok;
    if (poprzedniRok > 0) {
        const QString z = katalogRoku(poprzedniRok);
        for (const QString &nazwa : tablePrzenoszone()) {
            if (!przeniesTabele(z, cel, nazwa)) {
                NIEPOWODZENIE(QStringLiteral("Nie można przenieść tabeli ") + nazwa +
                              QStringLiteral(" z roku ") + QString::number(poprzedniRok) +
                              QStringLiteral(" do roku ") + QString::number(rok));
                QDir(cel).removeRecursively();
                return false;
            }
        }
    }
    ustawRok(rok);
    if (poprzedniRok > 0)
        przenumerujFirme(poprzedniRok, rok);
    oOkno = std::make_unique<EdycjaFirmy>(poprzedniRok > 0 ? QStringLiteral("Poprawianie danych firmy")
                                                           : QStringLiteral("Tworzenie nowej firmy"));
    return true;
}

} // namespace kl::wertola
