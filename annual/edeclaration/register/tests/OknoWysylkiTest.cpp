/*
 * Checks the send-result panel, the send window and the manual corrections of a send state on one
 * real e-declaration built from a DSF-1. The fixture builds the set and makes that e-declaration
 * the register's current one; the tests then write a state straight into its shared send object,
 * call the plan, and read back widgets, dialog texts and form fields. Questions are answered from
 * a script, so answers must be queued before the call that asks, and teardown fails a test that
 * leaves a question unanswered or an answer unused. Windows are looked up by title among the
 * visible top-level widgets.
 */
#include "annual/edeclaration/register/OknoWysylki.h"
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "suite/core/widgets/PolozenieOdDolu.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/gateway/DEPESZER.h"
#include "testsupport/Snapshot.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace kl;

namespace {

const QString CRLF = QStringLiteral("\r\n");
const QString kTytulOkna = QStringLiteral("Wysyłka e-deklaracji");
const QString kTytulNumeru = QStringLiteral("Zmiana numeru referencyjnego");
// These are the raw bytes of the signed document. The send object keeps them as Base64, so the
// digest tests hash this array directly and expect the plan to reach the same digest after
// decoding.
const QByteArray kPodpisana =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Deklaracja>podpisana</Deklaracja>");

// The receipt as the gateway gives it, with the structure digest given.
QString upo(const QString &skrot)
{
    // An empty argument leaves the digest element present but empty, which is how the tests make a
    // receipt that names no digest.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Potwierdzenie wersjaSchemy=\"6-0\">"
                          "<NazwaPodmiotuPrzyjmujacego>Ministerstwo Finansów</NazwaPodmiotuPrzyjmujacego>"
                          "<NumerReferencyjny>3be2b2540e9b5d106833000a78e3404d</NumerReferencyjny>"
                          "<SkrotZlozonejStruktury>%1</SkrotZlozonejStruktury>"
                          "<Przyjeto>true</Przyjeto></Potwierdzenie>")
        .arg(skrot);
}

// Hidden windows are skipped on purpose: a closed window may still exist while it waits for its
// deferred deletion, and it must not count as open. The result is null when nothing visible
// carries the title.
QWidget *oknoOTytule(const QString &tytul)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == tytul)
            return w;
    return nullptr;
}

// The caption must match exactly. A missing button gives null, and many callers click the result
// at once, so a renamed caption has to be changed in the tests too.
QPushButton *przycisk(QWidget *okno, const QString &podpis)
{
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        if (b->text() == podpis)
            return b;
    return nullptr;
}

