/*
 * Tests signing of a PIT-37 e-declaration at two levels: SignWithXades() on a bare XML document,
 * and the register plan that wraps it in questions, messages and stored state. A scripted dialog
 * object supplies the answers and collects the texts, while a password callback stands in for the
 * user. The fixture builds one declaration and installs global settings that its teardown must
 * undo; a derived fixture adds firm tables for the amount lookup. Qualified signatures are then
 * checked independently with xmlsec, and authorisation data by reading the stored Base64 document
 * back. Window tests schedule their step before the blocking call that opens the window.
 */
#include "annual/edeclaration/EDeklaracja.h"
#include "annual/edeclaration/EDeklaracjaIdentyfikator.h"
#include "annual/edeclaration/EDeklaracjaPodmiot.h"
#include "annual/edeclaration/EDeklaracjaWysylka.h"
#include "annual/edeclaration/register/PlanEDeklaracji.h"
#include "annual/edeclaration/register/tests/PodpisTestowy.h"
#include "annual/edeclaration/tests/PodatnikTestowy.h"
#include "annual/edeclaration/tests/Slowniki.h"
#include "annual/engine/FormularzDane.h"
#include "annual/engine/FormularzZestawienie.h"
#include "annual/engine/ZmienneFormularzy.h"
#include "annual/forms/pit37/EDeklaracjaPit37.h"
#include "annual/profile/YearProfile.h"
#include "annual/shell/ZmiennePubliczne.h"
#include "annual/shell/startup/ZmienneProgramu.h"
#include "runtime/dbf/DbfTable.h"
#include "runtime/workarea/WorkArea.h"
#include "suite/core/documents/PodpisXades.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/core/waiting/ObserwatorOkien.h"
#include "suite/functions/ScriptedDialogs.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"
#include "suite/functions/tables/Xql.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <libxml/parser.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <gtest/gtest.h>

using namespace kl;
using kl::test::CertyfikatTestowy;
using kl::test::Haslo;
using kl::test::kHaslo;

