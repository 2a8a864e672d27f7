/*
 * Exercises the NIP and PESEL checks and the copying of a birth date out of a PESEL, on a small
 * form filled through FormularzDane. Each helper stores the input in sub-fields, runs one check
 * and returns only the notices that this call added to the scripted dialogs, so one fixture can
 * serve a whole table of cases. An empty list therefore means the input was accepted or skipped.
 * Texts are compared in full, which makes the exact wording and line breaks part of what is
 * tested.
 */
#include "TestoweFormularze.h"

#include "annual/engine/FormularzDane.h"
#include "annual/engine/sections/SprawdzanieIdentyfikatorow.h"
#include "suite/functions/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

const QString kreski = QStringLiteral("\r\n\r\n");
// The two NIP notices open differently, one with "Wprowadzony NIP" and the other with "Wprowadzony
// numer NIP", so they cannot share a prefix the way the PESEL ones do.
const QString nipZly =
    QStringLiteral("Wprowadzony NIP jest nieprawidłowy.") + kreski + QStringLiteral("Wymagane 10 cyfr.");
const QString nipSuma = QStringLiteral("Wprowadzony numer NIP jest nieprawidłowy.") + kreski +
                        QStringLiteral("Nieprawidłowa suma kontrolna.");
const QString peselZly = QStringLiteral("Wprowadzony numer PESEL jest nieprawidłowy.") + kreski;
const QString peselCyfry = peselZly + QStringLiteral("Wymagane 11 cyfr.");
const QString peselData =
    peselZly + QStringLiteral("Wprowadzona data urodzenia różni się od daty wynikającej z numeru PESEL.");
const QString peselSuma = peselZly + QStringLiteral("Nieprawidłowa suma kontrolna.");

// The test form: position 2 holds the choice, the NIP and the PESEL in its
// three sub-fields, position 1 the birth date.
class Identyfikatory : public ::testing::Test {
protected:
    test::ProfilTestowy profil;
    FormularzDane fd{nullptr, 1, QStringLiteral("PIT37")};
    ScriptedDialogs dialogi;

    QStringList nip(const QString &n)
    {
        fd.TSub(2, 2, n);
        const size_t przed = dialogi.shown().size();
        FORMULARZDANESPRAWDZNIP(fd, 2, 2);
        return nowe(przed);
    }
    QStringList pesel(const QString &p, const QString &data)
    {
        fd.TSub(2, 3, p);
        fd.TSub(1, 1, data);
        const size_t przed = dialogi.shown().size();
        FORMULARZDANESPRAWDZPESEL(fd, 1, 2, 1, 3);
        return nowe(przed);
    }
    // The dialog list keeps growing during a test, so the caller notes its size beforehand and
    // everything from that index on belongs to the latest check.
    QStringList nowe(size_t przed) const
    {
        QStringList t;
        const auto s = dialogi.shown();
        for (size_t i = przed; i < s.size(); ++i)
            t << s[i].text;
        return t;
    }
};

TEST_F(Identyfikatory, NipNeedsExactlyTenDigitsAndItsCheckDigit)
{
    // Dashes are ignored and blank input passes silently, but letters are not stripped:
    // A5260250274 holds ten digits and is still refused. For 526025027 the weights
    // 6,5,7,2,3,4,5,6,7 give 169, and 169 mod 11 is 4, so a final 4 passes and a final 5 brings
    // the checksum notice.
    const std::pair<const char *, QStringList> przypadki[] = {
        {"5260250274", {}},
        {"526-025-02-74", {}},
        {"  ", {}},
        {"", {}},
        {"52A0250274", {nipZly}},
        {"A5260250274", {nipZly}},
        {"526025027", {nipZly}},
        // A number longer than a NIP is no NIP, whatever its first ten digits.
        {"52602502741", {nipZly}},
        {"5260250275", {nipSuma}},
    };
    for (const auto &[n, oczekiwane] : przypadki)
        EXPECT_EQ(nip(QString::fromLatin1(n)), oczekiwane) << n;
}

