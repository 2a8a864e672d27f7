/*
 * Builds the forms tree in a real window over a year profile whose openers write their calls to a
 * shared list, and reads that tree back as text or items. The constructor puts the profile, the
 * tree and the open gate into program-wide state, and the destructor takes them out again, so two
 * environments must not overlap. A test calls zestaw(), sets the flags of the set, calls stworz(),
 * then looks items up, clicks them and collects the calls. Apart from that, wywolanieDla() works
 * out from a form's data alone which call its item should make.
 */
#include "SrodowiskoMenu.h"

#include "annual/document/Serializator.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/shell/ZmiennePubliczne.h"

#include <QCoreApplication>
#include <QTest>

#include <map>

namespace kl::test {

namespace {

// The list is static because the openers are stored in the profile and hold no pointer to the
// environment that made them.
QStringList &zapis()
{
    static QStringList z;
    return z;
}

QString wywolanie(const QString &id, const ValueList &argumenty)
{
    QStringList a;
    for (const Value &v : argumenty)
        a << QString::number(v.number().toInt64());
    return id + QLatin1Char('(') + a.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Walks depth first, a parent before its children, with two spaces for each level. A group has no
// info and ends at the bracket, as in "Pit-36 [3]", while a form at depth 1 gives "  Pit/B [5]
// PITB000".
void zrzucaj(const QTreeWidgetItem *rodzic, int glebokosc, QStringList &linie)
{
    for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(rodzic)) {
        const auto *f = dynamic_cast<MenuFormularzyFormularz *>(e);
        QString linia = QString(glebokosc * 2, QLatin1Char(' ')) + e->caption() + QStringLiteral(" [") +
                        QString::number(e->image()) + QLatin1Char(']');
        if (f && !f->info.isEmpty())
            linia += QLatin1Char(' ') + f->info;
        linie << linia;
        zrzucaj(e, glebokosc + 1, linie);
    }
}

void zbieraj(const QTreeWidgetItem *rodzic, std::vector<MenuFormularzyFormularz *> &lista)
{
    for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(rodzic)) {
        if (auto *f = dynamic_cast<MenuFormularzyFormularz *>(e))
            lista.push_back(f);
        // The walk goes on below an item of another type too, so forms under it are still found.
        zbieraj(e, lista);
    }
}

} // namespace

SrodowiskoMenu::SrodowiskoMenu(int rok)
{
    auto p = YearProfile::dlaRoku(rok);
    for (const FormularzRoku &f : p->formularze()) {
        FormularzRoku &w = p->zmienFormularz(f.cFormularz);
        w.inicjalizuj = [](FormularzDane &) {};
        // The code is captured by value because the opener is called long after this loop has
        // ended.
        w.uruchom = [id = f.cFormularz](const ValueList &a) {
            zapis() << wywolanie(id, a);
            return true;
        };
    }
    // The openers are replaced before the profile is frozen and installed.
    p->zamroz();
    m_poprzedni = zainstalujProfil(p);
    zapis().clear();
    okno.resize(320, 900);
    menu = new MenuFormularzy(&okno);
    menu->init(&okno, &okno, QPoint(0, 0), QSize(320, 900));
    okno.show();
    GOkno().oMenu = menu;
    oSerializator().wlacz(true);
}

SrodowiskoMenu::~SrodowiskoMenu()
{
    // The tree goes with okno, which is destroyed after this body has run, so the global pointer
    // is cleared while it is still valid.
    GOkno().oMenu = nullptr;
    oSerializator().wlacz(false);
    oAktywneZestawienie().reset();
    zainstalujProfil(m_poprzedni);
    zapis().clear();
}

FormularzZestawienie &SrodowiskoMenu::zestaw(int nSklada)
{
    // This replaces the previous set, so a reference from an earlier zestaw() call must not be
    // used afterwards.
    oAktywneZestawienie() = std::make_shared<FormularzZestawienie>();
    oAktywneZestawienie()->nSklada = nSklada;
    return *oAktywneZestawienie();
}

void SrodowiskoMenu::stworz()
{
    // The order matters: a set whose forms have not been created gives an empty tree.
    oAktywneZestawienie()->StworzFormularze();
    oSerializator().stworzMenu();
}

QString SrodowiskoMenu::zrzut() const
{
    QStringList linie;
    zrzucaj(menu->rootItem(), 0, linie);
    return linie.join(QLatin1Char('\n'));
}

