/*
 * Opens, edits and writes back one plain-text notes file in a modal window. The path is settled
 * when the object is constructed; building the window loads the file into the editor, and saving
 * reads the editor, writes the file, runs the after-save hook and then closes. Cancelling goes
 * straight to the closing step. The path provider and the hook are shared by all editors in the
 * process, so a provider must be in place before an editor is opened.
 */
#include "suite/core/mainwindow/OKNOEDYCJINOTATEK.h"

#include "suite/core/documents/odczytajTekst.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTimer>

namespace kl {

namespace {

// A function-local static is built on first use, so the setter may run at any point of start-up.
std::function<QString()> &dostawcaSciezki()
{
    static std::function<QString()> d;
    return d;
}

std::function<void()> &poZapisieNotatek()
{
    static std::function<void()> f;
    return f;
}

} // namespace

// The path is taken once; a provider set later affects new editors, not this one's save.
OKNOEDYCJINOTATEK::OKNOEDYCJINOTATEK() : m_plik(plik()) {}

OKNOEDYCJINOTATEK::~OKNOEDYCJINOTATEK() = default;

OKNOEDYCJINOTATEK *OKNOEDYCJINOTATEK::otworz()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto *okno = new OKNOEDYCJINOTATEK();
    okno->zbuduj();
    return okno;
}

QString OKNOEDYCJINOTATEK::plik()
{
    if (dostawcaSciezki())
        return dostawcaSciezki()();
    return KatalogKorzenia() + QStringLiteral("Notatki.txt");
}

void OKNOEDYCJINOTATEK::ustawDostawceSciezki(std::function<QString()> dostawca)
{
    dostawcaSciezki() = std::move(dostawca);
}

void OKNOEDYCJINOTATEK::ustawPoZapisie(std::function<void()> poZapisie)
{
    poZapisieNotatek() = std::move(poZapisie);
}

// An empty optional means the file could not be read, which differs from a file that is merely
// empty.
std::optional<QString> OKNOEDYCJINOTATEK::wczytaj(const QString &sciezka)
{
    QFile f(sciezka);
    if (sciezka.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bajty = f.readAll();
    // readAll reports no failure by itself, so the error state is checked to keep a partly read
    // file from passing as the whole text.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return odczytajTekst(bajty);
}

bool OKNOEDYCJINOTATEK::zapiszPlik(const QString &sciezka, const QString &tekst, QString *blad)
{
    QString t = tekst;
    // CR LF pairs are folded first; otherwise each pair would turn into two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc", then "a\r\nb\r\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    QSaveFile f(sciezka);
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failure at
    // any of the three steps leaves the old notes untouched.
    if (!f.open(QIODevice::WriteOnly) || f.write(t.toUtf8()) < 0 || !f.commit()) {
        if (blad)
            *blad = f.errorString();
        return false;
    }
    return true;
}

void OKNOEDYCJINOTATEK::zbuduj()
{
    init(QSize(520, 420), QStringLiteral("Notatki firmy"));
    create();
    QWidget *obszar = drawingArea();
    if (!obszar)
        return;
    const QSize rozmiar = drawingAreaCurrentSize();
    m_edycja = new QPlainTextEdit(obszar);
    m_edycja->setObjectName(QStringLiteral("Notatki"));
    // With a drawing area of 520 by 420 the editor is 500 by 365 at (10, 45), past the buttons,
    // which span 10 to 35; a margin of 10 remains.
    umiescOdDolu(m_edycja, QPoint(10, 45), QSize(rozmiar.width() - 20, rozmiar.height() - 55));
    m_edycja->setPlainText(wczytaj(m_plik).value_or(QString()));
    m_zapisz = std::make_unique<PrzyciskZIkona>(obszar, QPoint(rozmiar.width() - 220, 10), QSize(100, 25),
                                                QStringLiteral("Zapisz"), 9);
    m_zapisz->ustawSkrotKlawiszowy(Qt::Key_F10);
    m_zapisz->activate = [this] { zapisz(); };
    m_anuluj = std::make_unique<PrzyciskZIkona>(obszar, QPoint(rozmiar.width() - 110, 10), QSize(100, 25),
                                                QStringLiteral("Anuluj"), 24);
    m_anuluj->activate = [this] { anuluj(); };
    // Closing the window by other means takes the cancel path too, so the object is still deleted.
    close = [this] { anuluj(); };
    show();
    m_edycja->setFocus();
}

QString OKNOEDYCJINOTATEK::tekst() const
{
    return m_edycja ? m_edycja->toPlainText() : QString();
}

void OKNOEDYCJINOTATEK::ustawTekst(const QString &tekst)
{
    if (m_edycja)
        m_edycja->setPlainText(tekst);
}

bool OKNOEDYCJINOTATEK::zapisz()
{
    QString blad;
    // On failure the method returns before closing, so the typed text stays in the editor for
    // another try.
    if (!zapiszPlik(m_plik, tekst(), &blad)) {
        NIEPOWODZENIE(QStringLiteral("Nie można zapisać notatek do pliku %1.\r%2").arg(m_plik, blad));
        return false;
    }
    if (poZapisieNotatek())
        poZapisieNotatek()();
    zamknijPozniej();
    return true;
}

// Writes nothing and asks nothing: edits since the last save are dropped.
void OKNOEDYCJINOTATEK::anuluj()
{
    zamknijPozniej();
}

void OKNOEDYCJINOTATEK::zamknijPozniej()
{
    destroy();
    // Called from the window's own buttons: the object goes once they are done.
    QTimer::singleShot(0, [this] { delete this; });
}

} // namespace kl
