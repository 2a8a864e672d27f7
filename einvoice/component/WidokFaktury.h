#pragma once

#include <QString>

namespace kl::sorbital {

// The invoice XML as a readable HTML page: the parties, the header, the
// lines and the totals; numberKsef, when given, is shown under the title.
// Empty, with the reason in *blad, when the file is no invoice XML.
QString htmlFaktury(const QString &plikXml, const QString &numerKsef, QString *blad);

// The same page printed to a PDF file; false, with the reason, when it
// cannot be made (no graphical environment to lay the page out, a file
// that cannot be written).
bool pdfFaktury(const QString &html, const QString &plikPdf, QString *blad);

} // namespace kl::sorbital
