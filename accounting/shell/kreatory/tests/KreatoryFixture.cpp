/*
 * Sets up and takes down the global state that the wizard windows read: scale, current firm,
 * options, application object, drawing area and hooks. The files live in a temporary folder, so
 * each test begins with an empty settings store. Quit codes and opened pages are recorded in
 * members instead of taking effect. TearDown removes the windows first and the globals after them.
 */
#include "KreatoryFixture.h"

#include "accounting/shell/publiczne/ZmiennePubliczne.h"
#include "suite/application/APLIKACJA.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/documents/Ustawienia.h"
#include "suite/core/options/OKNOEDYCJIOPCJI.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/OpenWeb.h"

#include <QApplication>
#include <QPushButton>

namespace kl::wertola::test {

void KreatoryFixture::SetUp()
{
    ASSERT_TRUE(katalog.isValid());
    DPISCALE::ustawNScale(1.0);
    kl::FirmContext::Settings s;
    s.root = katalog.path();
    s.year = 2025;
    firma = std::make_unique<kl::FirmContext>(s);
    // The global keeps a plain pointer; firma stays the owner.
    kl::FirmContext::setCurrent(firma.get());
    Opcje() = std::make_shared<OPCJERDZENIA>(katalog.filePath(QStringLiteral("Opcje.ini")));
    oApp() = std::make_shared<APLIKACJA>(QString::fromLatin1(Wersja));
    obszar = std::make_unique<QWidget>();
    obszar->resize(1000, 700);
    obszar->show();
    publiczne().obszarRoboczy = obszar.get();
    publiczne().KatalogProgramu = katalog.path();
    publiczne().NazwaProgramu = QStringLiteral("Wertola");
    publiczne().BackUp = nullptr;
    dialogi = std::make_unique<kl::ScriptedDialogs>();
    // Both hooks capture this fixture, so TearDown has to take them out before it is destroyed.
    ustawAPPQUIT([this](int kod) { zakonczenia.push_back(kod); });
    ustawOtwieraczStron([this](const QString &adres) {
        otwarteStrony << adres;
        return true;
    });
}

void KreatoryFixture::TearDown()
{
    if (QWidget *opcje = OKNOEDYCJIOPCJI::otwarte())
        opcje->close();
    // Windows inside the area go with it, and the pending events run while the options, the
    // application object and the hooks still exist.
    obszar.reset();
    przetworz();
    ustawOtwieraczStron(nullptr);
    ustawAPPQUIT(nullptr);
    dialogi.reset();
    publiczne().obszarRoboczy = nullptr;
    publiczne().BackUp = nullptr;
    // Cleared before the reset, so the global does not point at a deleted firm.
    kl::FirmContext::setCurrent(nullptr);
    firma.reset();
    oApp().reset();
    Opcje().reset();
    DPISCALE::ustawNScale(std::nullopt);
}

QString KreatoryFixture::ustawienie(const QString &sekcja, const QString &klucz) const
{
    return Ustawienia::ini(QStringLiteral("Ustawienia"), true).get(sekcja, klucz);
}

void KreatoryFixture::ustaw(const QString &sekcja, const QString &klucz, const QString &wartosc)
{
    INIFILE ini = Ustawienia::ini(QStringLiteral("Ustawienia"), true);
    ini.update(sekcja, klucz, wartosc);
    ASSERT_TRUE(ini.save());
}

QString KreatoryFixture::plikUstawien() const
{
    return Ustawienia::ini(QStringLiteral("Ustawienia"), true).path();
}

// Needs the options that SetUp creates, as it reads their separator without a check.
QString KreatoryFixture::tekstDaty(const QDate &data)
{
    const QString s = Opcje()->separatorDaty;
    return data.toString(QStringLiteral("dd")) + s + data.toString(QStringLiteral("MM")) + s +
           data.toString(QStringLiteral("yyyy"));
}

QWidget *KreatoryFixture::okno(const QString &tytul) const
{
    // Hidden windows are skipped, so one that is closed but not yet deleted counts as gone. Only
    // direct children of obszar are searched.
    for (QWidget *w : obszar->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->windowTitle() == tytul && !w->isHidden())
            return w;
    return nullptr;
}

std::vector<QPushButton *> KreatoryFixture::przyciski(QWidget *okno, const QString &podpis)
{
    std::vector<QPushButton *> wynik;
    if (!okno)
        return wynik;
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        if (b->text() == podpis)
            wynik.push_back(b);
    return wynik;
}

QPushButton *KreatoryFixture::przycisk(QWidget *okno, const QString &podpis)
{
    const auto znalezione = przyciski(okno, podpis);
    // Null for no match and also for several, so a non-null result proves that the caption occurs
    // once.
    return znalezione.size() == 1 ? znalezione.front() : nullptr;
}

QRect KreatoryFixture::odDolu(const QWidget *w)
{
    const int h = w->parentWidget() ? w->parentWidget()->height() : 0;
    // Qt counts y from the top. In a parent 270 high, a button at y 235 with height 25 gives 270 -
    // 235 - 25 = 10.
    return {w->x(), h - w->y() - w->height(), w->width(), w->height()};
}

void KreatoryFixture::przetworz()
{
    // Several passes, because handling one event may post another.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    // Deferred deletions are sent explicitly, since processEvents() outside a running event loop
    // leaves them queued.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace kl::wertola::test