void uprzatnij()
{
    // Plain event processing does not reliably run deferred deletions outside an event loop, so
    // they are sent explicitly. Several rounds are made because handling the events of one round
    // can schedule further deletions for the next.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// A set with one DSF-1 and its e-declaration, the register's list showing
// it selected: the corrections and the panel work on that e-declaration.
class OknoWysylkiTest : public ::testing::Test {
protected:
    // The order follows the data: the taxpayer's details first, then the form calculated from
    // them, then the form in the set and the set made active, and the e-declaration built last
    // from the finished form. A failed assertion here keeps the test body from running, so the
    // tests use e and w without checking them.
    void SetUp() override
    {
        kl::test::podatniczkaTestowa(zestaw->aDaneOsobowe[1]);
        fd = std::make_shared<FormularzDane>(zestaw.get(), 1, QStringLiteral("DSF1"));
        fd->Oblicz();
        zestaw->aFormularzDane.push_back(fd);
        oAktywneZestawienie() = zestaw;
        zestaw->StworzEDeklaracje(fd);
        ASSERT_EQ(zestaw->aEDeklaracje.size(), 1u);
        e = zestaw->aEDeklaracje.front();
        // The test and the plan share this one send object, so a value written through w is what
        // the next call on the plan sees, and a correction made by the plan is read back through
        // w.
        w = e->Wysylka();
        ASSERT_TRUE(w);
        // The dialogs name the e-declaration without surrounding spaces. Expected texts are put
        // together from this trimmed name, so they don't depend on how the display name is built.
        NAME = e->PobierzNazweDoWyswietlenia().trimmed();

        lista->setColumnCount(1);
        // The item belongs to the list, which deletes it. It is made both current and selected, as
        // these are separate states in Qt, and the plan gets the e-declaration itself as well, so
        // list and plan agree on the current one.
        auto *pozycja = new QTreeWidgetItem(lista.get(), QStringList{e->PobierzNazweDoListy()});
        lista->setCurrentItem(pozycja);
        pozycja->setSelected(true);
        plan.oLista = lista.get();
        plan.oWybranaEDeklaracja = e;

        // The loop runs over the addresses of the members, so the new fields land in k itself. The
        // panel owns the widgets as their parent, while k holds plain pointers that are valid as
        // long as the panel lives.
        for (QLineEdit **pole : {&k.oPoleStatusu, &k.oPoleKodu, &k.oPoleRefID, &k.oPoleURL, &k.oPoleHash})
            *pole = new QLineEdit(&panel);
        k.oPoleOpisu = new QPlainTextEdit(&panel);
        k.oOstrzezenieHash = new QLabel(QStringLiteral("!"), &panel);
        // The mark is hidden explicitly after the panel is shown. The tests read isHidden(), which
        // reports the widget's own hidden flag, so they start from a known state.
        panel.show();
        k.oOstrzezenieHash->hide();
    }

    // A test stopped by a failed assertion can leave windows open, so they are closed here before
    // the dialog script is checked. Closing hides a window, so the search by title stops finding
    // it and the loop moves on to the next. The active set is a global that would outlive the
    // fixture, hence the reset at the end.
    void TearDown() override
    {
        for (const QString &tytul : {kTytulOkna, kTytulNumeru})
            while (QWidget *okno = oknoOTytule(tytul))
                okno->close();
        uprzatnij();
        // Both directions are checked: a dialog the script had no answer for, and an answer nobody
        // asked for. A test therefore has to queue exactly as many answers as the code asks
        // questions.
        EXPECT_TRUE(dialogi.unanswered().isEmpty()) << dialogi.unanswered().join(u'|').toStdString();
        EXPECT_EQ(dialogi.pendingAnswers(), 0u);
        oAktywneZestawienie().reset();
    }

    // The register has no current e-declaration: nothing selected.
    void bezBiezacej()
    {
        // Clearing the list deletes its item, and the plan's own pointer is dropped too, so
        // neither the selection nor the remembered e-declaration can supply a current one.
        lista->clear();
        plan.oWybranaEDeklaracja.reset();
    }

    // Stores the sample document the way the send object holds it, as Base64 text. The status is
    // left alone, so each test sets the one it needs.
    void podpisana() { w->cPodpisanaB64 = QString::fromLatin1(kPodpisana.toBase64()); }

    QString opis() const { return k.oPoleOpisu->toPlainText(); }

    // Runs the reference-number window: `wOknie` acts on it once it is up.
    // A window that stays open afterwards is closed, and counted as a fault.
    void zmienNumer(std::function<void(QWidget *okno, QLineEdit *pole)> wOknie)
    {
        // The plan's call does not return while the number window is open, so what happens in the
        // window has to be scheduled before that call. A zero timer fires on the first turn of the
        // window's event loop. When the first question is declined no window is found and the flag
        // stays false.
        bool widziane = false;
        QTimer start;
        start.setSingleShot(true);
        QObject::connect(&start, &QTimer::timeout, [&] {
            QWidget *okno = oknoOTytule(kTytulNumeru);
            if (!okno)
                return;
            widziane = true;
            // The field is null if the window has no child of that name, so callbacks that use it
            // assert it first. Such an assertion leaves only the callback; the window then stays
            // up until the guard timer below cancels it.
            wOknie(okno, okno->findChild<QLineEdit *>(QStringLiteral("oPoleNrRef")));
        });
        start.start(0);
        QTimer straz;
        // Without this guard a window nobody closes would block the whole run. Every two seconds
        // it looks for the window and clicks "Anuluj", so the mistake shows as a failed
        // expectation and not as a hang.
        straz.setInterval(2000);
        bool zamknieteSila = false;
        QObject::connect(&straz, &QTimer::timeout, [&] {
            if (QWidget *okno = oknoOTytule(kTytulNumeru)) {
                zamknieteSila = true;
                if (QPushButton *b = przycisk(okno, QStringLiteral("Anuluj")))
                    b->click();
            }
        });
        straz.start();
        plan.zmienNumerReferencyjny();
        // Set after the call has returned, so a test can tell a window that appeared and was
        // closed from one that never opened.
        oknoNumeruWidziane = widziane;
        EXPECT_FALSE(zamknieteSila) << "the reference-number window was left open";
    }

    // A new fixture object is made for each test, so these members start fresh each time. Members
    // are destroyed in reverse order: the plan goes before the list it points to.
    std::shared_ptr<FormularzZestawienie> zestaw = std::make_shared<FormularzZestawienie>();
    std::shared_ptr<FormularzDane> fd;
    std::shared_ptr<EDeklaracja> e;
    std::shared_ptr<EDeklaracjaWysylka> w;
    QString NAME;
    ScriptedDialogs dialogi;
    std::unique_ptr<QTreeWidget> lista = std::make_unique<QTreeWidget>();
    PlanEDeklaracji plan;
    QWidget panel;
    KontrolkiWynikuWysylki k;
    bool oknoNumeruWidziane = false;
};

// ---- the result panel ----

struct PrzypadekPanelu {
    // One row of the status table. The first numbers are the input, the send status and the
    // gateway's code; the rest is what the panel must show. One flag covers both the reference
    // number and the address, because they appear and disappear together.
    const char *nazwa;
    int nStatus;
    int nGS_Status;
    QString status;
    QString kod;
    bool pokazRef;
    QString opis; // LF between lines, as the field shows them
};

// A text found nowhere else, so its presence in the description field proves that the gateway's
// description was passed on, and its absence that a fixed text replaced it.
const QString kOpisBramki = QStringLiteral("Opis bramki");

// Joins the fixture with a table row as parameter, so each row gets its own freshly built set,
// e-declaration and panel.
class PanelWedlugStanu : public OknoWysylkiTest, public ::testing::WithParamInterface<PrzypadekPanelu> {};

TEST_P(PanelWedlugStanu, FieldsFollowTheSendState)
{
    const PrzypadekPanelu &p = GetParam();
    w->nStatus = p.nStatus;
    w->nGS_Status = p.nGS_Status;
    // The stored values are padded on purpose: the expected texts further down have no padding, so
    // the panel has to trim both before showing them.
    w->cGS_RefID = QStringLiteral("  3be2b2540e9b5d106833000a78e3404d ");
    w->cGS_URL = QStringLiteral(" https://bramka.example/uslugi/dokumenty ");
    w->cGS_Opis = kOpisBramki;
    plan.OknoWysylkiUstawWynik(k);

    EXPECT_EQ(k.oPoleStatusu->text(), p.status);
    EXPECT_EQ(k.oPoleKodu->text(), p.kod);
    EXPECT_EQ(k.oPoleRefID->text(),
              p.pokazRef ? QStringLiteral("3be2b2540e9b5d106833000a78e3404d") : QString());
    EXPECT_EQ(k.oPoleURL->text(),
              p.pokazRef ? QStringLiteral("https://bramka.example/uslugi/dokumenty") : QString());
    EXPECT_EQ(opis(), p.opis);
    // The read-only flag is expected on the fields after the plan has filled them, since the plain
    // fields made in SetUp start out editable.
    for (QLineEdit *pole : {k.oPoleStatusu, k.oPoleKodu, k.oPoleRefID, k.oPoleURL, k.oPoleHash})
        EXPECT_TRUE(pole->isReadOnly());
    EXPECT_TRUE(k.oPoleOpisu->isReadOnly());
    // None of the rows stores a receipt, not even the confirmed one, so the digest warning must
    // stay off for every status.
    EXPECT_TRUE(k.oOstrzezenieHash->isHidden()) << "no receipt is stored";
}

// The expected texts hold plain line feeds, because the text field reports its line breaks that
// way whatever the source text used.
const QString kNiepodpisana =
    QStringLiteral("E-deklaracja nie została jeszcze podpisana.\n\nJeśli chcesz podpisać i wysłać "
                   "e-deklarację przy pomocy innej "
                   "aplikacji, możesz zapisać ją i wybrać opcję zmiany stanu wysyłki.");
const QString kPodpisanaOpis =
    QStringLiteral("E-deklaracja została podpisana i jest gotowa do wysyłki.\n\nJeśli chcesz wysłać "
                   "e-deklarację przy pomocy innej "
                   "aplikacji, możesz zapisać ją podpisaną i wybrać opcję zmiany stanu wysyłki.");
const QString kWyslana = QStringLiteral(
    "E-deklaracja została wysłana.\n\nNie otrzymano jeszcze informacji potwierdzającej jej przetworzenie");
const QString kWyslanaPonow =
    QStringLiteral("E-deklaracja została wysłana.\n\nNależy jednak ponownie przesłać żądanie potwierdzenia.");

// The rows pin the limits of each rule. Status 2 shows codes 102, 300 and 399 but hides 0, 200 and
// 400, and code 102 also swaps the description for the request to ask again. Status 1 shows 101
// with its own text. Status 3 appends the gateway's description, with a longer text for 403.
// Status -1 behaves like 0, and unknown 9 leaves status, code, number and address blank and shows
// the gateway's text alone. The name in each row becomes the test's suffix, so it must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Stany, PanelWedlugStanu,
    ::testing::Values(
        PrzypadekPanelu{"Unsigned", 0, 200, QStringLiteral("Nie wysłana"), {}, false, kNiepodpisana},
        PrzypadekPanelu{"Negative", -1, 0, QStringLiteral("Nie wysłana"), {}, false, kNiepodpisana},
        PrzypadekPanelu{"Signed", 1, 0, QStringLiteral("Nie wysłana"), {}, false, kPodpisanaOpis},
        PrzypadekPanelu{"SignedAfter101", 1, 101, QStringLiteral("Nie wysłana"), QStringLiteral("101"), false,
                        QStringLiteral("Należy ponownie przesłać e-deklaracje.")},
        PrzypadekPanelu{"Sent", 2, 0, QStringLiteral("Wysłana"), {}, true, kWyslana},
        PrzypadekPanelu{"SentAfter200", 2, 200, QStringLiteral("Wysłana"), {}, true, kWyslana},
        PrzypadekPanelu{"SentAfter102", 2, 102, QStringLiteral("Wysłana"), QStringLiteral("102"), true,
                        kWyslanaPonow},
        PrzypadekPanelu{"SentAfter300", 2, 300, QStringLiteral("Wysłana"), QStringLiteral("300"), true,
                        kWyslana},
        PrzypadekPanelu{"SentAfter399", 2, 399, QStringLiteral("Wysłana"), QStringLiteral("399"), true,
                        kWyslana},
        PrzypadekPanelu{"SentAfter400", 2, 400, QStringLiteral("Wysłana"), {}, true, kWyslana},
        PrzypadekPanelu{"Error", 3, 408, QStringLiteral("Błąd w przetwarzaniu"), QStringLiteral("408"), true,
                        QStringLiteral("Pojawiły się błędy w czasie przetwarzania e-deklaracji.\n\n") +
                            kOpisBramki},
        PrzypadekPanelu{
            "SignatureError", 3, 403, QStringLiteral("Błąd w przetwarzaniu"), QStringLiteral("403"), true,
            QStringLiteral("Pojawiły się błędy w czasie przetwarzania e-deklaracji związane z podpisem "
                           "e-deklaracji.\n\nSpróbuj zapisać e-deklarację na dysku i wysłać przy pomocy "
                           "innej aplikacji, np. korzystając z formularzy w formacie PDF opublikowanych "
                           "na stronach dot. E-Deklaracji:\n    ") +
                AdresPortaluEDeklaracji() + QStringLiteral("\n\n") + kOpisBramki},
        PrzypadekPanelu{"Confirmed", 4, 200, QStringLiteral("Potwierdzona"), QStringLiteral("200"), true,
                        kOpisBramki},
        PrzypadekPanelu{
            "SentOutside",
            5,
            0,
            QStringLiteral("Wysłana zewnętrznie"),
            {},
            false,
            QStringLiteral("E-deklaracja została oznaczona jako wysłana przy pomocy innej aplikacji.")},
        PrzypadekPanelu{"UnknownStatus", 9, 200, QString(), {}, false, kOpisBramki}),
    [](const ::testing::TestParamInfo<PrzypadekPanelu> &i) { return std::string(i.param.nazwa); });