namespace {

// Two carriage returns separate the paragraphs of a message. Expected dialog texts are compared
// whole, so this separator has to match exactly.
const QString kDwa = QString(2, QChar(13));

// The parse result is dereferenced unchecked, so pass only well-formed decimal literals such as
// "3335.00".
Decimal kw(const char *s)
{
    return *Decimal::parse(std::string_view(s));
}

// blad is filled only when the check could not be carried out. A signature that was checked and
// found wrong leaves poprawny false and blad empty, which lets a failed assertion tell the two
// cases apart.
struct Weryfikacja {
    bool poprawny = false;
    QString blad;
};

// Checks the signed document with xmlsec against the certificate's key.
Weryfikacja zweryfikuj(const QByteArray &podpisany, const QByteArray &pem)
{
    Weryfikacja w;
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network while it reads the
    // document.
    xmlDocPtr doc =
        xmlReadMemory(podpisany.constData(), int(podpisany.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc) {
        w.blad = QStringLiteral("not XML");
        return w;
    }
    xmlNodePtr korzen = xmlDocGetRootElement(doc);
    // Without a DTD libxml2 does not know which attributes are identifiers. Registering "Id" lets
    // the signature's references of the form "#..." find their targets; without it verification
    // could not resolve them.
    const xmlChar *idy[] = {BAD_CAST "Id", nullptr};
    xmlSecAddIDs(doc, korzen, idy);
    xmlNodePtr podpis = xmlSecFindNode(korzen, xmlSecNodeSignature, xmlSecDSigNs);
    xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
    // Setting the key here ties the check to the given certificate instead of a key taken from the
    // document's own KeyInfo. The context owns the key from now on and frees it in
    // xmlSecDSigCtxDestroy().
    ctx->signKey = xmlSecOpenSSLAppKeyLoadMemory(reinterpret_cast<const xmlSecByte *>(pem.constData()),
                                                 static_cast<xmlSecSize>(pem.size()),
                                                 xmlSecKeyDataFormatCertPem, nullptr, nullptr, nullptr);
    // A negative return means the processing itself broke down. A digest or signature mismatch
    // still returns normally and shows only in ctx->status, so both have to be looked at.
    if (!podpis || !ctx->signKey)
        w.blad = QStringLiteral("no signature or key");
    else if (xmlSecDSigCtxVerify(ctx, podpis) < 0)
        w.blad = QStringLiteral("verification failed to run");
    else
        w.poprawny = ctx->status == xmlSecDSigStatusSucceeded;
    // The context goes first because it refers to nodes of the document freed after it.
    xmlSecDSigCtxDestroy(ctx);
    xmlFreeDoc(doc);
    return w;
}

QByteArray zBase64(const QString &b64)
{
    return QByteArray::fromBase64(b64.toLatin1());
}

// Covers the whole signed result: it verifies, keeps the content readable, names the right
// algorithm and certificate, and stops verifying after a change of one digit.
TEST(SignWithXades, SignsEnvelopingXadesThatXmlsecVerifiesAndATamperedCopyFails)
{
    CertyfikatTestowy c;
    XMLDOCUMENT d;
    // The Polish letters make the test sensitive to encoding: they must survive signing, Base64
    // and reading back as UTF-8.
    ASSERT_TRUE(d.load({}, QStringLiteral("<Deklaracja xmlns=\"http://crd.gov.pl/wzor/x/\"><Pole>Żółć 12"
                                          "</Pole></Deklaracja>")));
    Haslo h;
    const QString b64 = SignWithXades(d, QStringLiteral("qualified"), c.ustawienia(), h.funkcja());
    ASSERT_FALSE(b64.isEmpty()) << ostatniBladPodpisuXades().toStdString();
    // Comparing the whole list proves the password was asked for exactly once, with the
    // certificate file named in the question.
    EXPECT_EQ(h.pytania, QStringList{QStringLiteral("Hasło do pliku certyfikatu ") + c.plik});
    const QByteArray xml = zBase64(b64);
    // The password must not find its way into the signed output.
    EXPECT_FALSE(xml.contains(kHaslo));

    const Weryfikacja w = zweryfikuj(xml, c.pemCertyfikatu);
    EXPECT_TRUE(w.poprawny) << w.blad.toStdString();

    XMLDOCUMENT s;
    ASSERT_TRUE(s.load({}, QString::fromUtf8(xml)));
    // The declaration sits inside Signature/Object, so the signature is the root and envelops the
    // content. The path carries no prefixes although the two elements belong to different
    // namespaces.
    EXPECT_EQ(s.selectSingleNode(QStringLiteral("/Signature/Object/Deklaracja/Pole"), true)->getValue(),
              QStringLiteral("Żółć 12"));
    EXPECT_EQ(s.selectSingleNode(QStringLiteral("/Signature/SignedInfo/SignatureMethod"), true)
                  ->getAtribute(QStringLiteral("Algorithm")),
              QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256"));
    const XmlNode wlasciwosci = s.selectSingleNode(
        QStringLiteral("/Signature/Object/QualifyingProperties/SignedProperties/SignedSignatureProperties"),
        true);
    // An assertion that stops the test, because the node is dereferenced in the lines that follow.
    ASSERT_TRUE(wlasciwosci);
    EXPECT_FALSE(wlasciwosci->selectValue(QStringLiteral("SigningTime"), true).isEmpty());
    EXPECT_EQ(wlasciwosci->selectValue(
                  QStringLiteral("SigningCertificate/Cert/IssuerSerial/X509SerialNumber"), true),
              QStringLiteral("4711"));
    // The certificate digest is that of the signer's certificate.
    BIO *b = BIO_new_mem_buf(c.pemCertyfikatu.constData(), int(c.pemCertyfikatu.size()));
    X509 *cert = PEM_read_bio_X509(b, nullptr, nullptr, nullptr);
    BIO_free(b);
    unsigned char *der = nullptr;
    // With a null output pointer i2d_X509 allocates the DER buffer itself and returns its length,
    // hence the OPENSSL_free() once the digest is taken.
    const int dl = i2d_X509(cert, &der);
    // SHA-256 yields 32 bytes. The signature stores those raw bytes as Base64, 44 characters, not
    // as hexadecimal text.
    unsigned char skrot[32];
    unsigned int ds = 0;
    EVP_Digest(der, size_t(dl), skrot, &ds, EVP_sha256(), nullptr);
    OPENSSL_free(der);
    X509_free(cert);
    EXPECT_EQ(
        wlasciwosci->selectValue(QStringLiteral("SigningCertificate/Cert/CertDigest/DigestValue"), true),
        QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(skrot), int(ds)).toBase64()));
    EXPECT_EQ(s.select(QStringLiteral("/Signature/KeyInfo/X509Data/X509Certificate"), true).size(), 1u);

    QByteArray zmieniony = xml;
    // The replacement has the same length and leaves the XML well formed, so only the digest can
    // fail. Were the text not found, the copy would still verify and the expectation below would
    // catch it.
    zmieniony.replace("12</Pole>", "13</Pole>");
    EXPECT_FALSE(zweryfikuj(zmieniony, c.pemCertyfikatu).poprawny);
}

// Whatever stops the signing, the result is an empty string plus an error text. The table varies
// one condition at a time against an otherwise valid set of certificate, password and type.
TEST(SignWithXades, MakesNoSignatureWithoutTheKeyOrTheRightPassword)
{
    CertyfikatTestowy c;
    XMLDOCUMENT d;
    ASSERT_TRUE(d.load({}, QStringLiteral("<Deklaracja/>")));
    struct Przypadek {
        const char *opis;
        QString plik;
        // std::nullopt stands for a user who gives no password, which differs from giving a wrong
        // one.
        std::optional<QByteArray> haslo;
        QString typ;
    };
    const Przypadek przypadki[] = {
        {"wrong password", c.plik, QByteArray("zle"), QStringLiteral("qualified")},
        {"password not given", c.plik, std::nullopt, QStringLiteral("qualified")},
        {"no file set", QString(), QByteArray(kHaslo), QStringLiteral("qualified")},
        {"file missing", c.plik + QStringLiteral(".brak"), QByteArray(kHaslo), QStringLiteral("qualified")},
        {"trusted profile", c.plik, QByteArray(kHaslo), QStringLiteral("external")},
    };
    for (const Przypadek &p : przypadki) {
        // Settings and password callback are fresh for each row, so nothing carries over from the
        // row before.
        UstawieniaPodpisuXades u;
        u.plikPKCS12 = p.plik;
        Haslo h;
        h.odpowiedz = p.haslo;
        EXPECT_TRUE(SignWithXades(d, p.typ, u, h.funkcja()).isEmpty()) << p.opis;
        EXPECT_FALSE(ostatniBladPodpisuXades().isEmpty()) << p.opis;
        // The error text may be shown to the user, so it must not repeat the real password.
        EXPECT_FALSE(ostatniBladPodpisuXades().contains(QString::fromLatin1(kHaslo))) << p.opis;
    }
    // A PKCS#11 module that is not there signs nothing either.
    UstawieniaPodpisuXades u;
    u.zrodlo = UstawieniaPodpisuXades::Zrodlo::PKCS11;
    // Appending ".so" to the certificate's path gives a module name that does not exist there.
    u.modulPKCS11 = c.plik + QStringLiteral(".so");
    Haslo h;
    EXPECT_TRUE(SignWithXades(d, QStringLiteral("qualified"), u, h.funkcja()).isEmpty());
    // Loading the module fails before the password is needed, so the callback must not have been
    // called.
    EXPECT_TRUE(h.pytania.isEmpty());
    EXPECT_TRUE(ostatniBladPodpisuXades().startsWith(QStringLiteral("nie można załadować modułu PKCS#11")));
    // The modules p11-kit has registered: this machine has no token with a signing key.
    u.modulPKCS11.clear();
    EXPECT_TRUE(SignWithXades(d, QStringLiteral("qualified"), u, h.funkcja()).isEmpty());
    // With no path set, loading a named module is not the step that fails. Signing still gives
    // nothing, but the error has to come from somewhere else, so it must not begin with the
    // loading message.
    EXPECT_FALSE(ostatniBladPodpisuXades().startsWith(QStringLiteral("nie można załadować")))
        << ostatniBladPodpisuXades().toStdString();
}

// The model year's profile with the PIT-37 e-declaration.
class ProfilPit37 {
public:
    // Registers a factory that builds the PIT-37 declaration from a form's data, freezes the
    // profile and only then installs it. The explicit pointer cast gives the lambda the base class
    // as its return type.
    ProfilPit37()
    {
        auto p = YearProfile::dlaRoku(2024);
        p->ustawEDeklaracje(QStringLiteral("EDeklaracjaPit37"), [](FormularzDane &fd) {
            return std::static_pointer_cast<EDeklaracja>(std::make_shared<EDeklaracjaPit37>(&fd));
        });
        p->zamroz();
        m_poprzedni = zainstalujProfil(p);
    }
    // The installed profile is global, so the one found at construction is put back for the tests
    // that follow.
    ~ProfilPit37() { zainstalujProfil(m_poprzedni); }

private:
    std::shared_ptr<const YearProfile> m_poprzedni;
};

// An open set with one filer's PIT-37 e-declaration selected in the
// register's list.
class PodpisPlanu : public ::testing::Test {
protected:
    // The order matters: the filer's data and the PIT-37 flag come before the forms are created,
    // the form's fields are filled next, and the declaration is created from the filled form last.
    void SetUp() override
    {
        // Index 1 is the same filer that ZnajdzFormularz() is asked for below.
        kl::test::podatniczkaTestowa(z->aDaneOsobowe[1]);
        z->lPit37[1] = true;
        z->StworzFormularze();
        const auto fd = z->ZnajdzFormularz(1, QStringLiteral("PIT37"));
        ASSERT_TRUE(fd);
        fd->T(5, QStringLiteral("2024"));
        fd->T(6, QStringLiteral("Urząd Skarbowy w Bolesławcu"));
        fd->TSub(7, 1, QStringLiteral("1"));
        fd->TSub(9, 1, QStringLiteral("1"));
        e = fd->StworzEDeklaracje();
        ASSERT_TRUE(e);
        z->aEDeklaracje = {e};
        // The active set is shared global state. It holds its own reference to z until TearDown()
        // resets it.
        oAktywneZestawienie() = z;
        // A plain pointer to the fixture's widget, cleared again in TearDown(). The chosen
        // declaration is set both as the selected row and in oWybranaEDeklaracja, so a test that
        // wants nothing chosen must clear both.
        plan.oLista = &lista;
        lista.addTopLevelItem(new QTreeWidgetItem(QStringList{e->PobierzNazweDoListy()}));
        lista.topLevelItem(0)->setSelected(true);
        plan.oWybranaEDeklaracja = e;
        ustawUstawieniaPodpisuXades(c.ustawienia());
        // The callback reads h at the moment it is called, so a test can change h.odpowiedz later
        // and still affect the next signing. The previous callback is kept for TearDown().
        poprzednie = ustawPodawanieHaslaPodpisu(h.funkcja());
        nazwa = e->PobierzNazweDoWyswietlenia().trimmed();
    }
    // Undoes the global settings while the members are still alive. The password callback refers
    // to h, so it must be out of place before h is destroyed.
    void TearDown() override
    {
        ustawPodawanieHaslaPodpisu(poprzednie);
        ustawUstawieniaPodpisuXades(std::nullopt);
        plan.oLista = nullptr;
        oAktywneZestawienie().reset();
    }
    EDeklaracjaWysylka &wysylka() { return *e->Wysylka(); }
    // Walks from the declaration's subject to the natural person in it, whose NIP or PESEL choice
    // the identifier test sets.
    std::shared_ptr<EDeklaracjaIdentyfikatorOsobyFizycznej> osoba()
    {
        return czesc<EDeklaracjaIdentyfikatorOsobyFizycznej>(
            czesc<EDeklaracjaOsobaFizyczna>(e->oPodmiot)->oOsoba);
    }
    // Builds the failure text as the plan words it: the declaration's name, a full stop, two
    // carriage returns, then the reason.
    QString porazka(const QString &powod) const
    {
        return QStringLiteral("Nie udało się podpisać e-deklaracji ") + nazwa + QLatin1Char('.') + kDwa +
               powod;
    }

