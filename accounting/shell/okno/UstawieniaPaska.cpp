/*
 * Keeps the toolbar list in the user's settings file, one key per position. Changes made with
 * update wait in m_zmiany, where get already sees them, and reach the file with save.
 */
#include "accounting/shell/okno/UstawieniaPaska.h"

#include "suite/core/documents/INIFILE.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OPCJERDZENIA.h"

namespace kl::wertola {

UstawieniaPaska::UstawieniaPaska() : m_plik(Ustawienia::ini(QStringLiteral("Pasek Narzedzi"), false).path())
{
}

UstawieniaPaska::UstawieniaPaska(QString plik) : m_plik(std::move(plik)) {}

QString UstawieniaPaska::sekcja()
{
    return QStringLiteral("Pasek Narzędzi");
}

QString UstawieniaPaska::klucz(int pozycja)
{
    return QStringLiteral("Przycisk %1").arg(pozycja);
}

int UstawieniaPaska::maxIlosc()
{
    // Without loaded options, a temporary options object supplies its initial limit.
    if (const auto &o = Opcje())
        return o->maxIloscIkonPaskaNarzedzi;
    return OPCJERDZENIA(QString()).maxIloscIkonPaskaNarzedzi;
}

QString UstawieniaPaska::get(int pozycja) const
{
    // A pending change wins over the file even when it is empty, so a cleared position reads as
    // empty before saving.
    if (auto it = m_zmiany.find(pozycja); it != m_zmiany.end())
        return it->second.trimmed();
    return INIFILE(m_plik).get(sekcja(), klucz(pozycja));
}

void UstawieniaPaska::update(int pozycja, const QString &wartosc)
{
    m_zmiany[pozycja] = wartosc.trimmed();
}

QStringList UstawieniaPaska::lista(int n) const
{
    QStringList wynik;
    // Stops at the first gap: A, empty, C gives just A.
    for (int i = 1; i <= n; ++i) {
        const QString v = get(i);
        if (v.isEmpty())
            break;
        wynik.append(v);
    }
    return wynik;
}

bool UstawieniaPaska::save(QString *blad)
{
    if (m_plik.isEmpty()) {
        if (blad)
            *blad = QStringLiteral("Brak folderu ustawień użytkownika.");
        return false;
    }
    // The file is opened afresh and just the changed positions are written over it. Pending
    // changes are dropped only after success, so a failed save can be repeated.
    INIFILE plik(m_plik);
    for (const auto &[pozycja, wartosc] : m_zmiany)
        plik.update(sekcja(), klucz(pozycja), wartosc);
    if (!plik.save()) {
        if (blad)
            *blad = QStringLiteral("Nie można zapisać pliku ustawień ") + m_plik + QLatin1Char('.');
        return false;
    }
    m_zmiany.clear();
    return true;
}

} // namespace kl::wertola
