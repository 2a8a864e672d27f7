#include "accounting/office/OknoDanychLokalnych.h"

#include "suite/core/widgets/OknoModalne.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/core/widgets/PrzyciskZIkona.h"
#include "suite/core/widgets/browse/NAPIS.h"
#include "suite/functions/EventLoop.h"
#include "suite/functions/StrTrim.h"

#include <QChar>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace kl::wertola {

namespace {

OknoModalne *g_biezace = nullptr;

// The platform's key codes for special keys are 65536 + the virtual-key code.
constexpr int kF2 = 65536 + 0x71;
constexpr int kF5 = 65536 + 0x74;

Qt::Key klawiszQt(int kod)
{
    return kod == kF2 ? Qt::Key_F2 : Qt::Key_F5;
}

QPushButton *prostyPrzycisk(QWidget *rodzic, QPoint pos, QSize size, const QString &napis, int klawisz,
                            std::function<void()> activate)
{
    auto *b = new QPushButton(napis, rodzic);
    umiescOdDolu(b, pos, size);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, b, activate);
    auto *skrot = new QShortcut(QKeySequence(klawiszQt(klawisz)), rodzic->window());
    skrot->setContext(Qt::WindowShortcut);
    QObject::connect(skrot, &QShortcut::activated, b, activate);
    return b;
}

} // namespace

OknoModalne *OknoDanychLokalnych::biezace()
{
    return g_biezace;
}

QString OknoDanychLokalnych::pokaz(const Dane &dane)
{
    QString cRezultat;
    const int H = dane.niekompletne ? 270 : 230;
    OknoModalne okno;
    okno.init(QSize(550, H), QStringLiteral("Odnaleziono dane firmy"));
    okno.create();
    QWidget *obszar = okno.drawingArea();
    if (!obszar)
        return cRezultat;

    new NAPIS(obszar, QPointF(50, H - 25),
              QStringLiteral("Na lokalnym komputerze odnaleziono dane firmy ") + QChar('"') + dane.nazwa +
                  QChar('"') + QChar(','));
    new NAPIS(obszar, QPointF(50, H - 45), QStringLiteral("które nie zostały przesłane na serwer. "));
    new NAPIS(obszar, QPointF(50, H - 65),
              QStringLiteral("Mogło tak się stać jeżeli program nie został prawidłowo zamknięty,"));
    new NAPIS(obszar, QPointF(50, H - 85),
              QStringLiteral("lub wystąpił problem w trakcie przesyłania danych na serwer."));

    const int y0 = H - 95;
    const auto linia = [&](int x, int n, const QString &tekst) {
        new NAPIS(obszar, QPointF(x, y0 - 20 * n), tekst);
    };
    // A column of one choice: its two lines, then the count of files and the
    // date of the data where they are known.
    const auto kolumna = [&](int x, const QString &pierwsza, const QString &druga, int pliki,
                             const QString &data) {
        linia(x, 1, pierwsza);
        linia(x, 2, druga);
        if (pliki >= 0)
            linia(x, 3, QStringLiteral("Liczba plików: ") + STRTRIM(pliki));
        if (!data.isEmpty())
            linia(x, 4, QStringLiteral("Dane z: ") + data);
    };
    kolumna(10, QStringLiteral("Wgraj dane z serwera"), QStringLiteral("nadpisując dane lokalne"),
            dane.plikiSerwera, dane.dataSerwera);
    kolumna(190, QStringLiteral("Pracuj na danych lokalnych"), QStringLiteral("i zignoruj dane z serwera"),
            dane.plikiLokalne, dane.dataLokalna);
    if (dane.niekompletne) {
        linia(190, 5, QStringLiteral("Dane lokalne najprawdopodobniej"));
        linia(190, 6, QStringLiteral("są niekompletne"));
    }

    linia(370, 1, QStringLiteral("Jeśli nie jesteś pewien"));
    linia(370, 2, QStringLiteral("skontaktuj się z administratorem"));
    linia(370, 3, QStringLiteral("lub pomocą techniczną"));

    // Column 1's last line place, less 20: 35 in both heights of the window.
    const int wysokosc = (dane.niekompletne ? y0 - 120 : y0 - 80) - 20;
    const QSize rozmiar(170, wysokosc);
    prostyPrzycisk(obszar, QPoint(10, 10), rozmiar, QStringLiteral("Dane z serwera"), kF2, [&] {
        okno.destroy();
        cRezultat = QStringLiteral("S");
    });
    prostyPrzycisk(obszar, QPoint(190, 10), rozmiar, QStringLiteral("Dane lokalne"), kF5, [&] {
        okno.destroy();
        cRezultat = QStringLiteral("L");
    });
    PrzyciskZIkona przerwij(obszar, QPoint(370, 10), rozmiar, QStringLiteral("Przerwij"), 24);
    przerwij.activate = [&] {
        okno.destroy();
        cRezultat = QStringLiteral("W");
    };
    if (QPushButton *b = przerwij.widget())
        b->setDefault(true);

    okno.show();
    if (QPushButton *b = przerwij.widget())
        b->setFocus();
    g_biezace = &okno;
    EVENTLOOP(okno.okno());
    g_biezace = nullptr;
    return cRezultat;
}

} // namespace kl::wertola