    CertyfikatTestowy c;
    Haslo h;
    PodawanieHaslaPodpisu poprzednie;
    // Declared before z, e and plan, so the profile is installed before SetUp() creates the
    // declaration and is removed only after those members are gone.
    ProfilPit37 profil;
    std::shared_ptr<FormularzZestawienie> z = std::make_shared<FormularzZestawienie>();
    std::shared_ptr<EDeklaracja> e;
    QTreeWidget lista;
    PlanEDeklaracji plan;
    // Answers and records dialogs for the whole test. A ScriptedDialogs created later inside a
    // test takes over, and its lists start empty.
    ScriptedDialogs dialogi;
    QString nazwa;
};

// Follows one declaration through a first signing, a repeat that is declined, and a repeat that
// fails. The first signature has to outlast both repeats.
TEST_F(PodpisPlanu, QualifiedSignatureOfThePit37IsStoredAndVerifies)
{
    // Kept to show at the end of the first signing that the declaration's own document was not
    // altered; the signature goes only into the stored copy.
    const QString przed = e->oXMLDocument->Save();
    plan.podpiszPodpisem(QStringLiteral("qualified"));
    ASSERT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Podpisano e-deklarację ") + nazwa + QLatin1Char('.')});
    // Status 1 means signed. Signature type 1 is the qualified one, while the authorisation-data
    // tests expect type 2.
    EXPECT_EQ(wysylka().nStatus, 1);
    EXPECT_EQ(wysylka().nTypPodpisu, 1);
    EXPECT_EQ(wysylka().dDataPodpisu, QDate::currentDate());
    // QTime::fromString() gives an invalid time for text that does not fit the format, so this
    // checks the format as well as the value.
    EXPECT_TRUE(QTime::fromString(wysylka().cCzasPodpisu, QStringLiteral("HH:mm:ss")).isValid())
        << wysylka().cCzasPodpisu.toStdString();
    const QByteArray xml = zBase64(wysylka().cPodpisanaB64);
    const Weryfikacja w = zweryfikuj(xml, c.pemCertyfikatu);
    EXPECT_TRUE(w.poprawny) << w.blad.toStdString();
    XMLDOCUMENT s;
    ASSERT_TRUE(s.load({}, QString::fromUtf8(xml)));
    EXPECT_TRUE(s.selectSingleNode(QStringLiteral("/Signature/Object/Deklaracja/Podmiot1"), true));
    EXPECT_EQ(e->oXMLDocument->Save(), przed);

    // Signing again asks first; no keeps the signature and asks nothing more.
    const QString pierwszy = wysylka().cPodpisanaB64;
    // Answers are queued before the call, since the question is raised and answered inside it.
    dialogi.answer(false);
    plan.podpiszPodpisem();
    EXPECT_EQ(dialogi.texts(DialogKind::Question),
              QStringList{QStringLiteral("Czy na pewno chcesz ponownie podpisać e-deklarację ") + nazwa +
                          QLatin1Char('?')});
    EXPECT_EQ(wysylka().cPodpisanaB64, pierwszy);
    // Yes with a wrong password fails and keeps the earlier signature.
    h.odpowiedz = QByteArray("zle");
    dialogi.answer(true);
    plan.podpiszPodpisem();
    // value(0) gives an empty string when no failure was shown, so the comparison fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(dialogi.texts(DialogKind::Failure).value(0),
              porazka(QStringLiteral("Błąd w czasie podpisywania.")));
    EXPECT_EQ(wysylka().nStatus, 1);
    EXPECT_EQ(wysylka().cPodpisanaB64, pierwszy);
}

