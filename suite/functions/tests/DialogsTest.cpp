/*
 * Checks the dialog functions against presenters that play scripted answers, write to stderr or
 * let a notice be hidden. PYTANIE, POWIADOMIENIE and the others hand their dialog to the presenter
 * installed at the time, which is state shared by the whole program. A ScriptedDialogs installs
 * itself for its lifetime and a DialogPresenterGuard installs the one it is given, so their scopes
 * have to nest. A test with neither reaches the default MessageBoxPresenter.
 */
#include "suite/functions/Dialogs.h"
#include "runtime/FunctionRegistry.h"
#include "suite/functions/MessageBoxPresenter.h"
#include "suite/functions/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kl;

namespace
{
// Line break inside a message; the stderr test expects it to come out as a single line feed.
const QString crlf = QStringLiteral("\r\n");
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryDialog)
{
    ScriptedDialogs dialogs;
    // Both calls fill one queue, so the three questions get true, false and true. The notice and
    // the failure between them take no answer, which leaves 0 pending.
    dialogs.answer({true, false});
    dialogs.answer(true);

    const QString question = QStringLiteral("Czy jesteś pewien, że chcesz usunąć wybrane zestawienie?") +
                             crlf + QStringLiteral("Usunięcie zestawienia jest nieodwracalne.");
    EXPECT_TRUE(PYTANIE(question));
    POWIADOMIENIE(QStringLiteral("Zakończono konfigurację SQL."));
    EXPECT_FALSE(PYTANIE(QStringLiteral("Drugie?"), QStringLiteral("Źródło"), true));
    NIEPOWODZENIE(QStringLiteral("Nie można odnaleźć powiązanego towaru."));
    EXPECT_TRUE(PYTANIE(QStringLiteral("Trzecie?")));
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);

    // One entry for each call, in call order: kind, text, title and the logical third argument. A
    // title not given is recorded as empty.
    std::vector<ShownDialog> expected = {
        {DialogKind::Question, question, {}, false},
        {DialogKind::Notice, QStringLiteral("Zakończono konfigurację SQL."), {}, false},
        {DialogKind::Question, QStringLiteral("Drugie?"), QStringLiteral("Źródło"), true},
        {DialogKind::Failure, QStringLiteral("Nie można odnaleźć powiązanego towaru."), {}, false},
        {DialogKind::Question, QStringLiteral("Trzecie?"), {}, false},
    };
    EXPECT_EQ(dialogs.shown(), expected);
    EXPECT_EQ(dialogs.texts(DialogKind::Failure),
              QStringList{QStringLiteral("Nie można odnaleźć powiązanego towaru.")});
    EXPECT_TRUE(dialogs.unanswered().isEmpty());
}

TEST(ScriptedDialogs, QuestionWithoutAnswerFailsLoudly)
{
    ScriptedDialogs dialogs;
    dialogs.answer(false);
    EXPECT_FALSE(PYTANIE(QStringLiteral("Pierwsze?")));
    // Caught by hand rather than with EXPECT_THROW, because the text carried by the exception is
    // checked too.
    try {
        PYTANIE(QStringLiteral("Czy chcesz czekać dalej?"));
        ADD_FAILURE() << "a question without an answer went through";
    } catch (const UnscriptedQuestion &e) {
        EXPECT_EQ(e.text, QStringLiteral("Czy chcesz czekać dalej?"));
        EXPECT_NE(std::string(e.what()).find("Czy chcesz czekać dalej?"), std::string::npos);
    }
    EXPECT_EQ(dialogs.unanswered(), QStringList{QStringLiteral("Czy chcesz czekać dalej?")});
    // The question is recorded before the throw, so the unanswered one counts here as well.
    EXPECT_EQ(dialogs.texts(DialogKind::Question).size(), 2);
}

TEST(ScriptedDialogs, FatalEndsTheProgramThroughTheHook)
{
    ScriptedDialogs dialogs;
    bool wentOn = false;
    // Under ScriptedDialogs a fatal error throws FatalExit instead of ending the process, so the
    // test can go on and look at it.
    try {
        BLADKRYTYCZNY(QStringLiteral("Nie można dokonać przeliczenia dla innego roku księgowego."));
        wentOn = true;
    } catch (const FatalExit &e) {
        EXPECT_EQ(e.exitCode, FatalExitCode);
        // Checked apart from the line above, which would also hold if FatalExitCode were 0.
        EXPECT_NE(e.exitCode, 0);
        EXPECT_EQ(e.text, QStringLiteral("Nie można dokonać przeliczenia dla innego roku księgowego."));
    }
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(dialogs.texts(DialogKind::Fatal),
              QStringList{QStringLiteral("Nie można dokonać przeliczenia dla innego roku księgowego.")});
}

TEST(ScriptedDialogs, InstallsForItsLifetimeAndRestoresThePrevious)
{
    DialogPresenter *before = &dialogPresenter();
    // This only holds while no other presenter is installed, so an earlier test must not leave its
    // own behind.
    EXPECT_NE(dynamic_cast<MessageBoxPresenter *>(before), nullptr);
    {
        ScriptedDialogs outer;
        {
            ScriptedDialogs inner;
            POWIADOMIENIE(QStringLiteral("do wewnętrznego"));
            EXPECT_EQ(inner.shown().size(), 1u);
        }
        POWIADOMIENIE(QStringLiteral("do zewnętrznego"));
        // The list has just the second notice: the first went to the inner presenter alone and was
        // not passed on.
        EXPECT_EQ(outer.texts(DialogKind::Notice), QStringList{QStringLiteral("do zewnętrznego")});
    }
    EXPECT_EQ(&dialogPresenter(), before);
}

