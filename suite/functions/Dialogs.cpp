#include "suite/functions/Dialogs.h"

#include "runtime/FunctionRegistry.h"
#include "suite/functions/DialogPresenter.h"

#include <cstdlib>

namespace kl
{

bool PYTANIE(const QString &text, const QString &caption, bool third)
{
    return dialogPresenter().ask(text, caption, third);
}

void POWIADOMIENIE(const QString &text, const QString &caption)
{
    dialogPresenter().notice(text, caption);
}

void NIEPOWODZENIE(const QString &text, const QString &caption)
{
    dialogPresenter().failure(text, caption);
}

void BLADKRYTYCZNY(const QString &text, const QString &caption)
{
    DialogPresenter &p = dialogPresenter();
    p.fatal(text, caption);
    p.endProgram(FatalExitCode);
    // A presenter whose endProgram came back still must not let the caller go on.
    std::_Exit(FatalExitCode);
}

namespace
{

QString argText(const ValueList &args, size_t i)
{
    return i < args.size() ? args[i].text() : QString();
}

// Stored texts pass NIL or a logical where no caption is meant (a notice's
// second argument true among them); only a text is taken as the caption.
QString argCaption(const ValueList &args, size_t i)
{
    return i < args.size() && args[i].isText() ? args[i].text() : QString();
}

} // namespace

void registerDialogFunctions()
{
    auto &r = FunctionRegistry::instance();
    r.add(QStringLiteral("PYTANIE"), [](const ValueList &a) {
        return Value(PYTANIE(argText(a, 0), argCaption(a, 1), a.size() > 2 && a[2].logical()));
    });
    r.add(QStringLiteral("POWIADOMIENIE"), [](const ValueList &a) {
        POWIADOMIENIE(argText(a, 0), argCaption(a, 1));
        return Value();
    });
    r.add(QStringLiteral("NIEPOWODZENIE"), [](const ValueList &a) {
        NIEPOWODZENIE(argText(a, 0), argCaption(a, 1));
        return Value();
    });
    r.add(QStringLiteral("BLADKRYTYCZNY"),
          [](const ValueList &a) -> Value { BLADKRYTYCZNY(argText(a, 0), argCaption(a, 1)); });
}

namespace
{
// Stored texts may call the dialogs as soon as the library is loaded.
[[maybe_unused]] const bool registered = (registerDialogFunctions(), true);
} // namespace

} // namespace kl