// Runs failures in the signing step and refusals because of the status through the same checks:
// one message, the status as before, and no signature stored.
TEST_F(PodpisPlanu, FailedOrRefusedSigningLeavesTheStateAsItWas)
{
    struct Przypadek {
        const char *opis;
        int status;
        std::optional<QByteArray> haslo;
        QString typ;
        QString komunikat;
    };
    // Rows with status 0 get as far as signing and fail there. Statuses 2 and 5 are refused
    // beforehand with a different message, even though their password and type are valid.
    const Przypadek przypadki[] = {
        {"wrong password", 0, QByteArray("zle"), QStringLiteral("qualified"),
         porazka(QStringLiteral("Błąd w czasie podpisywania."))},
        {"password not given", 0, std::nullopt, QStringLiteral("qualified"),
         porazka(QStringLiteral("Błąd w czasie podpisywania."))},
        {"trusted profile", 0, QByteArray(kHaslo), QStringLiteral("external"),
         porazka(QStringLiteral("Błąd w czasie podpisywania."))},
        {"sent", 2, QByteArray(kHaslo), QStringLiteral("qualified"),
         QStringLiteral("Nie można podpisać wysłanej e-deklaracji ") + nazwa + QLatin1Char('.')},
        {"sent outside", 5, QByteArray(kHaslo), QStringLiteral("qualified"),
         QStringLiteral("Nie można podpisać wysłanej e-deklaracji ") + nazwa + QLatin1Char('.')},
    };
    for (const Przypadek &p : przypadki) {
        ScriptedDialogs d;
        // Clear first, then set the status: the other way round the clearing would wipe the status
        // the row needs.
        wysylka().Czysc();
        wysylka().nStatus = p.status;
        h.odpowiedz = p.haslo;
        plan.podpiszPodpisem(p.typ);
        EXPECT_EQ(d.texts(DialogKind::Failure), QStringList{p.komunikat}) << p.opis;
        EXPECT_EQ(wysylka().nStatus, p.status) << p.opis;
        EXPECT_EQ(wysylka().nTypPodpisu, 0) << p.opis;
        EXPECT_TRUE(wysylka().cPodpisanaB64.isEmpty()) << p.opis;
        // No offer to send follows an e-declaration that is not signed.
        plan.OknoPodpisuZaproponujWysylke(nullptr);
        EXPECT_TRUE(d.texts(DialogKind::Question).isEmpty()) << p.opis;
    }
    // An e-declaration without its XML document cannot be signed.
    ScriptedDialogs d;
    // The last row left status 5 behind. Clearing it makes sure the refusal comes from the missing
    // document and not from the declaration counting as sent.
    wysylka().Czysc();
    e->oXMLDocument.reset();
    plan.podpiszPodpisem();
    EXPECT_EQ(d.texts(DialogKind::Failure),
              QStringList{porazka(QStringLiteral("Błąd w czasie przetwarzania bazy "
                                                 "danych."))});
    EXPECT_EQ(wysylka().nStatus, 0);
}

// Runs `krok` on the modal window of that title once it is shown.
void wOknie(const QString &tytul, std::function<void(QWidget *)> krok)
{
    // The counter lives on the heap because the function returns before the first tick, while the
    // lambda holds copies and has to change the same count on each tick. Both branches that end
    // the polling free it.
    auto *proby = new int(0);
    auto *t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [=] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == tytul) {
                // The timer is stopped before krok runs, because krok may open further dialogs
                // whose event loop would let it tick again. deleteLater() is needed since this
                // code still runs inside the timer's own signal.
                t->stop();
                t->deleteLater();
                delete proby;
                krok(w);
                return;
            }
        // At 10 ms a tick this gives up after about two seconds. If the tested call returns
        // without running an event loop the timer does not tick at all, so callers also check a
        // flag set by their step.
        if (++*proby > 200) {
            t->stop();
            t->deleteLater();
            delete proby;
            ADD_FAILURE() << "no window " << tytul.toStdString();
        }
    });
    t->start(10);
}

// Searches nested children too and compares the whole caption. Returns null when no button
// matches, so callers either check the pointer or rely on the caption being there.
QPushButton *przycisk(QWidget *okno, const QString &napis)
{
    for (QPushButton *p : okno->findChildren<QPushButton *>())
        if (p->text() == napis)
            return p;
    return nullptr;
}

// Opens the choice window twice with different permissions on the declaration, then once with
// nothing chosen.
TEST_F(PodpisPlanu, ChoiceWindowOffersTheWaysTheDeclarationAllowsAndSignsFromTheFirst)
{
    bool sprawdzone = false;
    // Scheduled before OknoPodpisu(), which does not return until the window is closed. The step
    // runs from the timer inside that call, so capturing locals by reference works.
    wOknie(QStringLiteral("Podpisywanie E-Deklaracji"), [&](QWidget *okno) {
        QPushButton *kwalifikowany = przycisk(okno, QStringLiteral("Podpis kwalifikowany"));
        QPushButton *danymi = przycisk(okno, QStringLiteral("Podpis danymi"));
        QPushButton *profilZaufany = przycisk(okno, QStringLiteral("Profil zaufany"));
        ASSERT_TRUE(kwalifikowany && danymi && profilZaufany);
        EXPECT_TRUE(kwalifikowany->isEnabled());
        EXPECT_TRUE(kwalifikowany->isDefault());
        EXPECT_TRUE(danymi->isEnabled());
        // Disabled here because the declaration does not allow the trusted profile; the second
        // opening sets lMoznaPodpisacEPUAP and expects the opposite.
        EXPECT_FALSE(profilZaufany->isEnabled());
        // Signed: the offer to send comes, declined, and the window stays.
        dialogi.answer(false);
        // click() runs the handler directly, so the signing and the offer to send are finished
        // when it returns and can be checked on the next line.
        kwalifikowany->click();
        EXPECT_EQ(dialogi.texts(DialogKind::Question),
                  QStringList{QStringLiteral("Czy chcesz przejść do okna wysyłania?")});
        EXPECT_TRUE(okno->isVisible());
        sprawdzone = true;
        // Closing the window is what lets the waiting OknoPodpisu() call return.
        okno->close();
    });
    plan.OknoPodpisu();
    EXPECT_TRUE(sprawdzone);
    EXPECT_EQ(wysylka().nStatus, 1);
    EXPECT_EQ(wysylka().nTypPodpisu, 1);

    // A declaration that does not allow authorisation data shows the button
    // disabled; one that allows the trusted profile enables its button.
    e->lMoznaPodpisacDanymi = false;
    // The two permissions are swapped from the first opening, so each button is seen both enabled
    // and disabled over the test.
    e->lMoznaPodpisacEPUAP = true;
    sprawdzone = false;
    wOknie(QStringLiteral("Podpisywanie E-Deklaracji"), [&](QWidget *okno) {
        EXPECT_FALSE(przycisk(okno, QStringLiteral("Podpis danymi"))->isEnabled());
        EXPECT_TRUE(przycisk(okno, QStringLiteral("Profil zaufany"))->isEnabled());
        sprawdzone = true;
        okno->close();
    });
    plan.OknoPodpisu();
    EXPECT_TRUE(sprawdzone);

    // With nothing selected no window opens.
    lista.clearSelection();
    plan.oWybranaEDeklaracja.reset();
    plan.OknoPodpisu();
    // Covers the whole test, including the last call: no dialog appeared without an answer
    // prepared for it.
    EXPECT_TRUE(dialogi.unanswered().isEmpty());
}

