/*
 * Opens the same bytes as an NTX index once per collation and runs the navigation, seek, count and
 * check calls on it. A file refused under one collation is still tried under the other.
 */
#include "FuzzFiles.h"

#include "runtime/index/NtxIndex.h"

using namespace kl;

// A damaged NTX file: walk it both ways, seek, and check it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString path = fuzz::writeFile("t.ntx", data, size);
    for (KeyCollation c : {KeyCollation::Polish852, KeyCollation::Bytes}) {
        QString error;
        auto ix = NtxIndex::open(path, c, &error, true);
        if (!ix)
            continue;
        int steps = 0;
        // The step limit ends a walk over links that lead back to themselves.
        for (bool ok = ix->first(); ok && steps < 5000; ok = ix->next())
            ++steps;
        steps = 0;
        for (bool ok = ix->last(); ok && steps < 5000; ok = ix->prev())
            ++steps;
        (void)ix->seek("A", true);
        (void)ix->seek(QByteArray(300, 'z'), false);
        (void)ix->count();
        (void)ix->verify();
    }
    return 0;
}
