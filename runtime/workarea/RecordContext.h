#pragma once

#include "runtime/Export.h"
#include "runtime/dbf/Field.h"
#include "runtime/expr/ExprContext.h"

#include <vector>

namespace kl {

// The fields of one record's bytes, for expressions evaluated per record
// without a table handle (index keys, FOR conditions). Memo fields lie in
// another file and cannot be read from here.
class KL_EXPORT RecordContext : public ExprContext {
public:
    explicit RecordContext(std::vector<dbf::Field> fields);

    const std::vector<dbf::Field> &fields() const { return m_fields; }
    // The record whose fields evaluation reads, the deleted flag first.
    void setRecord(const char *bytes) { m_record = bytes; }

    int fieldIndex(const QString &alias, const QString &name) const override;
    Value fieldValue(int index) const override;

private:
    std::vector<dbf::Field> m_fields;
    const char *m_record = nullptr;
};

} // namespace kl