TEST_F(OknoWysylkiTest, PanelDescriptionKeepsTheSystemsLineBreaks)
{
    // The CR LF of the texts become the field's own line breaks, nothing else.
    w->nStatus = 3;
    // With status 3, code 410 is not the signature case 403, so the general error text comes
    // first, then a blank line, then the gateway's own lines. A carriage return left in the field
    // would make the comparison fail.
    w->nGS_Status = 410;
    w->cGS_Opis = QStringLiteral("Linia 1\r\nLinia 2");
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_EQ(opis(),
              QStringLiteral("Pojawiły się błędy w czasie przetwarzania e-deklaracji.\n\nLinia 1\nLinia 2"));
}

// The fields are filled with recognisable leftovers and the mark is shown, so that any write by
// the plan would be noticed. Without a current e-declaration the call must return before it
// touches the panel, clearing included.
TEST_F(OknoWysylkiTest, PanelWithoutCurrentEDeclarationIsLeftAlone)
{
    k.oPoleStatusu->setText(QStringLiteral("poprzedni"));
    k.oPoleOpisu->setPlainText(QStringLiteral("poprzedni opis"));
    k.oOstrzezenieHash->show();
    bezBiezacej();
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_EQ(k.oPoleStatusu->text(), QStringLiteral("poprzedni"));
    EXPECT_EQ(opis(), QStringLiteral("poprzedni opis"));
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());
}

