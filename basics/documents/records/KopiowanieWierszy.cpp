/*
 * Copies the current document row into another table, moves it by copying and then deleting the
 * source, and builds two VAT texts: the marking line of a row and a filter expression. copyRecord
 * and moveRecord both go through kopiuj, whose result tells the move whether it may delete. The
 * row functions act on the selected work area, so the order of selections matters: the memos are
 * read while the source is selected and written once the target is.
 */
#include "basics/documents/records/KopiowanieWierszy.h"

#include "basics/documents/FunkcjeKsiegowe.h"
#include "basics/partners/WierszBiezacy.h"
#include "runtime/Conversions.h"
#include "suite/core/Diagnostyka.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QStringList>

namespace kl {

namespace {

void zglosBlad(const QString &opis)
{
    // Errors go only to the trace; nothing is thrown, and the caller carries on.
    DIAGNOSTYKA().trace(QStringLiteral("raportujBlad: ") + opis);
}

bool ustawione(QStringView pole)
{
    return wiersz::wartosc(pole).logical();
}

// The copy; false when no new row was made, so that a move keeps its source.
bool kopiuj(const QString &zrodlo, const QString &cel, bool zamknij)
{
    // Remembered before the target is opened, so that the source can be selected again even when
    // the opening fails.
    const int obszarZrodla = wiersz::wybrany();
    const int obszarCelu = OTWORZZBIOR(cel);
    wiersz::wybierz(obszarZrodla);
    if (obszarCelu <= 0) {
        zglosBlad(QStringLiteral("copyRecord: ") + XQLERROR());
        return false;
    }
    // Read through the memo rules, which on the SQL server ask by the row's ID.
    const QString notatki = FunkcjeKsiegowe::NOTATKI(Value(), zrodlo);
    const QString opis = FunkcjeKsiegowe::OPIS_KDBR(Value(), zrodlo);
    const bool skopiowany = COPYRECORD(
        Value(obszarZrodla), Value(obszarCelu), Value(),
        Value::array({Value(QStringLiteral("NOTATKI")), Value(QStringLiteral("OPIS_KDBR"))}), false);
    if (!skopiowany)
        zglosBlad(QStringLiteral("copyRecord: ") + XQLERROR());
    wiersz::wybierz(obszarCelu);
    // Without a new row the target's current row is somebody else's: nothing is written.
    if (skopiowany) {
        // An empty memo is not written; the new row keeps what COPYRECORD gave it.
        if (!alltrim(notatki).isEmpty())
            FunkcjeKsiegowe::NOTATKI(Value(notatki), cel);
        if (!alltrim(opis).isEmpty())
            FunkcjeKsiegowe::OPIS_KDBR(Value(opis), cel);
    }
    // Unlocking and closing act on the selected area, so both come before the source is selected
    // again. This also runs after a failed copy.
    if (zamknij) {
        RECUNLOCK();
        ZAMKNIJZBIOR();
        wiersz::wybierz(obszarZrodla);
    }
    return skopiowany;
}

} // namespace

void FunkcjeKsiegoweKopiowanie::copyRecord(const QString &zrodlo, const QString &cel, bool zamknij)
{
    // The result is dropped, so a caller of copyRecord learns of a failure only from the trace.
    kopiuj(zrodlo, cel, zamknij);
}

void FunkcjeKsiegoweKopiowanie::moveRecord(const QString &zrodlo, const QString &cel)
{
    const int wybrany = wiersz::wybrany();
    const bool skopiowany = kopiuj(zrodlo, cel, true);
    wiersz::wybierz(wybrany);
    // A row that was not copied is not lost.
    if (skopiowany && !XQLDELETERECORD(zrodlo))
        zglosBlad(QStringLiteral("moveRecord: ") + XQLERROR());
}

QString FunkcjeKsiegoweKopiowanie::ov()
{
    QStringList oznaczenia;
    const QString oznaczenieVat = alltrim(wiersz::tekst(u"OZN_VAT"));
    if (!oznaczenieVat.isEmpty())
        oznaczenia << oznaczenieVat;
    for (int n = 1; n <= 13; ++n) {
        // Padded to two digits: 5 reads the field GTU_05 and gives the marking GTU-05.
        const QString numer = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (ustawione(QString(QStringLiteral("GTU_") + numer)))
            oznaczenia << QStringLiteral("GTU-") + numer;
    }
    // The field's name is its marking text.
    static const char *const pola[] = {"SW",     "EE",    "WSTO_EE",    "IED",       "TP",
                                       "TT_WNT", "TT_D",  "MR_T",       "MR_UZ",     "I_42",
                                       "I_63",   "B_SPV", "B_SPV_DOST", "B_MPV_PROW"};
    for (const char *pole : pola) {
        const QString nazwa = QString::fromLatin1(pole);
        if (ustawione(nazwa))
            oznaczenia << nazwa;
    }
    // The sign of BRUTTO picks the paragraph: -100 gives ust.1, while 0 or 100 gives ust.4. A row
    // without the field gets the text that names both.
    if (ustawione(u"ZLY_DLUG")) {
        if (!wiersz::maPole(u"BRUTTO"))
            oznaczenia << QStringLiteral("korekta art. 89a ust.1/4");
        else if (wiersz::wartosc(u"BRUTTO").number() < Decimal(0))
            oznaczenia << QStringLiteral("korekta art. 89a ust.1");
        else
            oznaczenia << QStringLiteral("korekta art. 89a ust.4");
    }
    return oznaczenia.join(QStringLiteral(", "));
}

QString FunkcjeKsiegoweKopiowanie::warunekFP()
{
    // Year and month are padded to six digits, so comparing texts compares periods: '202009' is
    // below '202010' and lets an FP row pass, '202010' is not.
    return QStringLiteral(
        "(AllTrim(OZN_VAT) # 'FP' .OR. "
        "StrZero(EwidencjaVat():rokVat(),4)+StrZero(EwidencjaVat():miesiacVat(),2) < '202010')");
}

} // namespace kl
