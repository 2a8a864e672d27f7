/*
 * Builds and runs the program options window, a dialog with tabs for the core options and for
 * pages registered by modules. The constructor fills the controls from Opcje() and the firm's
 * settings store; edits stay in the controls until the user saves, when they are checked and then
 * written to the options file, the firm's store and the modules, in that order. Registered pages
 * live in a list that outlasts the window, and each new window builds them afresh. One window at a
 * time is tracked, through a pointer that empties itself when the window is deleted.
 */
#include "suite/core/options/OKNOEDYCJIOPCJI.h"

#include "runtime/Conversions.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/options/OpcjeCustom.h"
#include "suite/core/options/interwalPowiadomien.h"
#include "suite/functions/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <vector>

namespace kl {

namespace {

const QString kWyglad = QStringLiteral("Wygląd");
const QString kUaktualnienie = QStringLiteral("Uaktualnienie");
const QString kArchiwum = QStringLiteral("Archiwum");
const QString kOgolne = QStringLiteral("Ogólne");

// Names inside the firm's settings store, kept apart from the captions above: kSekcjaArchiwum is
// spelled like kArchiwum, but changing it would lose the stored values.
const QString kSekcjaAktualizacji = QStringLiteral("Aktualizacja");
const QString kSekcjaArchiwum = QStringLiteral("Archiwum");
const QString kInterwal = QStringLiteral("Interwał");

INIFILE ustawieniaFirmy()
{
    return Ustawienia::ini(QStringLiteral("Ustawienia"), true);
}

// Made on the first call, so a module can register its page from a static initializer, whatever
// the order in which source files are initialized.
std::vector<StronaOpcji> &stronyModulow()
{
    static std::vector<StronaOpcji> strony;
    return strony;
}

class OknoOpcji : public QDialog {
public:
    OknoOpcji()
    {
        // Closing deletes the window, which empties the QPointer in otwarteOkno(), so a later
        // Stworz builds a new one from the current values.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Opcje programu"));
        setObjectName(QStringLiteral("OKNOEDYCJIOPCJI"));
        // Editing needs an options object. When the program has set none, one on the default file
        // is made and loaded, and it stays as the shared one.
        if (!Opcje()) {
            Opcje() = std::make_shared<OPCJERDZENIA>();
            Opcje()->wczytaj();
        }
        const OPCJERDZENIA &o = *Opcje();
        m_ustawienia = ustawieniaFirmy();
        // Without a path there is no store to write: the two interval fields are shown disabled
        // and zapiszOpcje skips the store.
        const bool firma = !m_ustawienia.path().isEmpty();

        auto *uklad = new QVBoxLayout(this);
        m_strony = new QTabWidget(this);
        uklad->addWidget(m_strony);

        auto *wyglad = new QWidget;
        auto *fw = new QFormLayout(wyglad);
        m_interfejs = new QComboBox;
        m_interfejs->addItems({QStringLiteral("MDI"), QStringLiteral("TDI")});
        m_interfejs->setCurrentText(o.interfejs);
        fw->addRow(QStringLiteral("Interfejs okien"), m_interfejs);
        m_trybMenu = new QSpinBox;
        // A spin box clamps what it is given, so a stored 12 shows as 9 and is saved as 9.
        m_trybMenu->setRange(0, 9);
        m_trybMenu->setValue(o.trybMenu);
        fw->addRow(QStringLiteral("Tryb menu"), m_trybMenu);
        m_darkMode = new QCheckBox(QStringLiteral("Tryb ciemny"));
        m_darkMode->setChecked(o.darkMode);
        fw->addRow(QString(), m_darkMode);
        m_pasek = new QComboBox;
        // The number beside each caption is the item's data and the value that gets saved. The
        // list is not in order of size, so an index says nothing about it.
        m_pasek->addItem(QStringLiteral("Małe ikony"), 1.0);
        m_pasek->addItem(QStringLiteral("Duże ikony"), 2.0);
        m_pasek->addItem(QStringLiteral("Duże ikony (1,5)"), 1.5);
        // A stored 2 selects index 1 and 1.5 selects index 2; any other size selects index 0 and
        // is saved as 1.0.
        m_pasek->setCurrentIndex(o.wielkoscPaskaNarzedzi == 2 ? 1 : o.wielkoscPaskaNarzedzi == 1.5 ? 2 : 0);
        fw->addRow(QStringLiteral("Pasek narzędzi"), m_pasek);
        m_maxIkon = new QSpinBox;
        m_maxIkon->setRange(1, 200);
        m_maxIkon->setValue(o.maxIloscIkonPaskaNarzedzi);
        fw->addRow(QStringLiteral("Najwięcej ikon paska"), m_maxIkon);
        m_strony->addTab(wyglad, kWyglad);

        // Makes a field for a number of days from a stored text; what interwalPowiadomien returns
        // is clamped to the range 1 to 3650.
        auto dni = [](const QString &tekst) {
            auto *pole = new QSpinBox;
            pole->setRange(1, 3650);
            pole->setSuffix(QStringLiteral(" dni"));
            pole->setValue(interwalPowiadomien(tekst));
            return pole;
        };
        auto *uaktualnienie = new QWidget;
        auto *fu = new QFormLayout(uaktualnienie);
        m_interwalAktualizacji = dni(m_ustawienia.get(kSekcjaAktualizacji, kInterwal));
        m_interwalAktualizacji->setEnabled(firma);
        fu->addRow(QStringLiteral("Przypominaj o aktualizacji co"), m_interwalAktualizacji);
        m_strony->addTab(uaktualnienie, kUaktualnienie);

        auto *archiwum = new QWidget;
        auto *fa = new QFormLayout(archiwum);
        m_interwalArchiwum = dni(m_ustawienia.get(kSekcjaArchiwum, kInterwal));
        m_interwalArchiwum->setEnabled(firma);
        fa->addRow(QStringLiteral("Przypominaj o kopii bezpieczeństwa co"), m_interwalArchiwum);
        const QString ostatnie = m_ustawienia.get(kSekcjaArchiwum, QStringLiteral("Ostatnie"));
        fa->addRow(QStringLiteral("Ostatnia kopia"),
                   new QLabel(ostatnie.isEmpty() ? QStringLiteral("brak") : ostatnie));
        m_strony->addTab(archiwum, kArchiwum);

        auto *ogolne = new QWidget;
        auto *fo = new QFormLayout(ogolne);
        m_separator = new QLineEdit(o.separatorDaty);
        // Limits the length only: an empty field or a digit can still be typed and is refused on
        // saving.
        m_separator->setMaxLength(1);
        fo->addRow(QStringLiteral("Separator daty"), m_separator);
        m_tymczasowe = new QCheckBox(QStringLiteral("Indeksy tymczasowe w katalogu systemowym"));
        m_tymczasowe->setChecked(o.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow);
        fo->addRow(QString(), m_tymczasowe);
        m_silnik = new QLineEdit(o.compoundDBE);
        m_silnik->setPlaceholderText(QStringLiteral("domyślny"));
        fo->addRow(QStringLiteral("Silnik bazy danych"), m_silnik);
        m_strony->addTab(ogolne, kOgolne);

        // The modules' pages lay themselves out from the page's bottom edge.
        for (const StronaOpcji &s : stronyModulow()) {
            // The page has no parent until addTab takes it, so one whose module gives no object
            // must be deleted here.
            auto *strona = new QWidget;
            strona->setMinimumSize(600, 420);
            strona->resize(600, 420);
            std::unique_ptr<OpcjeCustom> obiekt = s.utworz ? s.utworz(strona) : nullptr;
            if (!obiekt) {
                delete strona;
                continue;
            }
            m_strony->addTab(strona, s.nazwa);
            // The description is copied, so a later dodajStrone does not change how a window
            // already open checks and stores this page.
            m_moduly.push_back({s, std::move(obiekt)});
        }

        auto *przyciski = new QHBoxLayout;
        przyciski->addStretch();
        auto *zapisz = new QPushButton(QStringLiteral("Zapisz"));
        zapisz->setObjectName(QStringLiteral("Zapisz"));
        auto *anuluj = new QPushButton(QStringLiteral("Anuluj"));
        anuluj->setObjectName(QStringLiteral("Anuluj"));
        przyciski->addWidget(zapisz);
        przyciski->addWidget(anuluj);
        uklad->addLayout(przyciski);
        // The window closes only when zapiszOpcje reports full success; otherwise it stays open
        // with the values as typed.
        connect(zapisz, &QPushButton::clicked, this, [this] {
            if (zapiszOpcje())
                close();
        });
        connect(anuluj, &QPushButton::clicked, this, &QDialog::close);
    }

