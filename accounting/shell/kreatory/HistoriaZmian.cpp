/*
 * Shows the program's change list in a window and remembers which version's list was already seen.
 * The constructor decides whether a window is needed and sets cOstatniaWersja; init then calls
 * content, which reads the file and lets lista cut it at that version. Paths that need no window
 * end in bezOkna, which schedules the object's deletion.
 */
#include "accounting/shell/kreatory/HistoriaZmian.h"

#include "accounting/shell/kreatory/UstawieniaPowiadomien.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/core/documents/odczytajTekst.h"
#include "suite/core/widgets/POLEOPISU.h"
#include "suite/functions/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kl::wertola {

namespace u = ustawieniaPowiadomien;

namespace {

const QString kBrakZmian = QStringLiteral(
    "Brak zmian w tej wersji programu. Pełną historie zmian do wszystkich wersji można zobaczyć w instrukcji "
    "programu bądź na stronie internetowej");
const QString kCrLf = QStringLiteral("\r\n");

bool pusta(const QString &linia)
{
    return linia.trimmed().isEmpty();
}

} // namespace

HistoriaZmian::HistoriaZmian(bool calosc)
{
    const bool jest = QFileInfo(plikHistorii()).isFile();
    if (!calosc) {
        // Leaving before the settings are touched keeps the stored version unchanged, so the list
        // can still appear at a later start once the file exists.
        if (!jest) {
            bezOkna();
            return;
        }
        INIFILE ustawienia = u::otworz();
        // The old version stays in this field after the settings are updated, because content
        // needs it as the stop mark.
        cOstatniaWersja = ustawienia.get(u::Aktualizacja, u::OstatniaWersja);
        const QString biezaca = u::wersjaProgramu();
        if (cOstatniaWersja == biezaca) {
            bezOkna();
            return;
        }
        // Saved before the window: closing it or the program ending while it
        // is open must not bring the list back at the next start.
        ustawienia.update(u::Aktualizacja, u::OstatniaWersja, biezaca);
        ustawienia.save();
    } else {
        cOstatniaWersja.clear();
        if (!jest) {
            NIEPOWODZENIE(QStringLiteral("Nie można odnaleźć pliku historii zmian"));
            bezOkna();
            return;
        }
    }
    init(QStringLiteral("Historia zmian"), 126);
}

QString HistoriaZmian::plikHistorii()
{
    const QString katalog = publiczne().KatalogProgramu.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                  : publiczne().KatalogProgramu;
    return QDir(katalog).filePath(QStringLiteral("Poprawki.text"));
}

// Starts at index 2, so input with fewer than three lines gives an empty result. The stop line
// must match exactly; if it never occurs, everything to the end is listed.
QString HistoriaZmian::lista(const QByteArray &plik, const QString &ostatniaWersja)
{
    static const QRegularExpression koniecLinii(QStringLiteral("\r\n|\n"));
    const QStringList linie = odczytajTekst(plik).split(koniecLinii);
    const QString stop = QStringLiteral("Wersja ") + ostatniaWersja;
    QString wynik;
    int pustych = 0;
    for (qsizetype i = 2; i < linie.size(); ++i) {
        const QString &linia = linie[i];
        if (linia == stop)
            break;
        if (pusta(linia)) {
            // Blank lines before the first entry are dropped.
            if (!wynik.isEmpty())
                ++pustych;
            continue;
        }
        // Blank lines are held back until more text follows, so trailing ones vanish. For example
        // A, blank, blank, B, blank becomes A, two blank lines, B.
        for (; pustych > 0; --pustych)
            wynik += kCrLf;
        wynik += linia + kCrLf;
    }
    return wynik;
}

void HistoriaZmian::content()
{
    oTekst = new kl::rdzen::POLEOPISU(drawingArea(), {80, 55}, {410, 165}, false, true);
    oTekst->editable(false);
    oTekst->border(false);
    oTekst->create();
    QFile plik(plikHistorii());
    // An unreadable file counts as empty and so leads to the no-changes message.
    const QByteArray bajty = plik.open(QIODevice::ReadOnly) ? plik.readAll() : QByteArray();
    const QString wynik = lista(bajty, cOstatniaWersja);
    oTekst->ustawDana(wynik.isEmpty() ? kBrakZmian : wynik);
}

void HistoriaZmian::dostosuj()
{
    const QSize obszar = drawingAreaCurrentSize();
    // At 500 x 270 this gives 410 x 165, the size set in content.
    if (oTekst)
        oTekst->setSize(QSizeF(obszar.width() - 80 - 10, obszar.height() - 55 - 50));
    OknoKreatora::dostosuj();
}

} // namespace kl::wertola
