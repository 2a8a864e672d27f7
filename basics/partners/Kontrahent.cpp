/*
 * Reads a partner's name, address and tax data either from the copy held in the current row or
 * from the partner's KLIENT row, and writes such data back into rows and objects. A public getter
 * fills a Getter with the columns it needs and its row readers, then KontrahentDostep::pobierz
 * picks the source and brackets any KLIENT read with XqlOpen and XqlClose. The row readers act on
 * whichever row is selected, so the same reader can serve both sources. One shared Stan holds the
 * loaded name and the open query between calls.
 */
#include "basics/partners/Kontrahent.h"

#include "basics/partners/ObiektDanychKontrahenta.h"
#include "basics/partners/WierszBiezacy.h"
#include "basics/rates/KodKraju.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/company/Firma.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/Xql.h"

#include <functional>
#include <optional>

namespace kl {

namespace {

// The loaded partner and the query on its KLIENT row.
struct Stan {
    // Work area of the open KLIENT query, set only after XQL found the row; empty means there is
    // nothing to close.
    std::optional<int> nXql;
    std::optional<QString> cNazwaSkr;
    // Area selected when the query was opened, so that closing can select it again.
    std::optional<int> nWorkSpace;
};

Stan &stan()
{
    static Stan s;
    return s;
}

const QString zapytanieKlienta = QStringLiteral("FROM KLIENT WHERE NAZWA_SKR={1}");

bool zaladowany()
{
    return stan().cNazwaSkr.has_value() && !alltrim(*stan().cNazwaSkr).isEmpty();
}

// Closes the query of that work area. The query layer closes the innermost
// query; a caller may have opened its own since the partner's was.
void zamknijZapytanie(int numer)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return;
    auto &q = f->queries();
    if (q.empty())
        return;
    if (q.back().area == numer) {
        wiersz::wybierz(numer);
        XQLCLOSE();
        return;
    }
    for (auto it = q.begin(); it != q.end(); ++it) {
        if (it->area != numer)
            continue;
        // Copied before the erase, which invalidates the iterator. The area is closed only if it
        // still holds the work area this query opened, since its number may have gone to another
        // table meanwhile.
        const WorkArea *opened = it->opened;
        q.erase(it);
        if (f->areas().area(numer) == opened)
            f->areas().close(numer);
        return;
    }
}

bool rownySpecjalnemu(const QString &v, const QString &nazwaSkr)
{
    // Without this test an unset special name would equal every empty short name.
    if (v.isEmpty())
        return false;
    return alltrim(v) == alltrim(nazwaSkr);
}

// The short name a getter works for when the caller gave none.
Value domyslnaNazwa(const Value &nazwaSkr)
{
    if (!nazwaSkr.isUndefined())
        return nazwaSkr;
    // A loaded name wins over the current row even when it is empty; the row is asked only when
    // nothing was loaded.
    if (stan().cNazwaSkr)
        return Value(*stan().cNazwaSkr);
    return wiersz::wartosc(u"NAZWA_SKR");
}

// What one getter asks of KontrahentDostep::pobierz: the columns a copy must have, how to read the
// value from each source, and the answer when neither source has the partner.
struct Getter {
    bool testBraku = true;
    QStringList kolumny; // empty: the current row's copy is never used
    // Left empty when the KLIENT reader also suits the copy; pobierz then runs zKlienta on the
    // current row.
    std::function<Value()> zKopii;
    std::function<Value()> zKlienta;
    Value nieZnaleziono;
};

} // namespace

