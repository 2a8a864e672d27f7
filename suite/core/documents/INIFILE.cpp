#include "suite/core/documents/INIFILE.h"

#include "runtime/CodePage.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace kl {

namespace {

QString odczytaj(const QByteArray &bajty)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString tekst = utf8.decode(bajty);
    if (utf8.hasError())
        return decode(CodePage::Cp1250, bajty);
    if (tekst.startsWith(QChar(0xFEFF)))
        tekst.remove(0, 1);
    return tekst;
}

} // namespace

QString INIFILE::get(const QString &section, const QString &key) const
{
    QFile plik(m_path);
    if (m_path.isEmpty() || !plik.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = odczytaj(plik.readAll());
    const QString sekcja = section.trimmed();
    const QString klucz = key.trimmed();
    bool wSekcji = false;
    for (QString linia : tekst.split(QLatin1Char('\n'))) {
        linia = linia.trimmed();
        if (linia.isEmpty() || linia.startsWith(QLatin1Char(';')))
            continue;
        if (linia.startsWith(QLatin1Char('['))) {
            const qsizetype koniec = linia.indexOf(QLatin1Char(']'));
            wSekcji =
                koniec > 0 && linia.mid(1, koniec - 1).trimmed().compare(sekcja, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype rowna = linia.indexOf(QLatin1Char('='));
        if (wSekcji && rowna > 0 && linia.left(rowna).trimmed().compare(klucz, Qt::CaseInsensitive) == 0)
            return linia.mid(rowna + 1).trimmed();
    }
    return {};
}

} // namespace kl
