#include "annual/compose/OknoNowegoZestawu.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "basics/bridge/KLZestawFormularzy.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace kl {

namespace {

OknoNowegoZestawu::Przebieg &przebiegOkna()
{
    static OknoNowegoZestawu::Przebieg p;
    return p;
}

Para<bool> FormularzZestawienie::*const flagi[7] = {
    &FormularzZestawienie::lPit28, &FormularzZestawienie::lPit36, &FormularzZestawienie::lPit36L,
    &FormularzZestawienie::lPit37, &FormularzZestawienie::lPit38, &FormularzZestawienie::lPit39,
    &FormularzZestawienie::lDsf1,
};

bool ktorykolwiek(const FormularzZestawienie &z, int osoba, std::initializer_list<int> ktore)
{
    for (int k : ktore)
        if ((z.*flagi[k])[osoba])
            return true;
    return false;
}

// One question page: its lines and two answers.
struct Pytanie {
    QString id;
    QStringList linie;
    QString tak;
    QString nie;
};

const Pytanie &pytanie(int n)
{
    static const Pytanie pytania[] = {
        {QStringLiteral("PojedycznejOsoby"),
         {QStringLiteral("Czy zeznanie roczne będzie przeznaczone dla małżeństwa (które złoży je wspólnie bądź "
                         "indywidualnie)"),
          QStringLiteral("czy dla jednej osoby?")},
         QStringLiteral("Zeznanie &pojedynczej osoby"), QStringLiteral("Zeznanie &małżeństwa")},
        {QStringLiteral("SamotnieDziecko"),
         {QStringLiteral("Czy samotnie wychowujesz dzieci i masz zamiar rozliczać się w sposób przewidziany dla osób"),
          QStringLiteral("samotnie wychowujących dzieci?"),
          QStringLiteral("Jeżeli nie masz miejsca zamieszkania na terytorium Rzeczpospolitej Polskiej, zwróć uwagę na"),
          QStringLiteral("art. 6 ust. 4a ustawy.")},
         QStringLiteral("&Tak"), QStringLiteral("&Nie")},
        {QStringLiteral("Wspolnie"),
         {QStringLiteral("Czy rozliczacie się wspólnie z małżonkiem, czy indywidualnie?")},
         QStringLiteral("&Wspólnie"), QStringLiteral("&Indywidualnie")},
        {QStringLiteral("WspolnieJak"),
         {QStringLiteral("Czy rozliczacie się wspólnie z małżonkiem zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2"),
          QStringLiteral(" ustawy czy też w sposób przewidziany dla wdów i wdowców."), QString(),
          QStringLiteral("Jeśli istnieje wspólność majątkowa i pozostawaliście w związku małżeńskim przez cały rok"),
          QStringLiteral("podatkowy, rozliczacie się zgodnie z wnioskiem, o którym mowa w art. 6 ust. 2 ustawy."),
          QString(), QStringLiteral("Jeśli jednak zaistniała jedna z poniższych sytuacji:"),
          QStringLiteral("  1) związek małżeński został zawarty przed rozpoczęciem roku podatkowego, ale małżonek zmarł"),
          QStringLiteral("      w trakcie roku podatkowego"),
          QStringLiteral("  2) pozostawaliście w związku małżeńskim przez cały rok podatkowy, ale małżonek zmarł po"),
          QStringLiteral("      upływie roku podatkowego przed złożeniem zeznania podatkowego"),
          QStringLiteral("To należy wybrać sposób rozliczania zgodny z wnioskiem, o którym mowa w art. 6a ust. 1 ustawy."),
          QString(),
          QStringLiteral("W każdej z powyższych opcji, jeżeli co najmniej jeden małżonków zamieszkuje lub zamieszkiwał"),
          QStringLiteral("   w innym niż Polska państwie członkowskim Unii Europejskiej lub Europejskiego Obszaru"),
          QStringLiteral("   Gospodarczego albo w Szwajcarii, prosimy o zwrócenie uwagi na art. 6 ust. 3a Ustawy."),
          QString()},
         QStringLiteral("zgodnie z wnioskiem, o którym mowa w art. &6 ust. 2 ustawy"),
         QStringLiteral("w sposób przewidziany dla wdów i wdowców")},
    };
    return pytania[n];
}

// The wizard's window: the question pages, the choice of returns and the
// refusal page, with "Wstecz", "Dalej" and "Anuluj".
void pokazOkno(OknoNowegoZestawu &kreator)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QDialog okno;
    okno.setWindowTitle(QStringLiteral("Nowe zestawienie deklaracji"));
    okno.resize(545, 500);
    auto *uklad = new QVBoxLayout(&okno);
    auto *naglowek = new QLabel(QStringLiteral("Nowe zestawienie deklaracji"));
    QFont f = naglowek->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    naglowek->setFont(f);
    uklad->addWidget(naglowek);
    auto *strony = new QStackedWidget;
    uklad->addWidget(strony, 1);