TEST(DialogFunctions, StoredTextsReachThemByName)
{
    ScriptedDialogs dialogs;
    dialogs.answer({true, false});
    auto &r = FunctionRegistry::instance();

    // As stored texts call them: no title (NIL) and a logical third argument,
    // a notice with true in place of a title, names in any case.
    EXPECT_EQ(r.call(QStringLiteral("PYTANIE"), {Value("Czy chcesz kontynuować?"), Value(), Value(true)}),
              Value(true));
    // With two arguments the second is the title and the third counts as false, as the expected
    // record shows.
    EXPECT_EQ(r.call(QStringLiteral("pytanie"), {Value("Z tytułem?"), Value("Tytuł")}), Value(false));
    EXPECT_EQ(r.call(QStringLiteral("Powiadomienie"), {Value("Środowisko testowe"), Value(true)}), Value());
    EXPECT_EQ(r.call(QStringLiteral("NIEPOWODZENIE"), {Value("Proszę wprowadzić token")}), Value());
    // The exception passes through the registry's call unchanged, so a fatal error in a stored
    // text ends the run as well.
    EXPECT_THROW(r.call(QStringLiteral("BLADKRYTYCZNY"), {Value("Zatrzymano program")}), FatalExit);

    std::vector<ShownDialog> expected = {
        {DialogKind::Question, QStringLiteral("Czy chcesz kontynuować?"), {}, true},
        {DialogKind::Question, QStringLiteral("Z tytułem?"), QStringLiteral("Tytuł"), false},
        {DialogKind::Notice, QStringLiteral("Środowisko testowe"), {}, false},
        {DialogKind::Failure, QStringLiteral("Proszę wprowadzić token"), {}, false},
        {DialogKind::Fatal, QStringLiteral("Zatrzymano program"), {}, false},
    };
    EXPECT_EQ(dialogs.shown(), expected);
}

// The test main makes a QCoreApplication only: a command-line run.
TEST(MessageBoxPresenter, CommandLineRunWritesToStderrAndAnswersNo)
{
    // No ScriptedDialogs here, so the default presenter answers. The capture has to start before
    // the first dialog and is taken back before the checks.
    testing::internal::CaptureStderr();
    bool yes =
        PYTANIE(QStringLiteral("Czy chcesz teraz wykonać kopię bezpieczeństwa?"), QStringLiteral("Kopia"));
    NIEPOWODZENIE(QStringLiteral("Błąd w trakcie wykonywania warunku") + crlf + QStringLiteral("x > 1"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(yes);
    // A title is written before the text with a colon; the failure has none and starts with its
    // text.
    EXPECT_NE(err.find("Kopia: Czy chcesz teraz wykonać kopię bezpieczeństwa?\n"), std::string::npos) << err;
    EXPECT_NE(err.find("Błąd w trakcie wykonywania warunku\nx > 1\n"), std::string::npos) << err;
}

TEST(MessageBoxPresenterDeathTest, FatalEndsTheProcessWithNonZeroCode)
{
    // In this style the child process runs the test binary afresh instead of only forking, which
    // is sounder when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The call must run on the default presenter, as a scripted one would throw instead of
    // exiting. The last argument is matched against the child's stderr.
    EXPECT_EXIT(BLADKRYTYCZNY(QStringLiteral("Zatrzymano program")), testing::ExitedWithCode(FatalExitCode),
                "Zatrzymano program");
}

TEST(HideableNotice, OnceTheUserHidesItTheSameTextStaysAway)
{
    QTemporaryDir config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // Set before the first notice, so that the choice to hide it is kept in the temporary folder
    // and not in the settings of whoever runs the test.
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());

    // Answers "do not show again" for the texts it is told to.
    struct Presenter : ScriptedDialogs {
        QStringList hide;
        QStringList shownTexts;
        bool hideableNotice(const QString &text, const QString &) override
        {
            // Noted before the answer, so shownTexts counts each notice that got as far as the
            // presenter.
            shownTexts << text;
            return hide.contains(text);
        }
    } p;
    DialogPresenterGuard guard(p);
    const QString ok = QStringLiteral("Struktura pliku XML jest prawidłowa");
    const QString other = QStringLiteral("Inny komunikat");

    POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(ok);
    POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(ok); // not hidden yet: shown again
    // Takes effect at the next showing: the third call still reaches the presenter, which then
    // answers true, and the fourth is the first to stay away.
    p.hide << ok;
    POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(ok); // hidden now
    POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(ok);
    POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(other);
    // Five calls, four showings: the text ok three times, then the other one, which hiding ok does
    // not touch.
    EXPECT_EQ(p.shownTexts, (QStringList{ok, ok, ok, other}));

    // A presenter without the choice shows a plain notice every time.
    ScriptedDialogs plain;
    {
        DialogPresenterGuard g(plain);
        POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(other);
        POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(ok); // kept hidden for this user
    }
    // The choice goes with the text and not with the presenter: plain never saw ok, yet it stays
    // hidden there too.
    EXPECT_EQ(plain.texts(DialogKind::Notice), QStringList{other});

    // A null array means the variable was not set at all, which is different from set but empty,
    // so it is removed again.
    if (before.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", before);
}
