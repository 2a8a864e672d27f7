// Whether the set-dependent controls are live, and the switches and the
// address copy of the options menu.
#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/widgets/PrzyciskGrafika.h"
#include "suite/functions/Dialogs.h"

#include <QStringList>

namespace kl {

namespace {

// Joins with CR LF; an empty string in the list becomes a blank line in the question.
QString wiersze(const QStringList &linie)
{
    return linie.join(QStringLiteral("\r\n"));
}

// The argument is the present state, so the text announces the opposite: false gives the question
// about switching the mode on.
QString pytanieTrybuEksperta(bool wlaczony)
{
    if (!wlaczony)
        return wiersze({
            QStringLiteral("Uwaga! Zamierzasz właśnie włączyć tryb eksperta!"),
            QStringLiteral(
                "Włącznie trybu eksperta jest opcją przeznaczoną dla zaawansowanych użytkowników."),
            QStringLiteral(
                "Włączenie tej opcji umożliwi wprowadzanie wartości do pól automatycznie wyliczanych "
                "przez program."),
            QStringLiteral(
                "Należy przy tym pamiętać, że po wejściu w tryb eksperta żadne pole nie zostanie "
                "wypełnione automatycznie. Wszystkich obliczeń należy dokonywać ręcznie. Powrót z trybu "
                "eksperta do trybu normalnego nie spowoduje automatycznego przeliczenia wszystkich "
                "wartości."),
            QString(),
            QStringLiteral("Czy jesteś pewien, że chcesz kontynuować?"),
        });
    return wiersze({
        QStringLiteral("Uwaga! Zamierzasz właśnie wyłączyć tryb eksperta."),
        QStringLiteral(
            "Powrót z trybu eksperta do trybu normalnego nie spowoduje automatycznego przeliczenia "
            "wszystkich wartości."),
        QString(),
        QStringLiteral("Czy jesteś pewien, że chcesz kontynuować?"),
    });
}

// As with the expert mode, the argument is the state before the switch: true gives the question
// about switching the summing fields off.
QString pytanieSumatorow(bool wlaczone)
{
    if (wlaczone)
        return wiersze({
            QStringLiteral("Uwaga! Zamierzasz właśnie wyłączyć dodatkowe sumatory."),
            QStringLiteral(
                "Dane w polach pozostaną, jednakże po ponownym włączeniu sumatorów, konieczne będzie "
                "wypełnienie ich od nowa."),
            QString(),
            QStringLiteral("Czy jesteś pewien, że chcesz kontynuować?"),
        });
    return wiersze({
        QStringLiteral("Uwaga! Zamierzasz właśnie włączyć dodatkowe sumatory."),
        QStringLiteral("Włącznie dodatkowych sumatorów spowodować może zmianę wartości obecnie wpisanych."),
        QStringLiteral("Czy jesteś pewien, że chcesz kontynuować?"),
    });
}

} // namespace

// Switches the buttons and the menu flag together. stworzMenu lowers the same flag during a
// rebuild and afterwards restores the value it found, so a state set here survives the rebuild.
void Serializator::wlacz(bool lWlacz)
{
    for (PrzyciskGrafika *przycisk : GOkno().aPrzycisk) {
        // The array may hold empty places, which are skipped.
        if (!przycisk)
            continue;
        if (lWlacz)
            przycisk->enable();
        else
            przycisk->disable();
    }
    lAktywneMenu = lWlacz;
}

// A program-wide setting: it is flipped without a question and does not need an open set.
void Serializator::przelaczPokazujInformacje()
{
    POKAZUJ_INFORMACJE() = !POKAZUJ_INFORMACJE();
}

// Does nothing without a set, and a refused question leaves the mode as it was.
void Serializator::przelaczTrybEksperta()
{
    const auto z = oAktywneZestawienie();
    if (!z)
        return;
    if (!PYTANIE(pytanieTrybuEksperta(z->lTrybEksperta), QString(), true))
        return;
    z->lTrybEksperta = !z->lTrybEksperta;
    // Called after the flag has changed, so that the current form is run in the new mode.
    URUCHOMFORMULARZAKTUALNY();
}

void Serializator::przelaczDodatkoweSumatory()
{
    const auto z = oAktywneZestawienie();
    if (!z)
        return;
    if (!PYTANIE(pytanieSumatorow(z->lDodatkoweSumatory), QString(), true))
        return;
    // The set makes this switch itself, whereas the expert mode is a plain flag flipped by the
    // controller.
    z->PrzelaczDodatkoweSumatory();
    URUCHOMFORMULARZAKTUALNY();
}

// Copies in one direction, from the taxpayer to the spouse, and only after the user has agreed.
void Serializator::kopiujDaneAdresowe()
{
    const auto z = oAktywneZestawienie();
    if (!z || !z->Zainicjalizowany())
        return;
    // These are the values under which strukturaMenu lays out two persons, jointly for 2 and
    // separately for 3; any other value ends the call without a question.
    if (z->nSklada != 2 && z->nSklada != 3)
        return;
    if (!PYTANIE(QStringLiteral("Czy jesteś pewien, że chcesz skopiować dane adresowe podatnika do danych "
                                "małżonka?")))
        return;
    z->KopiujDaneAdresowePodatnikaDoMalzonka();
    // Runs the current form again after the copy, so that it works with the new address data.
    URUCHOMFORMULARZAKTUALNY();
}

} // namespace kl