    const OknoNowegoZestawu::Odpowiedzi domyslne = kreator.domyslne();
    std::vector<QButtonGroup *> grupy;
    for (int n = 0; n < 4; ++n) {
        const Pytanie &p = pytanie(n);
        auto *strona = new QWidget;
        strona->setObjectName(p.id);
        auto *u = new QVBoxLayout(strona);
        for (const QString &linia : p.linie)
            u->addWidget(new QLabel(linia));
        auto *grupa = new QButtonGroup(strona);
        auto *tak = new QRadioButton(p.tak);
        auto *nie = new QRadioButton(p.nie);
        grupa->addButton(tak, 1);
        grupa->addButton(nie, 0);
        const std::optional<bool> d[] = {domyslne.pojedynczejOsoby, domyslne.samotnieDziecko, domyslne.wspolnie,
                                         domyslne.wspolnieJak};
        (d[n].value_or(true) ? tak : nie)->setChecked(true);
        u->addSpacing(12);
        u->addWidget(tak);
        u->addWidget(nie);
        u->addStretch();
        grupy.push_back(grupa);
        strony->addWidget(strona);
    }
    auto *wybor = new QWidget;
    wybor->setObjectName(QStringLiteral("zaawansowanyWyborFormularzy"));
    auto *siatka = new QGridLayout(wybor);
    siatka->addWidget(new QLabel(QStringLiteral("Wybierz formularze")), 0, 0, 1, 3);
    siatka->addWidget(new QLabel(QStringLiteral("Podatnik")), 1, 1);
    auto *etykietaMalzonka = new QLabel(QStringLiteral("Małżonek"));
    siatka->addWidget(etykietaMalzonka, 1, 2);
    std::array<std::array<QCheckBox *, 7>, 2> pola{};
    for (int k = 0; k < 7; ++k) {
        siatka->addWidget(new QLabel(OknoNowegoZestawu::zeznania()[size_t(k)]), k + 2, 0);
        for (int o = 0; o < 2; ++o) {
            pola[size_t(o)][size_t(k)] = new QCheckBox;
            pola[size_t(o)][size_t(k)]->setChecked(domyslne.zeznaniaOsob[size_t(o)][size_t(k)]);
            siatka->addWidget(pola[size_t(o)][size_t(k)], k + 2, o + 1);
        }
    }
    siatka->setRowStretch(9, 1);
    strony->addWidget(wybor);
    auto *koniec = new QWidget;
    koniec->setObjectName(QStringLiteral("Koniec"));
    auto *uk = new QVBoxLayout(koniec);
    for (const QString &linia : OknoNowegoZestawu::liniekonca())
        uk->addWidget(new QLabel(linia));
    uk->addStretch();
    strony->addWidget(koniec);

