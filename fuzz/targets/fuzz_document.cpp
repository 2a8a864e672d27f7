#include "suite/core/documents/JSONDOCUMENT.h"
#include "suite/core/documents/XMLDOCUMENT.h"

#include <QString>

using namespace kl;

// An answer of an outside service, as the rate providers read it: the first
// line is a path to look up, the rest the document. Load it, look the path up
// and walk every element, reading names, values and an attribute.
namespace {

template <typename Node>
void walk(const Node &node, int depth, int &budget)
{
    if (!node || depth > 64 || --budget < 0)
        return;
    (void)node->name();
    (void)node->getValue();
    if constexpr (requires { node->getAtribute(QString()); })
        (void)node->getAtribute(QStringLiteral("id"));
    for (const auto &child : node->getChildList())
        walk(child, depth + 1, budget);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 65536)
        return 0;
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype nl = input.indexOf(QLatin1Char('\n'));
    const QString path = nl < 0 ? QString() : input.left(nl);
    const QString text = nl < 0 ? input : input.mid(nl + 1);
    int budget = 20000;
#if DOCUMENT_KIND_XML
    XMLDOCUMENT doc;
    if (!doc.load(text))
        return 0;
    for (bool local : {false, true}) {
        for (const auto &n : doc.select(path, local))
            walk(n, 0, budget);
        if (auto n = doc.selectSingleNode(path, local))
            (void)n->selectValue(path, local);
    }
#else
    JSONDOCUMENT doc;
    if (!doc.load(text))
        return 0;
    for (const auto &n : doc.select(path))
        walk(n, 0, budget);
    if (auto n = doc.selectSingleNode(path))
        (void)n->selectValue(path);
#endif
    return 0;
}
