/*
 * Passes the question to the dialog presenter and returns its answer unchanged.
 */
#include "suite/core/widgets/PytanieNaCzas.h"

#include "suite/functions/DialogPresenter.h"

namespace kl {

bool PYTANIENACZAS(const QString &text)
{
    return dialogPresenter().ask(text, QString(), true);
}

} // namespace kl