    auto *przyciski = new QHBoxLayout;
    auto *wstecz = new QPushButton(QStringLiteral("Wstecz"));
    auto *dalej = new QPushButton(QStringLiteral("Dalej"));
    auto *anuluj = new QPushButton(QStringLiteral("Anuluj"));
    przyciski->addStretch();
    przyciski->addWidget(wstecz);
    przyciski->addWidget(dalej);
    przyciski->addWidget(anuluj);
    uklad->addLayout(przyciski);

    std::vector<int> historia;
    const auto odpowiedz = [&](int n) -> std::optional<bool> {
        for (int h : historia)
            if (h == n)
                return grupy[size_t(n)]->checkedId() == 1;
        return std::nullopt;
    };
    const auto odpowiedzi = [&] {
        OknoNowegoZestawu::Odpowiedzi o;
        o.pojedynczejOsoby = odpowiedz(0);
        o.samotnieDziecko = odpowiedz(1);
        o.wspolnie = odpowiedz(2);
        o.wspolnieJak = odpowiedz(3);
        for (int k = 0; k < 7; ++k)
            for (int os = 0; os < 2; ++os)
                o.zeznaniaOsob[size_t(os)][size_t(k)] = pola[size_t(os)][size_t(k)]->isChecked();
        return o;
    };
    const auto pokaz = [&](int n) {
        strony->setCurrentIndex(n);
        wstecz->setEnabled(!historia.empty());
        if (n == 4) {
            kreator.zapiszOdpowiedzi(odpowiedzi());
            const bool dwoje = oAktywneZestawienie() && oAktywneZestawienie()->nSklada != 1;
            etykietaMalzonka->setVisible(dwoje);
            for (QCheckBox *p : pola[1])
                p->setVisible(dwoje);
        }
        dalej->setText(n >= 4 ? QStringLiteral("Zakończ") : QStringLiteral("Dalej"));
    };
    QObject::connect(dalej, &QPushButton::clicked, &okno, [&] {
        const int n = strony->currentIndex();
        if (n == 5) {
            okno.reject();
            return;
        }
        if (n == 4) {
            kreator.zapiszZeznania(odpowiedzi());
            if (kreator.koniec()) {
                okno.accept();
                return;
            }
            historia.push_back(n);
            pokaz(5);
            return;
        }
        historia.push_back(n);
        const bool pierwsza = grupy[size_t(n)]->checkedId() == 1;
        int nastepna = 4;
        if (n == 0)
            nastepna = pierwsza ? 1 : 2;
        else if (n == 2)
            nastepna = pierwsza ? 3 : 4;
        pokaz(nastepna);
    });
    QObject::connect(wstecz, &QPushButton::clicked, &okno, [&] {
        if (historia.empty())
            return;
        const int n = historia.back();
        historia.pop_back();
        pokaz(n);
    });
    QObject::connect(anuluj, &QPushButton::clicked, &okno, &QDialog::reject);
    pokaz(0);
    okno.exec();
}

} // namespace

const std::array<QString, 7> &OknoNowegoZestawu::zeznania()
{
    static const std::array<QString, 7> nazwy = {
        QStringLiteral("PIT-28"), QStringLiteral("PIT-36"), QStringLiteral("PIT-36L"), QStringLiteral("PIT-37"),
        QStringLiteral("PIT-38"), QStringLiteral("PIT-39"), QStringLiteral("DSF-1"),
    };
    return nazwy;
}

OknoNowegoZestawu::Przebieg OknoNowegoZestawu::ustawPrzebieg(Przebieg przebieg)
{
    Przebieg poprzedni = std::move(przebiegOkna());
    przebiegOkna() = std::move(przebieg);
    return poprzedni;
}

OknoNowegoZestawu::OknoNowegoZestawu(bool lSkonfiguruj, bool lOtworz) : m_skonfiguruj(lSkonfiguruj), m_otworz(lOtworz)
{
    StanFormularzy &s = stanFormularzy();
    if (s.JestFormularz) {
        ZAKONCZENIEFORMULARZA();
        if (s.ZFormularz)
            s.ZFormularz->usunWszystkie();
    }
    if (!m_skonfiguruj || !oAktywneZestawienie())
        oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    if (przebiegOkna())
        przebiegOkna()(*this);
    else
        pokazOkno(*this);
}

