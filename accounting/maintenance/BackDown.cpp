#include "accounting/maintenance/BackDown.h"

#include "accounting/maintenance/ArchiwumFirmy.h"
#include "accounting/maintenance/BackUp.h"
#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "runtime/expr/Expression.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kl::wertola {

namespace {

const QString kKontrola = QStringLiteral("Kontrola.dbf");

bool jestKontrola(const QString &nazwa)
{
    return nazwa.compare(kKontrola, Qt::CaseInsensitive) == 0;
}

// Moves every top-level entry of one folder into another, but the control
// table; the names moved go to *przeniesione.
bool przenies(const QString &z, const QString &do_, QStringList *przeniesione, QString *blad)
{
    QDir zrodlo(z);
    const QStringList wpisy =
        zrodlo.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &w : wpisy) {
        if (jestKontrola(w))
            continue;
        if (!QDir().rename(zrodlo.filePath(w), QDir(do_).filePath(w))) {
            *blad = QStringLiteral("Nie można przenieść %1").arg(zrodlo.filePath(w));
            return false;
        }
        przeniesione->append(w);
    }
    return true;
}

// Closing the window any other way than by a restore is a cancel.
class ZamkniecieOkna : public QObject {
public:
    ZamkniecieOkna(QObject *okno, std::weak_ptr<BackDown *> wlasciciel)
        : QObject(okno), m_wlasciciel(std::move(wlasciciel))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Close)
            if (const auto w = m_wlasciciel.lock())
                (*w)->anuluj();
        return false;
    }

private:
    std::weak_ptr<BackDown *> m_wlasciciel;
};

} // namespace

BackDown::BackDown() : m_ja(std::make_shared<BackDown *>(this))
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *okno = new QWidget(publiczne().obszarRoboczy, Qt::Dialog);
    okno->setAttribute(Qt::WA_DeleteOnClose);
    okno->setWindowModality(Qt::ApplicationModal);
    okno->setWindowTitle(QStringLiteral("Przywracanie danych z archiwum"));
    auto *uklad = new QVBoxLayout(okno);
    uklad->addWidget(new QLabel(QStringLiteral("Plik archiwum:"), okno));
    auto *wiersz = new QHBoxLayout;
    auto *plik = new QLineEdit(okno);
    plik->setObjectName(QStringLiteral("plik"));
    auto *wybierz = new QPushButton(QStringLiteral("Wybierz..."), okno);
    wiersz->addWidget(plik);
    wiersz->addWidget(wybierz);
    uklad->addLayout(wiersz);
    auto *przyciski = new QHBoxLayout;
    auto *przywroc = new QPushButton(QStringLiteral("Przywróć"), okno);
    przywroc->setObjectName(QStringLiteral("Przywróć"));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), okno);
    anuluj->setObjectName(QStringLiteral("Anuluj"));
    przyciski->addStretch();
    przyciski->addWidget(przywroc);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    QObject::connect(wybierz, &QPushButton::clicked, okno, [okno, plik] {
        if (const auto p =
                OknoWyboruPliku(okno, QStringLiteral("Przywracanie danych z archiwum"), plik->text(), false,
                                QStringLiteral("zip"), {QStringLiteral("Archiwum (*.zip)")}))
            plik->setText(*p);
    });
    QObject::connect(przywroc, &QPushButton::clicked, okno, [this, okno, plik] {
        if (this->przywroc(plik->text().trimmed()))
            okno->close();
    });
    QObject::connect(anuluj, &QPushButton::clicked, okno, [this] { this->anuluj(); });
    okno->installEventFilter(new ZamkniecieOkna(okno, m_ja));
    m_okno = okno;
    okno->show();
}

BackDown::~BackDown() = default;

QWidget *BackDown::okno() const
{
    return m_okno;
}

void BackDown::anuluj()
{
    if (m_zakonczone)
        return;
    m_zakonczone = true;
    if (m_okno)
        m_okno->close();
    if (bAnuluj.isBlock())
        evaluateBlock(bAnuluj);
}

bool BackDown::przywroc(const QString &archiwum)
{
    if (archiwum.isEmpty() || !QFileInfo(archiwum).isFile()) {
        NIEPOWODZENIE(QStringLiteral("Nie wskazano pliku archiwum."));
        return false;
    }
    QString blad;
    // Refused before anything of the current data is touched.
    if (!ArchiwumFirmy::sprawdz(archiwum, nullptr, &blad)) {
        NIEPOWODZENIE(QStringLiteral("Nie można przywrócić danych z tego archiwum.") + QChar(13) + blad);
        return false;
    }
    if (lPytajCzyPrzedPrzywroceniemUtworzycKopie &&
        PYTANIE(
            QStringLiteral("Czy przed przywróceniem danych wykonać kopię bezpieczeństwa obecnych danych?"))) {
        BackUp kopia;
        if (!kopia.wykonana())
            return false;
    }
    const QString korzen = QDir::cleanPath(publiczne().KatalogKorzenia);
    QDir().mkpath(korzen);
    const QString rodzic = QFileInfo(korzen).absolutePath();
    const QString nazwa = QFileInfo(korzen).fileName();
    const QString nowe = QDir(rodzic).filePath(QStringLiteral(".%1.przywracane").arg(nazwa));
    const QString stare = QDir(rodzic).filePath(QStringLiteral(".%1.poprzednie").arg(nazwa));
    QDir(nowe).removeRecursively();
    QDir(stare).removeRecursively();

    OknoOczekiwania okno(QStringLiteral("Przywracanie danych z archiwum"));
    bool ok = ArchiwumFirmy::rozpakuj(archiwum, nowe, &blad);
    // The archive's control table stays out: the running program holds the
    // firm's own, which keeps its lock.
    if (ok)
        for (const QString &w : QDir(nowe).entryList(QDir::Files | QDir::Hidden))
            if (jestKontrola(w))
                QFile::remove(QDir(nowe).filePath(w));
    QStringList odlozone;
    QStringList wstawione;
    if (ok)
        ok = QDir().mkpath(stare) && przenies(korzen, stare, &odlozone, &blad) &&
             przenies(nowe, korzen, &wstawione, &blad);
    if (!ok) {
        // What was put in goes, what was set aside comes back.
        for (const QString &w : wstawione) {
            const QString s = QDir(korzen).filePath(w);
            if (QFileInfo(s).isDir())
                QDir(s).removeRecursively();
            else
                QFile::remove(s);
        }
        for (const QString &w : odlozone)
            QDir().rename(QDir(stare).filePath(w), QDir(korzen).filePath(w));
    }
    QDir(nowe).removeRecursively();
    if (ok)
        QDir(stare).removeRecursively();
    okno.destroy();
    if (!ok) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się przywrócić danych z archiwum.") + QChar(13) + blad);
        return false;
    }
    POWIADOMIENIE(QStringLiteral("Dane zostały przywrócone z archiwum."));
    // The window closing after this is no cancel.
    m_zakonczone = true;
    return true;
}

} // namespace kl::wertola