// The authorisation element of the stored signed document, as
// "name=value" of its children, and its namespace.
struct DaneAutoryzujace {
    // Children in document order, joined by spaces, for example "podp:NIP=1234563218
    // podp:ImiePierwsze=Łucja". One string comparison thus checks names, values and order
    // together.
    QString dzieci;
    QString przestrzen;
    // Whether the last child of Deklaracja is the authorisation element.
    bool ostatnie = false;
    QByteArray element;
};

DaneAutoryzujace daneZPodpisanej(const EDeklaracjaWysylka &w)
{
    DaneAutoryzujace d;
    XMLDOCUMENT s;
    // An unreadable or empty stored document gives the default result, which then fails the
    // caller's comparison.
    if (!s.load({}, QString::fromUtf8(zBase64(w.cPodpisanaB64))))
        return d;
    // The root is Deklaracja itself, unlike a qualified signature, where Signature is the root and
    // wraps it.
    const XmlNode korzen = s.selectSingleNode(QStringLiteral("/Deklaracja"), true);
    const auto dzieci = korzen->getChildList();
    const XmlNode e = dzieci.back();
    d.ostatnie =
        e->name() == QLatin1String("podp:DaneAutoryzujace") || e->name() == QLatin1String("DaneAutoryzujace");
    // Names as written in the text, with their prefix; the prefix's
    // declaration is no attribute once the text is read.
    const QString tekst = QString::fromUtf8(zBase64(w.cPodpisanaB64));
    // The namespace is taken from the raw text. The pattern wants the declaration as the element's
    // sole attribute; without a match, captured(1) is empty.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<podp:DaneAutoryzujace xmlns:podp=\"([^\"]*)\">")).match(tekst);
    d.przestrzen = m.captured(1);
    QStringList l;
    for (const XmlNode &c : e->getChildList()) {
        const QString z = QStringLiteral("podp:") + c->name();
        // The prefix is added only when the raw text really contains the prefixed start tag. For a
        // child NIP, finding "<podp:NIP>" gives "podp:NIP=1234563218"; otherwise the name is used
        // as the parser returned it.
        l << (tekst.contains(QLatin1Char('<') + z + QLatin1Char('>')) ? z : c->name()) + QLatin1Char('=') +
                 c->getValue();
    }
    d.dzieci = l.join(QLatin1Char(' '));
    return d;
}

// Signs with data that agree with the form, so no question may appear. The values also show the
// normalisation: " Łucja " is stored without its spaces and 1234.5 becomes 1234.50.
TEST_F(PodpisPlanu, AuthorisationDataGoIntoTheSignedCopyOnly)
{
    const QString przed = e->oXMLDocument->Save();
    int wywolania = 0;
    ASSERT_TRUE(plan.PodpiszDanymi([&] { ++wywolania; }, QStringLiteral("1234563218"),
                                   QStringLiteral("80020112345"), QDate(1980, 2, 1),
                                   QStringLiteral(" Łucja "), QStringLiteral("Wiśniewska"), kw("1234.5")));
    // The callback passed to PodpiszDanymi() is called once after a successful signing; the
    // refusal test expects no call.
    EXPECT_EQ(wywolania, 1);
    EXPECT_EQ(dialogi.texts(DialogKind::Notice),
              QStringList{QStringLiteral("Podpisano e-deklarację ") + nazwa + QLatin1Char('.')});
    EXPECT_TRUE(dialogi.texts(DialogKind::Question).isEmpty());
    EXPECT_EQ(wysylka().nStatus, 1);
    EXPECT_EQ(wysylka().nTypPodpisu, 2);
    EXPECT_EQ(wysylka().dDataPodpisu, QDate::currentDate());
    // Eight characters, the length of a time written as HH:mm:ss.
    EXPECT_EQ(wysylka().cCzasPodpisu.size(), 8);
    const DaneAutoryzujace d = daneZPodpisanej(wysylka());
    EXPECT_TRUE(d.ostatnie);
    EXPECT_EQ(d.przestrzen, QStringLiteral("http://e-deklaracje.mf.gov.pl/Repozytorium/Definicje/Podpis/"));
    EXPECT_EQ(d.dzieci, QStringLiteral("podp:NIP=1234563218 podp:ImiePierwsze=Łucja podp:Nazwisko=Wiśniewska "
                                       "podp:DataUrodzenia=1980-02-01 podp:Kwota=1234.50"));
    EXPECT_EQ(e->oXMLDocument->Save(), przed);

    // The element is what the published signature schema asks for.
    XMLDOCUMENT s;
    ASSERT_TRUE(s.load({}, QString::fromUtf8(zBase64(wysylka().cPodpisanaB64))));
    const QString tekst = QString::fromUtf8(zBase64(wysylka().cPodpisanaB64));
    // The element is cut out of the text so that it can be validated alone. This works because it
    // declares its own prefix; taken up to the closing tag and closed again, it forms a complete
    // document.
    const qsizetype od = tekst.indexOf(QStringLiteral("<podp:DaneAutoryzujace"));
    const qsizetype doo = tekst.indexOf(QStringLiteral("</podp:DaneAutoryzujace>"));
    // indexOf() gives -1 when the element is missing, and position 0 would mean it is the root and
    // not part of the declaration.
    ASSERT_GT(od, 0);
    XMLDOCUMENT element;
    ASSERT_TRUE(element.load({}, tekst.mid(od, doo - od) + QStringLiteral("</podp:DaneAutoryzujace>")));
    // The result is optional: a validation that could not be carried out and one that found errors
    // both differ from true and fail here.
    EXPECT_EQ(
        element.schemaValidate(QStringLiteral(KL_SHARED_DIR "/protocols/e-deklaracje/sig-2008_v2-0.xsd")),
        std::optional<bool>(true))
        << element.blad().toStdString();
}

