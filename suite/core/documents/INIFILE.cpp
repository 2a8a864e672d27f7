#include "suite/core/documents/INIFILE.h"

#include "suite/core/documents/odczytajTekst.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <optional>

namespace kl {

QString INIFILE::get(const QString &section, const QString &key) const
{
    for (auto z = m_zmiany.crbegin(); z != m_zmiany.crend(); ++z)
        if (z->sekcja.compare(section.trimmed(), Qt::CaseInsensitive) == 0 &&
            z->klucz.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return z->usun ? QString() : z->wartosc.trimmed();
    QFile plik(m_path);
    if (m_path.isEmpty() || !plik.open(QIODevice::ReadOnly))
        return {};
    const QString tekst = odczytajTekst(plik.readAll());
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

void INIFILE::update(const QString &section, const QString &key, const QString &value)
{
    m_zmiany.append({section.trimmed(), key.trimmed(), value});
}

void INIFILE::deleteKey(const QString &section, const QString &key)
{
    m_zmiany.append({section.trimmed(), key.trimmed(), QString(), true});
}

namespace {

// The section a "[name]" line opens, or none for any other line.
std::optional<QString> naglowekSekcji(const QString &linia)
{
    const QString t = linia.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype koniec = t.indexOf(QLatin1Char(']'));
    if (koniec <= 0)
        return std::nullopt;
    return t.mid(1, koniec - 1).trimmed();
}

bool toKlucz(const QString &linia, const QString &klucz)
{
    const QString t = linia.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype rowna = t.indexOf(QLatin1Char('='));
    return rowna > 0 && t.left(rowna).trimmed().compare(klucz, Qt::CaseInsensitive) == 0;
}

} // namespace

bool INIFILE::save()
{
    if (m_path.isEmpty())
        return false;
    QStringList linie;
    QString konceLinii = QStringLiteral("\n");
    {
        QFile plik(m_path);
        if (plik.exists()) {
            if (!plik.open(QIODevice::ReadOnly))
                return false;
            QString tekst = odczytajTekst(plik.readAll());
            // The file's own line ends are kept.
            if (tekst.contains(QStringLiteral("\r\n")))
                konceLinii = QStringLiteral("\r\n");
            tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            linie = tekst.split(QLatin1Char('\n'));
            if (!linie.isEmpty() && linie.last().isEmpty())
                linie.removeLast();
        }
    }
    for (const Zmiana &z : std::as_const(m_zmiany)) {
        const QString nowa = z.klucz + QLatin1Char('=') + z.wartosc;
        qsizetype poczatek = -1;
        for (qsizetype i = 0; i < linie.size(); ++i) {
            const auto s = naglowekSekcji(linie[i]);
            if (s && s->compare(z.sekcja, Qt::CaseInsensitive) == 0) {
                poczatek = i;
                break;
            }
        }
        if (poczatek < 0 && z.usun)
            continue;
        if (poczatek < 0) {
            if (!linie.isEmpty() && !linie.last().trimmed().isEmpty())
                linie.append(QString());
            linie.append(QLatin1Char('[') + z.sekcja + QLatin1Char(']'));
            linie.append(nowa);
            continue;
        }
        qsizetype koniec = poczatek + 1;
        bool zmieniona = false;
        for (; koniec < linie.size() && !naglowekSekcji(linie[koniec]); ++koniec) {
            if (toKlucz(linie[koniec], z.klucz) && z.usun) {
                linie.removeAt(koniec);
                zmieniona = true;
                break;
            }
            if (toKlucz(linie[koniec], z.klucz)) {
                // The key keeps the spelling the file has.
                const QString t = linie[koniec].trimmed();
                linie[koniec] = t.left(t.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + z.wartosc;
                zmieniona = true;
                break;
            }
        }
        if (!zmieniona && !z.usun) {
            // After the section's last non-blank line.
            qsizetype gdzie = koniec;
            while (gdzie > poczatek + 1 && linie[gdzie - 1].trimmed().isEmpty())
                --gdzie;
            linie.insert(gdzie, nowa);
        }
    }
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile wyjscie(m_path);
    if (!wyjscie.open(QIODevice::WriteOnly))
        return false;
    wyjscie.write((linie.join(konceLinii) + konceLinii).toUtf8());
    if (!wyjscie.commit())
        return false;
    m_zmiany.clear();
    return true;
}

} // namespace kl
