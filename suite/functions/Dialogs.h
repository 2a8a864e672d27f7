#pragma once

#include "runtime/Export.h"

#include <QString>

#include <optional>

// The message dialogs of the function library. They go through the installed
// DialogPresenter, so a rule that asks the user runs in a test without a window.
namespace kl
{

// A yes/no question; true for yes. With third true the default button is
// "Nie": callers pass it for questions whose yes cannot be undone.
KL_EXPORT bool PYTANIE(const QString &text, const QString &caption = {}, bool third = false);
// A question with Yes, No and Cancel: true for yes, false for no, none for
// cancel.
KL_EXPORT std::optional<bool> PYTANIETAKNIEANULUJ(const QString &text, const QString &caption = {});
// An information notice; returns when it is closed.
KL_EXPORT void POWIADOMIENIE(const QString &text, const QString &caption = {});
// A notice the user can choose not to see again; once chosen, the same text
// is not shown to that user any more (kept in the user's settings folder).
KL_EXPORT void POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(const QString &text, const QString &caption = {});
// A failure message; returns when it is closed.
KL_EXPORT void NIEPOWODZENIE(const QString &text, const QString &caption = {});
// A fatal message; when it is closed the program ends with FatalExitCode.
[[noreturn]] KL_EXPORT void BLADKRYTYCZNY(const QString &text, const QString &caption = {});

// Makes the dialogs callable by name for texts compiled from storage. Runs when
// the library is loaded; a later call puts them back over any variant.
KL_EXPORT void registerDialogFunctions();

} // namespace kl
