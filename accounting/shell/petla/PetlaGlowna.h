#pragma once

#include "runtime/Export.h"
#include "runtime/Value.h"
#include "suite/core/shell/DrogaZdarzenia.h"

#include <QEvent>
#include <QObject>

#include <functional>

namespace kl::wertola {

// The event numbers of the loop. Qt's own events are mapped to these roles;
// user events are numbered from the platform's user-event base.
namespace kodZdarzenia {
constexpr int BAZA_UZYTKOWNIKA = 134217728;
constexpr int WSKAZNIK = BAZA_UZYTKOWNIKA + 2;         // change the mouse pointer
constexpr int PAUZA = BAZA_UZYTKOWNIKA + 3;            // pause the GUI thread half a second
constexpr int KONIEC = BAZA_UZYTKOWNIKA + 4;           // end the loop
constexpr int ODSWIEZ_PRZEGLAD = BAZA_UZYTKOWNIKA + 5; // refresh a browse
constexpr int OKNA_STARTOWE = BAZA_UZYTKOWNIKA + 7;    // the start-up windows
constexpr int BLOK = BAZA_UZYTKOWNIKA + 8;             // evaluate mp1 with mp2 on the GUI thread

constexpr int KLAWISZ = 1048580;
constexpr int UPUSZCZENIE_1 = 1048583;
constexpr int UPUSZCZENIE_2 = 1048586;
constexpr int UPUSZCZENIE_3 = 1048598;
constexpr int KOLKO = 1048599;
constexpr int AKTYWACJA = 1048609;
constexpr int FOKUS = 1048628;
constexpr int WYBOR_W_PRZEGLADZIE = 1048977;
} // namespace kodZdarzenia

// A user event of the loop as it travels through Qt's queue: its number
// (+2 … +8) and its two parameters.
class KL_EXPORT ZdarzenieUzytkownika : public QEvent {
public:
    ZdarzenieUzytkownika(int numer, Value mp1, Value mp2);
    static QEvent::Type typ();

    int numer; // 2 … 8, added to the user-event base
    Value mp1;
    Value mp2;
};

// Posts user event +numerUzytkownika (2 … 8) with its parameters. Without a
// target it goes to the application window (the main window, when there is
// one), else it is targetless: only +4 then has an effect. Safe from any
// thread; the loop serves it on the GUI thread.
KL_EXPORT void wyslijZdarzenie(int numerUzytkownika, Value mp1, Value mp2, QObject *cel = nullptr);

// The accounting program's main event loop. Every event of the GUI thread
// passes its treatment before it reaches its target: user events, focus,
// keys (the open form's key block in MDI, then the user shortcuts), the
// network version's rights tests on list-window buttons and browse rows,
// the wheel over forms and browse columns, drag and drop and the start-up
// windows. Modal windows and wizards run their own loops and pass untouched.
class KL_EXPORT PetlaGlowna : public QObject {
public:
    PetlaGlowna();
    ~PetlaGlowna() override;

    // Serves events until user event +4 has been taken from the queue (at
    // once when one was taken since the last run); it can be run again.
    void uruchom();
    // Same as the free function, for callers that hold the class.
    static void wyslijZdarzenie(int numerUzytkownika, Value mp1, Value mp2, QObject *cel = nullptr);

    // The start-up windows of user event +7, in their order; tests replace
    // them. Each window decides by itself whether it opens.
    struct OknaStartowe {
        std::function<void()> aktualizacje;  // PowiadomienieOAktualizacjach
        std::function<void()> historiaZmian; // HistoriaZmian
        std::function<void()> archiwum;      // PowiadomienieOArchiwum, not with -f
        std::function<bool()> czyNowosci;    // Nowosci::czyPokazac
        std::function<void()> nowosci;       // Nowosci
    };
    static OknaStartowe &oknaStartowe();

    // Whether an end event has arrived that no run has ended on yet.
    bool zakonczona() const { return m_koniec; }

    // One event in the roles of the loop: true when the event is dropped
    // (its target's own handler is not to run). Public for the tests.
    bool obsluz(int kod, const Value &mp1, const Value &mp2, QObject *cel, QEvent *zdarzenie = nullptr);

protected:
    bool eventFilter(QObject *cel, QEvent *zdarzenie) override;

private:
    bool m_koniec = false;
    const QEvent *m_przekierowane = nullptr;
    kl::DrogaZdarzenia m_droga;
};

} // namespace kl::wertola
