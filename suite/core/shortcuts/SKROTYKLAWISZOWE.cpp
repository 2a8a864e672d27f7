/*
 * Turns a key code into an evaluated action text. obsluz looks the code up through znajdz, which
 * answers from a cached copy of the bindings table while the digest of the table's file is
 * unchanged, and hands a hit to uruchom, which tests the user's rights, evaluates the text and
 * reports a failure. No key is looked up until ustawWlaczone has switched the shortcuts on, and
 * without a current firm context no binding is found.
 */
#include "suite/core/shortcuts/SKROTYKLAWISZOWE.h"

#include "runtime/expr/Expression.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <atomic>
#include <exception>
#include <optional>

namespace kl {

namespace {

std::atomic<bool> g_wlaczone{false};

struct Wiazanie {
    QString funkcja;
    QString makro;
};

// The bindings as last read, kept while the table's file stays as it was:
// every key press asks, so the table is not opened for each.
struct Pamiec {
    QString plik;
    QByteArray skrot;
    QHash<int, Wiazanie> wiazania;
};

// What the table's file holds now; a file's time may not move between two
// writes close together, its bytes do.
QByteArray skrotPliku(const QString &plik)
{
    QFile f(plik);
    // An empty result means the file could not be opened: a SHA-1 digest has 20 bytes even for an
    // empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(&f);
    return h.result();
}

Pamiec &pamiec()
{
    static Pamiec p;
    return p;
}

// Reads the whole table into a map from key code to binding. No value means the table could not be
// opened, while a table without rows gives an empty map; znajdz caches a map but never a failure.
std::optional<QHash<int, Wiazanie>> czytaj(FirmContext &firma)
{
    WorkAreas::Selection zachowaj(firma.areas());
    if (OTWORZZBIOR(QStringLiteral("SKROTY")) < 0)
        return std::nullopt;
    QHash<int, Wiazanie> wynik;
    WorkArea *a = firma.areas().current();
    for (a->goTop(); !a->eof(); a->skip()) {
        const Value k = a->get(u"KOD");
        // A code that is not a number becomes 0, and rows with 0 are skipped; obsluz turns 0 away
        // as well.
        const int kod = k.isNumber() ? int(k.number().toInt64()) : 0;
        // The first row of a code wins, as a scan from the top finds it.
        if (kod != 0 && !wynik.contains(kod))
            wynik.insert(kod, Wiazanie{a->get(u"FUNKCJA").text().trimmed(), a->get(u"MAKRO").text()});
    }
    ZAMKNIJZBIOR();
    return wynik;
}

std::optional<Wiazanie> znajdz(int kod)
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return std::nullopt;
    // Registering first lets the lookup below find the table even when nothing has put its
    // definition in the dictionary yet.
    SKROTYKLAWISZOWE::zarejestrujTabele();
    const TableDefinition *t = TableDictionary::instance().find(u"SKROTY");
    if (!t)
        return std::nullopt;
    // An SQL table has no DBF file to digest, so its rows are read anew on each call.
    if (firma->isSqlTable(*t)) {
        const auto w = czytaj(*firma);
        if (!w || !w->contains(kod))
            return std::nullopt;
        return w->value(kod);
    }
    const QString plik = firma->dbfPath(*t);
    const QByteArray skrot = skrotPliku(plik);
    Pamiec &p = pamiec();
    // An empty digest forces a read: two failed openings would otherwise compare equal and serve
    // old bindings as if the file had not changed.
    if (p.plik != plik || p.skrot != skrot || skrot.isEmpty()) {
        const auto w = czytaj(*firma);
        if (!w)
            return std::nullopt;
        p = Pamiec{plik, skrotPliku(plik), *w};
    }
    if (!p.wiazania.contains(kod))
        return std::nullopt;
    return p.wiazania.value(kod);
}

// A definition already in the dictionary wins, so repeated calls change nothing.
void dodajJesliBrak(TableDefinition t)
{
    if (!TableDictionary::instance().find(t.name))
        TableDictionary::instance().add(std::move(t));
}

} // namespace

bool SKROTYKLAWISZOWE::wlaczone()
{
    return g_wlaczone.load();
}

void SKROTYKLAWISZOWE::ustawWlaczone(bool tak)
{
    g_wlaczone.store(tak);
}

bool SKROTYKLAWISZOWE::obsluz(int kod, const Value &, QObject *)
{
    if (!wlaczone() || kod == 0)
        return false;
    const std::optional<Wiazanie> w = znajdz(kod);
    if (!w)
        return false;
    // The result is dropped: a refusal or failure has shown its message already, and the key still
    // counts as handled.
    uruchom(w->funkcja, w->makro);
    return true;
}

bool SKROTYKLAWISZOWE::uruchom(const QString &funkcja, const QString &makro)
{
    const QString akcja = akcjaFunkcji(funkcja);
    // A refused binding returns here, before its text is evaluated.
    if (!funkcja.trimmed().isEmpty() && !KONTROLAUZYTKOWNIKOW::dostep(akcja)) {
        NIEPOWODZENIE(komunikatUprawnien(akcja));
        return false;
    }
    // Collects both ways of failing, an error carried in the result and a thrown exception, so
    // that one place below traces and reports them.
    QString blad;
    try {
        const EvalResult r = evaluateText(makro);
        if (!r.ok())
            blad = r.error->toString();
    } catch (const std::exception &e) {
        blad = QString::fromUtf8(e.what());
    }
    if (blad.isEmpty())
        return true;
    // The trace gets the technical error; the user's message quotes only the action text.
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(QStringLiteral("skrot: ") + blad);
    NIEPOWODZENIE(komunikatBledu(makro));
    return false;
}

QString SKROTYKLAWISZOWE::akcjaFunkcji(const QString &funkcja)
{
    return QStringLiteral("Wywołanie funkcji \"") + funkcja.trimmed() + QLatin1Char('"');
}

QString SKROTYKLAWISZOWE::komunikatBledu(const QString &makro)
{
    return QStringLiteral("Wystąpił problem ze skrótem (\"") + makro.trimmed() +
           QStringLiteral("\"). Jeśli problem będzie się powtarzał skontaktuj się z producentem "
                          "oprogramowania.");
}

QString SKROTYKLAWISZOWE::komunikatUprawnien(const QString &akcja)
{
    return QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:") + QChar(13) +
           akcja;
}

void SKROTYKLAWISZOWE::zarejestrujTabele()
{
    // The user's bindings and the key list of the installation data, one
    // for all years, kept as DBF tables. The command table FUNKCJE is the
    // main window's, opened from the program folder.
    TableDefinition skroty;
    skroty.name = QStringLiteral("SKROTY");
    skroty.yearTable = false;
    skroty.onSql = false;
    skroty.memo = dbf::MemoKind::None;
    skroty.fields = {
        dbf::Field::text(QStringLiteral("KLAWISZ"), 10), dbf::Field::number(QStringLiteral("KOD"), 10),
        dbf::Field::text(QStringLiteral("FUNKCJA"), 100), dbf::Field::text(QStringLiteral("MAKRO"), 254)};
    dodajJesliBrak(skroty);

    TableDefinition klawisze;
    klawisze.name = QStringLiteral("KLAWISZE");
    klawisze.yearTable = false;
    klawisze.onSql = false;
    klawisze.memo = dbf::MemoKind::None;
    klawisze.fields = {dbf::Field::text(QStringLiteral("KLAWISZ"), 10),
                       dbf::Field::number(QStringLiteral("KOD"), 10)};
    dodajJesliBrak(klawisze);
}

} // namespace kl
