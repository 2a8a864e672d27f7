/*
 * Chooses the schema class for an invoice, loads invoices into it and keeps the access token
 * encrypted in the company settings. A document passes through wczytaj(), which takes the form
 * code, system code and namespace from it and lets formularz() pick a class from the static
 * registry. The token passes through zaszyfruj() or odszyfruj(), whose key is worked out anew on
 * each call from the current company and the shared ustawieniaKSeF(). inicjalizujZmienne() has to
 * run before a token is stored or read, as it replaces the key text that encryption depends on.
 */
#include "einvoice/KSEF.h"

#include "einvoice/UstawieniaKSeF.h"
#include "runtime/Value.h"
#include "runtime/workarea/WorkArea.h"
#include "runtime/workarea/WorkAreas.h"
#include "suite/company/Firma.h"
#include "suite/core/Diagnostyka.h"
#include "suite/core/documents/XMLDOCUMENT.h"
#include "suite/functions/Dialogs.h"
#include "suite/functions/RaiseError.h"
#include "suite/functions/tables/FirmContext.h"
#include "suite/functions/tables/TableFunctions.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace kl {

// Returned by reference, so that inicjalizujZmienne() can replace the wrapper. Code that copied
// the earlier pointer keeps that object alive.
std::shared_ptr<KSEFAPI> &oKSeFApi()
{
    static std::shared_ptr<KSEFAPI> api;
    return api;
}

void KSEF::inicjalizujZmienne(const QString &katalogProgramu)
{
    oKSeFApi() = std::make_shared<KSEFAPI>(katalogProgramu);
    // The key text in use is passed as the fallback, so a folder that cannot be written leaves it
    // as it was.
    ustawieniaKSeF().kluczTokenu = kluczInstalacji(katalogProgramu, ustawieniaKSeF().kluczTokenu);
}

