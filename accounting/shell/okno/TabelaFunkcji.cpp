/*
 * Reads commands from the table FUNKCJE and runs their texts through the expression evaluator.
 * otworz places the table among the current firm's work areas; szukaj and biezacy then work on
 * whichever area is selected, so they belong between opening and closing, while wszystkie does the
 * whole cycle itself. The free functions take a row's texts further: condition, rights, compiling,
 * running. Loading the library also registers fallbacks for the module functions that command
 * texts may name.
 */
#include "accounting/shell/okno/TabelaFunkcji.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/FunctionRegistry.h"
#include "runtime/expr/Expression.h"
#include "suite/core/users/KONTROLAUZYTKOWNIKOW.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableDictionary.h"
#include "suite/functions/tables/TableOpener.h"

#include <QDir>

namespace kl::wertola {

namespace {

TableDefinition zbudujDefinicje()
{
    TableDefinition t;
    t.name = QStringLiteral("FUNKCJE");
    t.fields = {
        dbf::Field::text(QStringLiteral("FUNKCJA"), 60), dbf::Field::text(QStringLiteral("MAKRO"), 254),
        dbf::Field::number(QStringLiteral("IMAGE"), 5), dbf::Field::text(QStringLiteral("WARUNEK"), 254)};
    // The one order of the table, on the name: otworz activates it with setOrder(1), and the seek
    // in szukaj depends on it.
    t.indexes = {OrderDefinition{QStringLiteral("FUNKCJA"), QStringLiteral("FUNKCJA"), {}, false, false, {}}};
    // Installation data of the program, not of a year or of the server.
    t.yearTable = false;
    t.onSql = false;
    t.memo = dbf::MemoKind::None;
    return t;
}

// What the expression language counts as empty.
bool pusty(const Value &v)
{
    // False, 0, blank text, a null date and an array without elements are empty; kinds not listed
    // here are not. A condition yielding the number 0 therefore hides its command, while the text
    // "0" lets it through.
    switch (v.kind()) {
    case Value::Kind::Undefined:
        return true;
    case Value::Kind::Logical:
        return !v.logical();
    case Value::Kind::Number:
        return v.number().isZero();
    case Value::Kind::Text:
        return v.text().trimmed().isEmpty();
    case Value::Kind::Date:
        return v.date().isNull();
    case Value::Kind::Array:
        return v.size() == 0;
    default:
        return false;
    }
}

// Must stay above funkcjeZarejestrowane: objects in one source file are initialised in the order
// of their definitions, and the registration reads this list.
const QStringList nazwyFunkcjiModulow{
    QStringLiteral("URUCHOMPIT4"), QStringLiteral("URUCHOMPIT11"), QStringLiteral("URUCHOMPIT8AR"),
    QStringLiteral("URUCHOMIFT1"), QStringLiteral("URUCHOMIFT2"), QStringLiteral("ZESTAWIENIEJPK"),
    QStringLiteral("ZESTAWIENIESZABLONOWFAKTUR"),
    QStringLiteral("REJESTRCZYNNOSCIPRZETWARZANIADANYCHOSOBOWYCH"),
    // The books and warehouse modules' windows of the toolbar's status group.
    QStringLiteral("ZMIENMIESIAC"), QStringLiteral("ZMIENMAGAZYN")};

// Registered when the library is loaded, so that the shortcuts find the
// names as the toolbar does.
const bool funkcjeZarejestrowane = (zarejestrujFunkcjeModulow(), true);

} // namespace

// Built at the first call and kept for the whole run, so the address that otworz passes on stays
// valid.
const TableDefinition &TabelaFunkcji::definicja()
{
    static const TableDefinition t = zbudujDefinicje();
    return t;
}

QString TabelaFunkcji::sciezka()
{
    // The program folder comes first, the firm's path second. With neither, the result is empty
    // and otworz refuses to open.
    const QString program = publiczne().KatalogProgramu;
    if (!program.isEmpty())
        return QDir(program).filePath(QStringLiteral("FUNKCJE.dbf"));
    if (FirmContext *f = FirmContext::current())
        return f->dbfPath(definicja());
    return {};
}

int TabelaFunkcji::otworz()
{
    (void)funkcjeZarejestrowane;
    FirmContext *f = FirmContext::current();
    if (!f)
        return -1;
    const QString plik = sciezka();
    QString blad;
    std::unique_ptr<DbfWorkArea> obszar =
        plik.isEmpty() ? nullptr : openDbfArea(*f, plik, &definicja(), &blad);
    if (!obszar) {
        // An empty blad here means that no path was known, as nothing was tried that could fill
        // it. The reason is stored with the firm, from where wszystkie takes it through lastError.
        f->fail(blad.isEmpty() ? QStringLiteral("FUNKCJE: brak folderu programu") : blad);
        return -1;
    }
    obszar->setAlias(QStringLiteral("FUNKCJE"));
    obszar->setOrder(1);
    obszar->goTop();
    // The area is handed over to the firm's list; from here on it is reached by its number.
    return f->areas().open(std::move(obszar));
}

// A hit moves the selected area to the found row, which biezacy then reads. Blank names are
// refused before the search.
std::optional<Polecenie> TabelaFunkcji::szukaj(const QString &nazwa)
{
    FirmContext *f = FirmContext::current();
    WorkArea *a = f ? f->areas().current() : nullptr;
    if (!a || nazwa.trimmed().isEmpty())
        return std::nullopt;
    if (!a->seek(Value(nazwa.trimmed())))
        return std::nullopt;
    return biezacy();
}

// At the end of the table, or with no area, the result is an empty command with picture 0, which
// looks the same as a blank row.
Polecenie TabelaFunkcji::biezacy()
{
    Polecenie p;
    FirmContext *f = FirmContext::current();
    WorkArea *a = f ? f->areas().current() : nullptr;
    if (!a || a->eof())
        return p;
    p.funkcja = a->get(u"FUNKCJA").text().trimmed();
    p.makro = a->get(u"MAKRO").text().trimmed();
    p.image = int(a->get(u"IMAGE").number().toInt64());
    p.warunek = a->get(u"WARUNEK").text().trimmed();
    return p;
}

// An empty list can mean an empty table or a failed opening; only the latter sets *blad. The loop
// reads through biezacy, so the table must stay selected until it ends. Afterwards the earlier
// selection is restored.
QList<Polecenie> TabelaFunkcji::wszystkie(QString *blad)
{
    QList<Polecenie> wynik;
    FirmContext *f = FirmContext::current();
    const int przed = f ? f->areas().selected() : 0;
    const int n = otworz();
    if (n < 0) {
        if (blad)
            *blad = f ? f->lastError() : QStringLiteral("Brak otwartej firmy.");
        return wynik;
    }
    WorkArea *a = f->areas().current();
    for (a->goTop(); !a->eof(); a->skip(1))
        wynik.append(biezacy());
    f->areas().close(n);
    f->areas().select(przed);
    return wynik;
}

// The text ZMIENMIESIAC() becomes the block {||ZMIENMIESIAC()}, compiled here but not run. Errors
// come back as text, and only to callers that pass blad.
std::optional<Value> skompilujAkcje(const QString &makro, QString *blad)
{
    const BlockResult r = compileBlock(QStringLiteral("{||") + makro.trimmed() + QStringLiteral("}"));
    if (!r.ok()) {
        if (blad)
            *blad = r.error->toString();
        return std::nullopt;
    }
    return Value(r.block);
}

bool warunekSpelniony(const QString &warunek, QString *blad)
{
    const QString t = warunek.trimmed();
    if (t.isEmpty())
        return true;
    // A text that cannot be evaluated counts as not fulfilled. The toolbar passes no blad, so
    // there such a command just stays out.
    const EvalResult r = evaluateText(t);
    if (!r.ok()) {
        if (blad)
            *blad = r.error->toString();
        return false;
    }
    return !pusty(r.value);
}

// This text is both the key asked of the user-rights control and the wording of the refusal.
// Trimming makes " Faktury " and "Faktury" the same right.
QString akcjaPolecenia(const QString &nazwa)
{
    return QStringLiteral("Wywołanie funkcji \"%1\"").arg(nazwa.trimmed());
}

bool dostepDoPolecenia(const QString &nazwa, bool komunikat)
{
    if (!publiczne().wersjaSieciowa)
        return true;
    const QString akcja = akcjaPolecenia(nazwa);
    if (KONTROLAUZYTKOWNIKOW::dostep(akcja))
        return true;
    if (komunikat)
        NIEPOWODZENIE(QStringLiteral("Nie posiadasz wystarczających uprawnień aby skorzystać z opcji:\r") +
                      akcja);
    return false;
}

// Rights are tested again at each run, as the button may have been built much earlier. True means
// that the block ran without an error; its own result is not looked at, so a function returning
// false still counts as run.
bool wykonajPolecenie(const QString &nazwa, const Value &akcja)
{
    if (!dostepDoPolecenia(nazwa, true))
        return false;
    const EvalResult r = evaluateBlock(akcja);
    if (!r.ok()) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać funkcji \"%1\".\r%2")
                          .arg(nazwa.trimmed(), r.error->toString()));
        return false;
    }
    return true;
}

QStringList funkcjeModulow()
{
    return nazwyFunkcjiModulow;
}

QString komunikatBrakuModulu(const QString &funkcja)
{
    return QStringLiteral("Funkcja %1 nie jest dostępna w tej wersji programu.").arg(funkcja);
}

void zarejestrujFunkcjeModulow()
{
    FunctionRegistry &r = FunctionRegistry::instance();
    // Names already registered are left alone, which protects a module's own function and makes
    // repeated calls harmless. The lambda copies the name, since it outlives the loop.
    for (const QString &nazwa : nazwyFunkcjiModulow) {
        if (r.contains(nazwa))
            continue;
        r.add(nazwa, [nazwa](const ValueList &) {
            NIEPOWODZENIE(komunikatBrakuModulu(nazwa));
            return Value(false);
        });
    }
}

} // namespace kl::wertola
