#include "FuzzFiles.h"

#include "runtime/dbf/MemoFile.h"

using namespace kl::dbf;

// One source for both memo formats: the build gives MEMO_KIND (Dbt or Fpt)
// and MEMO_FILE (the file name with its extension).
// A damaged memo file: read the memo at every block a table could point to.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString path = kl::fuzz::writeFile(MEMO_FILE, data, size);
    QString error;
    auto memo = MemoFile::open(path, MemoKind::MEMO_KIND, false, false, &error);
    if (!memo)
        return 0;
    for (uint32_t block = 0; block < 64; ++block)
        (void)memo->read(block, &error);
    (void)memo->read(0xFFFFFFFFu, &error);
    return 0;
}
