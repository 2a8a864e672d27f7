/*
 * Lets the user enter or change one owner and stores the result in the WSPOLNIK table. The
 * constructor builds the form and, for a known record number, loads the row into it through ustaw.
 * Saving goes the other way: wspolnik collects the trimmed texts, zapisz validates them, and the
 * column list drives the writing. The table is open only while a row is being read or written, so
 * the window holds no lock while the user types.
 */
#include "accounting/partners/EdycjaWspolnikow.h"

#include "accounting/company/KontekstFirmy.h"
#include "basics/identifiers/NIP.h"
#include "basics/identifiers/PESEL.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QLineEdit>

namespace kl::wertola {

namespace {

// Pairs a column name with the member of Wspolnik that holds its value, which lets zapisz write
// the columns in one loop.
struct Kolumna {
    const char16_t *nazwa;
    QString Wspolnik::*pole;
};

// Used for writing only. A new column also needs its input field in the constructor and a line in
// both wspolnik and ustaw.
const Kolumna kolumny[] = {
    {u"IMIE", &Wspolnik::imie},
    {u"NAZWISKO", &Wspolnik::nazwisko},
    {u"PESEL", &Wspolnik::pesel},
    {u"NIP", &Wspolnik::nip},
    {u"URZADSKARB", &Wspolnik::urzadSkarbowy},
    {u"ULICA", &Wspolnik::ulica},
    {u"NRDOMU", &Wspolnik::nrDomu},
    {u"NRLOKALU", &Wspolnik::nrLokalu},
    {u"KOD", &Wspolnik::kod},
    {u"MIEJSCOWOS", &Wspolnik::miejscowosc},
};

// On success the table stays open as the current work area and the caller must close it with
// ZAMKNIJZBIOR. On failure it returns null, stores the reason in blad, which must not be null, and
// leaves nothing for the caller to close.
WorkArea *otworzWspolnikow(QString *blad)
{
    zarejestrujTabeleFirmy();
    FirmContext *firma = FirmContext::current();
    if (!firma) {
        *blad = QStringLiteral("Nie otwarto żadnej firmy.");
        return nullptr;
    }
    if (OTWORZZBIOR(QStringLiteral("WSPOLNIK")) < 0) {
        *blad = XQLERROR();
        return nullptr;
    }
    return firma->areas().current();
}

} // namespace

EdycjaWspolnikow::EdycjaWspolnikow(const QString &tytul, qint64 numerRekordu)
    : OknoEdycjiDanych(tytul), m_numer(numerRekordu)
{
    // Without a window the input fields stay null, which is why the other methods test m_okno
    // before using them.
    if (!m_okno)
        return;
    m_nazwisko = pole(QStringLiteral("Nazwisko"), 40);
    m_imie = pole(QStringLiteral("Imię"), 30);
    m_pesel = pole(QStringLiteral("PESEL"), 11);
    m_nip = pole(QStringLiteral("NIP"), 13);
    m_urzad = pole(QStringLiteral("Urząd skarbowy"), 40);
    m_ulica = pole(QStringLiteral("Ulica"), 40);
    m_nrDomu = pole(QStringLiteral("Nr domu"), 10);
    m_nrLokalu = pole(QStringLiteral("Nr lokalu"), 10);
    m_kod = pole(QStringLiteral("Kod pocztowy"), 6);
    m_miejscowosc = pole(QStringLiteral("Miejscowość"), 30);
    dodajPrzyciski([this] { zapisz(); });

    if (m_numer > 0) {
        QString blad;
        if (WorkArea *a = otworzWspolnikow(&blad)) {
            // wczytaj is given no work area, so the table has to be open and placed on the right
            // row before it is called.
            if (a->goTo(m_numer)) {
                Wspolnik w;
                w.wczytaj();
                ustaw(w);
            }
            ZAMKNIJZBIOR();
        }
    }
    m_okno->show();
}

Wspolnik EdycjaWspolnikow::wspolnik() const
{
    Wspolnik w;
    if (!m_okno)
        return w;
    w.imie = m_imie->text().trimmed();
    w.nazwisko = m_nazwisko->text().trimmed();
    w.pesel = m_pesel->text().trimmed();
    w.nip = m_nip->text().trimmed();
    w.urzadSkarbowy = m_urzad->text().trimmed();
    w.ulica = m_ulica->text().trimmed();
    w.nrDomu = m_nrDomu->text().trimmed();
    w.nrLokalu = m_nrLokalu->text().trimmed();
    w.kod = m_kod->text().trimmed();
    w.miejscowosc = m_miejscowosc->text().trimmed();
    return w;
}

void EdycjaWspolnikow::ustaw(const Wspolnik &w)
{
    if (!m_okno)
        return;
    m_imie->setText(w.imie.trimmed());
    m_nazwisko->setText(w.nazwisko.trimmed());
    m_pesel->setText(w.pesel.trimmed());
    m_nip->setText(w.nip.trimmed());
    m_urzad->setText(w.urzadSkarbowy.trimmed());
    m_ulica->setText(w.ulica.trimmed());
    m_nrDomu->setText(w.nrDomu.trimmed());
    m_nrLokalu->setText(w.nrLokalu.trimmed());
    m_kod->setText(w.kod.trimmed());
    m_miejscowosc->setText(w.miejscowosc.trimmed());
}

// The checks run before the table is opened and stop at the first failure, so the user sees one
// message at a time and the window stays open for correction.
bool EdycjaWspolnikow::zapisz()
{
    if (!m_okno)
        return false;
    const Wspolnik w = wspolnik();
    if (w.nazwisko.isEmpty() || w.imie.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie podano nazwiska lub imienia właściciela.") + QChar(13) + QChar(13) +
                      QStringLiteral("Uzupełnij nazwisko i imię."));
        return false;
    }
    // An empty number is accepted. The normalized form serves only the check; the row receives the
    // trimmed text as typed.
    if (!w.pesel.isEmpty() && !PESEL::crc(PESEL::normalizuj(w.pesel))) {
        NIEPOWODZENIE(QStringLiteral("Numer PESEL właściciela jest niepoprawny.") + QChar(13) + QChar(13) +
                      QStringLiteral("Sprawdź numer PESEL lub pozostaw pole puste."));
        return false;
    }
    if (!w.nip.isEmpty() && !NIP::crc(NIP::normalizuj(w.nip, true))) {
        NIEPOWODZENIE(QStringLiteral("Numer NIP właściciela jest niepoprawny.") + QChar(13) + QChar(13) +
                      QStringLiteral("Sprawdź numer NIP lub pozostaw pole puste."));
        return false;
    }
    QString blad;
    WorkArea *a = otworzWspolnikow(&blad);
    bool ok = a != nullptr;
    if (ok) {
        // The order inside the condition matters: the lock is tried only after goTo has reached
        // the wanted row, otherwise another row could be locked.
        ok = m_numer > 0 ? (a->goTo(m_numer) && RECLOCK()) : RECAPPEND();
        if (ok) {
            for (const Kolumna &k : kolumny) {
                // Columns the table lacks are skipped without error. After the first failed put
                // the remaining ones are not attempted.
                if (ok && a->fieldPos(k.nazwa) > 0)
                    ok = a->put(k.nazwa, Value(w.*k.pole));
            }
            // flush stands first so that it also runs after a failed put, while "&& ok" keeps the
            // earlier failure.
            ok = a->flush() && ok;
            // After an append the editor remembers the new row, so saving again edits it and does
            // not add a second one.
            if (ok)
                m_numer = a->recNo();
            RECUNLOCK();
        }
        // Read before the table is closed, because the error text comes from the work area.
        // XQLERROR is the fallback when the area has none.
        if (!ok)
            blad = a->lastError().isEmpty() ? XQLERROR() : a->lastError();
        ZAMKNIJZBIOR();
    }
    if (!ok) {
        NIEPOWODZENIE(QStringLiteral("Nie można zapisać danych właściciela.") + QChar(13) + QChar(13) + blad);
        return false;
    }
    zapisano();
    return true;
}

} // namespace kl::wertola
