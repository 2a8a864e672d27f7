#include "FuzzFiles.h"

#include "runtime/dbf/DbfTable.h"

using namespace kl;
using namespace kl::dbf;

// A damaged table: open it read-only and read every field of every record.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString path = fuzz::writeFile("t.dbf", data, size);
    auto r = DbfTable::open(path, OpenMode{Share::Exclusive, true});
    if (!r)
        return 0;
    DbfTable &t = *r.table;
    for (int64_t n = 1; n <= t.recordCount() && n <= 2000; ++n) {
        if (!t.goTo(n))
            break;
        for (int i = 0; i < t.fieldCount(); ++i) {
            (void)t.get(i);
            (void)t.rawField(i);
        }
        (void)t.isDeleted();
    }
    return 0;
}
