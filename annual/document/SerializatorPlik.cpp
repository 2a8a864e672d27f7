// The set file: the two-element value (descriptor, body) written whole and
// read whole, and the comparison of the open set with a file.
#include "annual/document/Serializator.h"

#include "annual/document/ZestawFormularzy.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "basics/bridge/KLZestawFormularzy.h"
#include "runtime/Serializer.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/shell/OstatniePliki.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/RaiseError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>

#include <unistd.h>

namespace kl {

namespace {

// Local time to the second on a 24-hour clock, largest unit first, so the texts sort in time
// order.
QString teraz()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
}

// A temporary file beside the target, synced, then renamed over it: a failed
// write leaves the old file whole.
void zapiszCaly(const QString &plik, const QByteArray &bajty)
{
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        RAISEERROR(f.errorString());
    // The order matters: flush passes Qt's buffer to the system and fsync then forces it to disk,
    // so that the rename never puts an incomplete file in place. The error text is copied before
    // cancelWriting, which could change it.
    if (f.write(bajty) != bajty.size() || !f.flush() || ::fsync(f.handle()) != 0) {
        const QString powod = f.errorString();
        f.cancelWriting();
        RAISEERROR(powod);
    }
    if (!f.commit())
        RAISEERROR(f.errorString());
}

// The descriptor of a file as this program keeps it: an older program's
// ZestawFormularzy becomes a KLZestawFormularzy with the same texts, so that
// the set is saved again in this program's format.
std::shared_ptr<KLZestawFormularzy> opisZWartosci(const Value &v)
{
    // A null object fails both casts and ends in the error at the bottom. No return follows that
    // error, so RAISEERROR must leave by an exception.
    const ObjectRef o = v.object();
    if (auto opis = std::dynamic_pointer_cast<KLZestawFormularzy>(o))
        return opis;
    if (auto starszy = std::dynamic_pointer_cast<ZestawFormularzy>(o)) {
        auto opis = std::make_shared<KLZestawFormularzy>();
        opis->Nazwa = starszy->Nazwa;
        opis->Plik = starszy->Plik;
        opis->dataModyfikacji = starszy->dataModyfikacji;
        opis->dataUtworzenia = starszy->dataUtworzenia;
        opis->dataDrukowania = starszy->dataDrukowania;
        return opis;
    }
    RAISEERROR(QStringLiteral("plik nie zaczyna się od opisu zestawu"));
}

struct ZawartoscPliku {
    std::shared_ptr<KLZestawFormularzy> opis;
    Value tresc;
};

// Returns only when the file was read whole, parsed and has the two-element shape; every other
// outcome is raised for the caller to catch. The body is not examined here.
ZawartoscPliku czytajPlik(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        RAISEERROR(f.errorString());
    const QByteArray bajty = f.readAll();
    // readAll returns whatever it got before a failure, so the error state is what tells a short
    // read from a complete one.
    if (f.error() != QFileDevice::NoError)
        RAISEERROR(f.errorString());
    QString blad;
    const std::optional<Value> wartosc = Serializer::read(bajty, &blad);
    if (!wartosc)
        RAISEERROR(blad);
    if (!wartosc->isArray() || wartosc->size() != 2)
        RAISEERROR(QStringLiteral("plik nie zawiera dwuelementowej tablicy"));
    const ValueList &elementy = wartosc->items();
    return {opisZWartosci(elementy[0]), elementy[1]};
}

// Deep equality, arrays and objects by content: any difference in any item
// counts as a change.
bool rowneGleboko(const Value &a, const Value &b, int glebokosc = 0)
{
    if (a.kind() != b.kind())
        return false;
    // Ends the recursion on data nested too deep or referring to itself, and errs on the side of
    // reporting a change.
    if (glebokosc > Serializer::MaxDepth)
        return false;
    switch (a.kind()) {
    case Value::Kind::Array: {
        // The same array, or two null ones, needs no walk. After this a null on one side only
        // means a difference.
        if (a.arrayRef() == b.arrayRef())
            return true;
        if (!a.arrayRef() || !b.arrayRef() || a.size() != b.size())
            return false;
        const ValueList &x = a.items();
        const ValueList &y = b.items();
        for (size_t i = 0; i < x.size(); ++i)
            if (!rowneGleboko(x[i], y[i], glebokosc + 1))
                return false;
        return true;
    }
    case Value::Kind::Object: {
        const ObjectRef x = a.object();
        const ObjectRef y = b.object();
        if (x == y)
            return true;
        if (!x || !y || x->className().compare(y->className(), Qt::CaseInsensitive) != 0)
            return false;
        // The names are compared as lists, so the same members in another order count as a
        // difference. Class names, by contrast, may differ in case.
        const QStringList nazwy = x->memberNames();
        if (nazwy != y->memberNames())
            return false;
        for (const QString &n : nazwy)
            if (!rowneGleboko(x->get(n), y->get(n), glebokosc + 1))
                return false;
        return true;
    }
    // Code blocks have no content to walk, so two separate blocks are equal when their source text
    // is.
    case Value::Kind::Block: {
        const BlockRef x = a.blockRef();
        const BlockRef y = b.blockRef();
        return x == y || (x && y && x->source() == y->source());
    }
    default:
        return a == b;
    }
}

// The pointer form of the cast gives null for other exceptions, which then fall back to what().
QString powodBledu(const std::exception &e)
{
    if (const auto *r = dynamic_cast<const RuntimeError *>(&e))
        return r->text();
    return QString::fromUtf8(e.what());
}

} // namespace