// The getters and the KLIENT query, as friends of the class see them.
struct KontrahentDostep {
    // Tries the czyBrak test, the current row's copy and KLIENT in that order, with nieZnaleziono
    // last. The name is resolved once at the start because XqlOpen may drop the loaded one through
    // zakoncz. A document row of ABC answers for ABC without a query; asked for XYZ, it is passed
    // over and KLIENT is read.
    static Value pobierz(const Value &nazwaSkrArg, bool klientOnly, const Getter &g)
    {
        const Value nazwaSkr = domyslnaNazwa(nazwaSkrArg);
        if (g.testBraku && Kontrahent::czyBrak(nazwaSkr.text()))
            return Value(QString());
        // The copy counts only in a row of this very partner, blanks included.
        if (!klientOnly && !g.kolumny.isEmpty() && Kontrahent::mozePobrac(g.kolumny) &&
            wiersz::wartosc(u"NAZWA_SKR") == Value(nazwaSkr.text()))
            return (g.zKopii ? g.zKopii : g.zKlienta)();
        if (Kontrahent::XqlOpen(nazwaSkr)) {
            // Read before XqlClose, which moves the selection off the KLIENT row.
            const Value v = g.zKlienta();
            Kontrahent::XqlClose();
            return v;
        }
        return g.nieZnaleziono;
    }
    static QString tekst(const Value &nazwaSkr, bool klientOnly, const Getter &g)
    {
        return pobierz(nazwaSkr, klientOnly, g).text();
    }
};

Value Kontrahent::initClass()
{
    return {};
}

// ---- special partners and the partner data array

bool Kontrahent::czyIncydentalny(const QString &nazwaSkr)
{
    return rownySpecjalnemu(cKontrahentIncydentalny(), nazwaSkr);
}

bool Kontrahent::czyAnonimowy(const QString &nazwaSkr)
{
    return rownySpecjalnemu(cKontrahentAnonimowy(), nazwaSkr);
}

bool Kontrahent::czyBrak(const QString &nazwaSkr)
{
    return rownySpecjalnemu(cKontrahentBrak(), nazwaSkr);
}

namespace {
// The order is the layout of the data array: index 0 is NAZWA_PEL and index 6 is KRAJ. kopiuj and
// wklej both follow it, so a reordering here shifts values into other columns for arrays that
// objects build or expect.
const char16_t *const kolumnyDanych[] = {u"NAZWA_PEL", u"ADRES", u"KOD", u"MIASTO",
                                         u"NIP_KOD",   u"NIP",   u"KRAJ"};

// A code block the object holds under that name, for objects that are not
// ObiektDanychKontrahenta.
BlockRef blokObiektu(const ObjectRef &o, const char *nazwa)
{
    const Value v = o->get(QString::fromLatin1(nazwa));
    return v.isBlock() ? v.blockRef() : nullptr;
}
} // namespace

Value Kontrahent::pusteDane()
{
    ValueList dane;
    for (size_t i = 0; i < std::size(kolumnyDanych); ++i)
        dane.emplace_back(QString());
    return Value::array(std::move(dane));
}

Value Kontrahent::kopiuj(const Value &zrodlo)
{
    // An object never falls back to the current row: one with neither the interface nor the block
    // yields undefined, which wklej ignores when its target is a row.
    if (zrodlo.isObject()) {
        const ObjectRef o = zrodlo.object();
        if (auto *d = dynamic_cast<ObiektDanychKontrahenta *>(o.get()))
            return d->pobierzDaneKontrahenta();
        if (BlockRef b = blokObiektu(o, "pobierzDaneKontrahenta"))
            return b->eval({});
        return {};
    }
    ValueList dane;
    for (const char16_t *k : kolumnyDanych)
        dane.push_back(wiersz::wartosc(QStringView(k)));
    return Value::array(std::move(dane));
}

void Kontrahent::wklej(const Value &dane, const Value &cel)
{
    if (cel.isObject()) {
        const ObjectRef o = cel.object();
        if (auto *d = dynamic_cast<ObiektDanychKontrahenta *>(o.get()))
            d->ustawDaneKontrahenta(dane);
        else if (BlockRef b = blokObiektu(o, "ustawDaneKontrahenta"))
            b->eval({dane});
        return;
    }
    if (!dane.isArray())
        return;
    const ValueList &v = dane.items();
    // The shorter length rules, so an array of three values sets NAZWA_PEL, ADRES and KOD and
    // leaves the other four columns alone.
    for (size_t i = 0; i < std::size(kolumnyDanych) && i < v.size(); ++i)
        wiersz::ustaw(QStringView(kolumnyDanych[i]), v[i]);
}

// ---- marks in names

