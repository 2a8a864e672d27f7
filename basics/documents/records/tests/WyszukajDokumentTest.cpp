// Showing a document in the list window of its table: the windows are module
// classes reached through macro texts, found again among the main window's
// children and moved onto the record.

#include "basics/documents/records/WyszukajDokument.h"

#include "FirmaRekordow.h"

using namespace kl;
using namespace kl::test;

namespace {

// The module list windows as their libraries register them: the class
// function answers the class, new() opens a window among the drawing area's
// children (unless told not to), and its browse records where it was moved.
class OknaList {
public:
    OknaList()
    {
        for (const char *klasa : {"PlanWpisow", "PlanDziennika", "PlanDokumentowMagazynu", "PlanFaktur"}) {
            const QString nazwa = QString::fromLatin1(klasa);
            m_funkcje.dodaj(
                nazwa, [nazwa](const ValueList &) { return Value(std::make_shared<DynamicObject>(nazwa)); });
            m_funkcje.dodaj(nazwa + QStringLiteral(":new"), [this, nazwa](const ValueList &) {
                otwarte << nazwa;
                // A list opens its own table, as the real windows do.
                OTWORZZBIOR(QStringLiteral("WPISY"));
                ObjectRef okno = nowe(nazwa);
                if (dodawajDoObszaru)
                    dzieci.push_back(okno);
                return Value(okno);
            });
        }
        m_funkcje.dodaj(QStringLiteral("PrzegladarkaTestowa:idzDoPozycji"), [this](const ValueList &a) {
            przesuniecia.emplace_back(a[0].object()->get(QStringLiteral("numer")).number().toInt64(),
                                      a[1].number().toInt64());
            return Value();
        });
        WyszukajDokument::ustawOknaObszaru([this] { return dzieci; });
    }
    ~OknaList() { WyszukajDokument::ustawOknaObszaru({}); }

    // A window of that class whose browse is numbered in order of making.
    ObjectRef nowe(const QString &klasa)
    {
        auto przegladarka = std::make_shared<DynamicObject>(QStringLiteral("PrzegladarkaTestowa"));
        przegladarka->add(QStringLiteral("numer"), Value(++m_numer));
        auto okno = std::make_shared<DynamicObject>(klasa);
        okno->add(QStringLiteral("Przegladarka"), Value(przegladarka));
        return okno;
    }

    std::vector<ObjectRef> dzieci;
    bool dodawajDoObszaru = true;
    QStringList otwarte;
    std::vector<std::pair<qint64, qint64>> przesuniecia; // {browse number, record}

private:
    Funkcje m_funkcje;
    int m_numer = 0;
};

Value referencja(const char *tabela, int rekord)
{
    return Value::array({Value(tabela), Value(rekord)});
}

class Pokaz : public ::testing::Test {
protected:
    void SetUp() override
    {
        FirmaRekordow::tabela(QStringLiteral("WPISY"), {dbf::Field::text(QStringLiteral("NUMER_DOK"), 10)});
        FirmaRekordow::tabela(QStringLiteral("KASA"), {dbf::Field::text(QStringLiteral("NUMER_DOK"), 10)});
        wybrany = f.otworz(QStringLiteral("KASA"));
    }
    FirmaRekordow f;
    OknaList okna;
    int wybrany = 0;
};

} // namespace

TEST_F(Pokaz, EachTableOpensItsListAndMovesItOntoTheRecord)
{
    struct Przypadek {
        const char *tabela;
        const char *magazyn; // the firm's warehouse records setting
        const char *okno;
    };
    const std::vector<Przypadek> przypadki = {{"WPISY", "", "PlanWpisow"},
                                              {"DZIENNIK", "", "PlanDziennika"},
                                              {"OBROTYD", "", "PlanFaktur"},
                                              {"OBROTYD", "T", "PlanDokumentowMagazynu"},
                                              {"obrotyd", "T", "PlanDokumentowMagazynu"}};
    int rekord = 10;
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(std::string(p.tabela) + " " + p.magazyn);
        okna.otwarte.clear();
        okna.przesuniecia.clear();
        okna.dzieci = {okna.nowe(QStringLiteral("InneOkno"))};
        f.firma().gospodarkaMagazynowa = QString::fromLatin1(p.magazyn);
        WyszukajDokument::pokaz(referencja(p.tabela, ++rekord));
        EXPECT_EQ(okna.otwarte, QStringList{QString::fromLatin1(p.okno)});
        // The window made is the second child: its browse is moved.
        ASSERT_EQ(okna.dzieci.size(), 2u);
        EXPECT_EQ(okna.przesuniecia,
                  (std::vector<std::pair<qint64, qint64>>{{okna.dzieci[1]
                                                               ->get(QStringLiteral("Przegladarka"))
                                                               .object()
                                                               ->get(QStringLiteral("numer"))
                                                               .number()
                                                               .toInt64(),
                                                           rekord}}));
        EXPECT_EQ(f.obszary().selected(), wybrany);
    }
}

TEST_F(Pokaz, ATableWithoutAListOpensNothing)
{
    WyszukajDokument::pokaz(referencja("KASA", 3));
    WyszukajDokument::pokaz(Value::array({}));
    EXPECT_TRUE(okna.otwarte.isEmpty());
    EXPECT_TRUE(okna.przesuniecia.empty());
    EXPECT_EQ(f.obszary().selected(), wybrany);
}

TEST_F(Pokaz, OnlyTheFirstWindowOfTheClassIsMoved)
{
    // Two lists of the class already open, before the new one in child order.
    okna.dzieci = {okna.nowe(QStringLiteral("PlanDziennika")), okna.nowe(QStringLiteral("PlanDziennika"))};
    WyszukajDokument::pokaz(referencja("DZIENNIK", 7));
    EXPECT_EQ(okna.dzieci.size(), 3u);
    EXPECT_EQ(okna.przesuniecia, (std::vector<std::pair<qint64, qint64>>{{1, 7}}));
}

TEST_F(Pokaz, AListNotFoundAmongTheChildrenIsOpenedButNotMoved)
{
    okna.dodawajDoObszaru = false;
    WyszukajDokument::pokaz(referencja("WPISY", 4));
    EXPECT_EQ(okna.otwarte, QStringList{QStringLiteral("PlanWpisow")});
    EXPECT_TRUE(okna.przesuniecia.empty());
    EXPECT_EQ(f.obszary().selected(), wybrany);

    // Without the module nothing opens, and nothing is asked of the user.
    FunctionRegistry::instance().remove(QStringLiteral("PlanWpisow"));
    okna.otwarte.clear();
    WyszukajDokument::pokaz(referencja("WPISY", 4));
    EXPECT_TRUE(okna.otwarte.isEmpty());
    EXPECT_EQ(f.obszary().selected(), wybrany);
}
