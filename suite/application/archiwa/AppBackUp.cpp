#include "suite/application/archiwa/AppBackUp.h"

#include "suite/core/archiwa/ZIP.h"
#include "suite/core/waiting/OknoOczekiwania.h"
#include "suite/core/widgets/OknoWyboruPliku.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/EventLoop.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kl {

std::function<void()> &AppBackUp::lSqlAktualizacja()
{
    static std::function<void()> f;
    return f;
}

AppBackUp::AppBackUp() = default;

AppBackUp::~AppBackUp()
{
    // The window's work belongs to this object: it ends before the object.
    if (m_okno && m_okno->isVisible())
        EVENTLOOP(m_okno);
    delete m_okno.data();
}

QWidget *AppBackUp::okno() const
{
    return m_okno;
}

void AppBackUp::init()
{
    if (bWarunek && !bWarunek()) {
        m_odmowiono = true;
        NIEPOWODZENIE(cBlad);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *okno = new QWidget(nullptr, Qt::Dialog);
    okno->setWindowModality(Qt::ApplicationModal);
    okno->setWindowTitle(QStringLiteral("Kopia bezpieczeństwa"));
    auto *uklad = new QVBoxLayout(okno);
    if (!cOpis.isEmpty())
        uklad->addWidget(new QLabel(cOpis, okno));
    uklad->addWidget(new QLabel(QStringLiteral("Plik archiwum (zip lub 7z):"), okno));
    auto *wiersz = new QHBoxLayout;
    auto *plik = new QLineEdit(okno);
    plik->setObjectName(QStringLiteral("plik"));
    auto *wybierz = new QPushButton(QStringLiteral("Wybierz..."), okno);
    wiersz->addWidget(plik);
    wiersz->addWidget(wybierz);
    uklad->addLayout(wiersz);
    uklad->addWidget(new QLabel(QStringLiteral("Hasło (puste: bez hasła):"), okno));
    auto *haslo = new QLineEdit(okno);
    haslo->setObjectName(QStringLiteral("haslo"));
    haslo->setEchoMode(QLineEdit::Password);
    uklad->addWidget(haslo);
    auto *przyciski = new QHBoxLayout;
    auto *wykonaj = new QPushButton(QStringLiteral("Wykonaj"), okno);
    wykonaj->setObjectName(QStringLiteral("Wykonaj"));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), okno);
    anuluj->setObjectName(QStringLiteral("Anuluj"));
    przyciski->addStretch();
    przyciski->addWidget(wykonaj);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    QObject::connect(wybierz, &QPushButton::clicked, okno, [okno, plik] {
        if (const auto p = OknoWyboruPliku(okno, QStringLiteral("Kopia bezpieczeństwa"), plik->text(), true,
                                           QStringLiteral("zip"), {QStringLiteral("Archiwum (*.zip *.7z)")}))
            plik->setText(*p);
    });
    QObject::connect(wykonaj, &QPushButton::clicked, okno, [this, plik, haslo] {
        if (this->wykonaj(plik->text().trimmed(), haslo->text()))
            this->anuluj();
    });
    QObject::connect(anuluj, &QPushButton::clicked, okno, [this] { this->anuluj(); });
    m_okno = okno;
    okno->show();
}

void AppBackUp::anuluj()
{
    if (m_okno)
        m_okno->close();
}

bool AppBackUp::wykonaj(const QString &plik, const QString &haslo)
{
    if (m_odmowiono)
        return false;
    if (plik.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie wskazano pliku archiwum."));
        return false;
    }
    przedRozpoczeciem();
    if (lSQL && lSqlAktualizacja())
        lSqlAktualizacja()();
    QString blad;
    bool ok;
    {
        OknoOczekiwania czekaj(QStringLiteral("Wykonywanie kopii bezpieczeństwa"));
        ok = ZIP(plik, cKatalogArchiwizacji, haslo, true, false, &blad);
        czekaj.destroy();
    }
    if (!ok) {
        NIEPOWODZENIE(QStringLiteral("Nie udało się wykonać kopii bezpieczeństwa.") + QChar(13) + blad);
        return false;
    }
    m_wykonana = true;
    m_archiwum = QFileInfo(plik).absoluteFilePath();
    poZakonczeniu();
    POWIADOMIENIE(QStringLiteral("Kopia bezpieczeństwa została zapisana w pliku:") + QChar(13) + plik);
    return true;
}

} // namespace kl
