/*
 * Keeps the program options in memory and in one section of an INI file that may hold other
 * sections too. Reading takes the known keys and leaves an option as it was when its text is bad;
 * writing reads the file again, replaces the known keys and carries foreign lines over. Both use
 * one table that ties a key to a member, so an option of a plain kind needs only a row there,
 * while the date separator and the index flag are handled by hand. Construction reads nothing:
 * wczytaj has to be called.
 */
#include "suite/core/options/OPCJERDZENIA.h"

#include "runtime/Conversions.h"
#include "runtime/Value.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <optional>
#include <utility>
#include <vector>

namespace kl {

namespace {

const QString kSekcja = QStringLiteral("Opcje");
const QString kSeparatorDaty = QStringLiteral("separatorDaty");
const QString kIndeksyWTemp = QStringLiteral("UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow");

// The plain options read and written by name: text, whole number, logical
// or number.
struct ProsteOpcje {
    QString klucz;
    Value::Kind rodzaj;
    // Each row of the table sets one of these four pointers, and the one that is set decides how
    // the text is read and written.
    QString OPCJERDZENIA::*tekst = nullptr;
    int OPCJERDZENIA::*calkowita = nullptr;
    bool OPCJERDZENIA::*logiczna = nullptr;
    double OPCJERDZENIA::*liczba = nullptr;
};

// The order of the rows is the order in which zapisz writes the keys.
const std::vector<ProsteOpcje> &prosteOpcje()
{
    static const std::vector<ProsteOpcje> opcje = {
        {QStringLiteral("interfejs"), Value::Kind::Text, &OPCJERDZENIA::interfejs},
        {QStringLiteral("trybMenu"), Value::Kind::Number, nullptr, &OPCJERDZENIA::trybMenu},
        {QStringLiteral("darkMode"), Value::Kind::Logical, nullptr, nullptr, &OPCJERDZENIA::darkMode},
        {QStringLiteral("wielkoscPaskaNarzedzi"), Value::Kind::Number, nullptr, nullptr, nullptr,
         &OPCJERDZENIA::wielkoscPaskaNarzedzi},
        {QStringLiteral("maxIloscIkonPaskaNarzedzi"), Value::Kind::Number, nullptr,
         &OPCJERDZENIA::maxIloscIkonPaskaNarzedzi},
        {QStringLiteral("Nowosci"), Value::Kind::Text, &OPCJERDZENIA::Nowosci},
        {QStringLiteral("compoundDBE"), Value::Kind::Text, &OPCJERDZENIA::compoundDBE},
    };
    return opcje;
}

// Sets the option from its stored text; false when the text is no value of
// its kind.
bool ustawProsta(OPCJERDZENIA &o, const ProsteOpcje &p, const QString &wartosc)
{
    if (p.tekst) {
        o.*p.tekst = wartosc;
        return true;
    }
    if (p.logiczna) {
        const std::optional<Value> v = fromText(wartosc, Value::Kind::Logical);
        if (!v || wartosc.isEmpty())
            return false;
        o.*p.logiczna = v->logical();
        return true;
    }
    bool ok = false;
    const double d = wartosc.toDouble(&ok);
    if (!ok)
        return false;
    if (p.calkowita) {
        // A zero fraction is allowed: 3.0 is taken as 3, while 3.5 turns into 3 on conversion, no
        // longer matches and is refused.
        if (d != double(int(d)))
            return false;
        o.*p.calkowita = int(d);
    } else {
        o.*p.liczba = d;
    }
    return true;
}

QString tekstProstej(const OPCJERDZENIA &o, const ProsteOpcje &p)
{
    if (p.tekst)
        return o.*p.tekst;
    if (p.logiczna)
        return toText(Value(o.*p.logiczna));
    if (p.calkowita)
        return QString::number(o.*p.calkowita);
    return QString::number(o.*p.liczba);
}

bool jestSekcja(const QString &linia)
{
    return linia.startsWith(QLatin1Char('[')) && linia.endsWith(QLatin1Char(']'));
}

bool toNaszaSekcja(const QString &linia)
{
    // The brackets are cut off and the rest is trimmed, so [ opcje ] counts as this section too.
    return linia.mid(1, linia.size() - 2).trimmed().compare(kSekcja, Qt::CaseInsensitive) == 0;
}

// The key of a "key=value" line; empty for any other line.
QString kluczLinii(const QString &linia)
{
    if (linia.startsWith(QLatin1Char(';')) || linia.startsWith(QLatin1Char('#')))
        return {};
    const qsizetype eq = linia.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : linia.left(eq).trimmed();
}

QString wartoscLinii(const QString &linia)
{
    // Cut at the first equals sign, so a=b=c has the value b=c.
    return linia.mid(linia.indexOf(QLatin1Char('=')) + 1).trimmed();
}

// Lines of the file; none when it is missing, nullopt when it cannot be read.
std::optional<QStringList> czytajLinie(const QString &plik)
{
    QFile f(plik);
    if (!f.exists())
        return QStringList();
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList linie;
    QTextStream in(&f);
    while (!in.atEnd())
        linie.append(in.readLine());
    return linie;
}

} // namespace

OPCJERDZENIA::OPCJERDZENIA() : OPCJERDZENIA(plikDomyslny()) {}

OPCJERDZENIA::OPCJERDZENIA(QString plik) : m_plik(std::move(plik)) {}

QString OPCJERDZENIA::plikDomyslny()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/WertolaBorealii/Opcje.ini");
}

