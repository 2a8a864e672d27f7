// Writes the first corpus of the serialiser and expression targets: a few
// valid inputs of each kind, so the fuzzer starts from the real format.
#include "runtime/ClassRegistry.h"
#include "runtime/Serializer.h"

#include <QDir>
#include <QFile>

using namespace kl;

// Makes the folder on demand, so callers need no set-up; a file that can't be opened is skipped
// without a message.
static void save(const QString &dir, const QString &name, const QByteArray &bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Ties the class name to a factory, which lets an object be created from the name alone.
    ClassRegistry::instance().add(QStringLiteral("Ziarno"), [] {
        return ObjectRef(std::make_shared<DynamicObject>(QStringLiteral("Ziarno")));
    });
    auto obj = std::make_shared<DynamicObject>(QStringLiteral("Ziarno"));
    obj->add(QStringLiteral("cNazwa"), Value(QStringLiteral("Łódź")));
    obj->add(QStringLiteral("nKwota"), Value(Decimal::fromParts(-123456, 2)));
    obj->add(QStringLiteral("dData"), Value(QDate(2024, 2, 29)));
    // A null date beside a real one, so the corpus holds both forms.
    obj->add(QStringLiteral("dPusta"), Value(QDate()));
    Value shared = Value::array({Value(1), Value(true), Value()});
    // shared goes in twice to give the writer a repeated array, next to an object and a code block
    // kept as source text.
    Value tree = Value::array({Value(obj), shared, shared, Value::block(nullptr, QStringLiteral("{|x| x+1}"))});
    // obj is already an element of tree, so adding tree to it closes the loop: tree holds obj,
    // which leads back to tree.
    obj->add(QStringLiteral("aWstecz"), tree); // a cycle
    const QString ser = root + QStringLiteral("/serializer");
    save(ser, QStringLiteral("tree"), Serializer::write(tree));
    save(ser, QStringLiteral("text"), Serializer::write(Value(QStringLiteral("zażółć gęślą jaźń"))));
    save(ser, QStringLiteral("number"), Serializer::write(Value(Decimal::fromParts(1, 18))));
    const QString ex = root + QStringLiteral("/expression");
    int i = 0;
    // The texts are saved as plain bytes, since the expression target compiles its input directly.
    // That target declares only A and B as parameters, so NAZWA and DATA in the first text are
    // names it does not supply. The eight files are named e0 to e7.
    for (const char *text : {"UPPER(NAZWA)+DTOS(DATA)", "IIF(A > 1, STR(A, 10, 2), SUBSTR(B, 2, 3))",
                             "{|x, y| x := x + 1, y $ \"abc\"}", "!EMPTY(B) .AND. A <> 0 .OR. B == \"x \"",
                             "PADR(ALLTRIM(B), 20) + REPLICATE(\"-\", 5)", "CTOD(\"29.02.2024\") - 10",
                             "ROUND(A / 3, 2) * -1.5", "{1, {2, 3}, \"c\"}[2, 1]"})
        save(ex, QStringLiteral("e%1").arg(i++), QByteArray(text));
    return 0;
}