QString KSEF::kluczInstalacji(const QString &katalogProgramu, const QString &domyslny)
{
    // The installation's own key text, made at its first start and kept in
    // its settings, so that its stored tokens stay readable by it alone.
    const QString katalog = (katalogProgramu.isEmpty() ? QDir::currentPath() : katalogProgramu) +
                            QStringLiteral("/Rdzen/WL/Ustawienia");
    QSettings ini(katalog + QStringLiteral("/KSeF.ini"), QSettings::IniFormat);
    const QString zapisany = ini.value(QStringLiteral("Token/Klucz")).toString();
    // Only a text of exactly ten characters is accepted. Anything else, a missing entry included,
    // leads to a new key that replaces it, and tokens encrypted under the earlier text can then no
    // longer be read.
    if (zapisany.size() == 10)
        return zapisany;
    static const char znaki[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    unsigned char los[10];
    if (!QDir().mkpath(katalog) || RAND_bytes(los, sizeof los) != 1)
        return domyslny;
    QString klucz;
    // Each random byte picks one of the 62 characters: 200 % 62 = 14, which is 'E'.
    for (unsigned char b : los)
        klucz += QLatin1Char(znaki[b % 62]);
    ini.setValue(QStringLiteral("Token/Klucz"), klucz);
    // Written out at once, so that status() below already tells whether the file could be saved.
    ini.sync();
    // Not kept: the default, which stays the same from run to run.
    return ini.status() == QSettings::NoError ? klucz : domyslny;
}

const QList<KSEF::Wpis> &KSEF::aKSEF()
{
    // A newer schema class belongs at the end of its list: formularz() searches from the back and
    // kodySystemowe() falls back to the last one. The list holds addresses, so the classes must
    // outlive it.
    static const QList<Wpis> rejestr{
        {QStringLiteral("e-Faktura"), QStringLiteral("FA"), {&FA_VAT_1(), &FA_VAT_2()}, [] { return true; }}};
    return rejestr;
}

// ---- the schema registry ----

const KlasaFormularza *KSEF::formularz(const QString &kodWe, const QString &kodSystemowy, const QDate &dataWe,
                                       const QString &nameSpace, bool cicho)
{
    const QDate data = dataWe.isValid() ? dataWe : QDate::currentDate();
    const QString kod = kodWe.trimmed();
    if (kod.isEmpty())
        return nullptr;
    // An entry matches by its name or its form code, so "e-Faktura" and "FA" lead to the same
    // classes. If none of them fits, the search goes on with the next entry.
    for (const Wpis &wpis : aKSEF()) {
        if (wpis.nazwa != kod && wpis.kod != kod)
            continue;
        if (wpis.klasy.isEmpty()) {
            if (cicho)
                return nullptr;
            RAISEERROR(QStringLiteral("Nie odnaleziono schematu Faktel \"") + kod + QLatin1Char('"'));
        }
        // Newest first, so where two validity periods overlap the later class wins.
        for (auto it = wpis.klasy.crbegin(); it != wpis.klasy.crend(); ++it) {
            const KlasaFormularza &klasa = **it;
            // The system code and the namespace are compared as given, in
            // full.
            if (!kodSystemowy.isEmpty()) {
                // A system code, once given, decides alone: neither the namespace nor the date is
                // tried when it does not match. The code is a member of the form, so an instance
                // is made just to read it.
                if (klasa.nowy()->kodSystemowy == kodSystemowy)
                    return &klasa;
            } else if (!nameSpace.isEmpty()) {
                if (klasa.nowy()->nameSpace == nameSpace)
                    return &klasa;
            } else {
                // A class with neither date set cannot be found by date, only by its system code
                // or namespace.
                if (!klasa.prawidlowyOd.isValid() && !klasa.prawidlowyDo.isValid())
                    continue;
                // Both limits are inclusive: a class valid from 1 September is already chosen on
                // that day.
                if (klasa.prawidlowyOd.isValid() && klasa.prawidlowyOd > data)
                    continue;
                if (klasa.prawidlowyDo.isValid() && klasa.prawidlowyDo < data)
                    continue;
                return &klasa;
            }
        }
    }
    QString tekst = QStringLiteral("Nie odnaleziono schematu Faktel \"") + kod + QLatin1Char('"');
    if (!kodSystemowy.isEmpty())
        tekst += QStringLiteral(" dla kodu systemowego ") + kodSystemowy;
    tekst += QStringLiteral(" dla zadanej daty ") + data.toString(QStringLiteral("dd.MM.yyyy"));
    if (!nameSpace.isEmpty())
        tekst += QStringLiteral(" z przestrzeni nazw ") + nameSpace;
    // A failed search is only traced, and only with diagnostics on. The caller learns of it from
    // the null.
    if (DIAGNOSTYKA().wlaczona())
        DIAGNOSTYKA().trace(tekst);
    return nullptr;
}

QString KSEF::kod(const QString &nazwa)
{
    for (const Wpis &wpis : aKSEF())
        if (wpis.nazwa == nazwa)
            return wpis.kod;
    // An unknown name gives an empty text, which formularz() in turn answers with null.
    return {};
}

QStringList KSEF::listaFormularzy()
{
    QStringList nazwy;
    // A kind with no schema classes is left out even when its condition holds.
    for (const Wpis &wpis : aKSEF())
        if (!wpis.klasy.isEmpty() && (!wpis.dostepny || wpis.dostepny()))
            nazwy.append(wpis.nazwa);
    return nazwy;
}

QStringList KSEF::kodySystemowe(const QString &nazwa)
{
    const int rok = RokKsiegowy();
    QStringList kody;
    for (const Wpis &wpis : aKSEF()) {
        if (wpis.nazwa != nazwa)
            continue;
        for (qsizetype i = 0; i < wpis.klasy.size(); ++i) {
            const KlasaFormularza &klasa = *wpis.klasy.at(i);
            const QString kodSystemowy = klasa.nowy()->kodSystemowy;
            // The last class is added regardless of its dates when no earlier one fitted, so a
            // kind that has classes gives at least one code. With A valid 2022 to 2023 and B from
            // 2024, the year 2023 gives A alone, 2024 gives B, and 2021 gives B through this
            // fallback.
            if (kody.isEmpty() && i == wpis.klasy.size() - 1)
                kody.append(kodSystemowy);
            else if (!klasa.prawidlowyOd.isValid() && !klasa.prawidlowyDo.isValid())
                continue;
            else if ((!klasa.prawidlowyOd.isValid() || klasa.prawidlowyOd.year() <= rok) &&
                     (!klasa.prawidlowyDo.isValid() || klasa.prawidlowyDo.year() >= rok))
                kody.append(kodSystemowy);
        }
    }
    kody.removeDuplicates();
    return kody;
}

namespace {

// The namespace of the invoice's root element: the default one, or the one
// its prefix names.
QString przestrzenNazw(const QString &xml)
{
    // The second group stops at the end of the start tag, so declarations on inner elements are
    // not seen. The \b keeps longer names such as FakturaWiersz from matching.
    static const QRegularExpression korzen(QStringLiteral("<(?:([A-Za-z_][\\w.-]*):)?Faktura\\b([^>]*)>"));
    const auto m = korzen.match(xml);
    if (!m.hasMatch())
        return {};
    const QString prefiks = m.captured(1);
    // For <tns:Faktura xmlns:tns="urn:x"> the prefix is tns, so xmlns:tns is looked for and urn:x
    // returned. The prefix is escaped because it may contain a dot, which a pattern would take for
    // any character.
    const QRegularExpression xmlns(
        QStringLiteral("\\sxmlns") +
        (prefiks.isEmpty() ? QString() : QLatin1Char(':') + QRegularExpression::escape(prefiks)) +
        QStringLiteral("\\s*=\\s*[\"']([^\"']*)[\"']"));
    const auto n = xmlns.match(m.captured(2));
    return n.hasMatch() ? n.captured(1) : QString();
}

} // namespace

std::unique_ptr<KSeFFormularz>
KSEF::wczytaj(const std::variant<QString, std::shared_ptr<XMLDOCUMENT>> &faktura, bool cicho)
{
    std::shared_ptr<XMLDOCUMENT> dokument;
    QString tekst;
    if (const auto *t = std::get_if<QString>(&faktura)) {
        dokument = std::make_shared<XMLDOCUMENT>();
        dokument->load(QString(), *t);
        tekst = *t;
    } else {
        dokument = std::get<std::shared_ptr<XMLDOCUMENT>>(faktura);
        // The namespace is searched for in text, so a ready document is written out first.
        if (dokument)
            tekst = dokument->Save();
    }
    QString kodFormularza, kodSystemowy;
    if (dokument) {
        if (const XmlNode kod =
                dokument->selectSingleNode(QStringLiteral("/Faktura/Naglowek/KodFormularza"), true)) {
            kodFormularza = kod->getValue();
            kodSystemowy = kod->getAtribute(QStringLiteral("kodSystemowy"));
        }
    }
    // A null document leaves the form code empty, for which formularz() gives null, so the new
    // form below is not handed a missing document. The null date means today and counts only when
    // both the system code and the namespace are empty.
    const KlasaFormularza *klasa =
        formularz(kodFormularza, kodSystemowy, QDate(), przestrzenNazw(tekst), cicho);
    if (!klasa)
        return nullptr;
    auto wynik = klasa->nowy();
    wynik->wczytaj(dokument);
    return wynik;
}

std::unique_ptr<KSeFFormularz> KSEF::wczytajZPliku(const QString &plik, bool cicho)
{
    // Exceptions from opening, parsing or the schema search end in the catch, which traces the
    // cause and shows one general message. When no schema fits, null comes back without that
    // message.
    try {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly))
            RAISEERROR(QStringLiteral("Nie można otworzyć pliku ") + plik);
        auto dokument = std::make_shared<XMLDOCUMENT>();
        if (!dokument->load(QString(), QString::fromUtf8(f.readAll())))
            RAISEERROR(dokument->blad());
        return wczytaj(dokument, cicho);
    } catch (const std::exception &e) {
        DIAGNOSTYKA().trace(QStringLiteral("KSEF:wczytajZPliku ") + QString::fromUtf8(e.what()));
        NIEPOWODZENIE(QStringLiteral(
            "Wystąpił nieoczekiwany problem w trakcie wczytywania pliku. Plik może być nieprawidłowy."));
        return nullptr;
    }
}

