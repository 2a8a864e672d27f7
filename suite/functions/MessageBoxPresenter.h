#pragma once

#include "runtime/Export.h"
#include "suite/functions/DialogPresenter.h"

namespace kl
{

// The program's presenter: modal message boxes over the active window when a
// widget application runs; in a command-line run the message goes to stderr
// and questions are answered no, as nobody is there to say yes.
class KL_EXPORT MessageBoxPresenter : public DialogPresenter
{
public:
    bool ask(const QString &text, const QString &caption, bool defaultNo) override;
    std::optional<bool> askWithCancel(const QString &text, const QString &caption) override;
    void notice(const QString &text, const QString &caption) override;
    bool hideableNotice(const QString &text, const QString &caption) override;
    void failure(const QString &text, const QString &caption) override;
    void fatal(const QString &text, const QString &caption) override;
};

} // namespace kl