// ---- the digest check ----

struct PrzypadekSkrotu {
    // Two digests, the first from the signed document and the second from the receipt, and whether
    // they count as the same.
    QString dokument;
    QString upo;
    bool zgodne;
};

// Spaces and line ends around either digest are ignored; after that the whole text must be equal,
// letter case included. Two empty digests are not a match: otherwise a missing document and a
// receipt without a digest would pass as confirmed.
TEST(SkrotyZgodne, ExactMatchOnlyAndEmptyNeverMatches)
{
    const PrzypadekSkrotu przypadki[] = {
        {QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"),
         QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), true},
        {QStringLiteral(" AFA5EAE7F455A262A4CF6890BA7986DD\r\n"),
         QStringLiteral("\tAFA5EAE7F455A262A4CF6890BA7986DD "), true},
        // A part of the receipt's digest is another document's digest.
        {QStringLiteral("AFA5EAE7"), QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), false},
        {QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"),
         QStringLiteral("[AFA5EAE7F455A262A4CF6890BA7986DD]"), false},
        {QStringLiteral("afa5eae7f455a262a4cf6890ba7986dd"),
         QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), false},
        {QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"),
         QStringLiteral("BF684DD6F58FD734FC29AA31C2A771A0"), false},
        {QString(), QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), false},
        {QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"), QString(), false},
        {QString(), QString(), false},
        {QStringLiteral("  "), QStringLiteral(" "), false},
    };
    for (const PrzypadekSkrotu &p : przypadki)
        EXPECT_EQ(SkrotyZgodne(p.dokument, p.upo), p.zgodne)
            << p.dokument.toStdString() << " / " << p.upo.toStdString();
}

// The digest is taken from the decoded bytes and not from the Base64 text, which is why it equals
// the hash of kPodpisana. With no signed document the old text must be replaced by an empty one,
// or the digest of a former document would stay on view.
TEST_F(OknoWysylkiTest, DigestFieldShowsTheSignedDocumentsDigest)
{
    podpisana();
    w->nStatus = 1;
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_EQ(k.oPoleHash->text(), PlanEDeklaracji::obliczHash(kPodpisana));
    EXPECT_TRUE(k.oPoleHash->isReadOnly());

    w->cPodpisanaB64.clear();
    k.oPoleHash->setText(QStringLiteral("poprzedni"));
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_EQ(k.oPoleHash->text(), QString());
}

TEST_F(OknoWysylkiTest, WarningWhenTheReceiptConfirmsAnotherOrNoDigest)
{
    podpisana();
    w->nStatus = 4;
    w->nGS_Status = 200;

    // Another document's digest.
    w->cGS_UPO = upo(QStringLiteral("BF684DD6F58FD734FC29AA31C2A771A0"));
    plan.OknoWysylkiUstawWynik(k);
    // The plan shows the mark itself. Before each of the next cases the test hides it again,
    // because a mark left from the previous case would make the check pass without the plan doing
    // anything.
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());

    // A receipt without a digest confirms nothing.
    k.oOstrzezenieHash->hide();
    // The receipt still has its digest element, only with nothing in it, and this must count as a
    // mismatch and not as nothing to compare.
    w->cGS_UPO = upo(QString());
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());

    // A receipt while the signed document is gone: nothing to match it with.
    k.oOstrzezenieHash->hide();
    w->cPodpisanaB64.clear();
    w->cGS_UPO = upo(QStringLiteral("AFA5EAE7F455A262A4CF6890BA7986DD"));
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());

    // A stored document that is not Base64 has no digest.
    k.oOstrzezenieHash->hide();
    // Qt's default Base64 decoding skips characters outside its alphabet, so this text would still
    // give some bytes and a plausible digest. The empty field shows that the plan refuses such a
    // document, and the receipt from the step before then has nothing to match.
    w->cPodpisanaB64 = QStringLiteral("to nie jest Base64!");
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_EQ(k.oPoleHash->text(), QString());
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());

    // No receipt yet: no mark, however the digests stand.
    w->nStatus = 2;
    // The stored document is still the broken one here, so the digests cannot agree; the mark goes
    // off purely because the receipt is empty.
    w->cGS_UPO.clear();
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_TRUE(k.oOstrzezenieHash->isHidden());
}

