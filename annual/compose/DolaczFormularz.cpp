/*
 * Works out which forms the active set can still take and runs a two-page wizard over that list.
 * The constructor builds the choice page before it starts the runner. WyborFormularza fills
 * m_formularze and the drop-down; Koniec finds the chosen text in m_formularze again and passes
 * its identifier to dolacz, and the forward button later passes it to uruchomFormularz. The
 * identifiers built here must match the table in DolaczanieFormularza letter for letter.
 */
#include "annual/compose/DolaczFormularz.h"

#include "annual/compose/DolaczanieFormularza.h"
#include "annual/compose/KrokKreatora.h"
#include "annual/compose/ListaRozwijana.h"
#include "annual/compose/PrzebiegKreatora.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/profile/YearProfile.h"
#include "suite/core/fields/PoleZwijane.h"
#include "suite/functions/EventLoop.h"

#include <QComboBox>
#include <QPushButton>

namespace kl {

namespace {

using Z = FormularzZestawienie;

// Shared by the page's id, the drop-down's object name and the lookup in Koniec, so that the
// answer is read back under the id it was stored with.
const QString stronaWyboru = QStringLiteral("WyborFormularza");

// DolaczanieFormularza puts the same test on the same tags, so a form missing from the year's
// profile is neither offered here nor accepted there. A tag gated in one place needs the gate in
// the other.
bool rokMa(const char *tag)
{
    return profil().formularz(QString::fromLatin1(tag)) != nullptr;
}

// The persons of a group: 1 taxpayer, with or without the taxpayer suffix,
// or 2 spouse.
struct Osoba {
    int p;
    bool zDopiskiem;
};

// Collects the entries in display order. Koniec gets an identifier back by comparing texts, so
// entries for different forms must differ in text; the person and return suffixes keep them apart.
class Lista {
public:
    // With nSklada 1 the suffix is empty, so a person marked zDopiskiem then reads the same as one
    // without the mark.
    explicit Lista(const Z &z) : m_dopisek(z.nSklada != 1 ? QStringLiteral(" (podatnik)") : QString()) {}

    // The spouse's PIT/O for a PIT-37 gives "Deklaracja PIT/O (małżonek) (dołączana do PIT-37)"
    // with the identifier PITO237. The person comes before the return in the text, and the digit
    // before the return's number in the identifier.
    void dodaj(const QString &nazwa, const Osoba &o, const QString &zwrot, const QString &id)
    {
        QString osoba;
        if (o.p == 2)
            osoba = QStringLiteral(" (małżonek)");
        else if (o.zDopiskiem)
            osoba = m_dopisek;
        m_wpisy.emplace_back(QStringLiteral("Deklaracja ") + nazwa + osoba + zwrot, id);
    }
    void dodajTekst(const QString &tekst, const QString &id) { m_wpisy.emplace_back(tekst, id); }

