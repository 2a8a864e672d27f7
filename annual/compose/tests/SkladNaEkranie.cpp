/*
 * Builds the process-wide surroundings the composition tests run in and takes them down again.
 * SetUp installs a profile in which forms other than DSF1 open through otworzBezStron, which logs
 * the call, closes the shown form, sets the runtime's state and activates the form. A test makes a
 * set with zestaw, then calls pokaz to create its forms, build the tree and open one. From there
 * the logs otwarcia and wywolania hold only what the test itself causes. Profile, set, serializer
 * and window are globals shared between tests, so TearDown has to reset them.
 */
#include "SkladNaEkranie.h"

#include "annual/compose/OknaSkladu.h"
#include "annual/document/Serializator.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzOtwieranie.h"
#include "annual/engine/FormularzUruchom.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/StanFormularzy.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/dsf1/Dsf1Strony.h"
#include "annual/shell/KLGrupaZakladek.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/tree/MenuFormularzy.h"
#include "annual/shell/tree/MenuFormularzyFormularz.h"
#include "runtime/ClassRegistry.h"
#include "suite/core/display/DPISCALE.h"
#include <QTemporaryDir>
#include <QWidget>
#include <map>
#include <set>

namespace kl::test {

namespace {

using Z = FormularzZestawienie;

// A main return's e-declaration that carries no XML of its own.
class EDeklaracjaProba : public EDeklaracja {
public:
    EDeklaracjaProba() = default;
    QString className() const override { return QStringLiteral("EDeklaracjaProba"); }
    void StworzXML() override {}
    QString TekstXML() const override { return cNazwaID; }
};

// The comma expression registers the class during static initialisation and yields true whatever
// add returns. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool zarejestrowana =
    (ClassRegistry::instance().add<EDeklaracjaProba>(QStringLiteral("EDeklaracjaProba")), true);

// A missing argument reads as 0, so an opener called with too few arguments acts for person 0,
// return 0, copy 0.
int liczba(const ValueList &a, size_t i)
{
    return i < a.size() ? int(a[i].number().toInt64()) : 0;
}

// What an opener does to the runtime's state, without pages: the shown form
// closed, the publics set, the form made active (an attachment beyond the
// count added, as the openers do).
bool otworzBezStron(const QString &id, const ValueList &a)
{
    QStringList arg;
    for (const Value &v : a)
        arg << QString::number(v.number().toInt64());
    // Logged before the checks below, so an opening that returns false is in the log too, with the
    // arguments as passed and not as adjusted for a joint form.
    otwarcia() << id + QLatin1Char('(') + arg.join(QLatin1Char(',')) + QLatin1Char(')');
    StanFormularzy &s = stanFormularzy();
    if (s.JestFormularz) {
        ZAKONCZENIEFORMULARZA();
        if (s.ZFormularz)
            s.ZFormularz->usunWszystkie();
    }
    // A copy of the shared pointer, which keeps the set alive for the whole call. The previous
    // form is already closed if this returns false.
    const auto z = oAktywneZestawienie();
    if (!z || !z->Zainicjalizowany())
        return false;
    int osoba = liczba(a, 0);
    // A jointly filed form is opened for person 0 whoever was asked for. PITO is exempt: KtoSklada
    // keeps its person, and the joint case is settled at its activation below.
    if (z->CzySkladanyWspolnie(id) && id != QLatin1String("PITO"))
        osoba = 0;
    s.KtoSklada = osoba;
    // Openers count persons from 0 and the set counts from 1; k is the index into the two-element
    // state arrays. Person 1 gives n = 2 and k = 1.
    const int n = osoba + 1;
    const size_t k = osoba == 1 ? 1 : 0;
    const auto doZwrotu = [](int zwrot) {
        return zwrot == 0 ? QStringLiteral("PIT36") : QStringLiteral("PIT36L");
    };
    if (id == "PITB" || id == "PITBR" || id == "PITMIT" || id == "PITDS" || id == "PITWZ") {
        const int zwrot = liczba(a, 1);
        const int kopia = liczba(a, 2);
        // Each attachment has its own pair of state fields: the return it belongs to and the copy
        // chosen per person. An id added to the condition above needs a row here too, because
        // operator[] would otherwise insert null member pointers.
        std::map<QString,
                 std::pair<std::optional<int> StanFormularzy::*, std::array<int, 2> StanFormularzy::*>>
            pola{{"PITB", {&StanFormularzy::DoKtoregoSkladaB, &StanFormularzy::KtorySkladaB}},
                 {"PITBR", {&StanFormularzy::DoKtoregoSkladaBR, &StanFormularzy::KtorySkladaBR}},
                 {"PITMIT", {&StanFormularzy::DoKtoregoSkladaMIT, &StanFormularzy::KtorySkladaMIT}},
                 {"PITDS", {&StanFormularzy::DoKtoregoSkladaDS, &StanFormularzy::KtorySkladaDS}},
                 {"PITWZ", {&StanFormularzy::DoKtoregoSkladaWZ, &StanFormularzy::KtorySkladaWZ}}};
        s.*(pola[id].first) = zwrot;
        (s.*(pola[id].second))[k] = kopia;
        // Copies are counted from 0 in the call and from 1 in the set. With one copy present,
        // kopia = 1 gives 1 < 2, so one is added and number 2 is activated. One opening adds at
        // most one copy.
        if (int(z->WybierzWszystkie(n, id, std::nullopt, doZwrotu(zwrot)).size()) < kopia + 1)
            z->DodajFormularz(n, id, doZwrotu(zwrot));
        z->AktywizujFormularz(n, id, kopia + 1, doZwrotu(zwrot));
    } else if (id == "PITZ") {
        s.DoKtoregoSkladaZ = liczba(a, 1);
        z->AktywizujFormularz(n, id, std::nullopt, doZwrotu(liczba(a, 1)));
    } else if (id == "PITO" || id == "PITIP") {
        // These returns are numbered from 1, unlike doZwrotu, where 0 is PIT36 and the rest
        // PIT36L. An argument of 4 gives PIT36L; an unlisted one such as 0 falls back to PIT36.
        static const std::map<int, QString> zwroty{{1, "PIT36"}, {2, "PIT37"}, {3, "PIT28"}, {4, "PIT36L"}};
        const QString r = zwroty.count(liczba(a, 1)) ? zwroty.at(liczba(a, 1)) : QStringLiteral("PIT36");
        if (id == "PITO") {
            s.DoKtoregoSkladaO = liczba(a, 1);
            // When nSklada is 2 the form is looked up under person 1 even if KtoSklada is 1.
            z->AktywizujFormularz(z->nSklada == 2 ? 1 : n, id, liczba(a, 2) + 1, r);
        } else {
            z->AktywizujFormularz(n, id, std::nullopt, r);
        }
    } else if (id == "PIT28B" || id == "PITZG") {
        z->AktywizujFormularz(n, id, liczba(a, 1) + 1);
    } else if (id == "PITD" || id == "PIT2K") {
        s.KtoSklada = 0;
        z->AktywizujFormularz(std::nullopt, id);
    } else {
        z->AktywizujFormularz(n, id);
    }
    // Initialises the form activated above, so it has to follow the branches. On failure
    // TypFormularza keeps its earlier value.
    if (!INICJALIZACJAFORMULARZA())
        return false;
    s.TypFormularza = profil().formularz(id)->typFormularza;
    return true;
}

// The year's profile with the recording openers.
std::shared_ptr<YearProfile> profilNaEkranie(int rok)
{
    auto p = YearProfile::dlaRoku(rok);
    for (const FormularzRoku &f : p->formularze()) {
        FormularzRoku &w = p->zmienFormularz(f.cFormularz);
        if (f.cFormularz == QLatin1String("DSF1")) {
            // The one whole form, opened for real; its calls are kept.
            w.uruchom = [](const ValueList &a) {
                otwarcia() << QStringLiteral("DSF1(%1)").arg(liczba(a, 0));
                return rok2024::URUCHOMDSF1(liczba(a, 0));
            };
        } else {
            w.inicjalizuj = deklarujTestowyFormularz;
            // The id is captured by value because the opener outlives the loop variable f.
            w.uruchom = [id = f.cFormularz](const ValueList &a) { return otworzBezStron(id, a); };
        }
        if (f.glownaEDeklaracja)
            p->ustawEDeklaracje(f.klasaEDeklaracji, [](FormularzDane &) {
                return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaProba>());
            });
    }
    zainstalujOknaSkladu(p->zmienOkna());
    p->zamroz();
    return p;
}

} // namespace

