#include "suite/functions/Dialogs.h"

#include "runtime/FunctionRegistry.h"
#include "suite/functions/DialogPresenter.h"
#include "suite/functions/Registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstdlib>

namespace kl
{

bool PYTANIE(const QString &text, const QString &caption, bool third)
{
    return dialogPresenter().ask(text, caption, third);
}

std::optional<bool> PYTANIETAKNIEANULUJ(const QString &text, const QString &caption)
{
    return dialogPresenter().askWithCancel(text, caption);
}

void POWIADOMIENIE(const QString &text, const QString &caption)
{
    dialogPresenter().notice(text, caption);
}

namespace
{

// The notices a user chose not to see again: one line per notice, the hash of
// its text, in the folder of the user's settings.
QString hiddenNoticesFile()
{
    return QFileInfo(registryFile(RegistryRoot::HKEY_CURRENT_USER)).absolutePath() +
           QStringLiteral("/ukryte-powiadomienia.txt");
}

QByteArray noticeKey(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex();
}

QSet<QByteArray> hiddenNotices()
{
    QSet<QByteArray> keys;
    QFile f(hiddenNoticesFile());
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray &line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty())
                keys.insert(line.trimmed());
    return keys;
}

// Written whole or not at all; a choice that cannot be kept only costs the
// user the notice once more.
void hideNotice(const QByteArray &key)
{
    QSet<QByteArray> keys = hiddenNotices();
    keys.insert(key);
    QDir().mkpath(QFileInfo(hiddenNoticesFile()).absolutePath());
    QSaveFile f(hiddenNoticesFile());
    if (!f.open(QIODevice::WriteOnly))
        return;
    for (const QByteArray &k : keys)
        f.write(k + '\n');
    f.commit();
}

} // namespace

void POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(const QString &text, const QString &caption)
{
    const QByteArray key = noticeKey(text);
    if (hiddenNotices().contains(key))
        return;
    if (dialogPresenter().hideableNotice(text, caption))
        hideNotice(key);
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
    r.add(QStringLiteral("POWIADOMIENIEZMOZLIWOSCIAUKRYCIA"), [](const ValueList &a) {
        POWIADOMIENIEZMOZLIWOSCIAUKRYCIA(argText(a, 0), argCaption(a, 1));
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