// Only the kind of identifier varies. The form's own choice wins even when a NIP is typed; without
// a choice a typed NIP is used, and with the NIP empty the PESEL takes its place.
TEST_F(PodpisPlanu, TheIdentifierFollowsTheFormsChoiceElseTheTypedNip)
{
    struct Przypadek {
        const char *opis;
        // 1 selects the PESEL; an empty Value means that the form made no choice.
        Value wybor;
        QString nip;
        QString oczekiwany;
    };
    const Przypadek przypadki[] = {
        {"form chooses PESEL", Value(Decimal(1)), QStringLiteral("1234563218"),
         QStringLiteral("podp:PESEL=80020112345")},
        {"no choice, NIP typed", Value(), QStringLiteral("1234563218"),
         QStringLiteral("podp:NIP=1234563218")},
        {"no choice, NIP emptied", Value(), QString(), QStringLiteral("podp:PESEL=80020112345")},
    };
    for (const Przypadek &p : przypadki) {
        ScriptedDialogs d;
        osoba()->nWyborNIPPESEL = p.wybor;
        // Each pass starts unsigned, so the previous row's signature does not bring up the
        // question about signing again.
        wysylka().Czysc();
        ASSERT_TRUE(plan.PodpiszDanymi({}, p.nip, QStringLiteral("80020112345"), QDate(1980, 2, 1),
                                       QStringLiteral("Łucja"), QStringLiteral("Wiśniewska"), Decimal(0)))
            << p.opis;
        // Takes the first space-separated item, the identifier: "podp:PESEL=80020112345
        // podp:ImiePierwsze=..." gives "podp:PESEL=80020112345". The next line checks the other
        // end, where a zero amount is still written out as 0.00.
        EXPECT_EQ(daneZPodpisanej(wysylka()).dzieci.section(QLatin1Char(' '), 0, 0), p.oczekiwany) << p.opis;
        EXPECT_TRUE(daneZPodpisanej(wysylka()).dzieci.endsWith(QStringLiteral("podp:Kwota=0.00"))) << p.opis;
    }
}

// Differences from the form are warnings the user may accept one by one, not errors. Refusing any
// one of them must leave the declaration unsigned.
TEST_F(PodpisPlanu, DataDifferingFromTheFormAskEachTimeAndNoStops)
{
    // The common ending of the comparison warnings; the first sentence alone names the item that
    // differs.
    const QString dalej =
        kDwa +
        QStringLiteral("Poproszę poprawić dane w danych do podpisu lub w formularzu i ponownie "
                       "utworzyć E-Deklarację.") +
        kDwa + QStringLiteral("E-Deklaracja może nie być prawidłowo przetworzona.") + kDwa +
        QStringLiteral("Czy chcesz mimo tego ostrzeżenia kontynuować?");
    // Every item differs: five questions in the form's order; no at the last stops.
    dialogi.answer({true, true, true, true, false});
    // The differences are deliberately small: the last digit of the PESEL, one day in the date,
    // and the case of one letter in the first name, which shows that names are compared with
    // regard to case.
    EXPECT_FALSE(plan.PodpiszDanymi({}, QStringLiteral("9999999999"), QStringLiteral("80020112346"),
                                    QDate(1980, 2, 2), QStringLiteral("łucja"), QStringLiteral("Nowak"),
                                    Decimal(1)));
    EXPECT_EQ(
        dialogi.texts(DialogKind::Question),
        (QStringList{
            QStringLiteral("NIP użyty do podpisu nie jest taki sam, jak wprowadzony do formularza.") + dalej,
            QStringLiteral("PESEL użyty do podpisu nie jest taki sam, jak wprowadzony do formularza.") +
                dalej,
            QStringLiteral(
                "Data urodzenia użyta do podpisu nie jest taka sama, jak wprowadzona do formularza.") +
                dalej,
            QStringLiteral("Imię użyte do podpisu nie jest takie samo, jak wprowadzone do formularza.") +
                dalej,
            QStringLiteral("Nazwisko użyte do podpisu nie jest takie samo, jak wprowadzone do formularza.") +
                dalej}));
    // Four accepted warnings store nothing once the fifth is declined.
    EXPECT_EQ(wysylka().nStatus, 0);
    EXPECT_TRUE(wysylka().cPodpisanaB64.isEmpty());

    // Yes to every question signs with the data as typed.
    ScriptedDialogs d;
    d.answer(true);
    // Here only the first name differs, again by case alone, so a single question is expected.
    ASSERT_TRUE(plan.PodpiszDanymi({}, QStringLiteral("1234563218"), QStringLiteral("80020112345"),
                                   QDate(1980, 2, 1), QStringLiteral("ŁUCJA"), QStringLiteral("Wiśniewska"),
                                   Decimal(1)));
    EXPECT_EQ(d.texts(DialogKind::Question).size(), 1);
    EXPECT_TRUE(daneZPodpisanej(wysylka()).dzieci.contains(QStringLiteral("podp:ImiePierwsze=ŁUCJA")));

    // Without a person in the form nothing can be compared: one warning.
    ScriptedDialogs bez;
    // An empty subject leaves no person to compare with, so one general warning replaces the
    // separate ones.
    e->oPodmiot = Value();
    // The declaration was signed just above; clearing it keeps the question about signing again
    // out of the list checked below.
    wysylka().Czysc();
    bez.answer(false);
    EXPECT_FALSE(plan.PodpiszDanymi({}, QStringLiteral("1234563218"), {}, QDate(1980, 2, 1),
                                    QStringLiteral("Łucja"), QStringLiteral("Wiśniewska"), Decimal(1)));
    EXPECT_EQ(bez.texts(DialogKind::Question),
              QStringList{
                  QStringLiteral("Nie jest możliwe porównanie danych do osoby wprowadzonej do formularza.") +
                  kDwa + QStringLiteral("E-Deklaracja może nie być prawidłowo przetworzona.") + kDwa +
                  QStringLiteral("Czy chcesz mimo tego ostrzeżenia kontynuować?")});
    EXPECT_EQ(wysylka().nStatus, 0);
}

