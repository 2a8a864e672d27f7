/*
 * A dialog that adds or edits one key binding, a key paired with a function, in the table open in
 * WorkSpace. Each of the two fields shows a text and carries a second value with it, the key's
 * code or the function's action, and all four are stored together. Saving goes through zatwierdz,
 * which checks the fields, finds or appends the record, writes it under a lock and refreshes the
 * list. A Rekord of 0 means the binding has no record yet. The selected work area is shared
 * through FirmContext, so methods select theirs again before using it.
 */
#include "accounting/shell/petla/EdycjaSkrotu.h"

#include "accounting/shell/okno/TabelaFunkcji.h"
#include "accounting/shell/petla/PolePrzegladarki.h"
#include "suite/core/widgets/browse/PrzegladarkaSkalowalna.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QLabel>
#include <QPushButton>

namespace kl::wertola {

namespace {

// Selects the area as well as returning it, because RECLOCK, RECAPPEND and RECUNLOCK take no area
// and act on the selected one. Gives null when no firm is open.
WorkArea *obszar(int numer)
{
    FirmContext *f = FirmContext::current();
    if (!f)
        return nullptr;
    f->areas().select(numer);
    return f->areas().area(numer);
}

// Positions from the bottom-left corner of the drawing area, y upward.
QRect prostokat(const QWidget *rodzic, int x, int y, int w, int h)
{
    // Qt counts y downward from the top. In a parent 130 high, y 75 and h 20 give a top of 130 -
    // 75 - 20 = 35.
    return QRect(x, rodzic->height() - y - h, w, h);
}

} // namespace

// The window has no parent and deletes itself on closing, so the caller must not delete it or use
// the pointer afterwards. TworzPola has to run first: it sets Rozmiar, drawingarea and the fields
// that the later steps use.
EdycjaSkrotu::EdycjaSkrotu(const QString &tytul, int workSpace, qint64 rekord, PrzegladarkaSkalowalna *lista)
    : QWidget(nullptr, Qt::Dialog), WorkSpace(workSpace), Rekord(rekord), m_lista(lista)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tytul);
    TworzPola();
    WypelnijPola();
    auto *zapisz = new QPushButton(QStringLiteral("Zapisz"), drawingarea);
    zapisz->setObjectName(QStringLiteral("Zapisz"));
    zapisz->setGeometry(prostokat(drawingarea, Rozmiar.width() - 220, 10, 100, 25));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"), drawingarea);
    anuluj->setGeometry(prostokat(drawingarea, Rozmiar.width() - 110, 10, 100, 25));
    // When zatwierdz gives false the window stays open with the typed texts, so the user can
    // correct them.
    connect(zapisz, &QPushButton::clicked, this, [this] {
        if (zatwierdz())
            close();
    });
    connect(anuluj, &QPushButton::clicked, this, &QWidget::close);
    show();
}

void EdycjaSkrotu::TworzPola()
{
    Rozmiar = QSize(460, 130);
    resize(Rozmiar);
    drawingarea = new QWidget(this);
    // The height has to be set before any control is placed, since prostokat measures from the
    // bottom edge.
    drawingarea->setGeometry(0, 0, Rozmiar.width(), Rozmiar.height());

    auto *klawisz = new QLabel(QStringLiteral("Klawisz"), drawingarea);
    klawisz->setGeometry(prostokat(drawingarea, 10, 75, 85, 20));
    Pole[0] = new PolePrzegladarki(drawingarea);
    Pole[0]->setGeometry(prostokat(drawingarea, 100, 75, 130, 20));
    Pole[0]->plik = QStringLiteral("KLAWISZE");
    // The first column is the text shown, the second is carried with it and read later as
    // Rekord.value(1). The functions field below is arranged in the same way.
    Pole[0]->pola = {QStringLiteral("KLAWISZ"), QStringLiteral("KOD")};
    Pole[0]->opis = {QStringLiteral("Klawisz"), QString()};
    Pole[0]->dlugosc = {10, 0};
    Pole[0]->poczatkowe = {Value(QString()), Value(0)};
    Pole[0]->create(356);
    Pole[0]->wymagane();

    auto *funkcja = new QLabel(QStringLiteral("Funkcja"), drawingarea);
    funkcja->setGeometry(prostokat(drawingarea, 10, 45, 85, 20));
    Pole[1] = new PolePrzegladarki(drawingarea);
    Pole[1]->setGeometry(prostokat(drawingarea, 100, 45, 330, 20));
    Pole[1]->plik = QStringLiteral("FUNKCJE");
    // Uses the table's own opening function, which creates the table if it is missing.
    Pole[1]->otworz = [] { return TabelaFunkcji::otworz(); };
    Pole[1]->pola = {QStringLiteral("FUNKCJA"), QStringLiteral("MAKRO")};
    Pole[1]->opis = {QStringLiteral("Funkcja"), QString()};
    Pole[1]->dlugosc = {100, 0};
    Pole[1]->poczatkowe = {Value(QString()), Value(0)};
    Pole[1]->create(357);
    Pole[1]->wymagane();
}

