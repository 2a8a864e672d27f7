/*
 * Loads a key-and-text list from a file, finds keys by loosely written names and writes the list
 * out again. A mutex guards the process-wide table of named files and the search folder; a
 * constructor copies what it needs under the lock and then searches and reads without it. Whatever
 * the format, wczytaj passes entries to dodaj, which stores each text beside its normalised form.
 * ZnajdzKlucz puts the question through the same normalisation, so both sides compare alike.
 */
#include "suite/core/documents/SLOWNIK.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <algorithm>

namespace kl {

namespace {

struct Zrodla {
    QMutex zamek;
    // Keyed by the upper-cased dictionary name, so "kraj" and "KRAJ" share one entry.
    QHash<QString, QString> pliki;
    QString katalog;
};

Zrodla &zrodla()
{
    static Zrodla z;
    return z;
}

// File-name starts of the schemas that carry each dictionary, preferred first.
QStringList wzorce(const QString &nazwa)
{
    const QString n = nazwa.toUpper();
    if (n == QLatin1String("KODUS"))
        return {QStringLiteral("KodyUrzedowSkarbowychExWUS_"), QStringLiteral("KodyUrzedowSkarbowych_")};
    if (n == QLatin1String("KRAJ"))
        return {QStringLiteral("KodyKrajow_")};
    if (n == QLatin1String("WALUTA"))
        return {QStringLiteral("KodyWalut_")};
    return {nazwa + QLatin1Char('_')};
}

// The newest file of the folder tree for the pattern: the official folders
// are named by date, so the greatest path is the newest edition.
QString najnowszy(const QString &katalog, const QString &wzorzec)
{
    QString best;
    QDirIterator it(katalog, {wzorzec + QStringLiteral("*.xsd")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // Plain string comparison: a path through 2024/02 beats one through 2023/11, which holds
        // while the year comes first and months and days are padded with zeros.
        if (best.isEmpty() || p > best)
            best = p;
    }
    return best;
}

QStringList slowa(const QString &s)
{
    return s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// A file set with ustawZrodlo wins even if it cannot be opened; there is no second try in the
// folder. Settings made later do not reach a dictionary already built.
SLOWNIK::SLOWNIK(const QString &nazwa, const QStringList &pomijane) : m_nazwa(nazwa), m_pomijane(pomijane)
{
    QString plik;
    QString katalog;
    {
        QMutexLocker l(&zrodla().zamek);
        plik = zrodla().pliki.value(nazwa.toUpper());
        katalog = zrodla().katalog;
    }
    if (plik.isEmpty() && !katalog.isEmpty())
        for (const QString &w : wzorce(nazwa)) {
            plik = najnowszy(katalog, w);
            if (!plik.isEmpty())
                break;
        }
    if (!plik.isEmpty())
        wczytaj(plik);
}

SLOWNIK SLOWNIK::zPliku(const QString &nazwa, const QString &plik, const QStringList &pomijane)
{
    SLOWNIK s;
    // The skip words must be in place before wczytaj, because dodaj normalises with them at once.
    s.m_nazwa = nazwa;
    s.m_pomijane = pomijane;
    s.wczytaj(plik);
    return s;
}

void SLOWNIK::ustawZrodlo(const QString &nazwa, const QString &plik)
{
    QMutexLocker l(&zrodla().zamek);
    zrodla().pliki.insert(nazwa.toUpper(), plik);
}

void SLOWNIK::ustawKatalog(const QString &katalog)
{
    QMutexLocker l(&zrodla().zamek);
    zrodla().katalog = katalog;
}

QString SLOWNIK::katalog()
{
    QMutexLocker l(&zrodla().zamek);
    return zrodla().katalog;
}

void SLOWNIK::dodaj(const QString &klucz, const QString &tekst)
{
    m_wpisy.emplace_back(klucz, tekst);
    // Both vectors grow together; ZnajdzKlucz relies on index i meaning the same entry in each.
    m_znormalizowane.push_back(normalizuj(tekst));
}

void SLOWNIK::wczytaj(const QString &plik)
{
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // Set only once the file is open, so an empty plik() means nothing was read.
    m_plik = plik;
    const QByteArray dane = f.readAll();
    if (!plik.endsWith(QLatin1String(".xsd"), Qt::CaseInsensitive)) {
        for (const QString &wiersz : QString::fromUtf8(dane).split(QLatin1Char('\n'))) {
            const qsizetype tab = wiersz.indexOf(QLatin1Char('\t'));
            // The first tab divides key from text and later tabs stay in the text. Lines with no
            // tab or nothing before it are passed over, and trimming also removes the "\r" of
            // Windows line ends.
            if (tab > 0)
                dodaj(wiersz.left(tab).trimmed(), wiersz.mid(tab + 1).trimmed());
        }
        return;
    }
    // Each enumeration value is a key, its first documentation text the
    // entry's text; a key listed twice (several simple types) counts once.
    QXmlStreamReader xml(dane);
    QString klucz;
    bool czekaNaOpis = false;
    QHash<QString, bool> byly;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("enumeration")) {
                klucz = xml.attributes().value(QStringLiteral("value")).toString();
                // True from a new key until its text is found, so documentation outside an
                // enumeration is ignored.
                czekaNaOpis = !byly.contains(klucz);
                if (czekaNaOpis)
                    byly.insert(klucz, true);
            } else if (xml.name() == QLatin1String("documentation") && czekaNaOpis) {
                dodaj(klucz, xml.readElementText().simplified());
                czekaNaOpis = false;
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("enumeration") && czekaNaOpis) {
            // An enumeration that closes without documentation gets its key as its text.
            dodaj(klucz, klucz);
            czekaNaOpis = false;
        }
    }
}

QString SLOWNIK::normalizuj(const QString &tekst) const
{
    // The added blanks let a skip word " W " match at the ends too: " W KRAKOWIE " becomes "
    // KRAKOWIE ".
    QString s = QLatin1Char(' ') + tekst.toUpper().simplified() + QLatin1Char(' ');
    for (const QString &p : m_pomijane) {
        const QString w = p.toUpper();
        if (w.trimmed().isEmpty())
            continue;
        // A skip word standing alone; one with blanks around it (" w ") only
        // between words.
        if (w.startsWith(QLatin1Char(' ')) || w.endsWith(QLatin1Char(' '))) {
            // Searching anew from the start catches neighbours that share a blank, as in " W W ".
            // The loop ends because w is longer than the one blank put in; a blank-only word,
            // skipped above, would repeat forever.
            for (qsizetype i = s.indexOf(w); i >= 0; i = s.indexOf(w))
                s.replace(i, w.size(), QStringLiteral(" "));
        } else if (w.size() == 1 && !w.at(0).isLetterOrNumber()) {
            // A lone sign is replaced inside words too: with "-" skipped, "A-B" becomes "A B".
            s.replace(w, QStringLiteral(" "));
        } else {
            // The look-arounds keep longer words whole: skipping "US" turns "US USTKA" into
            // "USTKA".
            s.replace(QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                         QRegularExpression::escape(w) +
                                         QStringLiteral("(?![\\p{L}\\p{N}])")),
                      QStringLiteral(" "));
        }
    }
    return s.simplified();
}

QString SLOWNIK::ZnajdzKlucz(const QString &tekst, bool *przyblizone) const
{
    if (przyblizone)
        *przyblizone = false;
    const QString szukany = normalizuj(tekst);
    // A question with no words left would otherwise fit every entry in the second search.
    if (szukany.isEmpty())
        return {};
    for (std::size_t i = 0; i < m_wpisy.size(); ++i)
        if (m_znormalizowane[i] == szukany ||
            m_wpisy[i].first.compare(tekst.trimmed(), Qt::CaseInsensitive) == 0)
            return m_wpisy[i].first;
    // Otherwise the entry whose words begin with every word of the name, the
    // one with the fewest words besides; the first such on a tie.
    const QStringList pytanie = slowa(szukany);
    qsizetype najlepszyNadmiar = -1;
    std::size_t najlepszy = 0;
    for (std::size_t i = 0; i < m_wpisy.size(); ++i) {
        const QStringList wpis = slowa(m_znormalizowane[i]);
        bool wszystkie = true;
        for (const QString &s : pytanie)
            if (std::none_of(wpis.begin(), wpis.end(), [&](const QString &w) { return w.startsWith(s); })) {
                wszystkie = false;
                break;
            }
        if (!wszystkie)
            continue;
        // For "NOWY", the entry "NOWY SĄCZ" has 1 word to spare and "NOWY DWÓR MAZOWIECKI" has 2,
        // so the first is chosen.
        const qsizetype nadmiar = wpis.size() - pytanie.size();
        if (najlepszyNadmiar < 0 || nadmiar < najlepszyNadmiar) {
            najlepszyNadmiar = nadmiar;
            najlepszy = i;
        }
    }
    if (najlepszyNadmiar < 0)
        return {};
    if (przyblizone)
        *przyblizone = true;
    return m_wpisy[najlepszy].first;
}

// Unlike ZnajdzKlucz, this heeds letter case; of repeated keys the first entry answers.
QString SLOWNIK::ZnajdzWartosc(const QString &klucz) const
{
    for (const auto &[k, t] : m_wpisy)
        if (k == klucz)
            return t;
    return {};
}

bool SLOWNIK::Zapisz(const QString &plik) const
{
    QSaveFile f(plik);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const auto &[k, t] : m_wpisy)
        f.write((k + QLatin1Char('\t') + t + QLatin1Char('\n')).toUtf8());
    // QSaveFile remembers a failed write, so commit reports it and leaves the former file in
    // place.
    return f.commit();
}

} // namespace kl