    std::vector<DolaczFormularz::Wpis> &wpisy() { return m_wpisy; }

private:
    QString m_dopisek;
    std::vector<DolaczFormularz::Wpis> m_wpisy;
};

QString cyfra(int p)
{
    return QString::number(p);
}

QString doZwrotu(const char *zwrot)
{
    return QStringLiteral(" (dołączana do ") + QString::fromUtf8(zwrot) + QLatin1Char(')');
}

// Who a group lists with each settlement: one person, jointly, separately.
std::vector<Osoba> osoby(int nSklada, std::vector<Osoba> pojedynczo, std::vector<Osoba> wspolnie,
                         std::vector<Osoba> osobno)
{
    // 1 is one person and 2 is jointly; other values count as separately.
    switch (nSklada) {
    case 1:
        return pojedynczo;
    case 2:
        return wspolnie;
    default:
        return osobno;
    }
}

const Osoba podatnik{1, false};
const Osoba podatnikZDopiskiem{1, true};
const Osoba malzonek{2, false};

// An attachment kind of a PIT-36 or a PIT-36L.
struct Rodzaj {
    const char *nazwa;
    const char *id;
    // True while the person, 1 or 2, has no attachment of this kind yet.
    std::function<bool(const Z &, int)> wolny;
};

// The kinds in display order, each bound to the counter or flag of the return chosen by pit36L.
// The tests capture member pointers by value and get the set as an argument, so the result does
// not depend on a particular set.
std::vector<Rodzaj> rodzaje(bool pit36L)
{
    std::vector<Rodzaj> r;
    // Turns a per-person counter into a test that holds while the count is 0, so a second copy is
    // not offered.
    const auto licznik = [](Para<int> Z::*m) { return [m](const Z &z, int p) { return (z.*m)[p] == 0; }; };
    r.push_back({"PIT/B", "PITB", licznik(pit36L ? &Z::nPit36LPitB : &Z::nPit36PitB)});
    r.push_back({"PIT/BR", "PITBR", licznik(pit36L ? &Z::nPit36LPitBR : &Z::nPit36PitBR)});
    if (rokMa("PITIP")) {
        const Para<bool> Z::*ip = pit36L ? &Z::lPit36LPitIP : &Z::lPit36PitIP;
        // PIT/IP is recorded as a flag and not as a counter, hence its own test.
        r.push_back({"PIT/IP", "PITIP", [ip](const Z &z, int p) { return !(z.*ip)[p]; }});
    }
    r.push_back({"PIT/MIT", "PITMIT", licznik(pit36L ? &Z::nPit36LPitMIT : &Z::nPit36PitMIT)});
    r.push_back({"PIT/DS", "PITDS", licznik(pit36L ? &Z::nPit36LPitDS : &Z::nPit36PitDS)});
    if (rokMa("PITWZ"))
        r.push_back({"PIT/WZ", "PITWZ", licznik(pit36L ? &Z::nPit36LPitWZ : &Z::nPit36PitWZ)});
    return r;
}

} // namespace

DolaczFormularz::Przebieg DolaczFormularz::ustawPrzebieg(Przebieg przebieg)
{
    return PrzebiegKreatora<DolaczFormularz>::ustaw(std::move(przebieg));
}

void DolaczFormularz::INITCLASS()
{
    Kreator::initClass();
}

// The first page must be built before the runner starts, because a runner installed by a test
// drives the pages at once. EVENTLOOPEX is used when the wizard runs modally.
DolaczFormularz::DolaczFormularz()
{
    INITCLASS();
    init(QStringLiteral("Nowe zestawienie deklaracji"), QSize(545, 450), Value(),
         QStringLiteral("Dołączanie formularza do deklaracji"));
    WyborFormularza();
    PrzebiegKreatora<DolaczFormularz>::uruchom(*this, [](QWidget *okno) { EVENTLOOPEX(okno); });
}

DolaczFormularz::~DolaczFormularz()
{
    // The page's reader goes with the page, before the field it reads.
    oKrok().zdejmij();
}

QString DolaczFormularz::dolacz(const QString &identyfikator)
{
    return DolaczanieFormularza::dolacz(identyfikator);
}

QString DolaczFormularz::uruchomFormularz(const QString &identyfikator)
{
    return DolaczanieFormularza::uruchomFormularz(identyfikator);
}

// Without an active set the list still gets one entry, with an empty identifier, which Koniec
// treats as nothing to add.
bool DolaczFormularz::formularzeDoDodania()
{
    m_formularze.clear();
    if (const auto &z = oAktywneZestawienie())
        m_formularze = formularzeDoDodania(*z);
    else
        m_formularze = {{QStringLiteral("Brak możliwości dodania formularza"), QString()}};
    return true;
}

// Walks the form kinds in display order and adds an entry where the set's flag or counter for the
// person is still clear. The per-person fields are indexed by 1 and 2, the same numbers that end
// up as the digit in the identifier. The result holds at least one entry, since an empty list gets
// the placeholder.
std::vector<DolaczFormularz::Wpis> DolaczFormularz::formularzeDoDodania(const Z &z)
{
    const YearProfile &rok = profil();
    const int s = z.nSklada;
    Lista l(z);

    // Returns and PIT-28/B: one person, jointly, separately.
    const auto pojedynczyZwrot = osoby(s, {podatnik}, {podatnik}, {podatnikZDopiskiem, malzonek});
    // Differs from pojedynczyZwrot when settling jointly: PIT-36, PIT-36L and PIT-37 are then
    // listed once, for the taxpayer, while PIT-38, PIT-39 and DSF-1 are listed for each spouse.
    const auto oboje = osoby(s, {podatnik}, {podatnikZDopiskiem, malzonek}, {podatnikZDopiskiem, malzonek});

    // The joint list is empty, so a PIT-28 is not offered to a couple settling jointly.
    for (const Osoba &o : osoby(s, {podatnik}, {}, {podatnikZDopiskiem, malzonek}))
        if (!z.lPit28[o.p])
            l.dodaj(QStringLiteral("PIT-28"), o, {}, QStringLiteral("PIT28") + cyfra(o.p));

    for (const Osoba &o : pojedynczyZwrot) {
        if (!z.lPit28[o.p])
            continue;
        // The 2018 program's PIT-28/A comes before the PIT-28/B.
        if (rokMa("PIT28A")) {
            // Separately the person's own counter decides. Otherwise the taxpayer's counter does,
            // and lWychowujeSamotnieDzieci also rules the form out.
            const bool wolny =
                s == 3 ? z.nPit28Pit28A[o.p] == 0 : z.nPit28Pit28A[1] == 0 && !z.lWychowujeSamotnieDzieci;
            if (wolny)
                l.dodaj(QStringLiteral("PIT-28/A"), o, {}, QStringLiteral("PIT28A") + cyfra(o.p));
        }
        if (z.nPit28Pit28B[o.p] == 0 && !z.lWychowujeSamotnieDzieci)
            l.dodaj(QStringLiteral("PIT-28/B"), o, {}, QStringLiteral("PIT28B") + cyfra(o.p));
    }
    // PIT-36 and PIT-37 exclude each other per person: having either one removes both from the
    // list. PIT-36L is tested on its own flag alone.
    for (const Osoba &o : pojedynczyZwrot)
        if (!z.lPit36[o.p] && !z.lPit37[o.p])
            l.dodaj(QStringLiteral("PIT-36"), o, {}, QStringLiteral("PIT36") + cyfra(o.p));
    for (const Osoba &o : pojedynczyZwrot)
        if (!z.lPit36L[o.p])
            l.dodaj(QStringLiteral("PIT-36L"), o, {}, QStringLiteral("PIT36L") + cyfra(o.p));
    for (const Osoba &o : pojedynczyZwrot)
        if (!z.lPit36[o.p] && !z.lPit37[o.p])
            l.dodaj(QStringLiteral("PIT-37"), o, {}, QStringLiteral("PIT37") + cyfra(o.p));
    for (const Osoba &o : oboje)
        if (!z.lPit38[o.p])
            l.dodaj(QStringLiteral("PIT-38"), o, {}, QStringLiteral("PIT38") + cyfra(o.p));
    for (const Osoba &o : oboje)
        if (!z.lPit39[o.p])
            l.dodaj(QStringLiteral("PIT-39"), o, {}, QStringLiteral("PIT39") + cyfra(o.p));
    if (rokMa("DSF1"))
        for (const Osoba &o : oboje)
            if (!z.lDsf1[o.p])
                l.dodaj(QStringLiteral("DSF-1"), o, {}, QStringLiteral("DSF1") + cyfra(o.p));

    // PIT/D: one per return it can join; separately the owner is named.
    if (!z.lPitD) {
        const struct {
            Para<bool> Z::*flaga;
            const char *numer;
            const char *zwrot;
        } zwrotyD[] = {
            {&Z::lPit28, "28", "PIT-28"}, {&Z::lPit36, "36", "PIT-36"}, {&Z::lPit37, "37", "PIT-37"}};
        // lPitD is one flag for the whole set, so all these entries vanish once any PIT/D is
        // added. Separately, a spouse with a PIT-37 gives "Deklaracja PIT/D (dołączana do PIT-37
        // małżonka)" with the identifier PITD237.
        for (int p = 1; p <= (s == 3 ? 2 : 1); ++p)
            for (const auto &r : zwrotyD) {
                if (!(z.*r.flaga)[p])
                    continue;
                QString tekst =
                    QStringLiteral("Deklaracja PIT/D (dołączana do ") + QString::fromLatin1(r.zwrot);
                if (s == 3)
                    tekst += p == 1 ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
                l.dodajTekst(tekst + QLatin1Char(')'),
                             QStringLiteral("PITD") + cyfra(p) + QString::fromLatin1(r.numer));
            }
    }

    {
        struct ZwrotO {
            Para<bool> Z::*flaga;
            Para<int> Z::*licznik;
            const char *numer;
            const char *zwrot;
        };
        std::vector<ZwrotO> zwrotyO{{&Z::lPit28, &Z::nPit28PitO, "28", "PIT-28"},
                                    {&Z::lPit36, &Z::nPit36PitO, "36", "PIT-36"}};
        // Pushed before PIT-37 to keep the display order 28, 36, 36L, 37. The same profile test
        // guards the matching row in DolaczanieFormularza.
        if (rok.pitODlaPit36L())
            zwrotyO.push_back({&Z::lPit36L, &Z::nPit36LPitO, "36L", "PIT-36L"});
        zwrotyO.push_back({&Z::lPit37, &Z::nPit37PitO, "37", "PIT-37"});
        for (const Osoba &o : osoby(s, {podatnikZDopiskiem}, {podatnik}, {podatnikZDopiskiem, malzonek}))
            for (const ZwrotO &r : zwrotyO)
                if ((z.*r.flaga)[o.p] && (z.*r.licznik)[o.p] == 0)
                    l.dodaj(QStringLiteral("PIT/O"), o, doZwrotu(r.zwrot),
                            QStringLiteral("PITO") + cyfra(o.p) + QString::fromLatin1(r.numer));
    }

    // The programs of 2020 to 2022: PIT/WZR, built like the PIT-28/B.
    if (rokMa("PITWZR"))
        for (const Osoba &o : pojedynczyZwrot)
            if (z.lPit28[o.p] && z.nPit28PitWZR[o.p] == 0 && !z.lWychowujeSamotnieDzieci)
                l.dodaj(QStringLiteral("PIT/WZR"), o, {}, QStringLiteral("PITWZR") + cyfra(o.p));

    // Attachments that follow a return the person (jointly: the taxpayer) has.
    const auto wedlug = [&](const std::function<bool(int)> &warunek) {
        std::vector<Osoba> w;
        switch (s) {
        case 1:
            if (warunek(1))
                w = {podatnik};
            break;
        case 2:
            if (warunek(1))
                w = {podatnikZDopiskiem, malzonek};
            break;
        default:
            if (warunek(1))
                w.push_back(podatnikZDopiskiem);
            if (warunek(2))
                w.push_back(malzonek);
        }
        return w;
    };
    const auto maPit36 = [&z](int p) { return z.lPit36[p]; };

    for (const Osoba &o : wedlug(maPit36))
        if (!z.lPitM[o.p])
            l.dodaj(QStringLiteral("PIT/M"), o, {}, QStringLiteral("PITM") + cyfra(o.p));

    // Offered only after a PIT/D is in the set. Like the PIT/D flags, this one is not kept per
    // person, so the identifier has no digit.
    if (z.lPitD && !z.lPit2K)
        l.dodajTekst(QStringLiteral("Deklaracja PIT-2K"), QStringLiteral("PIT2K"));

    {
        // A person who also has a PIT-36L gets no PIT-36 entries from this block; the PIT/Z below
        // looks at the PIT-36 alone.
        const auto G = [&z](int p) { return z.lPit36[p] && !z.lPit36L[p]; };
        const std::vector<Rodzaj> r36 = rodzaje(false);
        const auto kind = [&](const Rodzaj &r, const Osoba &o) {
            if (r.wolny(z, o.p))
                l.dodaj(QString::fromLatin1(r.nazwa), o, doZwrotu("PIT-36"),
                        QString::fromLatin1(r.id) + cyfra(o.p));
        };
        if (s == 2) {
            // Jointly the kinds come in turn, taxpayer then spouse.
            if (G(1))
                for (const Rodzaj &r : r36)
                    for (const Osoba &o : {podatnikZDopiskiem, malzonek})
                        kind(r, o);
        } else {
            // Here the person is the outer loop: all the taxpayer's kinds, then all the spouse's.
            // The joint branch gives PIT/B for both, then PIT/BR for both, and so on.
            for (const Osoba &o : wedlug(G))
                for (const Rodzaj &r : r36)
                    kind(r, o);
        }
    }

    for (const Osoba &o : wedlug(maPit36))
        if (!z.lPit36PitZ[o.p])
            l.dodaj(QStringLiteral("PIT/Z"), o, doZwrotu("PIT-36"), QStringLiteral("PITZ") + cyfra(o.p));

    {
        const auto Zg = [&z](int p) { return z.lPit36[p] || z.lPit36L[p] || z.lPit38[p] || z.lPit39[p]; };
        for (const Osoba &o : wedlug(Zg))
            if (z.nPitZG[o.p] == 0)
                l.dodaj(QStringLiteral("PIT/ZG"), o, {}, QStringLiteral("PITZG") + cyfra(o.p));
    }

    {
        // Unlike wedlug, this asks each spouse's own flag even when they settle jointly.
        std::vector<Osoba> w;
        if (z.lPit36L[1])
            w.push_back(s == 1 ? podatnik : podatnikZDopiskiem);
        if (s != 1 && z.lPit36L[2])
            w.push_back(malzonek);
        for (const Osoba &o : w)
            for (const Rodzaj &r : rodzaje(true)) {
                if (!r.wolny(z, o.p))
                    continue;
                // The taxpayer's PIT/IP of the PIT-36L is named without the suffix.
                const Osoba kto = QLatin1String(r.id) == QLatin1String("PITIP") && o.p == 1 ? podatnik : o;
                // The L before the digit sets these apart from the PIT-36 attachments: PITB1 goes
                // with the PIT-36, PITBL1 with the PIT-36L.
                l.dodaj(QString::fromLatin1(r.nazwa), kto, doZwrotu("PIT-36L"),
                        QString::fromLatin1(r.id) + QLatin1Char('L') + cyfra(o.p));
            }
    }

    for (const Osoba &o : oboje)
        if (z.lPit36L[o.p] && !z.lPit36LPitZ[o.p])
            l.dodaj(QStringLiteral("PIT/Z"), o, doZwrotu("PIT-36L"), QStringLiteral("PITZL") + cyfra(o.p));

    if (l.wpisy().empty())
        l.dodajTekst(QStringLiteral("Brak możliwości dodania formularza"), QString());
    // wpisy() returns a reference, so without the move the whole vector would be copied.
    return std::move(l.wpisy());
}

// Rebuilds the entries each time the page is shown, so they follow the set as it is then.
// m_formularze must stay as it is until Koniec has looked up the answer in it.
void DolaczFormularz::WyborFormularza()
{
    formularzeDoDodania();
    KrokKreatora &k = oKrok();
    k.ustawID(stronaWyboru);
    k.ustawObecny([this] { WyborFormularza(); });
    k.dodajLinie(QStringLiteral(
        "Wybierz formularz podatkowy, który chcesz dołączyć do zeznania deklaracji podatkowych:"));
    // Both editions give the drop-down the same top edge.
    const bool wydanie2018 = profil().rok() == 2018;
    // 160 + 200 and -40 + 400 both come to 360, which is the shared top edge; change position and
    // height together.
    m_lista = utworzListeRozwijana(drawingArea(), wydanie2018 ? QPoint(10, 160) : QPoint(10, -40),
                                   wydanie2018 ? QSize(520, 200) : QSize(520, 400));
    PoleZwijane *lista = m_lista.get();
    for (const Wpis &w : m_formularze)
        lista->addItem(w.first);
    lista->ustawDana(1);
    if (QComboBox *c = lista->widget())
        c->setObjectName(stronaWyboru);
    // The page's answer is the chosen entry's text.
    dodajTekstJakoOdpowiedz(k, *lista);
    k.utworz();
    k.ustawDalej([this](bool) { Koniec(); });
    if (QComboBox *c = lista->widget())
        c->setFocus();
}

// Adds the chosen form and builds the closing page from the text dolacz returns, where empty means
// success. The form is thus already in the set when this page appears, and the forward button
// merely opens it.
void DolaczFormularz::Koniec()
{
    KrokKreatora &k = oKrok();
    // An answer that is not text becomes an empty string, which matches no entry and leaves the
    // set unchanged.
    const Value wybrany = k.dozor(stronaWyboru);
    const QString tekst = wybrany.isText() ? wybrany.text() : QString();
    k.ustawID(QStringLiteral("Koniec"));
    k.ustawObecny([this] { Koniec(); });
    k.ustawKoniec();

    QString cIdentyfikator;
    // Stays in place for the placeholder entry, whose identifier is empty, so dolacz is not
    // called.
    QString wynik = QStringLiteral("Brak formularza podatkowego do dodania.");
    // The loop runs to the end, so the last of several equal texts would win.
    for (const Wpis &w : m_formularze)
        if (w.first == tekst)
            cIdentyfikator = w.second;
    if (!cIdentyfikator.isEmpty())
        wynik = dolacz(cIdentyfikator);
    if (wynik.isEmpty()) {
        k.dodajLinie(tekst + QStringLiteral(" została pomyślnie dodana."));
    } else {
        k.dodajLinie(QStringLiteral("Kreator zakończył swoje działanie nie wnosząc żadnych zmian."));
        k.dodajLinie(wynik);
    }
    k.utworz();
    if (QPushButton *p = aPrzycisk(1))
        p->setEnabled(false);
    // The identifier is captured by value because the local is gone when the button is pressed.
    // The wizard window is destroyed before the form is opened.
    k.ustawDalej([this, cIdentyfikator](bool) {
        destroy();
        uruchomFormularz(cIdentyfikator);
    });
}

} // namespace kl