OknoNowegoZestawu::Odpowiedzi OknoNowegoZestawu::domyslne() const
{
    Odpowiedzi o;
    o.pojedynczejOsoby = true;
    o.samotnieDziecko = false;
    o.wspolnie = true;
    o.wspolnieJak = true;
    const auto &z = oAktywneZestawienie();
    if (m_skonfiguruj && z) {
        o.pojedynczejOsoby = z->nSklada == 1;
        o.samotnieDziecko = z->lWychowujeSamotnieDzieci;
        o.wspolnie = z->nSklada == 2;
        o.wspolnieJak = z->nOpcjaWspolnegoRozliczania == 1;
    }
    if (z)
        for (int k = 0; k < 7; ++k)
            for (int os = 0; os < 2; ++os)
                o.zeznaniaOsob[size_t(os)][size_t(k)] = ((*z).*flagi[k])[os + 1];
    return o;
}

void OknoNowegoZestawu::zapiszOdpowiedzi(const Odpowiedzi &o)
{
    const auto &z = oAktywneZestawienie();
    if (!z || !o.pojedynczejOsoby)
        return;
    if (*o.pojedynczejOsoby) {
        z->nSklada = 1;
        z->lWychowujeSamotnieDzieci = o.samotnieDziecko && *o.samotnieDziecko;
        return;
    }
    if (!o.wspolnie)
        return;
    if (*o.wspolnie) {
        z->nSklada = 2;
        z->nOpcjaWspolnegoRozliczania = o.wspolnieJak && *o.wspolnieJak ? 1 : 2;
    } else {
        z->nSklada = 3;
    }
}

void OknoNowegoZestawu::zapiszZeznania(const Odpowiedzi &o)
{
    const auto &z = oAktywneZestawienie();
    if (!z)
        return;
    for (int k = 0; k < 7; ++k)
        for (int os = 0; os < 2; ++os)
            ((*z).*flagi[k])[os + 1] = o.zeznaniaOsob[size_t(os)][size_t(k)] && (os == 0 || z->nSklada != 1);
}

bool OknoNowegoZestawu::odmowa() const
{
    const auto &z = oAktywneZestawienie();
    if (!z)
        return true;
    // flagi: 0 PIT-28, 1 PIT-36, 2 PIT-36L, 3 PIT-37, 4 PIT-38, 5 PIT-39, 6 DSF-1
    switch (z->nSklada) {
    case 1:
        return !ktorykolwiek(*z, 1, {0, 1, 2, 3, 4, 5, 6});
    case 2:
        return !ktorykolwiek(*z, 1, {1, 3, 0, 2}) &&
               (!ktorykolwiek(*z, 1, {4, 5}) || !ktorykolwiek(*z, 2, {4, 5}));
    case 3:
        return !ktorykolwiek(*z, 2, {1, 3, 0, 2, 4, 5, 6});
    default:
        return false;
    }
}

QStringList OknoNowegoZestawu::liniekonca()
{
    return {QStringLiteral("Przykro mi, ale niestety nie wybrano żadnego formularza na podstawie którego można by "
                           "stworzyć"),
            QStringLiteral("zestawienie rozliczenia rocznego."),
            QStringLiteral("Może powinieneś cofnąć się o krok, za pomocą przycisku Wstecz i wybrać formularz?")};
}

bool OknoNowegoZestawu::koniec()
{
    if (odmowa())
        return false;
    stworzFormularze();
    return true;
}

void OknoNowegoZestawu::stworzFormularze()
{
    oAktywneZestawienie()->StworzFormularze();
    m_stworzono = true;
    Serializator &s = oSerializator();
    s.stworzMenu();
    s.zmienNazwe(QString());
    if (m_otworz)
        s.otworzFormularze();
    s.Dane()->dataUtworzenia = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd HH:mm:ss"));
}

} // namespace kl