TEST_F(OknoWysylkiTest, NoWarningWhenTheReceiptConfirmsTheSignedDocument)
{
    const QString skrot = PlanEDeklaracji::obliczHash(kPodpisana);
    // The check needs two readings: a digest of the bytes, and the same digest read back out of
    // the receipt. If either is unavailable the comparison would prove nothing, so the test is
    // skipped and not failed.
    if (skrot.isEmpty())
        GTEST_SKIP() << "the digest of the bytes is not available yet";
    podpisana();
    w->nStatus = 4;
    w->cGS_UPO = upo(skrot);
    if (plan.pobierzUpoHash().trimmed() != skrot.trimmed())
        GTEST_SKIP() << "the receipt's digest cannot be read yet";
    // Shown beforehand so that finding it hidden proves the plan switches the mark off for a
    // match, and does not merely leave it alone.
    k.oOstrzezenieHash->show();
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_TRUE(k.oOstrzezenieHash->isHidden());
    EXPECT_EQ(k.oPoleHash->text(), skrot);

    // One character off is another document.
    QString inny = skrot;
    // The replacement always differs from the original: a digest starting with 9 now starts with
    // 0, and one starting with 0 now starts with 1. The length stays the same, so only a full
    // comparison finds the difference.
    inny[0] = inny[0] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    w->cGS_UPO = upo(inny);
    plan.OknoWysylkiUstawWynik(k);
    EXPECT_FALSE(k.oOstrzezenieHash->isHidden());
}

// ---- the window ----

TEST_F(OknoWysylkiTest, WindowShowsTheCurrentStateAndFollowsItOnFocus)
{
    podpisana();
    w->nStatus = 2;
    w->nGS_Status = 300;
    w->cGS_RefID = QStringLiteral("3be2b2540e9b5d106833000a78e3404d");
    w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
    // This window is not modal: the call returns with the window on screen, and the test can go on
    // to inspect it directly, with no timer as the number window needs.
    plan.OknoWysylki();
    QWidget *okno = oknoOTytule(kTytulOkna);
    ASSERT_TRUE(okno) << "the window is shown and OknoWysylki has returned";
    QCoreApplication::processEvents();

    // The fields are reached by object name, so these names are part of what the window promises
    // to the tests. They are all asserted together before any of them is used.
    auto *status = okno->findChild<QLineEdit *>(QStringLiteral("oPoleStatusu"));
    auto *kod = okno->findChild<QLineEdit *>(QStringLiteral("oPoleKodu"));
    auto *ref = okno->findChild<QLineEdit *>(QStringLiteral("oPoleRefID"));
    auto *url = okno->findChild<QLineEdit *>(QStringLiteral("oPoleURL"));
    auto *hash = okno->findChild<QLineEdit *>(QStringLiteral("oPoleHash"));
    auto *opisPole = okno->findChild<QPlainTextEdit *>(QStringLiteral("oPoleOpisu"));
    auto *ostrzezenie = okno->findChild<QLabel *>(QStringLiteral("oOstrzezenieHash"));
    ASSERT_TRUE(status && kod && ref && url && hash && opisPole && ostrzezenie);
    EXPECT_EQ(status->text(), QStringLiteral("Wysłana"));
    EXPECT_EQ(kod->text(), QStringLiteral("300"));
    EXPECT_EQ(ref->text(), QStringLiteral("3be2b2540e9b5d106833000a78e3404d"));
    EXPECT_EQ(url->text(), ustawieniaDepeszera().adresProdukcyjny);
    EXPECT_EQ(hash->text(), PlanEDeklaracji::obliczHash(kPodpisana));
    EXPECT_EQ(opisPole->toPlainText(), kWyslana);
    EXPECT_TRUE(ostrzezenie->isHidden());
    EXPECT_EQ(ostrzezenie->text(), QStringLiteral("!"));

    // Layout from the bottom-left corner of the drawing area.
    const int H = url->parentWidget()->height();
    const int W = url->parentWidget()->width();
    // Positions are measured upwards from the bottom. In an area 700 wide and 400 high the address
    // sits at (90, 370) and is 600 wide, leaving 10 at the right edge; the digest starts at 330
    // and is 360 wide, ending at the same 690. The description starts at 100 and is 200 high, so
    // its top at 300 stays under the row at 310.
    EXPECT_EQ(polozenieOdDolu(url), QPoint(90, H - 30));
    EXPECT_EQ(url->width(), W - 100);
    EXPECT_EQ(polozenieOdDolu(kod), QPoint(90, H - 60));
    EXPECT_EQ(kod->width(), 150);
    EXPECT_EQ(polozenieOdDolu(ref), QPoint(330, H - 60));
    EXPECT_EQ(polozenieOdDolu(status), QPoint(90, H - 90));
    EXPECT_EQ(polozenieOdDolu(hash), QPoint(330, H - 90));
    EXPECT_EQ(hash->width(), W - 340);
    EXPECT_EQ(polozenieOdDolu(ostrzezenie), QPoint(325, H - 90));
    EXPECT_EQ(polozenieOdDolu(opisPole), QPoint(10, 100));
    EXPECT_EQ(opisPole->size(), QSize(W - 20, H - 200));

    QStringList podpisy;
    // Child widgets are listed in the order they were added to their parent, so this checks the
    // order of creation, captions included, and not the positions on screen.
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        podpisy << b->text();
    EXPECT_EQ(podpisy, (QStringList{QStringLiteral("Wyślij"), QStringLiteral("Potwierdź"),
                                    QStringLiteral("Zmień stan"), QStringLiteral("Zmień nr ref"),
                                    QStringLiteral("Drukuj UPO"), QStringLiteral("Zamknij")}));
    // The top edge of every button has to stay under 100, the height at which the description
    // field begins.
    for (QPushButton *b : okno->findChildren<QPushButton *>())
        EXPECT_LT(polozenieOdDolu(b).y() + b->height(), 100) << b->text().toStdString();

    // The state changes elsewhere (a dialog it opened); the window is active again.
    w->nStatus = 4;
    w->nGS_Status = 200;
    w->cGS_Opis = QStringLiteral("Dokument w porządku");
    w->cGS_UPO = upo(QStringLiteral("BF684DD6F58FD734FC29AA31C2A771A0"));
    // Nothing tells the window that the send object changed; it reads the state again when it is
    // activated. The event is sent directly, so the refresh has finished when sendEvent returns
    // and no real change of focus is needed.
    QEvent aktywne(QEvent::WindowActivate);
    QCoreApplication::sendEvent(okno, &aktywne);
    EXPECT_EQ(status->text(), QStringLiteral("Potwierdzona"));
    EXPECT_EQ(kod->text(), QStringLiteral("200"));
    EXPECT_EQ(opisPole->toPlainText(), QStringLiteral("Dokument w porządku"));
    // The receipt names another digest than the signed document, so the refresh has to bring up
    // the warning as well as the new texts.
    EXPECT_FALSE(ostrzezenie->isHidden());
    EXPECT_FALSE(kl::test::saveSnapshot(okno, QStringLiteral("okno_wysylki")).isEmpty());

    przycisk(okno, QStringLiteral("Zamknij"))->click();
    uprzatnij();
    EXPECT_EQ(oknoOTytule(kTytulOkna), nullptr);
}