MenuFormularzyFormularz *SrodowiskoMenu::element(const QString &sciezka) const
{
    const QTreeWidgetItem *w = menu->rootItem();
    MenuFormularzyFormularz *znaleziony = nullptr;
    // Captions may hold "/" themselves ("Pit/B"): each step takes the
    // longest run of parts that names a child.
    const QStringList czesci = sciezka.split(QLatin1Char('/'));
    // "Pit-36/Pit/B/Małżonek" splits into four parts. At i = 0 the runs of 4, 3 and 2 parts name
    // no child and "Pit-36" does; at i = 1 "Pit/B/Małżonek" fails and "Pit/B" matches with length
    // 2; i = 3 then takes "Małżonek".
    for (int i = 0; i < czesci.size();) {
        MenuFormularzyFormularz *nast = nullptr;
        int dlugosc = 0;
        for (int n = czesci.size() - i; n >= 1 && !nast; --n) {
            const QString caption = czesci.mid(i, n).join(QLatin1Char('/'));
            for (ElementDrzewa *e : DrzewoSkalowalne::dzieci(w))
                if (e->caption() == caption) {
                    nast = dynamic_cast<MenuFormularzyFormularz *>(e);
                    dlugosc = n;
                    break;
                }
        }
        // One step without a match ends the search, so callers have to check for null before they
        // click.
        if (!nast)
            return nullptr;
        znaleziony = nast;
        w = nast;
        i += dlugosc;
    }
    return znaleziony;
}

std::vector<MenuFormularzyFormularz *> SrodowiskoMenu::wszystkie() const
{
    std::vector<MenuFormularzyFormularz *> lista;
    zbieraj(menu->rootItem(), lista);
    return lista;
}

void SrodowiskoMenu::kliknij(QTreeWidgetItem *element)
{
    // visualItemRect() is relative to the visible part of the tree, so the row is scrolled into
    // view and pending events are handled before its centre is taken.
    menu->scrollToItem(element);
    QCoreApplication::processEvents();
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->visualItemRect(element).center());
}

QStringList SrodowiskoMenu::wywolania()
{
    QStringList w = zapis();
    zapis().clear();
    return w;
}

// The parameter nSklada is the settlement type, while fd.nSklada is the person. The person is
// counted from 0 in the call, so 2 becomes "1", and a form without one counts as the taxpayer.
QString wywolanieDla(const FormularzDane &fd, int nSklada)
{
    const QString id = fd.cFormularz;
    const QString k = QString::number(fd.nSklada.value_or(1) - 1);
    const QString rodzic = fd.cZalacznikDo.value_or(QString());
    const QString r = rodzic == QLatin1String("PIT36L") ? QStringLiteral("1") : QStringLiteral("0");
    static const QStringList zwroty{"PIT36", "PIT37", "PIT38", "PIT39", "DSF1", "PIT36L", "PIT28", "PITM"};
    if (zwroty.contains(id))
        return id + '(' + k + ')';
    if (id == "PITB" || id == "PITBR" || id == "PITMIT" || id == "PITDS" || id == "PITWZ")
        return id + '(' + k + ',' + r + ",0)";
    if (id == "PITIP") {
        // Under PIT-36L the value is 4 whatever the type. Otherwise single and joint sets give 0
        // and the rest 1, so a taxpayer's PIT/IP in a separate set gives "PITIP(0,1)".
        const QString w = rodzic == "PIT36L" ? "4" : (nSklada == 1 || nSklada == 2 ? "0" : "1");
        return id + '(' + k + ',' + w + ')';
    }
    if (id == "PITZ")
        return id + '(' + k + ',' + r + ')';
    if (id == "PITO") {
        const std::map<QString, QString> zeznanie{
            {"PIT36", "1"}, {"PIT37", "2"}, {"PIT28", "3"}, {"PIT36L", "4"}};
        // at() throws for a parent that is not in the table, so an unexpected attachment stops the
        // test instead of yielding a wrong call.
        return id + '(' + k + ',' + zeznanie.at(rodzic) + ",0)";
    }
    if (id == "PIT28B" || id == "PITZG" || id == "PIT28A" || id == "PITWZR")
        return id + '(' + k + ",0)";
    if (id == "ORDZU") {
        const std::map<QString, QString> kod{{"PIT28", "1"}, {"PIT36", "2"}, {"PIT36L", "3"}, {"PIT37", "4"},
                                             {"PIT38", "5"}, {"PIT39", "6"}, {"DSF1", "7"}};
        return id + '(' + k + ',' + kod.at(rodzic) + ')';
    }
    return id + QStringLiteral("()");
}

} // namespace kl::test