    // The tabs of this window are searched, so a registered page that was skipped for lack of an
    // object also ends on the first tab.
    void pokazStrone(const QString &strona)
    {
        for (int i = 0; i < m_strony->count(); ++i)
            if (m_strony->tabText(i).compare(strona.trimmed(), Qt::CaseInsensitive) == 0) {
                m_strony->setCurrentIndex(i);
                return;
            }
        m_strony->setCurrentIndex(0);
    }

private:
    // Nothing is stored unless everything can be: a bad value keeps the
    // window open with a message.
    bool zapiszOpcje()
    {
        // The separator and the modules' pages are checked before the first assignment, so a
        // refused value leaves Opcje() as it was.
        const QString separator = m_separator->text();
        if (!OPCJERDZENIA::poprawnySeparator(separator)) {
            NIEPOWODZENIE(QStringLiteral("Separator daty musi być jednym znakiem innym niż cyfra i spacja."));
            return false;
        }
        // A module's page that refuses its values keeps everything unsaved.
        for (Modul &m : m_moduly)
            if (m.strona.poprawnie && !m.strona.poprawnie(*m.obiekt))
                return false;
        OPCJERDZENIA &o = *Opcje();
        o.interfejs = m_interfejs->currentText();
        o.trybMenu = m_trybMenu->value();
        o.darkMode = m_darkMode->isChecked();
        o.wielkoscPaskaNarzedzi = m_pasek->currentData().toDouble();
        o.maxIloscIkonPaskaNarzedzi = m_maxIkon->value();
        o.separatorDaty = separator;
        o.UzywajSystemowegoKataloguPlikowTymczasowychDlaIndeksow = m_tymczasowe->isChecked();
        o.compoundDBE = m_silnik->text().trimmed();
        if (!o.zapisz()) {
            NIEPOWODZENIE(QStringLiteral("Nie można zapisać opcji programu.\r") + o.blad());
            return false;
        }
        // The running program takes over the separator only once the options file is written.
        // at(0) exists because poprawnySeparator accepts exactly one character.
        setDateSeparator(separator.at(0));
        if (!m_ustawienia.path().isEmpty()) {
            m_ustawienia.update(kSekcjaAktualizacji, kInterwal,
                                QString::number(m_interwalAktualizacji->value()));
            m_ustawienia.update(kSekcjaArchiwum, kInterwal, QString::number(m_interwalArchiwum->value()));
            if (!m_ustawienia.save()) {
                NIEPOWODZENIE(QStringLiteral("Nie można zapisać ustawień firmy do pliku ") +
                              m_ustawienia.path().trimmed() + QStringLiteral("."));
                return false;
            }
        }
        // Every module with a zapisz function gets its call even after another has failed; one
        // failure is enough to keep the window open.
        bool wszystkie = true;
        for (Modul &m : m_moduly)
            if (m.strona.zapisz && !m.strona.zapisz(*m.obiekt))
                wszystkie = false;
        return wszystkie;
    }

