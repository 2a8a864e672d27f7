#include "accounting/company/EdycjaFirmy.h"

#include "basics/identifiers/NIP.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kl::wertola {

namespace {

QLineEdit *pole(QFormLayout *uklad, const QString &etykieta, int dlugosc)
{
    auto *p = new QLineEdit;
    p->setMaxLength(dlugosc);
    uklad->addRow(etykieta, p);
    return p;
}

} // namespace

EdycjaFirmy::EdycjaFirmy(const QString &tytul)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    m_okno = new QWidget(nullptr, Qt::Dialog);
    m_okno->setWindowModality(Qt::ApplicationModal);
    m_okno->setWindowTitle(tytul);
    m_okno->setMinimumWidth(460);
    auto *pion = new QVBoxLayout(m_okno);
    auto *uklad = new QFormLayout;
    pion->addLayout(uklad);
    m_nazwa = pole(uklad, QStringLiteral("Nazwa skrócona"), 60);
    m_pelna = pole(uklad, QStringLiteral("Pełna nazwa"), 200);
    m_nip = pole(uklad, QStringLiteral("NIP"), 13);
    m_ulica = pole(uklad, QStringLiteral("Ulica"), 40);
    m_nrDomu = pole(uklad, QStringLiteral("Nr domu"), 10);
    m_nrLokalu = pole(uklad, QStringLiteral("Nr lokalu"), 10);
    m_kod = pole(uklad, QStringLiteral("Kod pocztowy"), 6);
    m_miejscowosc = pole(uklad, QStringLiteral("Miejscowość"), 30);
    m_forma = new QComboBox;
    m_forma->addItem(QStringLiteral("Osoba fizyczna"), QStringLiteral("F"));
    m_forma->addItem(QStringLiteral("Inna forma prawna"), QStringLiteral("P"));
    uklad->addRow(QStringLiteral("Forma prawna"), m_forma);

    auto *przyciski = new QDialogButtonBox;
    QPushButton *zapiszP = przyciski->addButton(QStringLiteral("Zapisz"), QDialogButtonBox::AcceptRole);
    QPushButton *anulujP = przyciski->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
    zapiszP->setDefault(true);
    pion->addWidget(przyciski);
    QObject::connect(zapiszP, &QPushButton::clicked, m_okno, [this] { zapisz(); });
    QObject::connect(anulujP, &QPushButton::clicked, m_okno, [this] { anuluj(); });

    DaneFirmy d;
    QString blad;
    if (DaneFirmy::wczytaj(d, &blad))
        ustawDane(d);
    m_okno->show();
}

EdycjaFirmy::~EdycjaFirmy()
{
    delete m_okno.data();
}

QWidget *EdycjaFirmy::okno() const
{
    return m_okno;
}

int EdycjaFirmy::status() const
{
    return m_okno && m_okno->isVisible() ? 1 : 0;
}

DaneFirmy EdycjaFirmy::dane() const
{
    DaneFirmy d;
    if (!m_okno)
        return d;
    d.nazwa = m_nazwa->text().trimmed();
    d.pelnaNazwa = m_pelna->text().trimmed();
    d.nip = m_nip->text().trimmed();
    d.ulica = m_ulica->text().trimmed();
    d.nrDomu = m_nrDomu->text().trimmed();
    d.nrLokalu = m_nrLokalu->text().trimmed();
    d.kod = m_kod->text().trimmed();
    d.miejscowosc = m_miejscowosc->text().trimmed();
    d.formaPrawna = m_forma->currentData().toString();
    return d;
}

void EdycjaFirmy::ustawDane(const DaneFirmy &d)
{
    if (!m_okno)
        return;
    m_nazwa->setText(d.nazwa);
    m_pelna->setText(d.pelnaNazwa);
    m_nip->setText(d.nip);
    m_ulica->setText(d.ulica);
    m_nrDomu->setText(d.nrDomu);
    m_nrLokalu->setText(d.nrLokalu);
    m_kod->setText(d.kod);
    m_miejscowosc->setText(d.miejscowosc);
    // A new firm without a form yet is taken for a natural person.
    m_forma->setCurrentIndex(d.formaPrawna.trimmed().isEmpty() || d.osobaFizyczna() ? 0 : 1);
}

bool EdycjaFirmy::zapisz()
{
    if (!m_okno)
        return false;
    const DaneFirmy d = dane();
    if (d.nazwa.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie podano nazwy firmy.") + QChar(13) + QChar(13) +
                      QStringLiteral("Wpisz nazwę skróconą firmy."));
        return false;
    }
    if (!d.nip.isEmpty() && !NIP::crc(NIP::normalizuj(d.nip, true))) {
        NIEPOWODZENIE(QStringLiteral("Numer NIP firmy jest niepoprawny.") + QChar(13) + QChar(13) +
                      QStringLiteral("Sprawdź numer NIP lub pozostaw pole puste."));
        return false;
    }
    QString blad;
    if (!DaneFirmy::zapisz(d, &blad)) {
        NIEPOWODZENIE(QStringLiteral("Nie można zapisać danych firmy.") + QChar(13) + QChar(13) + blad);
        return false;
    }
    m_zapisane = true;
    zamknij();
    return true;
}

void EdycjaFirmy::anuluj()
{
    zamknij();
}

void EdycjaFirmy::zamknij()
{
    // Hidden, not deleted: this may run inside a click of its own button.
    // The modal loop ends on the hide; the object deletes the window.
    if (m_okno)
        m_okno->hide();
}

} // namespace kl::wertola