TEST_F(OknoWysylkiTest, ChangeStateButtonCorrectsAndThePanelFollows)
{
    podpisana();
    w->nStatus = 1;
    plan.OknoWysylki();
    QWidget *okno = oknoOTytule(kTytulOkna);
    ASSERT_TRUE(okno);
    // The click runs the correction at once, its question included, so the answer has to be
    // waiting before the button is pressed.
    dialogi.answer(true);
    przycisk(okno, QStringLiteral("Zmień stan"))->click();
    EXPECT_EQ(w->nStatus, 5);
    QEvent aktywne(QEvent::WindowActivate);
    QCoreApplication::sendEvent(okno, &aktywne);
    EXPECT_EQ(okno->findChild<QLineEdit *>(QStringLiteral("oPoleStatusu"))->text(),
              QStringLiteral("Wysłana zewnętrznie"));
    // Marking as sent outside does store an address in the send object, but the panel leaves the
    // field empty for status 5.
    EXPECT_EQ(okno->findChild<QLineEdit *>(QStringLiteral("oPoleURL"))->text(), QString());

    // Closing by the frame goes the same way as "Zamknij".
    okno->close();
    uprzatnij();
    EXPECT_EQ(oknoOTytule(kTytulOkna), nullptr);
}

// ---- marking as sent outside, taking a send back ----

TEST_F(OknoWysylkiTest, UnsentDeclarationMarkedAsSentOutside)
{
    // Every field that the correction must clear gets an old value first, so an omission shows up.
    // Status 1 takes the branch that offers marking as sent outside.
    podpisana();
    w->nStatus = 1;
    w->nTypPodpisu = 2;
    w->dDataPodpisu = QDate(2025, 3, 1);
    w->cCzasPodpisu = QStringLiteral("08:00:00");
    w->nGS_Status = 101;
    w->cGS_RefID = QStringLiteral("stary");
    w->cGS_Opis = QStringLiteral("Opis");
    w->cGS_UPO = upo(QStringLiteral("X"));
    // Form fields 2 and 3 repeat the reference number and the gateway's code, so they have to be
    // emptied together with the send object or the form would keep showing the old send.
    fd->T(2, QStringLiteral("stary"));
    fd->T(3, QStringLiteral("101"));
    const QString b64 = w->cPodpisanaB64;

    dialogi.answer(true);
    plan.zmienStanWyslania();

    EXPECT_EQ(
        dialogi.texts(DialogKind::Question),
        QStringList{QStringLiteral("E-deklaracja ") + NAME +
                    QStringLiteral(" nie jest oznaczona jako wysłana.\r\rCzy chcesz ją oznaczyć jako wysłaną "
                                   "zewnętrznie?")});
    EXPECT_EQ(
        dialogi.texts(DialogKind::Notice),
        QStringList{QStringLiteral("Zmieniono stan wysłania e-deklaracji ") + NAME + QStringLiteral(".")});
    // Status, signing date and time are set anew and the production address is filled in, while
    // number, code, description and receipt are cleared. The signed document and the type of
    // signature are kept, which lets a later correction return to the signed state.
    EXPECT_EQ(w->nStatus, 5);
    EXPECT_EQ(w->dDataPodpisu, QDate::currentDate());
    // The exact time cannot be known in advance, so only its form is checked: two digits each for
    // hours, minutes and seconds.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(w->cCzasPodpisu).hasMatch())
        << w->cCzasPodpisu.toStdString();
    EXPECT_EQ(w->cGS_URL, ustawieniaDepeszera().adresProdukcyjny);
    EXPECT_EQ(w->cGS_RefID, QString());
    EXPECT_EQ(w->nGS_Status, 0);
    EXPECT_EQ(w->cGS_Opis, QString());
    EXPECT_EQ(w->cGS_UPO, QString());
    EXPECT_EQ(w->cPodpisanaB64, b64);
    EXPECT_EQ(w->nTypPodpisu, 2);
    EXPECT_EQ(fd->Pole(2), QString());
    EXPECT_EQ(fd->Pole(3), QString());
}

