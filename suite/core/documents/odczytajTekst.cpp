/*
 * Tries UTF-8 first because its strict byte patterns expose other encodings; one bad sequence
 * sends the whole input, not just the rest, to Windows 1250.
 */
#include "suite/core/documents/odczytajTekst.h"

#include "runtime/CodePage.h"

#include <QStringDecoder>

namespace kl {

QString odczytajTekst(const QByteArray &bajty)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bajty);
    if (utf8.hasError())
        return decode(CodePage::Cp1250, bajty);
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    return tekst;
}

} // namespace kl