// Missing or invalid data are refused outright with a failure message. Unlike a difference from
// the form, this cannot be accepted by answering a question.
TEST_F(PodpisPlanu, IncompleteAuthorisationDataAreRefusedNotSigned)
{
    const QString poczatek = QStringLiteral("Nie można podpisać e-deklaracji ") + nazwa +
                             QStringLiteral(" niekompletnymi danymi autoryzującymi.") + kDwa;
    struct Przypadek {
        const char *opis;
        QString nip, pesel;
        QDate data;
        QString imie, nazwisko;
        Decimal kwota;
        QString powod;
    };
    const QDate ur(1980, 2, 1);
    // Missing items are listed in a fixed order, as the first row shows. A first name of two
    // spaces counts as missing, and a default QDate is null and so stands for no date.
    const Przypadek przypadki[] = {
        {"nothing", {}, {}, {}, {}, {}, 0, QStringLiteral("Uzupełnij: NIP, imię, nazwisko, data urodzenia.")},
        {"no first name",
         QStringLiteral("1234563218"),
         {},
         ur,
         QStringLiteral("  "),
         QStringLiteral("Wiśniewska"),
         0,
         QStringLiteral("Uzupełnij: imię.")},
        {"no birth date",
         QStringLiteral("1234563218"),
         {},
         {},
         QStringLiteral("Łucja"),
         QStringLiteral("Wiśniewska"),
         0,
         QStringLiteral("Uzupełnij: data urodzenia.")},
        // The form identifies by NIP: a PESEL alone does not do.
        {"form's NIP emptied",
         {},
         QStringLiteral("80020112345"),
         ur,
         QStringLiteral("Łucja"),
         QStringLiteral("Wiśniewska"),
         0,
         QStringLiteral("Uzupełnij: NIP.")},
        {"negative amount",
         QStringLiteral("1234563218"),
         {},
         ur,
         QStringLiteral("Łucja"),
         QStringLiteral("Wiśniewska"),
         -1,
         QStringLiteral("Kwota przychodu nie może być ujemna.")},
    };
    for (const Przypadek &p : przypadki) {
        ScriptedDialogs d;
        int wywolania = 0;
        EXPECT_FALSE(
            plan.PodpiszDanymi([&] { ++wywolania; }, p.nip, p.pesel, p.data, p.imie, p.nazwisko, p.kwota))
            << p.opis;
        EXPECT_EQ(d.texts(DialogKind::Failure), QStringList{poczatek + p.powod}) << p.opis;
        EXPECT_TRUE(d.texts(DialogKind::Question).isEmpty()) << p.opis;
        // The callback belongs to success only, so a refusal must not call it.
        EXPECT_EQ(wywolania, 0) << p.opis;
        EXPECT_EQ(wysylka().nStatus, 0) << p.opis;
        EXPECT_TRUE(wysylka().cPodpisanaB64.isEmpty()) << p.opis;
    }
    // A document that cannot be read gives the signing failure.
    ScriptedDialogs d;
    // The document exists but is empty, so the attempt fails in the signing itself. The message is
    // written out because this path spells "E-Deklaracji" with capitals, unlike porazka().
    e->oXMLDocument = std::make_shared<XMLDOCUMENT>();
    EXPECT_FALSE(plan.PodpiszDanymi({}, QStringLiteral("1234563218"), {}, ur, QStringLiteral("Łucja"),
                                    QStringLiteral("Wiśniewska"), 0));
    EXPECT_EQ(d.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie udało się podpisać E-Deklaracji ") + nazwa + QLatin1Char('.') +
                          kDwa + QStringLiteral("Błąd w czasie podpisywania.")});
    EXPECT_EQ(wysylka().nStatus, 0);
}

// Company folders of the accounting program under a program folder: the
// program's own "Dane" and the office's firms, with FIRMA and USTAW built
// through the firm-database layer.
class FirmyKsiegowe : public PodpisPlanu {
protected:
    // Saves the global program and data folders, points them at a temporary folder and makes a
    // firm context for 2024 current. tabela() relies on that context being the current one.
    void SetUp() override
    {
        PodpisPlanu::SetUp();
        m_program = KatalogProgramu();
        m_korzen = zmienneProgramu().KatalogKorzenia;
        KatalogProgramu() = m_dir.path();
        zmienneProgramu().KatalogKorzenia = m_dir.path() + QStringLiteral("/Dane/");
        FirmContext::Settings s;
        s.root = m_dir.path();
        s.year = 2024;
        m_firma = std::make_unique<FirmContext>(s);
        FirmContext::setCurrent(m_firma.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared first, since m_firma is destroyed with the fixture soon
        // afterwards. The base teardown runs last, mirroring the order of SetUp().
        FirmContext::setCurrent(nullptr);
        KatalogProgramu() = m_program;
        zmienneProgramu().KatalogKorzenia = m_korzen;
        PodpisPlanu::TearDown();
    }
    // Creates a table with one record and closes it again, so the code under test can open it
    // itself. The record is added even when w is empty; its fields then stay blank.
    void tabela(const QString &sciezka, const std::vector<dbf::Field> &pola,
                const std::vector<std::pair<QString, Value>> &w)
    {
        QDir().mkpath(QFileInfo(sciezka).path());
        ASSERT_TRUE(dbf::DbfTable::create(sciezka, pola));
        ASSERT_GT(OTWORZZBIOR(sciezka), 0) << XQLERROR().toStdString();
        ASSERT_TRUE(RECAPPEND());
        for (const auto &[pole, wartosc] : w)
            ASSERT_TRUE(m_firma->areas().current()->put(QStringView(pole), wartosc));
        RECUNLOCK();
        ZAMKNIJZBIOR();
    }
    // A firm folder under the data root ("" for the program's own "Dane"),
    // listed in the office folder, with its NIP and, when given, its kept year and amount.
    void firma(const QString &nazwa, const QString &nip, std::optional<int> rok, const Decimal &kwota = 0)
    {
        // A firm "A" gets its tables in <folder>/Dane/A, while an empty name means <folder>/Dane
        // itself.
        const QString f =
            m_dir.path() + QStringLiteral("/Dane") + (nazwa.isEmpty() ? QString() : QLatin1Char('/') + nazwa);
        // The office folder holds just an empty directory per firm, which lists it. The program's
        // own folder needs no such entry.
        if (!nazwa.isEmpty())
            QDir().mkpath(m_dir.path() + QStringLiteral("/Biuro/") + nazwa);
        using dbf::Field;
        tabela(f + QStringLiteral("/2024/FIRMA.dbf"), {Field::text("NIP", 15)},
               {{QStringLiteral("NIP"), Value(nip)}});
        // Without a year the table is created with an unrelated field instead, so the lookup also
        // meets a USTAW table that has neither the year nor the amount column.
        if (rok)
            tabela(f + QStringLiteral("/Tabele/USTAW.dbf"),
                   {Field::number("EDEKPODR", 4), Field::number("EDEKPODK", 14, 2)},
                   {{QStringLiteral("EDEKPODR"), Value(*rok)}, {QStringLiteral("EDEKPODK"), Value(kwota)}});
        else
            tabela(f + QStringLiteral("/Tabele/USTAW.dbf"), {Field::logical("INNE")}, {});
    }

    // Declared before m_firma, so the context is destroyed before the temporary folder and its
    // tables are removed.
    QTemporaryDir m_dir;
    std::unique_ptr<FirmContext> m_firma;
    QString m_program;
    QString m_korzen;
};

// Records the text of each waiting window opened and ignores progress and closing, so the number
// of entries is the number of windows.
struct Obserwator : ObserwatorOkien {
    QStringList otwarte;
    void otworz(const QString &tekst, int) override { otwarte << tekst; }
    void krok() override {}
    void zamknij() override {}
};

// Each firm tests one condition. For the NIP 1234563218, A has the wrong year, B has no year
// column, C matches and D matches too late, so the answer is C's 3335.00 and not 444.
TEST_F(FirmyKsiegowe, TheAmountIsTheFirstFirmsWithTheNipAndTheYearTwoYearsBack)
{
    // Computed from today's date because the lookup does the same: in 2026, for example, it wants
    // the amount kept for 2024.
    const int rok = QDate::currentDate().year() - 2;
    firma({}, QStringLiteral("999-999-99-99"), rok, Decimal(111));
    firma(QStringLiteral("A"), QStringLiteral("123-456-32-18"), rok - 1, Decimal(222));
    firma(QStringLiteral("B"), QStringLiteral("1234563218"), std::nullopt);
    firma(QStringLiteral("C"), QStringLiteral(" 123-456-32-18"), rok, kw("3335.00"));
    firma(QStringLiteral("D"), QStringLiteral("1234563218"), rok, Decimal(444));
    // Dashes and outer spaces are ignored on both sides: the argument ends with a space and the
    // stored value begins with one.
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("123-456-32-18 ")), kw("3335.00"));
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("9999999999")), Decimal(111));
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("5555555555")), Decimal(0));
    // Nothing remains of this text once spaces and dashes are dropped, and an empty NIP gives
    // zero.
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral(" - ")), Decimal(0));
    // Without an open firm the program reads the tables all the same.
    FirmContext::setCurrent(nullptr);
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("1234563218")), kw("3335.00"));
    // The lookup must leave no firm context behind when there was none before it.
    EXPECT_EQ(FirmContext::current(), nullptr);
}