TEST_F(Identyfikatory, PeselNeedsElevenDigitsTheBirthDateAndItsCheckDigit)
{
    struct P {
        const char *pesel, *data;
        QStringList oczekiwane;
    };
    // Each case expects at most one notice. For 4405140135 the weights 1,3,7,9,1,3,7,9,1,3 give
    // 101, so the control digit is 10 - 1 = 9. For 8001010000 they give 20, where 10 - 0 has to
    // become 0.
    const P przypadki[] = {
        {"44051401359", "14051944", {}},
        {"44051401359", "", {}},        // no date to compare
        {"44051401359", "1405194", {}}, // not eight characters: not compared
        {"", "14051944", {}},
        {"4405140135", "14051944", {peselCyfry}},
        {"440514013591", "14051944", {peselCyfry}}, // longer than a PESEL
        {"4405140135X", "14051944", {peselCyfry}},
        {"44051401359", "15051944", {peselData}},
        {"44051401358", "14051944", {peselSuma}},
        {"44051401358", "", {peselSuma}},
        {"02270803624", "08072002", {}}, // month code 27: July of the 2000s
        // The whole date counts: the same day a century earlier differs.
        {"02270803624", "08071902", {peselData}},
        {"80010100000", "01011980", {}}, // control sum 10 counts as 0
    };
    for (const P &p : przypadki)
        EXPECT_EQ(pesel(QString::fromLatin1(p.pesel), QString::fromLatin1(p.data)), p.oczekiwane)
            << p.pesel << " " << p.data;
}

TEST_F(Identyfikatory, The2018ProgramWordsTheDigitNoticeItsOwnWay)
{
    // The doubled syllable in "Wprowadzonony" is part of the expected 2018 text and must stay
    // letter for letter.
    const QString zly2018 = QStringLiteral("Wprowadzonony numer PESEL jest nieprawidłowy.") + kreski;
    for (const int rok : {2018, 2019, 2023}) {
        // Built anew in each pass, so the three checks below run under the year of that pass.
        test::ProfilTestowy program(rok);
        const QString naglowek = rok == 2018 ? zly2018 : peselZly;
        EXPECT_EQ(pesel(QStringLiteral("4405140135"), QStringLiteral("14051944")),
                  QStringList{naglowek + QStringLiteral("Wymagane 11 cyfr.")})
            << rok;
        // The date and control-digit notices begin as in every year.
        EXPECT_EQ(pesel(QStringLiteral("44051401359"), QStringLiteral("15051944")), QStringList{peselData})
            << rok;
        EXPECT_EQ(pesel(QStringLiteral("44051401358"), QString()), QStringList{peselSuma}) << rok;
    }
}

// Covers three outcomes: an empty PESEL keeps the old date, a readable one replaces it even with
// spaces around it, and one with an impossible month clears it. None of them may show a dialog.
TEST_F(Identyfikatory, BirthDateIsCopiedFromThePesel)
{
    fd.TSub(1, 1, QStringLiteral("01012000"));
    fd.TSub(2, 3, QStringLiteral(""));
    PRZEPISZDATEZPESELU(fd, 2, 3, 1);
    EXPECT_EQ(fd.Pole(1), QStringLiteral("01012000")); // an empty PESEL leaves the date

    fd.TSub(2, 3, QStringLiteral(" 02270803624 "));
    PRZEPISZDATEZPESELU(fd, 2, 3, 1);
    EXPECT_EQ(fd.Pole(1), QStringLiteral("08072002"));

    fd.TSub(2, 3, QStringLiteral("44139901359")); // no 13th month
    PRZEPISZDATEZPESELU(fd, 2, 3, 1);
    EXPECT_EQ(fd.Pole(1), QString());
    EXPECT_TRUE(dialogi.shown().empty());
}

} // namespace
} // namespace kl
