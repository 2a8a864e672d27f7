/*
 * Builds the launcher's list in two steps. zbierz() puts the start entry, the owner rows and the
 * saved set files into one flat list and sorts it; zbudujDrzewo() then walks that list once and
 * turns it into a tree. The walk opens a heading whenever the key changes and shows a set only
 * when its identifier changes, so it depends on the order SortPozycje() gives. Entries are plain
 * arrays, so the positions written by the two entry makers must match the constants in the header
 * that rodzaj(), tekst() and their callers read by.
 */
#include "basics/bridge/KalmirLauncherPozycje.h"

#include "basics/bridge/KLBinEksport.h"
#include "runtime/Serializer.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/widgets/PoleRozgalezione.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace kl {

namespace {

// The captions that end in a blank get the year or a person's name put straight after them; kDodaj
// stands alone, because the heading above it already names the person.
const QString kStart = QStringLiteral("Uruchom program Kalmir ");
const QString kGrupa = QStringLiteral("Dla ");
const QString kDodaj = QStringLiteral("Dodaj nowe zeznanie");
const QString kUtworz = QStringLiteral("Utwórz nowe zeznanie dla ");

// Trimming here lets an owner's key meet the key of a set: " Jan " and " Kowalski " give "Kowalski
// Jan". The full name is stored twice, once for the position shared by all persons and once for
// the owner's own.
Value wpisWspolnika(const WorkArea &tabela)
{
    const QString imie = tabela.get(u"IMIE").text().trimmed();
    const QString nazwisko = tabela.get(u"NAZWISKO").text().trimmed();
    const QString nip = tabela.get(u"NIP").text().trimmed();
    const QString pesel = tabela.get(u"PESEL").text().trimmed();
    const QString nazwa = imie + QLatin1Char(' ') + nazwisko;
    return Value::array({Value(int(KalmirLauncherPozycje::Wspolnik)),
                         Value(nazwisko + QLatin1Char(' ') + imie), Value(nazwa), Value(nazwa), Value(imie),
                         Value(nazwisko), Value(nip), Value(pesel)});
}

// Opening WSPOLNIK makes it the current work area, which is why the rows are read from
// areas().current(). A table that cannot be opened adds no owners, and the sets are still
// collected afterwards.
void dodajWspolnikow(ValueList &pozycje)
{
    FirmContext *firma = FirmContext::current();
    if (!firma || OTWORZZBIOR(QStringLiteral("WSPOLNIK")) == -1)
        return;
    if (WorkArea *tabela = firma->areas().current()) {
        for (tabela->goTop(); !tabela->eof(); tabela->skip())
            pozycje.push_back(wpisWspolnika(*tabela));
    }
    ZAMKNIJZBIOR();
}

// The entry of one saved set; none for a file that cannot be read, is no
// pair {descriptor, body}, or holds a body of another kind or an earlier
// layout.
std::optional<Value> wpisZestawu(const QString &sciezka, KLBinEksport &lista)
{
    QFile plik(sciezka);
    if (!plik.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<Value> para = Serializer::read(plik.readAll());
    if (!para || !para->isArray() || para->size() < 2)
        return std::nullopt;
    const Value opisZestawu = para->items()[0];
    const Value tresc = para->items()[1];
    // A body that is no value list would leave the list on the previous file's.
    if (!tresc.isArray())
        return std::nullopt;
    // Dane() puts the reader at the start of this body. From here the reads must follow the order
    // the values were saved in, and each one moves on by a value, so even those that are not kept
    // have to be read.
    lista.Dane(tresc);
    if (lista.CzytajC() != QLatin1String("Wersja"))
        return std::nullopt;
    const Decimal wersja = lista.CzytajN();
    lista.CzytajC(); // the set's tax year
    if (wersja < Decimal(KalmirLauncherPozycje::NajnizszaWersja))
        return std::nullopt;
    const ObjectRef deskryptor = opisZestawu.object();
    // The null test stands first because the member names are read through the reference; a
    // descriptor that is a plain text ends here.
    if (!deskryptor ||
        !deskryptor->memberNames().contains(QStringLiteral("dataModyfikacji"), Qt::CaseInsensitive))
        return std::nullopt;
    const QString dataModyfikacji = deskryptor->get(QStringLiteral("dataModyfikacji")).text();
    // Reading past the end gives empty text, so a short body still makes an entry. With an empty
    // identifier it gets no line of its own in the tree.
    const QString uid = lista.CzytajC();
    const QString kod = lista.CzytajC();
    const QString opis = lista.CzytajC();
    const QString informacja = lista.CzytajC();
    lista.CzytajC(); // the data folder, not kept
    const QString imie = lista.CzytajC();
    const QString nazwisko = lista.CzytajC();
    // The names are not trimmed here, so a blank saved in the file becomes part of the key and can
    // part a set from its owner.
    return Value::array({Value(int(KalmirLauncherPozycje::Zestaw)), Value(nazwisko + QLatin1Char(' ') + imie),
                         Value(imie + QLatin1Char(' ') + nazwisko), Value(kod), Value(opis),
                         Value(informacja), Value(sciezka), Value(uid), Value(dataModyfikacji), Value(imie),
                         Value(nazwisko)});
}

void dodajZestawy(ValueList &pozycje, int rok)
{
    const QString katalog = KalmirLauncherPozycje::katalogZestawow(rok);
    if (katalog.isEmpty())
        return;
    // A folder that does not exist gives an empty list. Sorting by file name fixes the order in
    // which entries of equal rank stay after the stable sort.
    const QStringList pliki = QDir(katalog).entryList(
        {QStringLiteral("*.pit")}, QDir::Files | QDir::NoSymLinks | QDir::Readable, QDir::Name);
    KLBinEksport lista;
    for (const QString &nazwa : pliki) {
        if (std::optional<Value> wpis = wpisZestawu(katalog + QLatin1Char('/') + nazwa, lista))
            pozycje.push_back(*wpis);
    }
}

} // namespace

int KalmirLauncherPozycje::rodzaj(const Value &pozycja)
{
    if (!pozycja.isArray() || pozycja.size() == 0)
        return 0;
    return int(pozycja.items()[0].number().toInt64());
}

QString KalmirLauncherPozycje::tekst(const Value &pozycja, int element)
{
    if (!pozycja.isArray() || element < 0 || size_t(element) >= pozycja.size())
        return {};
    return pozycja.items()[size_t(element)].text();
}

QString KalmirLauncherPozycje::katalogZestawow(int rok)
{
    const QString korzen = KatalogKorzenia();
    // Without a firm the folder would be taken from wherever the program runs.
    if (korzen.isEmpty())
        return {};
    // No separator is put before the year, so the root has to end with one: "/dane/" and 2024 give
    // "/dane/2024/Kalmir".
    return korzen + QString::number(rok) + QStringLiteral("/Kalmir");
}

Value KalmirLauncherPozycje::zbierz(int rok)
{
    // Remembers the selected area before the owner table is opened and gives it back when the
    // function returns. It is optional because without a firm there are no areas to remember.
    std::optional<WorkAreas::Selection> wybrany;
    if (FirmContext *firma = FirmContext::current())
        wybrany.emplace(firma->areas());
    ValueList pozycje{Value::array({Value(int(Start))})};
    dodajWspolnikow(pozycje);
    dodajZestawy(pozycje, rok);
    // Stable, so that entries the order takes as equal stay as they were found.
    std::stable_sort(pozycje.begin(), pozycje.end(), &KalmirLauncherPozycje::SortPozycje);
    return Value::array(std::move(pozycje));
}

bool KalmirLauncherPozycje::SortPozycje(const Value &x, const Value &y)
{
    const int rx = rodzaj(x);
    const int ry = rodzaj(y);
    // Start is the lowest of the three kinds, so 1 < 2 puts it ahead of an owner, while two start
    // entries compare as equal.
    if (rx == Start || ry == Start)
        return rx < ry;
    // Compares character codes, not Polish alphabetical order: "Żółć" comes after every name in
    // "Z", and "Wiśniewski Piotr" before "Wiśniewski piotr".
    const int klucze = QString::compare(tekst(x, Klucz), tekst(y, Klucz));
    if (klucze != 0)
        return klucze < 0;
    // The higher kind goes first, so a person's sets (3) stand above the owner entry (2) that
    // offers a new one.
    if (rx != ry)
        return rx > ry;
    if (rx == Zestaw) {
        const int uidy = QString::compare(tekst(x, Uid), tekst(y, Uid));
        if (uidy != 0)
            return uidy < 0;
        // The year-first form of the time makes text order the same as time order. Newest first
        // matters, since zbudujDrzewo() shows only the first entry of an identifier.
        return QString::compare(tekst(x, DataModyfikacji), tekst(y, DataModyfikacji)) > 0;
    }
    // Two owners of one name: the firm's owner table should not hold them.
    Diagnostyka &diagnostyka = DIAGNOSTYKA();
    // A sort may compare an entry with itself, so only two different arrays count as a duplicate.
    // The answer is false either way, which leaves the two equal.
    if (diagnostyka.wlaczona() && x.arrayRef() != y.arrayRef()) {
        diagnostyka.trace(QStringLiteral("nie powinnismy tutaj trafic"));
        diagnostyka.Assert();
    }
    return false;
}

void KalmirLauncherPozycje::zbudujDrzewo(PoleRozgalezione &lista, const Value &pozycje, int rok)
{
    lista.clear();
    lista.lAutoRozwin = true;
    QString kluczGrupy;
    PoleRozgalezione::Item grupa;
    QString ostatniUid;
    const ValueList wpisy = pozycje.isArray() ? pozycje.items() : ValueList();
    for (const Value &wpis : wpisy) {
        const int r = rodzaj(wpis);
        if (r == Start) {
            lista.addItem({}, PoleRozgalezioneItem::nowy(kStart + QString::number(rok), wpis));
            kluczGrupy.clear();
            grupa.reset();
            ostatniUid.clear();
            continue;
        }
        if (r != Wspolnik && r != Zestaw)
            continue;
        const QString klucz = tekst(wpis, Klucz);
        // Keys made by zbierz() hold at least the joining blank, so an emptied kluczGrupy matches
        // none of them and stands for "no group open".
        if (klucz != kluczGrupy) {
            // Counts over the whole list because the walk has not yet seen the later entries. An
            // owner alone under the key needs no heading; a lone set, or two owners of one name,
            // gets one.
            const auto osoby = std::count_if(wpisy.begin(), wpisy.end(), [&](const Value &inny) {
                const int ri = rodzaj(inny);
                return (ri == Wspolnik || ri == Zestaw) && tekst(inny, Klucz) == klucz;
            });
            if (osoby == 1 && r == Wspolnik) {
                kluczGrupy.clear();
                grupa.reset();
            } else {
                kluczGrupy = klucz;
                grupa = lista.addItem({}, PoleRozgalezioneItem::nowy(kGrupa + tekst(wpis, Nazwa)));
            }
            ostatniUid.clear();
        }
        if (r == Wspolnik) {
            const QString podpis = grupa ? kDodaj : kUtworz + tekst(wpis, Nazwa);
            lista.addItem(grupa, PoleRozgalezioneItem::nowy(podpis, wpis));
            ostatniUid.clear();
        } else {
            const QString uid = tekst(wpis, Uid);
            // Later entries of an identifier are older saves and are passed over. ostatniUid is
            // emptied at each new key, so a set with an empty identifier equals it and is passed
            // over too.
            if (uid != ostatniUid) {
                const QString podpis = tekst(wpis, Opis) + QStringLiteral(" (") +
                                       tekst(wpis, DataModyfikacji) + QLatin1Char(')');
                lista.addItem(grupa, PoleRozgalezioneItem::nowy(podpis, wpis));
            }
            ostatniUid = uid;
        }
    }
    lista.SelectFirstItem();
}

} // namespace kl