QStringList &otwarcia()
{
    static QStringList o;
    return o;
}

QString tozsamosc(const FormularzDane &fd)
{
    return fd.cFormularz + QLatin1Char('/') + QString::number(fd.nSklada.value_or(0)) + QLatin1Char('/') +
           QString::number(fd.nZalacznikNr.value_or(0)) + QLatin1Char('/') +
           fd.cZalacznikDo.value_or(QString());
}

QStringList tozsamosci(const Z &z)
{
    QStringList l;
    for (const auto &fd : z.aFormularzDane)
        l << tozsamosc(*fd);
    // Sorted so that a comparison does not depend on the order in which the forms were added.
    l.sort();
    return l;
}

namespace {

void zrzucaj(const QTreeWidgetItem *rodzic, const QString &sciezka, QStringList &linie)
{
    // A parent's line comes before those of its children. The root's own caption is left out,
    // since the walk starts with an empty path.
    for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(rodzic)) {
        const QString s = sciezka.isEmpty() ? e->caption() : sciezka + QLatin1Char('>') + e->caption();
        linie << s;
        zrzucaj(e, s, linie);
    }
}

} // namespace

void SkladNaEkranie::SetUp()
{
    ASSERT_TRUE(katalog.isValid());
    m_xdg = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", katalog.filePath(QStringLiteral("xdg")).toUtf8());
    m_katalogProgramu = KatalogProgramu();
    KatalogProgramu() = katalog.filePath(QStringLiteral("program"));

    // The profile in force before the test, kept for TearDown to reinstall.
    m_poprzedni = zainstalujProfil(profilNaEkranie(2024));

    FORMULARZEINIT();
    DPISCALE::ustawNScale(1.0);
    ustawSzerokoscPulpitu(1000);
    okno.resize(1200, 1000);
    // Owned by okno as its Qt parent, so it is not deleted here; the global drawingArea must let
    // go of it before the fixture dies.
    obszar = new QWidget(&okno);
    obszar->setGeometry(300, 0, 900, 1000);
    GOkno().drawingArea = obszar;
    STWORZBITMAPYFORMULARZY();
    menu = new MenuFormularzy(&okno);
    menu->init(&okno, &okno, QPoint(0, 0), QSize(300, 1000));
    okno.show();
    GOkno().oMenu = menu;
    oSerializator().wlacz(true);
    otwarcia().clear();
    wywolania().clear();
}

