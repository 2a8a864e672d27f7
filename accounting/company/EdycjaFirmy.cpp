/*
 * Shows the year's company record in a form and saves it when the checks pass. The constructor
 * builds the fields, fills them from DaneFirmy::wczytaj and shows the window; saving collects them
 * with dane(), checks them, writes the row and closes through the base class. The field pointers
 * are set only when the base class made a window, so each method tests m_okno before it uses them.
 */
#include "accounting/company/EdycjaFirmy.h"

#include "basics/identifiers/NIP.h"
#include "suite/functions/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kl::wertola {

EdycjaFirmy::EdycjaFirmy(const QString &tytul) : OknoEdycjiDanych(tytul)
{
    if (!m_okno)
        return;
    // The lengths here and below equal the column widths that KontekstFirmy.cpp gives FIRMA, so a
    // typed value fits its column. Change both together.
    m_nazwa = pole(QStringLiteral("Nazwa skrócona"), 60);
    m_pelna = pole(QStringLiteral("Pełna nazwa"), 200);
    // Thirteen characters leave room for ten digits and three dashes, as in 526-000-12-46.
    m_nip = pole(QStringLiteral("NIP"), 13);
    m_ulica = pole(QStringLiteral("Ulica"), 40);
    m_nrDomu = pole(QStringLiteral("Nr domu"), 10);
    m_nrLokalu = pole(QStringLiteral("Nr lokalu"), 10);
    m_kod = pole(QStringLiteral("Kod pocztowy"), 6);
    m_miejscowosc = pole(QStringLiteral("Miejscowość"), 30);
    m_forma = new QComboBox;
    // The item data, not the label, is what dane() returns and the FORMA column keeps. ustawDane
    // relies on this order: index 0 is "F".
    m_forma->addItem(QStringLiteral("Osoba fizyczna"), QStringLiteral("F"));
    m_forma->addItem(QStringLiteral("Inna forma prawna"), QStringLiteral("P"));
    uklad()->addRow(QStringLiteral("Forma prawna"), m_forma);
    // The result is dropped on purpose of the button: after a failure the message has been shown
    // and the window stays open for a correction.
    dodajPrzyciski([this] { zapisz(); });

    DaneFirmy d;
    QString blad;
    if (DaneFirmy::wczytaj(d, &blad))
        ustawDane(d);
    m_okno->show();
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
    // dane() trims the texts, so a name of spaces alone counts as missing.
    const DaneFirmy d = dane();
    if (d.nazwa.isEmpty()) {
        NIEPOWODZENIE(QStringLiteral("Nie podano nazwy firmy.") + QChar(13) + QChar(13) +
                      QStringLiteral("Wpisz nazwę skróconą firmy."));
        return false;
    }
    // Only the check works on the normalized number; the row gets the NIP as typed, dashes
    // included. An empty NIP passes.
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
    // Reached only after a successful write, so zapisane() cannot be true for a refused record.
    zapisano();
    return true;
}

} // namespace kl::wertola
