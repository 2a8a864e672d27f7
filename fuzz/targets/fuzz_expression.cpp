#include "runtime/expr/Expression.h"
#include "runtime/expr/ExprLimits.h"

#include <QString>

using namespace kl;

// A stored text: compile it and, when it compiles, run it with tight limits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    auto c = Expression::compile(text, {QStringLiteral("A"), QStringLiteral("B")});
    if (!c.ok())
        return 0;
    ExprLimits limits;
    limits.maxSteps = 20000;
    limits.maxTextLength = 100000;
    limits.maxDepth = 200;
    (void)c.expression.evaluate(ExprContext::none(), {Value(1), Value("x")}, limits);
    return 0;
}