QString Kontrahent::usunHashe(const QString &tekst)
{
    if (tekst.isEmpty())
        return tekst;
    QString t = tekst;
    // The pair is hidden behind a placeholder free of "#" so that the next replacement spares it.
    // For A&#B#C the steps give A&amp;&hash;B#C, then A&amp;&hash;B C, and at last A&#B C.
    t.replace(QStringLiteral("&#"), QStringLiteral("&amp;&hash;"));
    t.replace(QLatin1Char('#'), QLatin1Char(' '));
    t = alltrim(t);
    // The placeholder is restored before the plain mark because it contains that mark; the other
    // order would leave A&amp;#B.
    t.replace(QStringLiteral("&amp;&hash;"), QStringLiteral("&#"));
    t.replace(QStringLiteral("&hash;"), QStringLiteral("#"));
    return t;
}

Value Kontrahent::usunHashe(const Value &tekst)
{
    if (!tekst.isText())
        return tekst;
    return Value(usunHashe(tekst.text()));
}

// ---- row readers

QString Kontrahent::pobierzNazwePelna(bool zHashami)
{
    const QString n = alltrim(wiersz::tekst(u"NAZWA_PEL"));
    return zHashami ? n : usunHashe(n);
}

QString Kontrahent::pobierzNazwe(bool zHashami)
{
    const QString n = pobierzNazwePelna(zHashami);
    // A name made of marks alone, such as #, is empty once they are removed, and then the short
    // name stands in. The short name itself keeps its marks.
    return n.isEmpty() ? alltrim(wiersz::tekst(u"NAZWA_SKR")) : n;
}

QString Kontrahent::pobierzUlice()
{
    return alltrim(wiersz::tekst(u"ADRES"));
}

QString Kontrahent::pobierzKodIMiejscowosc()
{
    // The outer trim removes the joining blank when one part is empty: 00-950 with no town gives
    // 00-950.
    return alltrim(pobierzKod() + QLatin1Char(' ') + pobierzMiejscowosc());
}

QString Kontrahent::pobierzKod()
{
    return alltrim(wiersz::tekst(u"KOD"));
}

QString Kontrahent::pobierzMiejscowosc()
{
    return alltrim(wiersz::tekst(u"MIASTO"));
}

QString Kontrahent::pobierzKraj()
{
    return alltrim(wiersz::tekst(u"KRAJ"));
}

QString Kontrahent::pobierzNip()
{
    return alltrim(wiersz::tekst(u"NIP_KOD") + QLatin1Char(' ') + wiersz::tekst(u"NIP"));
}

QString Kontrahent::pobierzNipBezKodu()
{
    return alltrim(wiersz::tekst(u"NIP"));
}

QString Kontrahent::pobierzNipKod()
{
    return alltrim(wiersz::tekst(u"NIP_KOD"));
}

QString Kontrahent::pobierzILN()
{
    return alltrim(wiersz::tekst(u"ILN"));
}

QString Kontrahent::pobierzDLN()
{
    return alltrim(wiersz::tekst(u"DLN"));
}

QString Kontrahent::pobierzPesel()
{
    return alltrim(wiersz::tekst(u"PESEL"));
}

// ---- getters

namespace {
std::function<Value()> tekstem(std::function<QString()> f)
{
    return [f = std::move(f)] { return Value(f()); };
}
} // namespace