// ---- the stored token ----
//
// The token is kept encrypted with AES-256 in GCM: a random 12-byte IV, the
// cipher text and the 16-byte tag, all as one Base64 text. The key is the
// SHA-256 of the key text: the last six characters of the company's NIP
// followed by the installation's key text.

namespace {

// Both lengths are part of the stored format: odszyfruj() cuts the record by them, so changing
// either makes stored tokens unreadable.
constexpr int kIv = 12;
constexpr int kTag = 16;

QByteArray kluczTokenu()
{
    const auto firma = oFirma();
    const QString nip = firma ? firma->NIP.trimmed() : QString();
    // For the NIP 1234567890 the text starts with 567890. Without a company it is the key text
    // alone. The 32 bytes of SHA-256 are exactly the key length AES-256 takes.
    const QString tekst = nip.right(6) + ustawieniaKSeF().kluczTokenu;
    return QCryptographicHash::hash(tekst.toUtf8(), QCryptographicHash::Sha256);
}

using Kontekst = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray zaszyfruj(const QByteArray &jawny)
{
    const QByteArray klucz = kluczTokenu();
    QByteArray iv(kIv, '\0');
    // A new IV for every call, since GCM must not use the same one twice under one key.
    if (RAND_bytes(reinterpret_cast<unsigned char *>(iv.data()), kIv) != 1)
        return {};
    Kontekst ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray szyfr(jawny.size() + 16, '\0');
    int dl = 0, reszta = 0;
    QByteArray tag(kTag, '\0');
    const auto *k = reinterpret_cast<const unsigned char *>(klucz.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    // The order matters: the cipher is chosen first, then the IV length, and only then are key and
    // IV set. The tag exists only after the final step. The first call to fail ends the chain and
    // an empty array is returned.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1 ||
        EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, k, v) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(szyfr.data()), &dl,
                          reinterpret_cast<const unsigned char *>(jawny.constData()),
                          int(jawny.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(szyfr.data()) + dl, &reszta) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
        return {};
    szyfr.resize(dl + reszta);
    // A token of 40 bytes gives 12 + 40 + 16 = 68 bytes, which is 92 characters in Base64.
    return iv + szyfr + tag;
}

// Empty when the text was not sealed under this key (another NIP or key
// text) or is damaged: never a garbled token.
QByteArray odszyfruj(const QByteArray &zapis)
{
    // Shorter than IV and tag together, 28 bytes, it cannot be cut up. This also catches a text
    // that was not Base64.
    if (zapis.size() < kIv + kTag)
        return {};
    const QByteArray klucz = kluczTokenu();
    const QByteArray iv = zapis.left(kIv);
    const QByteArray tag = zapis.right(kTag);
    const QByteArray szyfr = zapis.mid(kIv, zapis.size() - kIv - kTag);
    Kontekst ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray jawny(szyfr.size() + 16, '\0');
    // A copy that can be written to, because the control call takes a pointer to non-const data.
    QByteArray t = tag;
    int dl = 0, reszta = 0;
    // The tag must be set before the final step, which is where it is checked. Until then jawny
    // holds unverified text, so it is returned only after the whole chain has succeeded.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kIv, nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                           reinterpret_cast<const unsigned char *>(klucz.constData()),
                           reinterpret_cast<const unsigned char *>(iv.constData())) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(jawny.data()), &dl,
                          reinterpret_cast<const unsigned char *>(szyfr.constData()),
                          int(szyfr.size())) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, t.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(jawny.data()) + dl, &reszta) != 1)
        return {};
    jawny.resize(dl + reszta);
    return jawny;
}

} // namespace