// The order is fixed: czytajPlik expects the descriptor first, and saZmianyDlaPliku takes the body
// from index 1.
Value Serializator::struktura() const
{
    const auto &zestawienie = oAktywneZestawienie();
    if (!zestawienie)
        RAISEERROR(QStringLiteral("brak otwartego zestawienia"));
    return Value::array({Value(oDane), Value(zestawienie->Eksportuj())});
}

bool Serializator::serializuj(const QString &sciezka, bool cichy, bool automatyczny)
{
    bool wynik = false;
    const QString poprzedniaData = oDane->dataModyfikacji;
    try {
        // The live descriptor is itself what gets written, so the new date and the flag must be
        // set before struktura is called. The old date is kept above for undoing this.
        oDane->dataModyfikacji = teraz();
        oDane->lAutomatycznyZapisWL = automatyczny;
        QString blad;
        const QByteArray bajty = Serializer::write(struktura(), &blad);
        // The flag is true only in the written file, where it tells deserializuj that it is
        // reading an automatic copy. In memory it goes straight back to false.
        oDane->lAutomatycznyZapisWL = false;
        if (bajty.isEmpty())
            RAISEERROR(blad);
        zapiszCaly(sciezka, bajty);

        WatekOkien watek;
        watek.init();
        if (!cichy)
            POWIADOMIENIE(QStringLiteral("Pomyślnie zapisano zestaw deklaracji podatkowych."));
        if (automatyczny)
            m_cPlikAutoWL = sciezka;
        else
            m_cPlik = sciezka;
        watek.destroy();
        wynik = true;
        // An automatic copy leaves no trace in the open set: the date returns to that of the last
        // save by the user, and neither Plik nor the title changes.
        if (automatyczny)
            oDane->dataModyfikacji = poprzedniaData;
        else {
            oDane->Plik = sciezka;
            ustawNazwe();
        }
    } catch (const std::exception &e) {
        // The set in memory stays as the file on disk still describes it.
        oDane->dataModyfikacji = poprzedniaData;
        oDane->lAutomatycznyZapisWL = false;
        if (DIAGNOSTYKA().wlaczona())
            DIAGNOSTYKA().trace(QStringLiteral("blad zapisu zestawienia: ") + powodBledu(e));
        WatekOkien watek;
        watek.init();
        if (!cichy)
            NIEPOWODZENIE(QStringLiteral("Wystąpił problem w trakcie zapisywania formularzy do pliku ") +
                          sciezka);
        watek.destroy();
    }
    // Only a file that was written goes into the recent list.
    if (wynik && !automatyczny)
        dodajOstatniPlik(QFileInfo(sciezka).absoluteFilePath(), NazwaProgramu());
    return wynik;
}

bool Serializator::deserializuj(const QString &sciezka)
{
    bool wynik = false;
    // Kept so that a refused or failed import can put the former descriptor back.
    const std::shared_ptr<KLZestawFormularzy> poprzedniOpis = oDane;
    try {
        ZawartoscPliku zawartosc = czytajPlik(sciezka);
        auto zestawienie = std::make_shared<FormularzZestawienie>();
        // The new set and its descriptor become current before the import runs, so both failure
        // paths below have to undo the two assignments.
        oAktywneZestawienie() = zestawienie;
        oDane = zawartosc.opis;
        // Another year's program is started with the whole path.
        if (zestawienie->Importuj(zawartosc.tresc, QFileInfo(sciezka).absoluteFilePath())) {
            // A set from an earlier year gets no path at all. A later Zapisz without a path
            // therefore does not write over the old file but goes to the automatic copy or to
            // ZapiszJako.
            const bool starszy = zestawienie->lWczytanyZStarszychLat;
            if (!starszy)
                oDane->Plik = sciezka;
            ustawNazwe();
            if (!starszy) {
                // The flag stored in the file decides which path is remembered, so a set opened
                // from its automatic copy still has no file of its own.
                if (oDane->lAutomatycznyZapisWL)
                    m_cPlikAutoWL = sciezka;
                else
                    m_cPlik = sciezka;
            }
            oDane->lAutomatycznyZapisWL = false;
            if (starszy)
                POWIADOMIENIE(zestawienie->cInfoImportowania);
            wynik = true;
        } else {
            // A set the import refused is not left open.
            oAktywneZestawienie().reset();
            oDane = poprzedniOpis;
            // The local pointer still holds the refused set after the global was reset, so its
            // message can be read.
            NIEPOWODZENIE(zestawienie->cInfoImportowania);
        }
    } catch (const std::exception &e) {
        oAktywneZestawienie().reset();
        oDane = poprzedniOpis;
        WatekOkien watek;
        watek.init();
        DIAGNOSTYKA().trace(QStringLiteral("raportujBlad: ") + sciezka + QStringLiteral(": ") +
                            powodBledu(e));
        NIEPOWODZENIE(
            QStringLiteral(
                "Wystąpił problem w trakcie otwierania zestawienia deklaracji podatkowych z pliku ") +
            sciezka);
        watek.destroy();
    }
    // Runs after success and failure alike, since the open set may have changed in both cases.
    GOkno().UaktualnijTlo();
    return wynik;
}

bool Serializator::saZmianyDlaPliku(const QString &sciezka) const
{
    try {
        const ZawartoscPliku zawartosc = czytajPlik(sciezka);
        const Value biezaca = struktura();
        // The descriptors are compared through their Ciag texts, and the deep comparison of the
        // bodies runs only if those agree.
        if (zawartosc.opis->Ciag() != oDane->Ciag())
            return true;
        return !rowneGleboko(zawartosc.tresc, biezaca.items()[1]);
    } catch (const std::exception &) {
        // If the comparison cannot be made, a change is assumed, so that Zamknij asks and does not
        // drop the set silently.
        return true;
    }
}

} // namespace kl
