#include "suite/functions/DialogPresenter.h"

#include "suite/functions/MessageBoxPresenter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace kl
{

namespace
{
std::atomic<DialogPresenter *> installed{nullptr};
} // namespace

bool DialogPresenter::hideableNotice(const QString &text, const QString &caption)
{
    notice(text, caption);
    return false;
}

std::optional<bool> DialogPresenter::askWithCancel(const QString &text, const QString &caption)
{
    return ask(text, caption, false);
}

DialogPresenter::~DialogPresenter() = default;

void DialogPresenter::endProgram(int exitCode)
{
    // Nothing may run after a fatal message, so the event loop is not returned
    // to. What was written to the console is flushed; static destructors are
    // skipped on purpose, as worker threads and open windows may still use
    // what they would tear down. Whole files are written through a temporary
    // and a rename and record locks die with the process, so no data is left
    // half-written.
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

DialogPresenter &dialogPresenter()
{
    if (DialogPresenter *p = installed.load())
        return *p;
    static MessageBoxPresenter messageBoxes;
    return messageBoxes;
}

DialogPresenter *setDialogPresenter(DialogPresenter *presenter)
{
    return installed.exchange(presenter);
}

} // namespace kl
