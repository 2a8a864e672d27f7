/*
 * Feeds arbitrary bytes to the CDX reader through a temporary file and exercises each tag it
 * offers, up to 32. Results are ignored, since only a crash, a hang or a sanitizer report counts.
 */
#include "FuzzFiles.h"

#include "runtime/index/CdxFile.h"
#include "runtime/index/CdxTag.h"

using namespace kl;

// A damaged CDX file: walk every tag both ways, as text and as binary keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString path = fuzz::writeFile("t.cdx", data, size);
    QString error;
    auto cdx = CdxFile::open(path, KeyCollation::Polish852, &error, true);
    if (!cdx)
        return 0;
    for (int i = 0; i < cdx->tagCount() && i < 32; ++i) {
        CdxTag *tag = cdx->tagAt(i);
        if (!tag)
            continue;
        for (bool binary : {false, true}) {
            tag->setBinaryKeys(binary);
            int steps = 0;
            // Damaged page links may form a loop, so the walk ends after 5000 steps even if next()
            // keeps succeeding.
            for (bool ok = tag->first(); ok && steps < 5000; ok = tag->next())
                ++steps;
            steps = 0;
            for (bool ok = tag->last(); ok && steps < 5000; ok = tag->prev())
                ++steps;
            (void)tag->seek("USD", true);
            (void)tag->count();
            (void)tag->verify();
        }
    }
    return 0;
}
