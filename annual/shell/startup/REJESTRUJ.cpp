/*
 * Finds the program's folder and registers the program on the desktop as a handler of .pit files.
 * REJESTRUJ looks for the year's executable in KatalogProgramu, then in the folder stored in the
 * registry, and for 2023 and later passes it to zarejestrujTypPit. That writes a MIME type file
 * and then a desktop entry under the user's data folder, and a database tool is started only for a
 * file that was written. A start that finds both files with the same content writes nothing.
 */
#include "annual/shell/startup/REJESTRUJ.h"

#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/UslugiStartowe.h"
#include "suite/functions/Processes.h"
#include "suite/functions/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace kl {

namespace {

const QString kTypMime = QStringLiteral("application/x-kalmir-pit");

QString nazwaWykonywalnego(int rok)
{
    return QStringLiteral("Kalmir") + QString::number(rok);
}

// One argument of an Exec line: quoted, with the characters that stay
// special inside quotes escaped, then the desktop file's own escape of the
// backslash; a literal percent sign is doubled so that it is no field code.
QString argumentExec(const QString &tekst)
{
    QString q;
    for (const QChar c : tekst) {
        // First the quoting layer: a$b becomes a\$b, and a single backslash becomes two.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            q += QLatin1Char('\\');
        q += c;
    }
    q = QLatin1Char('"') + q + QLatin1Char('"');
    // The file's own layer must come second, to double the backslashes just added: a\$b ends as
    // a\\$b, and one original backslash as four.
    q.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    q.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return q;
}

QString tekstDesktop(const QString &tekst)
{
    QString t = tekst;
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return t;
}

bool maZnakiKonca(const QString &tekst)
{
    return tekst.contains(QLatin1Char('\n')) || tekst.contains(QLatin1Char('\r'));
}

QByteArray trescTypu(int rok)
{
    // The two-argument arg() fills both places in one pass, so a %1 within the description would
    // stay as it is; the description is escaped for XML.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <generic-icon name=\"x-office-document\"/>\n"
                          "    <glob pattern=\"*.pit\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(kTypMime, opisTypuPit(rok).toHtmlEscaped())
        .toUtf8();
}

QByteArray trescProgramu(const QString &program, const QString &katalog, int rok)
{
    // Joined with + and not with arg(), so percent signs in a path are not taken for places to
    // fill. TryExec takes the bare path, while Exec needs quoted arguments; the %f at its end
    // receives the opened file.
    return (QStringLiteral("[Desktop Entry]\n"
                           "Type=Application\n"
                           "Name=Kalmir ") +
            QString::number(rok) +
            QStringLiteral("\n"
                           "Comment=") +
            opisTypuPit(rok) +
            QStringLiteral("\n"
                           "TryExec=") +
            tekstDesktop(program) +
            QStringLiteral("\n"
                           "Exec=") +
            argumentExec(program) + QLatin1Char(' ') + argumentExec(katalog) +
            QStringLiteral(" %f\n"
                           "MimeType=") +
            kTypMime +
            QStringLiteral(";\n"
                           "NoDisplay=true\n"
                           "Terminal=false\n"))
        .toUtf8();
}

RejestracjaPit::Stan zapiszJesliZmieniony(const QString &sciezka, const QByteArray &tresc)
{
    QFile stary(sciezka);
    // A missing or unreadable file counts as changed and is written.
    if (stary.open(QIODevice::ReadOnly) && stary.readAll() == tresc)
        return RejestracjaPit::Stan::BezZmian;
    stary.close();
    if (!QDir().mkpath(QFileInfo(sciezka).absolutePath()))
        return RejestracjaPit::Stan::Nieudana;
    // QSaveFile writes to a temporary file and replaces the old one at commit(), so a failed or
    // short write leaves the old content in place.
    QSaveFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly) || plik.write(tresc) != tresc.size() || !plik.commit())
        return RejestracjaPit::Stan::Nieudana;
    return RejestracjaPit::Stan::Zapisana;
}