TEST_F(FirmyKsiegowe, ManyFirmsAreSearchedUnderAWaitingWindow)
{
    const int rok = QDate::currentDate().year() - 2;
    // Firms F0 to F9 share one NIP and have the amounts 1 to 10, so the amount tells which firm
    // was found.
    for (int i = 0; i < 10; ++i)
        firma(QStringLiteral("F%1").arg(i), QStringLiteral("1111111111"), rok, Decimal(i + 1));
    Obserwator o;
    ObserwatorOkien *poprzedni = ustawObserwatoraOkien(&o);
    // Ten office firms come after the program's own folder, which has no tables.
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("1234563218")), Decimal(0));
    // A NIP that no firm has forces a search through all the folders, and the waiting window opens
    // once for the whole search, not once per firm.
    EXPECT_EQ(o.otwarte.size(), 1);
    o.otwarte.clear();
    // The second folder has it: no window.
    EXPECT_EQ(plan.PobierzKwote(QStringLiteral("1111111111")), Decimal(1));
    EXPECT_TRUE(o.otwarte.isEmpty());
    // The observer is a local object, so the earlier one has to be put back before it goes out of
    // scope.
    ustawObserwatoraOkien(poprzedni);
}

// Runs from the proposed values to the stored document, then checks the two cases in which the
// window must not open.
TEST_F(FirmyKsiegowe, TheDataWindowProposesThePersonAndTheAmountAndSigns)
{
    const int rok = QDate::currentDate().year() - 2;
    firma({}, QStringLiteral("123-456-32-18"), rok, kw("987.65"));
    bool sprawdzone = false;
    int wywolania = 0;
    wOknie(QStringLiteral("Dane uwierzytelniające"), [&](QWidget *okno) {
        // Fields are found by object name, so renaming a line edit in the window breaks this test.
        const auto pole = [&](const char *n) { return okno->findChild<QLineEdit *>(QString::fromLatin1(n)); };
        ASSERT_TRUE(pole("NIP") && pole("PESEL") && pole("Imie") && pole("Nazwisko") && pole("Kwota"));
        EXPECT_EQ(pole("NIP")->text(), QStringLiteral("123-456-32-18"));
        EXPECT_EQ(pole("PESEL")->text(), QStringLiteral("80020112345"));
        EXPECT_EQ(pole("Imie")->text(), QStringLiteral("Łucja"));
        EXPECT_EQ(pole("Nazwisko")->text(), QStringLiteral("Wiśniewska"));
        // The amount comes from the firm table written above, found by the NIP proposed from the
        // form.
        EXPECT_EQ(pole("Kwota")->text(), QStringLiteral("987.65"));
        // A decimal comma is accepted: "1500,5" is stored as 1500.50, replacing the proposed
        // 987.65.
        pole("Kwota")->setText(QStringLiteral("1500,5"));
        sprawdzone = true;
        // The step does not close the window itself; a successful signing does, and that lets the
        // call below return.
        przycisk(okno, QStringLiteral("Podpisz"))->click();
    });
    plan.OknoPodpisywaniaDanymi([&] { ++wywolania; });
    EXPECT_TRUE(sprawdzone);
    EXPECT_EQ(wywolania, 1);
    EXPECT_EQ(wysylka().nStatus, 1);
    EXPECT_EQ(wysylka().nTypPodpisu, 2);
    // The NIP shown with dashes in the window is stored as digits only.
    EXPECT_EQ(daneZPodpisanej(wysylka()).dzieci,
              QStringLiteral("podp:NIP=1234563218 podp:ImiePierwsze=Łucja podp:Nazwisko=Wiśniewska "
                             "podp:DataUrodzenia=1980-02-01 podp:Kwota=1500.50"));

    // A sent declaration opens no window.
    ScriptedDialogs d;
    // The status is set directly to imitate a sent declaration; nothing is sent in this test.
    wysylka().nStatus = 2;
    plan.OknoPodpisywaniaDanymi([&] { ++wywolania; });
    EXPECT_EQ(
        d.texts(DialogKind::Failure),
        QStringList{QStringLiteral("Nie można podpisać wysłanej e-deklaracji ") + nazwa + QLatin1Char('.')});
    // A signed one asks first; no opens nothing.
    ScriptedDialogs d2;
    wysylka().nStatus = 1;
    d2.answer(false);
    plan.OknoPodpisywaniaDanymi([&] { ++wywolania; });
    EXPECT_EQ(d2.texts(DialogKind::Question).size(), 1);
    // Still 1 from the first signing: neither the refusal nor the declined question called the
    // callback.
    EXPECT_EQ(wywolania, 1);
}

} // namespace