std::optional<QString> KSEF::token()
{
    // No value means that nothing is stored. A stored token that cannot be decrypted gives an
    // empty text instead, so callers can tell the two apart.
    const auto ustawienia = oUstawieniaFirmy();
    if (!ustawienia || ustawienia->KSEFTKN.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(odszyfruj(QByteArray::fromBase64(ustawienia->KSEFTKN.toLatin1()))).trimmed();
}

bool zapiszUstawienieFirmy(const QString &pole, const QString &wartosc)
{
    FirmContext *firma = FirmContext::current();
    if (!firma)
        return false;
    // Made before the table is opened and, as a local, destroyed only after ZAMKNIJZBIOR() has
    // run.
    WorkAreas::Selection przywroc(firma->areas());
    if (OTWORZZBIOR(QStringLiteral("USTAW")) <= 0)
        return false;
    bool zapisane = false;
    // The lock is tried last, so it is not taken when there is no row or no such field, and each
    // lock obtained is released inside the branch.
    if (WorkArea *a = firma->areas().current(); a && !a->eof() && a->fieldPos(pole) > 0 && RECLOCK()) {
        zapisane = a->put(pole, Value(wartosc));
        RECUNLOCK();
    }
    ZAMKNIJZBIOR();
    return zapisane;
}

QString KSEF::token(const QString &nowy)
{
    const QString zapis = QString::fromLatin1(zaszyfruj(nowy.toUtf8()).toBase64());
    zapiszUstawienieFirmy(QStringLiteral("KSEFTKN"), zapis);
    // token() reads this member and not the table, so without the assignment it would go on giving
    // the earlier token.
    if (const auto ustawienia = oUstawieniaFirmy())
        ustawienia->KSEFTKN = zapis;
    return nowy;
}

} // namespace kl