void EdycjaSkrotu::WypelnijPola()
{
    WorkArea *a = obszar(WorkSpace);
    // A new binding keeps the initial values given in TworzPola.
    if (!a || Rekord == 0)
        return;
    a->goTo(Rekord);
    Pole[0]->UstawDana(a->get(u"KLAWISZ").text().trimmed());
    Pole[1]->UstawDana(a->get(u"FUNKCJA").text().trimmed());
}

// Stops at the first problem, reports it and puts the focus in the field concerned. Fields are
// numbered from 1 in these calls.
bool EdycjaSkrotu::PolaWypelnione()
{
    if (Pole[0]->PobierzDana().trimmed().isEmpty()) {
        NieprawidlowePole(QStringLiteral("Pole klawisza nie zostało wypełnione"), 1);
        return false;
    }
    if (Pole[1]->PobierzDana().trimmed().isEmpty()) {
        NieprawidlowePole(QStringLiteral("Pole funkcji nie zostało wypełnione"), 2);
        return false;
    }
    // A new binding has no record of its own yet: no row is left out then.
    const qint64 biezacy = Rekord;
    // Keys are compared by their numeric code and not by the text shown.
    const Value kod = Pole[0]->Rekord.value(1);
    bool zajety = false;
    FirmContext *f = FirmContext::current();
    // The table is opened again for the scan, so the record position in WorkSpace is not moved.
    if (f && OTWORZZBIOR(QStringLiteral("SKROTY")) > 0) {
        WorkArea *drugi = f->areas().current();
        // Stops at the first clash. When record 3 is edited with code 65, row 3 itself is passed
        // over, but a row 5 with 65 makes the key taken. For a new binding biezacy is 0, which is
        // no row's number. A code that is not a number on either side does not clash.
        for (drugi->goTop(); !drugi->eof() && !zajety; drugi->skip())
            zajety = drugi->recNo() != biezacy && drugi->get(u"KOD").isNumber() && kod.isNumber() &&
                     drugi->get(u"KOD").number() == kod.number();
        ZAMKNIJZBIOR();
    }
    // The scan changed the selected area, and both ways out below must leave the edited table
    // selected.
    obszar(WorkSpace);
    if (zajety) {
        NieprawidlowePole(
            QStringLiteral("Do tego klawisza przypisana jest już funkcja, usuń najpierw asocjację "
                           "tego klawisza, lub edytuj ją"),
            1);
        return false;
    }
    return true;
}

// Reads the record the area stands on, so the caller has to move to Rekord first. A binding
// without a record counts as changed.
bool EdycjaSkrotu::SaZmiany()
{
    WorkArea *a = obszar(WorkSpace);
    if (!a || Rekord == 0)
        return true;
    return a->get(u"KLAWISZ").text().trimmed() != Pole[0]->PobierzDana().trimmed() ||
           a->get(u"FUNKCJA").text().trimmed() != Pole[1]->PobierzDana().trimmed();
}

bool EdycjaSkrotu::ZapiszZmiany()
{
    WorkArea *a = obszar(WorkSpace);
    // Without the lock nothing is written and the dialog stays open.
    if (!a || !RECLOCK())
        return false;
    a->put(u"KLAWISZ", Pole[0]->PobierzDana());
    a->put(u"KOD", Pole[0]->Rekord.value(1));
    a->put(u"FUNKCJA", Pole[1]->PobierzDana());
    a->put(u"MAKRO", Pole[1]->Rekord.value(1));
    RECUNLOCK();
    return true;
}

// True lets the window close, also when there was nothing to write.
bool EdycjaSkrotu::zatwierdz()
{
    // The carried values follow the texts as they stand.
    for (const auto &p : Pole)
        p->UstawDana(p->PobierzDana());
    if (!PolaWypelnione())
        return false;
    WorkArea *a = obszar(WorkSpace);
    if (!a)
        return false;
    if (Rekord == 0) {
        if (!RECAPPEND())
            return false;
        // Remembered at once: if the write below fails, the next attempt edits this record and
        // does not append another. The lock from appending is released because ZapiszZmiany takes
        // its own.
        Rekord = a->recNo();
        RECUNLOCK();
    } else {
        a->goTo(Rekord);
        if (!SaZmiany())
            return true;
    }
    const bool zapisane = ZapiszZmiany();
    // Runs even when the write failed, since a row may already have been appended.
    if (m_lista)
        m_lista->refreshAll();
    return zapisane;
}

void EdycjaSkrotu::NieprawidlowePole(const QString &komunikat, int pole)
{
    NIEPOWODZENIE(komunikat);
    // Converts the number to an index, so field 2 is Pole[1]. A number outside the range shows the
    // message without moving the focus.
    if (pole >= 1 && pole <= int(Pole.size()) && Pole[size_t(pole - 1)])
        Pole[size_t(pole - 1)]->setFocus();
}

} // namespace kl::wertola