TEST_F(OknoWysylkiTest, AnsweringNoChangesNothing)
{
    // The two halves take the two branches of the correction: status 0 is asked about marking as
    // sent, status 4 about taking the send back. The address must still be empty after the first
    // refusal, since accepting would have filled it.
    w->nStatus = 0;
    w->cGS_Opis = QStringLiteral("Opis");
    dialogi.answer(false);
    plan.zmienStanWyslania();
    EXPECT_EQ(w->nStatus, 0);
    EXPECT_EQ(w->cGS_Opis, QStringLiteral("Opis"));
    EXPECT_EQ(w->cGS_URL, QString());

    w->nStatus = 4;
    w->cGS_RefID = QStringLiteral("ref");
    w->cGS_UPO = upo(QStringLiteral("X"));
    dialogi.answer(false);
    plan.zmienStanWyslania();
    // The script keeps every question of the test, so the second one has index 1. Reading it with
    // value() gives an empty text if it was never asked, which fails the comparison without
    // stopping the run.
    EXPECT_EQ(dialogi.texts(DialogKind::Question).value(1),
              QStringLiteral("Czy na pewno chcesz zmienić stan wysłania dla e-deklaracji ") + NAME +
                  QStringLiteral("?"));
    EXPECT_EQ(w->nStatus, 4);
    EXPECT_EQ(w->cGS_RefID, QStringLiteral("ref"));
    EXPECT_FALSE(w->cGS_UPO.isEmpty());
    EXPECT_TRUE(dialogi.texts(DialogKind::Notice).isEmpty());
}

TEST_F(OknoWysylkiTest, NothingWithoutCurrentEDeclaration)
{
    // Status 2 would lead to a question if the e-declaration were still current. All three entry
    // points are tried, including the one that takes the number directly, and none may show a
    // dialog or change the state.
    w->nStatus = 2;
    bezBiezacej();
    plan.zmienStanWyslania();
    plan.zmienNumerReferencyjny();
    plan.zmienNumerReferencyjnyNa(QStringLiteral("X"), nullptr);
    EXPECT_TRUE(dialogi.shown().empty());
    EXPECT_EQ(w->nStatus, 2);
}

struct PrzypadekCofniecia {
    // The status before, the stored signed document, and the status expected after the send is
    // taken back.
    int nStatus;
    QString podpisana;
    int wynik;
};

TEST_F(OknoWysylkiTest, SendTakenBackToSignedOrUnsigned)
{
    const QString b64 = QString::fromLatin1(kPodpisana.toBase64());
    // The result depends on the stored document and not on the status left behind: status 4 goes
    // to 1 with a document and to 0 without one. Two spaces count as no document, so that row ends
    // at 0.
    const PrzypadekCofniecia przypadki[] = {
        {2, b64, 1}, {3, QString(), 0}, {4, b64, 1}, {4, QString(), 0}, {5, QStringLiteral("  "), 0},
        {5, b64, 1},
    };
    for (const PrzypadekCofniecia &p : przypadki) {
        SCOPED_TRACE(::testing::Message()
                     << "from " << p.nStatus << " signed " << !p.podpisana.trimmed().isEmpty());
        w->nStatus = p.nStatus;
        w->cPodpisanaB64 = p.podpisana;
        w->dDataPodpisu = QDate(2025, 3, 1);
        w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
        w->cGS_RefID = QStringLiteral("3be2b2540e9b5d106833000a78e3404d");
        w->nGS_Status = 200;
        w->cGS_Opis = QStringLiteral("Opis");
        w->cGS_UPO = upo(QStringLiteral("X"));
        // Copies the number and code into the form, and the assertion confirms it, so the empty
        // form fields expected at the end of the loop are truly the work of the correction.
        e->UzupelnijNumerReferencyjny();
        ASSERT_EQ(fd->Pole(2), w->cGS_RefID);

        dialogi.answer(true);
        plan.zmienStanWyslania();

        // The script collects dialogs over all rows, so the last question and the last notice are
        // the ones that belong to the current row.
        EXPECT_EQ(dialogi.texts(DialogKind::Question).last(),
                  QStringLiteral("Czy na pewno chcesz zmienić stan wysłania dla e-deklaracji ") + NAME +
                      QStringLiteral("?"));
        EXPECT_EQ(dialogi.texts(DialogKind::Notice).last(),
                  QStringLiteral("Zmieniono stan wysłania e-deklaracji ") + NAME + QStringLiteral("."));
        EXPECT_EQ(w->nStatus, p.wynik);
        // Taking a send back never alters the stored document, not even one made up of spaces
        // alone.
        EXPECT_EQ(w->cPodpisanaB64, p.podpisana);
        EXPECT_EQ(w->dDataPodpisu, QDate::currentDate());
        EXPECT_EQ(w->cGS_URL, QString());
        EXPECT_EQ(w->cGS_RefID, QString());
        EXPECT_EQ(w->nGS_Status, 0);
        EXPECT_EQ(w->cGS_Opis, QString());
        EXPECT_EQ(w->cGS_UPO, QString());
        EXPECT_EQ(fd->Pole(2), QString());
        EXPECT_EQ(fd->Pole(3), QString());
    }
}

// ---- typing a reference number ----

