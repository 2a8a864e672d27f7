// The print of the official receipt (UPO) of a sent e-declaration, laid out
// as the receipt itself: title, section A with the receiving body, section B
// with the document's data, and the footer box.
#include "annual/edeclaration/register/DrukujUPO.h"

#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "suite/functions/Dialogs.h"
#include "suite/printer/Drukuj.h"
#include "suite/printer/Kolory.h"
#include "suite/printer/Wydruk.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>
#include <vector>

namespace kl {

namespace {

// Heights are counted upwards from the foot of the page, so printing goes down by subtracting from
// y. LEWY_PAS is the grey strip left of the fields, and no further row starts on a page once y has
// come down to DOLNA_GRANICA.
constexpr double LEWY_PAS = 90;
constexpr double WYSOKOSC = 65;
constexpr double SZEROKOSC = 2100;
constexpr double DOLNA_GRANICA = 400;

int kolorSzary()
{
    return kolorRGB(217, 217, 217);
}

// The first element of that name, the element itself or below it, in
// document order: the receipt may come alone or inside its signature.
XmlNode znajdzElement(const XmlNode &element, const QString &nazwa)
{
    if (!element)
        return nullptr;
    if (element->name() == nazwa)
        return element;
    // Depth first: a child's whole subtree is searched before its next sibling.
    for (const XmlNode &dziecko : element->getChildList())
        if (XmlNode znaleziony = znajdzElement(dziecko, nazwa))
            return znaleziony;
    return nullptr;
}

// Character references and the predefined entities as the characters they
// stand for.
QString zamienEncje(const QString &tekst)
{
    // The digit limits keep each number within 32 bits, so toUInt cannot overflow; a longer
    // reference does not match and stays as text.
    static const QRegularExpression encja(
        QStringLiteral("&(#x[0-9A-Fa-f]{1,6}|#[0-9]{1,7}|amp|lt|gt|quot|apos);"));
    QString wynik;
    qsizetype od = 0;
    // One pass over the source, with the output never scanned again: "&amp;lt;" gives "&" for its
    // first five characters, then "lt;" is copied, and the result is "&lt;" and not "<".
    for (auto it = encja.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        wynik += tekst.mid(od, m.capturedStart() - od);
        const QString nazwa = m.captured(1);
        if (nazwa.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint kod = nazwa.startsWith(QLatin1String("#x")) ? nazwa.mid(2).toUInt(&ok, 16)
                                                                   : nazwa.mid(1).toUInt(&ok, 10);
            // Zero, codes past the Unicode range and unprintable characters stay as they were
            // written: "&#x142;" becomes "ł", but "&#10;" remains "&#10;", so no line break gets
            // into the printed text.
            if (ok && kod > 0 && kod <= 0x10FFFF && QChar::isPrint(char32_t(kod)))
                wynik += QString::fromUcs4(reinterpret_cast<const char32_t *>(&kod), 1);
            else
                wynik += m.captured(0);
        } else if (nazwa == QLatin1String("amp")) {
            wynik += QLatin1Char('&');
        } else if (nazwa == QLatin1String("lt")) {
            wynik += QLatin1Char('<');
        } else if (nazwa == QLatin1String("gt")) {
            wynik += QLatin1Char('>');
        } else if (nazwa == QLatin1String("quot")) {
            wynik += QLatin1Char('"');
        } else {
            wynik += QLatin1Char('\'');
        }
        od = m.capturedEnd();
    }
    return wynik + tekst.mid(od);
}

// The signing time of the receipt's signature, as the text stands between
// its markers.
QString czasPodpisu(const QString &upo)
{
    // The search is for literal text, prefix included; a signature that uses another prefix gives
    // an empty time.
    const QString poczatek = QStringLiteral("<xades:SigningTime>");
    const qsizetype s = upo.indexOf(poczatek);
    const qsizetype e = upo.indexOf(QStringLiteral("</xades:SigningTime>"));
    // Covers a missing opening marker, a missing closing one (-1) and a closing one that stands
    // before the opening.
    if (s < 0 || e < s + poczatek.size())
        return {};
    return upo.mid(s + poczatek.size(), e - (s + poczatek.size()));
}

} // namespace

std::vector<WierszUPO> czytajUPO(const QString &upo, QString *wersja)
{
    // The rows carry no positions: the printing code lays them out in the order in which they are
    // added here. A row with a non-empty naglowek is a header, any other a group of fields.
    std::vector<WierszUPO> wiersze;
    XMLDOCUMENT dokument;
    XmlNode potwierdzenie;
    QString podpisano;
    if (!upo.isEmpty()) {
        // A text that is no XML holds no receipt: it prints as one.
        dokument.load(QString(), upo);
        potwierdzenie =
            znajdzElement(dokument.selectSingleNode(QStringLiteral("*")), QStringLiteral("Potwierdzenie"));
        // Only the first character of the schema version is kept, so "6-0" would give "6". Without
        // a receipt wersja is left as the caller passed it.
        if (potwierdzenie)
            *wersja = potwierdzenie->getAtribute(QStringLiteral("wersjaSchemy")).left(1);
        // Taken from the whole text and not from the found element, because the signature may
        // surround the receipt.
        podpisano = czasPodpisu(upo);
    }
    if (!potwierdzenie) {
        wiersze.push_back({{QStringLiteral("Nieprawidłowa struktura UPO")}, {}});
        // Entities are decoded before the cut, so the 340 characters are counted as they will be
        // printed.
        wiersze.push_back({{}, {{QStringLiteral("XML"), zamienEncje(upo).trimmed().left(340)}}});
        return wiersze;
    }
    const auto pole = [&](const char *nazwa) {
        return UPOPOLEXML(potwierdzenie, QString::fromLatin1(nazwa));
    };
    // One party may have either number: joining with a space and trimming leaves no stray space
    // when one is missing, and an empty text when both are.
    const auto identyfikator = [&](const char *nip, const char *pesel) {
        return (pole(nip) + QLatin1Char(' ') + pole(pesel)).trimmed();
    };
    wiersze.push_back(
        {{QStringLiteral("A. NAZWA PEŁNA PODMIOTU, KTÓREMU DORĘCZONO DOKUMENT ELEKTRONICZNY")}, {}});
    // No label, as the section header above already says what the value is.
    wiersze.push_back({{}, {{QString(), pole("NazwaPodmiotuPrzyjmujacego")}}});
    wiersze.push_back(
        {{QStringLiteral("B. INFORMACJA O DOKUMENCIE"),
          QStringLiteral("Dokument został zarejestrowany w systemie teleinformatycznym Ministerstwa "
                         "Finansów")},
         {}});
    wiersze.push_back({{},
                       {{QStringLiteral("Identyfikator dokumentu"), pole("NumerReferencyjny")},
                        {QStringLiteral("Dnia (data, czas)"), pole("DataWplyniecia")}}});
    wiersze.push_back(
        {{},
         {{QStringLiteral("Skrót złożonego dokumentu - identyczny z wartością użytą do podpisu dokumentu"),
           pole("SkrotDokumentu")}}});
    wiersze.push_back(
        {{},
         {{QStringLiteral("Skrót dokumentu w postaci otrzymanej przez system (łącznie z podpisem "
                          "elektronicznym)"),
           pole("SkrotZlozonejStruktury")}}});
    wiersze.push_back(
        {{},
         {{QStringLiteral("Dokument zweryfikowano pod względem zgodności ze strukturą logiczną"),
           pole("NazwaStrukturyLogicznej")}}});
    wiersze.push_back(
        {{},
         {{QStringLiteral("Identyfikator podatkowy podmiotu występującego jako pierwszy na dokumencie"),
           identyfikator("NIP1", "PESEL1")},
          {QStringLiteral("Identyfikator podatkowy podmiotu występującego jako drugi na dokumencie"),
           identyfikator("NIP2", "PESEL2")}}});
    wiersze.push_back({{},
                       {{QStringLiteral("Urząd skarbowy, do którego został złożony dokument"),
                         EDeklaracja::ZdekodujKodUrzedu(pole("KodUrzedu"))}}});
    wiersze.push_back({{}, {{QStringLiteral("Stempel czasu"), pole("StempelCzasu")}}});
    // The one value that comes from the signature and not from a field of the receipt.
    wiersze.push_back({{}, {{QStringLiteral("Data i czas wystawienia dokumentu"), podpisano}}});
    return wiersze;
}

namespace {

double drukujNaglowek(PrzestrzenPrezentacji *ps, double y, const QStringList &teksty, bool &byl)
{
    // Only a header that follows another on the same page closes the section above it with a line
    // and a gap of 10.
    if (byl) {
        DRUKUJPROSTG(ps, QPointF(0, y), QPointF(SZEROKOSC, y));
        y -= 10;
    }
    byl = true;
    double h = WYSOKOSC;
    double wciecie = LEWY_PAS * 0.6;
    // Each further text gets a lower band and a deeper indent. The first is 130 high with its text
    // at 54, the second 104 high with its text at about 65, so a header of two texts takes 234.
    for (const QString &tekst : teksty) {
        const double dol = y - 2 * h;
        DRUKUJPROSTW(ps, QPointF(0, y), QPointF(SZEROKOSC, dol), kolorSzary());
        DRUKUJPROSTG(ps, QPointF(0, y), QPointF(0, dol));
        DRUKUJPROSTG(ps, QPointF(SZEROKOSC, y), QPointF(SZEROKOSC, dol));
        DRUKUJPROSTG(ps, QPointF(0, y), QPointF(SZEROKOSC, y));
        DRUKUJTEKST(ps, QPointF(wciecie, y - 1.5 * h), SZEROKOSC - wciecie - 10, h, tekst);
        y = dol;
        h *= 0.8;
        wciecie *= 1.2;
    }
    return y;
}

// The fields of a group share the height of the tallest.
double drukujGrupe(PrzestrzenPrezentacji *ps, double y, const std::vector<std::pair<QString, QString>> &pola)
{
    // Expects at least one field. One field gets the whole 2010 to the right of the strip; two get
    // 1005 each and start at 90 and 1095.
    const double w = (SZEROKOSC - LEWY_PAS) / double(pola.size());
    double dol = y;
    // The texts are drawn first because their wrapped height is known only afterwards. The lowest
    // y, hence std::min, then becomes the common bottom edge for the strip and the frames.
    for (size_t j = 0; j < pola.size(); ++j)
        dol = std::min(dol, DRUKUJUPOPOLE(ps, LEWY_PAS + double(j) * w, y, w, WYSOKOSC * 0.75, WYSOKOSC,
                                          pola[j].first, pola[j].second));
    DRUKUJPROSTW(ps, QPointF(0, y), QPointF(LEWY_PAS, dol), kolorSzary());
    DRUKUJPROSTG(ps, QPointF(0, y), QPointF(0, dol));
    for (size_t j = 0; j < pola.size(); ++j)
        DRUKUJPROSTG(ps, QPointF(LEWY_PAS + double(j) * w, y), QPointF(LEWY_PAS + double(j + 1) * w, dol));
    return dol;
}

void drukujStopke(PrzestrzenPrezentacji *ps, const QString &wersja)
{
    // Fixed places near the foot of the page, well below DOLNA_GRANICA. With no receipt read, the
    // version is empty and the brackets stand alone.
    DRUKUJPROSTG(ps, QPointF(1580, 50), QPointF(1930, 90));
    DRUKUJTEKST(ps, QPointF(1650, 45), 90, 50, QStringLiteral("UPO"), STYL_POGRUBIONY);
    DRUKUJTEKST(ps, QPointF(1750, 50), 0, 30, QLatin1Char('(') + wersja + QLatin1Char(')'));
    DRUKUJLINIA(ps, QPointF(1820, 50), QPointF(1820, 90));
    // Pages are not counted: the receipt is one page.
    DRUKUJTEKST(ps, QPointF(1850, 45), 0, 50, QStringLiteral("1/1"));
}

} // namespace

QString komunikatBleduWydrukuPotwierdzenia()
{
    return QStringLiteral("Wystąpił błąd w czasie wydruku potwierdzenia.\r\n\r\nProszę zapisać zestawienie i "
                          "spróbować ponownie wykonać wydruk i/lub uruchomić program.");
}

QString komunikatNieZapisanoWydruku()
{
    return QStringLiteral("Nie udało się zapisać wydruku.");
}

QString UPOPOLEXML(const XmlNode &element, const QString &nazwa)
{
    if (!element)
        return {};
    // The first child of that name wins; deeper elements are not searched.
    for (const XmlNode &dziecko : element->getChildList())
        if (dziecko->name() == nazwa)
            return dziecko->getValue();
    return {};
}

double DRUKUJUPOPOLE(PrzestrzenPrezentacji *ps, double x, double y, double szerokosc, double wysokoscEtykiety,
                     double wysokoscWartosci, const QString &etykieta, const QString &wartosc)
{
    // DRUKUJTEKSTACALE gives back the height it used. Without a label nothing is taken for it:
    // from y = 1000, a value that uses 65 ends the cell at 1000 - 15 - 65 - 15 = 905.
    if (!etykieta.isEmpty())
        y -= DRUKUJTEKSTACALE(ps, QPointF(x + 10, y - wysokoscEtykiety), szerokosc - 20, wysokoscEtykiety,
                              etykieta + QLatin1Char(':'), STYL_ZWYKLY, wysokoscEtykiety);
    y -= 15;
    y -= DRUKUJTEKSTACALE(ps, QPointF(x + 10, y - wysokoscWartosci), szerokosc - 20, wysokoscWartosci,
                          wartosc, STYL_WYROZNIONY, wysokoscWartosci);
    y -= 15;
    return y;
}

void DRUKUJUPOEDEKLARACJI(PlanEDeklaracji &plan)
{
    // Own references keep the declaration and its sending data alive during the print, whatever
    // happens to the window's current choice.
    const std::shared_ptr<EDeklaracja> eDeklaracja = plan.oWybranaEDeklaracja;
    const std::shared_ptr<EDeklaracjaWysylka> wysylka = eDeklaracja ? eDeklaracja->Wysylka() : nullptr;
    if (!wysylka)
        return;
    const QString upo = wysylka->cGS_UPO;
    // Whatever fails on the way abandons the printout: the object goes
    // without its end, so nothing half drawn is printed or written.
    try {
        WYDRUK wydruk;
        wydruk.Rozpocznij(1, 2110, 2960, false);
        std::vector<WierszUPO> wiersze;
        QString wersja;
        // The loop may go round more than once for one printout; the receipt is parsed on the
        // first round and its rows are reused.
        bool przeczytane = false;
        while (wydruk.Aktywny()) {
            // Leaving here skips Koniec(), so the printout is abandoned without a message.
            if (!wydruk.Poczatek())
                return;
            if (!przeczytane) {
                wiersze = czytajUPO(upo, &wersja);
                przeczytane = true;
            }
            PrzestrzenPrezentacji *ps = wydruk.Przestrzen();
            // Starts from the first row on each round, so every round lays out the complete
            // receipt.
            size_t i = 0;
            while (i < wiersze.size()) {
                wydruk.NastepnaStrona();
                double y = DrukarkaPY() - 100;
                DRUKUJTEKST(ps, QPointF(0, y - WYSOKOSC * 1.25), SZEROKOSC, WYSOKOSC * 1.25,
                            QStringLiteral("Urzędowe Poświadczenie Odbioru Dokumentu Elektronicznego"),
                            STYL_WYROZNIONY);
                y -= WYSOKOSC * 1.25 + 100;
                // Reset for each page: the first header on a page has no section above it to
                // close.
                bool bylNaglowek = false;
                bool pierwszyNaStronie = true;
                // One row at least on every page, so a row taller than the
                // room left never stops the print.
                while ((y > DOLNA_GRANICA || pierwszyNaStronie) && i < wiersze.size()) {
                    pierwszyNaStronie = false;
                    const WierszUPO &w = wiersze[i++];
                    // Both helpers return the y below what they drew, which is where the next row
                    // starts.
                    y = w.naglowek.isEmpty() ? drukujGrupe(ps, y, w.pola)
                                             : drukujNaglowek(ps, y, w.naglowek, bylNaglowek);
                }
                DRUKUJPROSTG(ps, QPointF(0, y), QPointF(SZEROKOSC, y));
                drukujStopke(ps, wersja);
            }
            // A PDF that could not be written must not pass for a print.
            if (!wydruk.Koniec())
                NIEPOWODZENIE(komunikatNieZapisanoWydruku());
        }
    } catch (...) {
        // The stack is already unwound here, so wydruk is gone before the message appears.
        NIEPOWODZENIE(komunikatBleduWydrukuPotwierdzenia());
    }
}

} // namespace kl
