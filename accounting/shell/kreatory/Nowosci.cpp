#include "accounting/shell/kreatory/Nowosci.h"

#include "suite/application/pomoc/INSTRUKCJA.h"
#include "suite/core/display/DPISCALE.h"
#include "suite/core/options/OPCJERDZENIA.h"
#include "suite/core/widgets/HYPERLACZE.h"
#include "suite/core/widgets/LAYOUTMANAGER.h"
#include "suite/core/widgets/POLEZAZNACZENIA.h"

#include <QFontMetrics>

#include <algorithm>

namespace kl::wertola {

const QString Nowosci::Wylaczone = QStringLiteral("wakacje-skladkowe");

namespace {

const QString kStronaInstrukcji = QStringLiteral("ksiegowosc/formularze/wakacje-skladkowe.html");
// The value the check box's create is given.
constexpr int kStylPola = 92;

// The lines keep to the panel's width: with a wider system font than the
// layout was made for, the panel's font shrinks until the widest fits.
template <size_t N> void dopasujCzcionke(QWidget *panel, const QString (&linie)[N])
{
    const double miejsce = panel->width();
    auto najszersza = [&](const QFont &czcionka) {
        const QFontMetrics miara(czcionka);
        int w = 0;
        for (const QString &linia : linie)
            w = std::max(w, miara.horizontalAdvance(linia) + 2);
        return w;
    };
    QFont czcionka = panel->font();
    if (miejsce <= 0 || czcionka.pointSizeF() <= 0)
        return;
    // The faces do not scale evenly, so it steps down until the text fits.
    while (najszersza(czcionka) > miejsce && czcionka.pointSizeF() > 6)
        czcionka.setPointSizeF(czcionka.pointSizeF() - 0.25);
    if (czcionka != panel->font())
        panel->setFont(czcionka);
}

} // namespace

Nowosci::Nowosci()
{
    // Opening clears the choice; only the box at closing sets it again.
    if (Opcje())
        Opcje()->Nowosci.clear();
    init(QStringLiteral("O nowościach"), 105, QStringLiteral("Wakacje składkowe"));
}

bool Nowosci::czyPokazac()
{
    return !Opcje() || Opcje()->Nowosci != Wylaczone;
}

void Nowosci::content()
{
    QWidget *da = drawingArea();
    const int h = drawingAreaCurrentSize().height();
    oStatic = new kl::StatykaSkalowalna(da, {80, double(h - 160 - 50)}, {410, 160});
    oStatic->ustawTlo(kl::StatykaSkalowalna::KolorPrzezroczysty);
    oStatic->create();

    const QString linie[] = {
        QStringLiteral("W programie rozliczysz wakacje składkowe:"),
        QStringLiteral("- w danych właściciela/wspólnika wybierzesz kiedy korzystasz z wakacji składkowych,"),
        QStringLiteral("- wygenerujesz DRA wraz z załącznikami RCA z odpowiednimi kodami"),
    };
    dopasujCzcionke(oStatic, linie);
    new kl::NAPIS(oStatic, {0, 140}, linie[0]);
    new kl::NAPIS(oStatic, {0, 120}, linie[1]);
    new kl::NAPIS(oStatic, {0, 100}, linie[2]);

    // One line that flows on: label, link, label, a blank apart.
    auto *poczatek = new kl::NAPIS(oStatic, {0, 0}, QStringLiteral("Proszę zapoznać się z"));
    const double odstep = poczatek->fontMetrics().horizontalAdvance(QLatin1Char(' ')) / DPISCALE::nScale();
    auto *lacze =
        new kl::HYPERLACZE(oStatic, LAYOUTMANAGER::flowPos(poczatek, odstep), QStringLiteral("instrukcją"));
    lacze->setObjectName(QStringLiteral("instrukcja"));
    lacze->activate = [] { INSTRUKCJA(kStronaInstrukcji, true); };
    new kl::NAPIS(oStatic, LAYOUTMANAGER::flowPos(lacze, odstep), QStringLiteral("programu."));

    oPole = new kl::rdzen::POLEZAZNACZENIA(da, {20, 15}, QStringLiteral("Nie pokazuj więcej tego okna"));
    oPole->create(kStylPola);
}

void Nowosci::zamknij()
{
    if (oPole && oPole->PobierzDana() && Opcje())
        Opcje()->Nowosci = Wylaczone;
    OknoKreatora::zamknij();
}

void Nowosci::dostosuj()
{
    if (oStatic)
        oStatic->setPos({80, double(drawingAreaCurrentSize().height() - 160 - 50)});
    OknoKreatora::dostosuj();
}

} // namespace kl::wertola