void SkladNaEkranie::TearDown()
{
    // The form is ended while its set and profile are still installed; only afterwards are the
    // globals dropped.
    ZAKONCZENIEFORMULARZA();
    if (stanFormularzy().ZFormularz)
        stanFormularzy().ZFormularz->usunWszystkie();
    stanFormularzy().JestFormularz = false;
    F().clear();
    GOkno().oMenu = nullptr;
    oSerializator().wlacz(false);
    oAktywneZestawienie().reset();
    oAktywnyFormularzDane().reset();
    GOkno().drawingArea = nullptr;
    ustawSzerokoscPulpitu(std::nullopt);
    DPISCALE::ustawNScale(std::nullopt);
    zainstalujProfil(m_poprzedni);
    KatalogProgramu() = m_katalogProgramu;
    qputenv("XDG_DATA_HOME", m_xdg);
    otwarcia().clear();
    wywolania().clear();
}

void SkladNaEkranie::ustawRok(int rok)
{
    // The returned profile is ignored on purpose: m_poprzedni must go on holding the one from
    // before the test.
    zainstalujProfil(profilNaEkranie(rok));
}

FormularzZestawienie &SkladNaEkranie::zestaw(int nSklada)
{
    oAktywneZestawienie() = std::make_shared<Z>();
    oAktywneZestawienie()->nSklada = nSklada;
    return *oAktywneZestawienie();
}
void SkladNaEkranie::pokaz(const std::function<bool()> &uruchom)
{
    // Forms are created only once per set, so pokaz can be called again to show another form. The
    // opener's result is not checked.
    if (!oAktywneZestawienie()->Zainicjalizowany())
        oAktywneZestawienie()->StworzFormularze();
    oSerializator().stworzMenu();
    uruchom();
    otwarcia().clear();
    wywolania().clear();
}
void SkladNaEkranie::odlacz()
{
    profil().okna().OdlaczFormularz();
}

QStringList SkladNaEkranie::drzewo() const
{
    QStringList linie;
    zrzucaj(menu->rootItem(), QString(), linie);
    return linie;
}
bool SkladNaEkranie::wDrzewie(const QString &caption) const
{
    // Compares the whole last caption of a path: "A>B" matches "B" but not "A", which has a line
    // of its own.
    for (const QString &l : drzewo())
        if (l.section(QLatin1Char('>'), -1) == caption)
            return true;
    return false;
}
bool SkladNaEkranie::uzupelniony(const std::shared_ptr<FormularzDane> &fd)
{
    for (const Wywolanie &w : wywolania())
        if (w.hak == "oblicz" && w.fd == fd.get() && w.uaktualniany)
            return true;
    return false;
}

} // namespace kl::test