QString Kontrahent::nazwaIAdres(const Value &nazwaSkr, bool klientOnly, bool zHashami)
{
    Getter g;
    g.kolumny = {QStringLiteral("NAZWA_PEL"), QStringLiteral("ADRES"), QStringLiteral("KOD"),
                 QStringLiteral("MIASTO")};
    g.zKlienta = tekstem([zHashami] {
        return alltrim(pobierzNazwe(zHashami) + QLatin1Char(' ') + pobierzUlice() +
                                QLatin1Char(' ') + pobierzKodIMiejscowosc());
    });
    // Found nowhere: the short name the caller gave, or the one the defaults made.
    g.nieZnaleziono = Value(domyslnaNazwa(nazwaSkr).text());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::nazwa(const Value &nazwaSkr, bool klientOnly, bool zHashami)
{
    Getter g;
    // NAZWA_SKR needs no mention, as mozePobrac asks for it in any case. With PNIDAKJN on, a blank
    // NAZWA_PEL sends the getter to KLIENT; with it off, the copy is used and pobierzNazwe answers
    // with the short name.
    g.kolumny = {QStringLiteral("NAZWA_PEL")};
    g.zKlienta = tekstem([zHashami] { return pobierzNazwe(zHashami); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::nazwaPelna(const Value &nazwaSkr, bool klientOnly, bool zHashami)
{
    Getter g;
    g.kolumny = {QStringLiteral("NAZWA_PEL")};
    g.zKlienta = tekstem([zHashami] { return pobierzNazwePelna(zHashami); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::iln(const Value &nazwaSkr)
{
    // No columns are listed, so the current row never serves as a copy and the value comes from
    // KLIENT alone.
    Getter g;
    g.zKlienta = tekstem([] { return pobierzILN(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, false, g);
}

QString Kontrahent::dln(const Value &nazwaSkr)
{
    Getter g;
    g.zKlienta = tekstem([] {
        // Both numbers come from the same KLIENT row, so the fallback costs no second query.
        const QString d = pobierzDLN();
        return d.isEmpty() ? pobierzILN() : d;
    });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, false, g);
}

QString Kontrahent::nazwaMozliwieKrotka(const Value &nazwaSkr, bool klientOnly, bool zHashami)
{
    // Resolved here since both the test and the answer need the actual name. Only the incidental
    // partner leads to a lookup of the full name.
    const Value n = domyslnaNazwa(nazwaSkr);
    if (czyIncydentalny(n.text()))
        return nazwa(n, klientOnly, zHashami);
    return n.text();
}

QString Kontrahent::adres(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    // KRAJ is part of the copy test although Poland is left out of the text: a row without that
    // column cannot tell the country, so KLIENT is read.
    g.kolumny = {QStringLiteral("ADRES"), QStringLiteral("KOD"), QStringLiteral("MIASTO"),
                 QStringLiteral("KRAJ")};
    g.zKlienta = tekstem([] {
        QString kraj = pobierzKraj();
        if (KodKraju::toPolska(kraj))
            kraj.clear();
        return alltrim(pobierzUlice() + QLatin1Char(' ') + pobierzKodIMiejscowosc() +
                                QLatin1Char(' ') + kraj);
    });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::ulica(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.kolumny = {QStringLiteral("ADRES")};
    g.zKlienta = tekstem([] { return pobierzUlice(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::kodIMiejscowosc(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.kolumny = {QStringLiteral("KOD"), QStringLiteral("MIASTO")};
    g.zKlienta = tekstem([] { return pobierzKodIMiejscowosc(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::kod(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.kolumny = {QStringLiteral("KOD")};
    g.zKlienta = tekstem([] { return pobierzKod(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::miejscowosc(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.kolumny = {QStringLiteral("MIASTO")};
    g.zKlienta = tekstem([] { return pobierzMiejscowosc(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::kraj(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    // The partner czyBrak recognises is looked up here like the others instead of giving an empty
    // text at once; the tax number and PESEL getters and powiazany do the same.
    g.testBraku = false;
    g.kolumny = {QStringLiteral("KRAJ")};
    g.zKlienta = tekstem([] { return pobierzKraj(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::nip(const Value &nazwaSkr, bool klientOnly)
{
    // A copy without a NIP_KOD column gives the number alone.
    Getter g;
    g.testBraku = false;
    g.kolumny = {QStringLiteral("NIP")};
    g.zKlienta = tekstem([] { return pobierzNip(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::nipBezKodu(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.testBraku = false;
    g.kolumny = {QStringLiteral("NIP")};
    g.zKopii = tekstem([] { return wiersz::tekst(u"NIP"); });
    g.zKlienta = tekstem([] { return pobierzNipBezKodu(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::nipKod(const Value &nazwaSkr, bool klientOnly)
{
    // A document whose NIP holds a value gives its own prefix, an empty one
    // included; one without a NIP_KOD column gives the empty text.
    Getter g;
    g.testBraku = false;
    g.kolumny = {QStringLiteral("NIP")};
    g.zKopii = tekstem([] { return wiersz::tekst(u"NIP_KOD"); });
    g.zKlienta = tekstem([] { return pobierzNipKod(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

QString Kontrahent::pesel(const Value &nazwaSkr, bool klientOnly)
{
    Getter g;
    g.testBraku = false;
    g.kolumny = {QStringLiteral("PESEL")};
    g.zKopii = tekstem([] { return wiersz::tekst(u"PESEL"); });
    g.zKlienta = tekstem([] { return pobierzPesel(); });
    g.nieZnaleziono = Value(QString());
    return KontrahentDostep::tekst(nazwaSkr, klientOnly, g);
}

bool Kontrahent::powiazany(const Value &nazwaSkr)
{
    Getter g;
    g.testBraku = false;
    g.zKlienta = [] { return Value(wiersz::wartosc(u"TP").logical()); };
    g.nieZnaleziono = Value(false);
    return KontrahentDostep::pobierz(nazwaSkr, false, g).logical();
}

void Kontrahent::wstawDane(const Value &nazwaSkrArg, std::optional<bool> zNipem)
{
    FirmContext *f = FirmContext::current();
    // Taken before any query moves the selection, so the writes below reach the caller's row
    // whatever area is selected by then.
    WorkArea *cel = wiersz::obszar();
    if (!f || !cel)
        return;
    WorkAreas::Selection przywroc(f->areas());
    const QString nazwaSkr = nazwaSkrArg.isUndefined() ? wiersz::tekst(u"NAZWA_SKR") : nazwaSkrArg.text();
    // An explicit zNipem decides. Left out, only the incidental partner gets its tax number
    // copied, and for others NIP_KOD and NIP keep what they hold.
    const bool nip = zNipem.value_or(czyIncydentalny(nazwaSkr));
    // Loading makes the getters below, called without a name, all mean this partner. A name the
    // caller loaded earlier is replaced here and is not brought back at the end.
    wczytaj(nazwaSkr);
    // All values first: one KLIENT query serves them all.
    const QString n = nazwa({}, true, true), u = ulica({}, true), k = kod({}, true),
                  m = miejscowosc({}, true), kr = kraj({}, true);
    QString nk, nr;
    if (nip) {
        nk = nipKod({}, true);
        nr = nipBezKodu({}, true);
    }
    // A partner missing from KLIENT gives empty texts, so these columns are blanked rather than
    // left as they were.
    cel->put(u"NAZWA_PEL", Value(n));
    cel->put(u"ADRES", Value(u));
    cel->put(u"KOD", Value(k));
    cel->put(u"MIASTO", Value(m));
    cel->put(u"KRAJ", Value(kr));
    if (nip) {
        cel->put(u"NIP_KOD", Value(nk));
        cel->put(u"NIP", Value(nr));
    }
    zakoncz();
}

// ---- partner table access

void Kontrahent::wczytaj(const QString &nazwaSkr)
{
    stan().cNazwaSkr = nazwaSkr;
}

void Kontrahent::zakoncz()
{
    Stan &s = stan();
    s.cNazwaSkr.reset();
    if (s.nXql) {
        // The earlier area is selected after the close, because closing may itself select the
        // query's area.
        zamknijZapytanie(*s.nXql);
        wiersz::wybierz(s.nWorkSpace.value_or(0));
        s.nXql.reset();
        s.nWorkSpace.reset();
    }
}

bool Kontrahent::XqlOpen(const Value &nazwaSkr)
{
    Stan &s = stan();
    const QString nazwa = nazwaSkr.text();
    // A name that differs from the loaded one ends the loaded run, as the state holds just one
    // query. Trailing blanks do not count, so ABC and ABC followed by blanks are the same name,
    // while a leading blank makes a different one.
    if (!s.cNazwaSkr || rtrim(*s.cNazwaSkr) != rtrim(nazwa))
        zakoncz();
    if (alltrim(nazwa).isEmpty())
        return false;
    if (!s.nXql) {
        // Recorded before XQL, whose success leaves the query's area selected. nXql is taken only
        // from a hit, so a miss leaves nothing for XqlClose to close.
        s.nWorkSpace = wiersz::wybrany();
        const bool znaleziony = XQL(zapytanieKlienta, {Value(nazwa)});
        if (znaleziony)
            s.nXql = wiersz::wybrany();
        return znaleziony;
    }
    wiersz::wybierz(*s.nXql);
    return true;
}

Value Kontrahent::XqlClose()
{
    // With a partner loaded the query stays open and only the selection returns to the earlier
    // area, which spares later getters a new query. Otherwise the query served one getter and is
    // closed now.
    Stan &s = stan();
    if (!zaladowany()) {
        const std::optional<int> zapytanie = s.nXql;
        s.nXql.reset();
        s.nWorkSpace.reset();
        // Only after a true XqlOpen: without its query there is nothing of
        // ours to close.
        if (!zapytanie)
            return {};
        FirmContext *f = FirmContext::current();
        const bool wewnetrzne = f && !f->queries().empty() && f->queries().back().area == *zapytanie;
        if (wewnetrzne)
            return Value(XQLCLOSE());
        // Ours is not the innermost query here, so it is taken out of the list without disturbing
        // those opened after it.
        zamknijZapytanie(*zapytanie);
        return Value(true);
    }
    wiersz::wybierz(s.nWorkSpace.value_or(0));
    return {};
}

bool Kontrahent::mozePobrac(const QStringList &pola)
{
    if (!wiersz::maPole(u"NAZWA_SKR"))
        return false;
    const std::shared_ptr<UstawieniaFirmy> u = oUstawieniaFirmy();
    // PNIDAKJN counts as off when the settings or the value are missing. Off, the presence of the
    // columns is enough; on, at least one of them must hold something. With it on, a blank ADRES
    // beside a filled KOD still lets the copy be used, blank street included, while all columns
    // blank send the getter to KLIENT.
    const bool ustawienie = u && u->PNIDAKJN.isValid() && !u->PNIDAKJN.isNull() && u->PNIDAKJN.toBool();
    bool wszystkiePuste = true;
    for (const QString &p : pola) {
        if (!wiersz::maPole(p))
            return false;
        if (!ustawienie || !wiersz::pusta(wiersz::wartosc(p)))
            wszystkiePuste = false;
    }
    return !wszystkiePuste;
}

bool Kontrahent::jestPole(const QStringList &pola)
{
    // Unlike mozePobrac this looks at the columns alone, neither at their contents nor at the
    // settings; an empty list needs just NAZWA_SKR.
    if (!wiersz::maPole(u"NAZWA_SKR"))
        return false;
    for (const QString &p : pola)
        if (!wiersz::maPole(p))
            return false;
    return true;
}

QStringList Kontrahent::tabele()
{
    // CENNIK appears in this list alone, so code that walks the two narrower lists does not reach
    // it.
    return {QStringLiteral("ABON"),     QStringLiteral("ABONH"),   QStringLiteral("CENNIK"),
            QStringLiteral("EKSPORT"),  QStringLiteral("BANK"),    QStringLiteral("KASA"),
            QStringLiteral("DZIENNIK"), QStringLiteral("WPISY"),   QStringLiteral("OBROTYD"),
            QStringLiteral("ZAMOWD"),   QStringLiteral("KLIENTS"), QStringLiteral("ZAPLATK"),
            QStringLiteral("OFERTAD")};
}

QStringList Kontrahent::tabeleTylkoNazwaSkr()
{
    return {QStringLiteral("BANK"), QStringLiteral("ZAPLATK"), QStringLiteral("KASA"),
            QStringLiteral("KLIENTS")};
}

QStringList Kontrahent::tabeleNieTylkoNazwaSkr()
{
    return {QStringLiteral("ABON"),     QStringLiteral("ABONH"),  QStringLiteral("EKSPORT"),
            QStringLiteral("DZIENNIK"), QStringLiteral("WPISY"),  QStringLiteral("OBROTYD"),
            QStringLiteral("ZAMOWD"),   QStringLiteral("OFERTAD")};
}

} // namespace kl
