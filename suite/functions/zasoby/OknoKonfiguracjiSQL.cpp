#include "suite/functions/zasoby/OknoKonfiguracjiSQL.h"

#include "suite/functions/Dialogs.h"
#include "suite/functions/zasoby/SQLMANAGER.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QVBoxLayout>

namespace kl {

OknoKonfiguracjiSQL::OknoKonfiguracjiSQL(QWidget *rodzic) : QDialog(rodzic)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Konfiguracja SQL"));
    setObjectName(QStringLiteral("OknoKonfiguracjiSQL"));
    const QString plik = SQLMANAGER::plikUstawien();
    QSettings ustawienia(plik, QSettings::IniFormat);
    auto *uklad = new QVBoxLayout(this);
    auto *pola = new QFormLayout;
    m_polaczenie = new QLineEdit(
        QFileInfo(plik).isFile() ? ustawienia.value(QStringLiteral("SQL/Polaczenie")).toString() : QString());
    m_polaczenie->setObjectName(QStringLiteral("Polaczenie"));
    m_polaczenie->setPlaceholderText(QStringLiteral("host=serwer port=5432 dbname=firma user=ksiegowosc"));
    m_polaczenie->setMinimumWidth(420);
    pola->addRow(QStringLiteral("Połączenie z serwerem SQL"), m_polaczenie);
    m_lokalny = new QCheckBox(QStringLiteral("Dane serwera programu na tym komputerze są na serwerze SQL"));
    m_lokalny->setObjectName(QStringLiteral("SerwerLokalny"));
    m_lokalny->setChecked(ustawienia.value(QStringLiteral("SQL/SerwerLokalny"))
                              .toString()
                              .trimmed()
                              .compare(QStringLiteral("tak"), Qt::CaseInsensitive) == 0);
    pola->addRow(QString(), m_lokalny);
    uklad->addLayout(pola);
    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    auto *zapiszPrzycisk = new QPushButton(QStringLiteral("Zapisz"));
    zapiszPrzycisk->setObjectName(QStringLiteral("Zapisz"));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"));
    anuluj->setObjectName(QStringLiteral("Anuluj"));
    przyciski->addWidget(zapiszPrzycisk);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);
    connect(zapiszPrzycisk, &QPushButton::clicked, this, [this] {
        if (zapisz())
            close();
    });
    connect(anuluj, &QPushButton::clicked, this, &QDialog::close);
    show();
}

bool OknoKonfiguracjiSQL::zawieraHaslo(const QString &polaczenie)
{
    // The key form (password=...) and the address form (user:password@host).
    static const QRegularExpression klucz(QStringLiteral("(^|\\s)password\\s*="),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression adres(QStringLiteral("^postgres(ql)?://[^/@]*:[^/@]*@"),
                                          QRegularExpression::CaseInsensitiveOption);
    return klucz.match(polaczenie).hasMatch() || adres.match(polaczenie.trimmed()).hasMatch();
}

bool OknoKonfiguracjiSQL::zapisz()
{
    const QString tekst = m_polaczenie->text().trimmed();
    if (zawieraHaslo(tekst)) {
        NIEPOWODZENIE(QStringLiteral("Hasło nie jest zapisywane w ustawieniach programu. Podaj je w pliku "
                                     "haseł serwera SQL (.pgpass)."));
        return false;
    }
    const QString plik = SQLMANAGER::plikUstawien();
    if (plik.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie można zapisać konfiguracji SQL: brak pliku ustawień."));
        return false;
    }
    QDir().mkpath(QFileInfo(plik).absolutePath());
    QSettings ustawienia(plik, QSettings::IniFormat);
    ustawienia.setValue(QStringLiteral("SQL/Polaczenie"), tekst);
    ustawienia.setValue(QStringLiteral("SQL/SerwerLokalny"),
                        m_lokalny->isChecked() ? QStringLiteral("tak") : QStringLiteral("nie"));
    ustawienia.sync();
    if (ustawienia.status() != QSettings::NoError) {
        NIEPOWODZENIE(QStringLiteral("Nie można zapisać konfiguracji SQL do pliku ") + plik +
                      QStringLiteral("."));
        return false;
    }
    return true;
}

} // namespace kl