bool OPCJERDZENIA::poprawnySeparator(const QString &separator)
{
    // A minus or a dot passes; an empty text, two characters, a digit or a space does not.
    return separator.size() == 1 && !separator[0].isDigit() && !separator[0].isSpace();
}

bool OPCJERDZENIA::wczytaj()
{
    m_blad.clear();
    const std::optional<QStringList> linie = czytajLinie(m_plik);
    if (!linie) {
        m_blad = QStringLiteral("Nie można odczytać pliku opcji ") + m_plik + QLatin1Char('.');
        return false;
    }
    QStringList zle;
    bool wSekcji = false;
    for (const QString &surowa : *linie) {
        const QString linia = surowa.trimmed();
        if (jestSekcja(linia)) {
            wSekcji = toNaszaSekcja(linia);
            continue;
        }
        const QString klucz = kluczLinii(linia);
        if (!wSekcji || klucz.isEmpty())
            continue;
        const QString wartosc = wartoscLinii(linia);
        if (klucz.compare(kSeparatorDaty, Qt::CaseInsensitive) == 0) {
            if (poprawnySeparator(wartosc))
                separatorDaty = wartosc;
            else
                zle.append(kSeparatorDaty);
        } else if (klucz.compare(kIndeksyWTemp, Qt::CaseInsensitive) == 0) {
            const std::optional<Value> v = fromText(wartosc, Value::Kind::Logical);
            if (v && !wartosc.isEmpty())
                UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = v->logical();
            else
                zle.append(kIndeksyWTemp);
        } else {
            // An unknown key matches no row and is passed over in silence. A repeated key is
            // applied each time, so the last good value stays.
            for (const ProsteOpcje &p : prosteOpcje())
                if (klucz.compare(p.klucz, Qt::CaseInsensitive) == 0 && !ustawProsta(*this, p, wartosc))
                    zle.append(p.klucz);
        }
    }
    // Bad values do not fail the call: it still gives true and names them in m_blad, while false
    // means that the file could not be read.
    if (!zle.isEmpty())
        m_blad = QStringLiteral("Niepoprawne wartości opcji (pozostawiono dotychczasowe): ") +
                 zle.join(QStringLiteral(", ")) + QLatin1Char('.');
    return true;
}