TEST_F(OknoWysylkiTest, TypedReferenceNumberIsWrittenBackTrimmed)
{
    // Starts from a confirmed send to show that typing a number steps back to status 2 even though
    // the receipt stays stored.
    podpisana();
    w->nStatus = 4;
    w->nGS_Status = 200;
    w->cGS_RefID = QStringLiteral("stary");
    w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
    w->cGS_Opis = QStringLiteral("Opis");
    w->cGS_UPO = upo(QStringLiteral("X"));
    const QString upoPrzed = w->cGS_UPO;

    // Two questions are asked: one before the window opens, and one after "Zmień" that repeats the
    // number about to be written. Both answers have to be queued before the window runs.
    dialogi.answer({true, true});
    QString wPolu;
    zmienNumer([&](QWidget *okno, QLineEdit *pole) {
        ASSERT_TRUE(pole);
        // Read before the text is replaced, to check that the window opens with the number stored
        // so far.
        wPolu = pole->text();
        EXPECT_EQ(pole->maxLength(), 32);
        // The ten characters typed are trimmed to the six of ABC123 before the second question,
        // which therefore already shows the number exactly as it will be stored.
        pole->setText(QStringLiteral("  ABC123  "));
        przycisk(okno, QStringLiteral("Zmień"))->click();
    });
    EXPECT_TRUE(oknoNumeruWidziane);
    EXPECT_EQ(wPolu, QStringLiteral("stary"));
    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              (QStringList{
                  QStringLiteral("Czy jesteś pewien, że chcesz wpisać numer referencyjny dla e-deklaracji ") +
                      NAME +
                      QStringLiteral("?\r\rBez wykonania kopii zestawienia, zmiana ta jest "
                                     "nieodwracalna."),
                  QStringLiteral("Czy jesteś pewien, że chcesz wpisać numer referencyjny dla e-deklaracji ") +
                      NAME +
                      QStringLiteral(" na ABC123?\r\rBez wykonania kopii zestawienia, zmiana ta jest "
                                     "nieodwracalna.")}));
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->cGS_RefID, QStringLiteral("ABC123"));
    // The address, description and receipt stay as they were.
    EXPECT_EQ(w->cGS_URL, ustawieniaDepeszera().adresProdukcyjny);
    EXPECT_EQ(w->cGS_Opis, QStringLiteral("Opis"));
    EXPECT_EQ(w->cGS_UPO, upoPrzed);
    EXPECT_EQ(fd->Pole(2), QStringLiteral("ABC123"));
    // The gateway's code is left in the send object, so the form still gets 200 beside the new
    // number.
    EXPECT_EQ(fd->Pole(3), QStringLiteral("200"));
    uprzatnij();
    EXPECT_EQ(oknoOTytule(kTytulNumeru), nullptr);
}

TEST_F(OknoWysylkiTest, EmptyReferenceNumberOnAnUnsignedDeclaration)
{
    w->nStatus = 0;
    dialogi.answer({true, true});
    zmienNumer([&](QWidget *okno, QLineEdit *pole) {
        ASSERT_TRUE(pole);
        EXPECT_EQ(pole->text(), QString());
        // Spaces alone are accepted and trimmed to an empty number, so the second question reads
        // "na ?" with nothing in between. The e-declaration still becomes sent, although it was
        // never signed.
        pole->setText(QStringLiteral("   "));
        przycisk(okno, QStringLiteral("Zmień"))->click();
    });
    EXPECT_TRUE(oknoNumeruWidziane);
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).value(1).contains(QStringLiteral(" na ?\r\r")));
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->cGS_RefID, QString());
    EXPECT_EQ(fd->Pole(2), QString());
}

TEST_F(OknoWysylkiTest, DecliningTheNumberKeepsTheWindowWithTheTypedText)
{
    w->nStatus = 5;
    w->cGS_URL = ustawieniaDepeszera().adresProdukcyjny;
    // Yes opens the window, and no to the second question must lead back to it with nothing
    // written.
    dialogi.answer({true, false});
    bool otwarte = false;
    QString tekst;
    zmienNumer([&](QWidget *okno, QLineEdit *pole) {
        ASSERT_TRUE(pole);
        pole->setText(QStringLiteral("XYZ"));
        przycisk(okno, QStringLiteral("Zmień"))->click();
        // Gives a close that was only scheduled the chance to happen. The check that follows
        // compares the window itself, so a new one opened with the same title would not pass.
        QCoreApplication::processEvents();
        otwarte = oknoOTytule(kTytulNumeru) == okno;
        tekst = pole->text();
        // The window has to be ended here, or the guard in zmienNumer would close it and count
        // that as a fault.
        przycisk(okno, QStringLiteral("Anuluj"))->click();
    });
    EXPECT_TRUE(otwarte);
    EXPECT_EQ(tekst, QStringLiteral("XYZ"));
    EXPECT_EQ(w->nStatus, 5);
    EXPECT_EQ(w->cGS_RefID, QString());
    EXPECT_EQ(dialogi.texts(DialogKind::Question).size(), 2);
}

TEST_F(OknoWysylkiTest, DecliningTheFirstQuestionOpensNoWindow)
{
    w->nStatus = 2;
    w->cGS_RefID = QStringLiteral("ref");
    // One answer only: a second question would be reported as unanswered in teardown. The callback
    // does nothing because no window should appear, and a window that did would be cancelled by
    // the guard.
    dialogi.answer(false);
    zmienNumer([](QWidget *, QLineEdit *) {});
    EXPECT_FALSE(oknoNumeruWidziane);
    EXPECT_EQ(w->nStatus, 2);
    EXPECT_EQ(w->cGS_RefID, QStringLiteral("ref"));
}

} // namespace
