/*
 * Holds the list of registers and the number of the one shown as class-level state, and lets the
 * user change the latter. ZmienPokazywana labels the list through KrotkiNumer, asks the installed
 * chooser or else the dialog, and stores the number found at the returned index.
 */
#include "accounting/documents/Ewidencje.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

namespace kl::wertola {

bool Ewidencje::EwidencjeAktywne = false;
int Ewidencje::PokazNumerEwidencji = 0;
QList<Ewidencje::Ewidencja> Ewidencje::Lista;

namespace {

std::optional<int> wyborUzytkownika(const QStringList &pozycje, int biezaca)
{
    // A modal dialog needs a widget application; without one the answer counts as cancelled.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return std::nullopt;
    bool ok = false;
    const QString wybrana =
        QInputDialog::getItem(publiczne().obszarRoboczy, QStringLiteral("Ewidencja"),
                              QStringLiteral("Wybierz ewidencję:"), pozycje, biezaca, false, &ok);
    if (!ok)
        return std::nullopt;
    const int i = int(pozycje.indexOf(wybrana));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

Ewidencje::Wybor &wybor()
{
    // Created on first use; an empty function means the dialog is asked instead.
    static Ewidencje::Wybor w;
    return w;
}

} // namespace

QString Ewidencje::KrotkiNumer(const Value &numer)
{
    if (!EwidencjeAktywne || !numer.isNumber())
        return {};
    const qint64 n = numer.number().toInt64();
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

void Ewidencje::ZmienPokazywana()
{
    if (!EwidencjeAktywne || Lista.isEmpty())
        return;
    QStringList pozycje;
    int biezaca = 0;
    for (int i = 0; i < Lista.size(); ++i) {
        const Ewidencja &e = Lista[i];
        pozycje.append(KrotkiNumer(e.numer) + QStringLiteral(" ") + e.nazwa.trimmed());
        if (e.numer == PokazNumerEwidencji)
            biezaca = i;
    }
    const std::optional<int> i = wybor() ? wybor()(pozycje, biezaca) : wyborUzytkownika(pozycje, biezaca);
    // An installed chooser may return any index, so one outside the list is ignored like a
    // cancelled choice.
    if (i && *i >= 0 && *i < Lista.size())
        PokazNumerEwidencji = Lista[*i].numer;
}

void Ewidencje::ustawWybor(Wybor w)
{
    wybor() = std::move(w);
}

} // namespace kl::wertola
