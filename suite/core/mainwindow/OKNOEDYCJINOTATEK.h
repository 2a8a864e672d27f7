#pragma once

#include "runtime/Export.h"
#include "suite/core/widgets/OknoModalne.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QPlainTextEdit;

namespace kl {

class PrzyciskZIkona;

// The notes editor of the open company: the text file "Notatki.txt" in the
// company's data folder, shown whole, written whole on "Zapisz". The window
// owns itself: make it with otworz and keep no pointer past its closing.
class KL_EXPORT OKNOEDYCJINOTATEK : public OknoModalne {
public:
    // Opens a new editor over the notes file; null without a widget
    // application.
    static OKNOEDYCJINOTATEK *otworz();

    // The notes file; by default the open firm's root folder + "Notatki.txt".
    static QString plik();
    static void ustawDostawceSciezki(std::function<QString()> dostawca);
    // Run after the notes were saved (the main window refreshes its label).
    static void ustawPoZapisie(std::function<void()> poZapisie);

    // The whole file as text (UTF-8, or Windows 1250 when it is not valid
    // UTF-8); none when it is missing or cannot be read.
    static std::optional<QString> wczytaj(const QString &sciezka);
    // Writes the text whole (CR LF line ends); false with *blad when the file
    // could not be written, the old one then stays.
    static bool zapiszPlik(const QString &sciezka, const QString &tekst, QString *blad = nullptr);

    QString tekst() const;
    void ustawTekst(const QString &tekst);
    // Saves and closes; a failure is reported and the window stays.
    bool zapisz();
    void anuluj();

    ~OKNOEDYCJINOTATEK() override;

private:
    OKNOEDYCJINOTATEK();
    void zbuduj();
    void zamknijPozniej();

    QString m_plik;
    QPointer<QPlainTextEdit> m_edycja;
    std::unique_ptr<PrzyciskZIkona> m_zapisz;
    std::unique_ptr<PrzyciskZIkona> m_anuluj;
};

} // namespace kl
