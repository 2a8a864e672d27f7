/*
 * Turns an invoice XML file into an HTML page and prints such a page to PDF. htmlFaktury() loads
 * the document, finds the invoice node and joins the page as one string, with wartosc() fetching
 * the fields and podmiot() building a cell for each party. Amounts are printed as the file holds
 * them, with nothing calculated. pdfFaktury() works from the finished string alone, so it comes
 * second. Both give the reason of a failure in *blad, which must point to a string.
 */
#include "einvoice/component/WidokFaktury.h"

#include "suite/core/documents/XMLDOCUMENT.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

namespace kl::sorbital {

namespace {

// Fetches a field by its path below the given node. A missing node or field gives an empty text,
// which callers use to leave out optional lines. The value is escaped here, so an ampersand or
// less-than sign in a name cannot break the page, and callers must not escape it again.
QString wartosc(const XmlNode &wezel, const QString &sciezka)
{
    if (!wezel)
        return {};
    const XmlNode w = wezel->selectSingleNode(sciezka, true);
    return w ? w->getValue().trimmed().toHtmlEscaped() : QString();
}

QString podmiot(const XMLDOCUMENT &d, const QString &element, const QString &tytul)
{
    const XmlNode p = d.selectSingleNode(QStringLiteral("/Faktura/") + element, true);
    // An absent party gives no cell at all, so the table row is one cell shorter.
    if (!p)
        return {};
    QString h = QStringLiteral("<td><h3>") + tytul + QStringLiteral("</h3>");
    h += QStringLiteral("<b>") + wartosc(p, QStringLiteral("DaneIdentyfikacyjne/Nazwa")) +
         QStringLiteral("</b><br>");
    const QString nip = wartosc(p, QStringLiteral("DaneIdentyfikacyjne/NIP"));
    if (!nip.isEmpty())
        h += QStringLiteral("NIP: ") + nip + QStringLiteral("<br>");
    for (const QString &linia : {QStringLiteral("Adres/AdresL1"), QStringLiteral("Adres/AdresL2")}) {
        const QString t = wartosc(p, linia);
        if (!t.isEmpty())
            h += t + QStringLiteral("<br>");
    }
    return h + QStringLiteral("</td>");
}

} // namespace

QString htmlFaktury(const QString &plikXml, const QString &numerKsef, QString *blad)
{
    QFile f(plikXml);
    if (!f.open(QIODevice::ReadOnly)) {
        *blad = QStringLiteral("Nie można odczytać pliku faktury: ") + plikXml;
        return {};
    }
    XMLDOCUMENT d;
    if (!d.load(QString(), QString::fromUtf8(f.readAll()))) {
        *blad = QStringLiteral("Plik nie jest prawidłowym dokumentem XML: ") + d.blad();
        return {};
    }
    const XmlNode fa = d.selectSingleNode(QStringLiteral("/Faktura/Fa"), true);
    // Well-formed XML of another kind ends here. The empty return is what callers read as failure;
    // a finished page is never empty.
    if (!fa) {
        *blad = QStringLiteral("Plik nie zawiera faktury ustrukturyzowanej.");
        return {};
    }
    const QString waluta = wartosc(fa, QStringLiteral("KodWaluty"));
    QString h = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Faktura ") +
                wartosc(fa, QStringLiteral("P_2")) +
                QStringLiteral("</title><style>body{font-family:sans-serif}table{border-collapse:collapse}"
                               "td,th{padding:3px 6px}.wiersze td,.wiersze th{border:1px solid #888}</style>"
                               "</head><body>");
    h += QStringLiteral("<h1>Faktura ") + wartosc(fa, QStringLiteral("P_2")) + QStringLiteral("</h1>");
    if (!numerKsef.trimmed().isEmpty())
        h += QStringLiteral("<p>Numer KSeF: ") + numerKsef.trimmed().toHtmlEscaped() + QStringLiteral("</p>");
    h += QStringLiteral("<p>Data wystawienia: ") + wartosc(fa, QStringLiteral("P_1"));
    const QString miejsce = wartosc(fa, QStringLiteral("P_1M"));
    if (!miejsce.isEmpty())
        h += QStringLiteral(", ") + miejsce;
    const QString dostawa = wartosc(fa, QStringLiteral("P_6"));
    if (!dostawa.isEmpty())
        h += QStringLiteral("<br>Data dostawy: ") + dostawa;
    h += QStringLiteral("</p><table><tr>") +
         podmiot(d, QStringLiteral("Podmiot1"), QStringLiteral("Sprzedawca")) +
         podmiot(d, QStringLiteral("Podmiot2"), QStringLiteral("Nabywca")) + QStringLiteral("</tr></table>");
    h += QStringLiteral("<table class=\"wiersze\"><tr><th>Lp.</th><th>Nazwa</th><th>J.m.</th><th>Ilość</th>"
                        "<th>Cena netto</th><th>Wartość netto</th><th>Stawka</th></tr>");
    int lp = 0;
    for (const XmlNode &w : fa->select(QStringLiteral("FaWiersz"), true)) {
        ++lp;
        // The file's own line number wins. lp counts each line regardless, so a second line
        // without a number still shows 2.
        const QString nr = wartosc(w, QStringLiteral("NrWierszaFa"));
        h += QStringLiteral("<tr><td>") + (nr.isEmpty() ? QString::number(lp) : nr) +
             QStringLiteral("</td><td>") + wartosc(w, QStringLiteral("P_7")) + QStringLiteral("</td><td>") +
             wartosc(w, QStringLiteral("P_8A")) + QStringLiteral("</td><td>") +
             wartosc(w, QStringLiteral("P_8B")) + QStringLiteral("</td><td>") +
             wartosc(w, QStringLiteral("P_9A")) + QStringLiteral("</td><td>") +
             wartosc(w, QStringLiteral("P_11")) + QStringLiteral("</td><td>") +
             wartosc(w, QStringLiteral("P_12")) + QStringLiteral("</td></tr>");
    }
    h += QStringLiteral("</table><p><b>Razem do zapłaty: ") + wartosc(fa, QStringLiteral("P_15")) +
         QLatin1Char(' ') + waluta + QStringLiteral("</b></p></body></html>");
    return h;
}

bool pdfFaktury(const QString &html, const QString &plikPdf, QString *blad)
{
    // Laying out text needs the fonts of a QGuiApplication. The cast gives null both when there is
    // no application object and when it is only a QCoreApplication.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        *blad = QStringLiteral("Do utworzenia pliku PDF potrzebne jest środowisko graficzne.");
        return false;
    }
    QSaveFile plik(plikPdf);
    if (!plik.open(QIODevice::WriteOnly)) {
        *blad = QStringLiteral("Nie można zapisać pliku PDF: ") + plikPdf;
        return false;
    }
    {
        // The block ends the writer's life before commit(), so the PDF is complete when QSaveFile
        // puts it under its final name. An earlier failed write makes commit() fail too, and a
        // previous file stays.
        QPdfWriter pdf(&plik);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        QTextDocument dokument;
        dokument.setHtml(html);
        dokument.print(&pdf);
    }
    if (!plik.commit()) {
        *blad = QStringLiteral("Nie można zapisać pliku PDF: ") + plikPdf;
        return false;
    }
    return true;
}

} // namespace kl::sorbital