// A tool the desktop may lack; without it the change is seen at the next
// login or by the next tool run.
void uruchomNarzedzie(const QString &nazwa, const QString &katalog)
{
    const QString sciezka = QStandardPaths::findExecutable(nazwa);
    if (!sciezka.isEmpty())
        URUCHOM(sciezka, {katalog});
}

} // namespace

QString katalogDanychUzytkownika()
{
    // An empty variable is treated like an unset one.
    QString dane = qEnvironmentVariable("XDG_DATA_HOME");
    if (dane.isEmpty())
        dane = QDir::homePath() + QStringLiteral("/.local/share");
    return dane;
}

QString plikTypuPit()
{
    // One file for all years, unlike the desktop entry: the program of another year overwrites it
    // with its own description.
    return katalogDanychUzytkownika() + QStringLiteral("/mime/packages/kalmir-pit.xml");
}

QString plikProgramuPit(int rok)
{
    return katalogDanychUzytkownika() + QStringLiteral("/applications/kalmir") + QString::number(rok) +
           QStringLiteral(".desktop");
}

QString opisTypuPit(int rok)
{
    return QStringLiteral("Zestaw Deklaracji Podatkowych Programu Kalmir ") + QString::number(rok);
}

RejestracjaPit zarejestrujTypPit(const QString &program, const QString &katalogProgramu, int rok)
{
    RejestracjaPit wynik;
    // A line break cannot stand in either file; such a folder is not registered.
    if (maZnakiKonca(program) || maZnakiKonca(katalogProgramu)) {
        // Only typ is set; program keeps its initial value, and neither file is touched.
        wynik.typ = RejestracjaPit::Stan::Nieudana;
        return wynik;
    }
    // The type comes first, because the desktop entry refers to it; a failure here ends the work
    // before the entry is written.
    wynik.typ = zapiszJesliZmieniony(plikTypuPit(), trescTypu(rok));
    if (wynik.typ == RejestracjaPit::Stan::Nieudana)
        return wynik;
    wynik.program = zapiszJesliZmieniony(plikProgramuPit(rok), trescProgramu(program, katalogProgramu, rok));
    // Started only for a file written now, so an unchanged registration launches no process.
    if (wynik.typ == RejestracjaPit::Stan::Zapisana)
        uruchomNarzedzie(QStringLiteral("update-mime-database"),
                         katalogDanychUzytkownika() + QStringLiteral("/mime"));
    if (wynik.program == RejestracjaPit::Stan::Zapisana)
        uruchomNarzedzie(QStringLiteral("update-desktop-database"),
                         katalogDanychUzytkownika() + QStringLiteral("/applications"));
    return wynik;
}

void REJESTRUJ()
{
    const int rok = profil().rok();
    // A reference: assigning to katalog below changes the folder for the whole program, and
    // jestProgram then reads the new value.
    QString &katalog = KatalogProgramu();
    const QString wykonywalny = nazwaWykonywalnego(rok);
    auto jestProgram = [&] { return QFileInfo(katalog + QLatin1Char('/') + wykonywalny).isFile(); };

    if (!jestProgram()) {
        const QString inst =
            QUERYREGISTRY(RegistryRoot::HKEY_CURRENT_USER, QStringLiteral("Software\\Wertola Borealii\\"),
                          QStringLiteral("InstPath"));
        if (!inst.isEmpty()) {
            katalog = inst + QLatin1Char('/');
            QDir::setCurrent(inst);
        }
    }
    if (jestProgram()) {
        // Only the two newest years' programs own the association.
        if (rok >= 2023)
            zarejestrujTypPit(katalog + QLatin1Char('/') + wykonywalny, katalog, rok);
        return;
    }
    // Neither folder held the executable, so the program goes on with what CURDIREX() gives and
    // nothing is registered.
    katalog = CURDIREX() + QLatin1Char('/');
}

} // namespace kl