bool OPCJERDZENIA::zapisz()
{
    m_blad.clear();
    // Refused before the file is touched, since wczytaj would not accept the value back.
    if (!poprawnySeparator(separatorDaty)) {
        m_blad = QStringLiteral("Niepoprawny separator daty: \"") + separatorDaty + QStringLiteral("\".");
        return false;
    }
    // Read again now, so foreign lines changed in the file since wczytaj are kept. An unreadable
    // file stops the save, because rewriting it would lose them.
    std::optional<QStringList> istniejace = czytajLinie(m_plik);
    if (!istniejace) {
        m_blad = QStringLiteral("Nie można odczytać pliku opcji ") + m_plik + QLatin1Char('.');
        return false;
    }
    std::vector<std::pair<QString, QString>> wartosci = {
        {kSeparatorDaty, separatorDaty},
        {kIndeksyWTemp, toText(Value(UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow))},
    };
    for (const ProsteOpcje &p : prosteOpcje())
        wartosci.emplace_back(p.klucz, tekstProstej(*this, p));

    // Our section is written anew in place of the first one of its name;
    // lines of it this version does not know stay, and so do other sections.
    QStringList wynik;
    QStringList obce;
    qsizetype miejsce = -1;
    bool wSekcji = false;
    for (const QString &surowa : *istniejace) {
        const QString linia = surowa.trimmed();
        if (jestSekcja(linia)) {
            wSekcji = toNaszaSekcja(linia);
            // miejsce counts kept lines only. With the lines [A], x=1, [Opcje], trybMenu=1,
            // nowa=2, [B] it becomes 2: wynik holds [A], x=1, [B], while nowa=2 goes to obce, and
            // the new section lands before [B]. A second section of our name does not move
            // miejsce; its foreign lines join the first.
            if (wSekcji && miejsce < 0)
                miejsce = wynik.size();
            if (!wSekcji)
                wynik.append(surowa);
            continue;
        }
        if (!wSekcji) {
            wynik.append(surowa);
            continue;
        }
        const QString klucz = kluczLinii(linia);
        bool nasz = false;
        for (const auto &[k, v] : wartosci)
            nasz = nasz || klucz.compare(k, Qt::CaseInsensitive) == 0;
        // A comment line has an empty key, matches none of ours and is kept; blank lines of our
        // section are dropped.
        if (!nasz && !linia.isEmpty())
            obce.append(surowa);
    }
    QStringList sekcja{QLatin1Char('[') + kSekcja + QLatin1Char(']')};
    for (const auto &[k, v] : wartosci)
        sekcja.append(k + QLatin1Char('=') + v);
    sekcja.append(obce);
    if (miejsce < 0) {
        // The file has no section of ours yet: it goes to the end, set off by a blank line unless
        // the file is empty or already ends in one.
        if (!wynik.isEmpty() && !wynik.last().trimmed().isEmpty())
            wynik.append(QString());
        miejsce = wynik.size();
    }
    for (qsizetype i = 0; i < sekcja.size(); ++i)
        wynik.insert(miejsce + i, sekcja[i]);

    if (!QDir().mkpath(QFileInfo(m_plik).absolutePath())) {
        m_blad = QStringLiteral("Nie można utworzyć folderu pliku opcji ") + m_plik + QLatin1Char('.');
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the real one at commit(), so a failed
    // write leaves the old options whole.
    QSaveFile f(m_plik);
    bool ok = f.open(QIODevice::WriteOnly | QIODevice::Text);
    if (ok) {
        QTextStream out(&f);
        for (const QString &linia : wynik)
            out << linia << '\n';
        // The stream buffers its text, so it must be flushed before its status is checked and
        // before commit() closes the file.
        out.flush();
        ok = out.status() == QTextStream::Ok && f.commit();
    }
    if (!ok)
        m_blad = QStringLiteral("Nie można zapisać pliku opcji ") + m_plik + QLatin1Char('.');
    return ok;
}

// Gives a reference to the shared pointer itself, so callers set or reset the options by
// assignment. It is null until one of them does.
std::shared_ptr<OPCJERDZENIA> &Opcje()
{
    static std::shared_ptr<OPCJERDZENIA> opcje;
    return opcje;
}

} // namespace kl