    struct Modul {
        StronaOpcji strona;
        std::unique_ptr<OpcjeCustom> obiekt;
    };
    // Members are destroyed before the base class, so these objects go while the page widgets,
    // children of the dialog, still exist.
    std::vector<Modul> m_moduly;

    INIFILE m_ustawienia{QString()};
    QTabWidget *m_strony = nullptr;
    QComboBox *m_interfejs = nullptr;
    QSpinBox *m_trybMenu = nullptr;
    QCheckBox *m_darkMode = nullptr;
    QComboBox *m_pasek = nullptr;
    QSpinBox *m_maxIkon = nullptr;
    QSpinBox *m_interwalAktualizacji = nullptr;
    QSpinBox *m_interwalArchiwum = nullptr;
    QLineEdit *m_separator = nullptr;
    QCheckBox *m_tymczasowe = nullptr;
    QLineEdit *m_silnik = nullptr;
};

QPointer<OknoOpcji> &otwarteOkno()
{
    static QPointer<OknoOpcji> okno;
    return okno;
}

} // namespace

void OKNOEDYCJIOPCJI::Stworz(const QString &strona)
{
    // Widgets need a QApplication; in a console program, or before the application object exists,
    // the call does nothing.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (!otwarteOkno())
        otwarteOkno() = new OknoOpcji;
    otwarteOkno()->pokazStrone(strona);
    otwarteOkno()->show();
    otwarteOkno()->raise();
    otwarteOkno()->activateWindow();
}

QStringList OKNOEDYCJIOPCJI::strony()
{
    QStringList wszystkie{kWyglad, kUaktualnienie, kArchiwum, kOgolne};
    for (const StronaOpcji &s : stronyModulow())
        wszystkie << s.nazwa;
    return wszystkie;
}

void OKNOEDYCJIOPCJI::dodajStrone(StronaOpcji strona)
{
    std::vector<StronaOpcji> &strony = stronyModulow();
    // The caption is compared exactly, case included, and a replaced page keeps its place in the
    // order.
    for (StronaOpcji &s : strony)
        if (s.nazwa == strona.nazwa) {
            s = std::move(strona);
            return;
        }
    strony.push_back(std::move(strona));
}

QWidget *OKNOEDYCJIOPCJI::otwarte()
{
    return otwarteOkno().data();
}

} // namespace kl
