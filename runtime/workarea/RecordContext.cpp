/*
 * Resolves field names to indexes and decodes field values from a record buffer it only points to,
 * so the buffer must outlive the evaluation.
 */
#include "runtime/workarea/RecordContext.h"

#include "runtime/dbf/FieldCodec.h"
#include "runtime/expr/ExprError.h"

namespace kl {

RecordContext::RecordContext(std::vector<dbf::Field> fields) : m_fields(std::move(fields)) {}

int RecordContext::fieldIndex(const QString &alias, const QString &name) const
{
    // One record can answer only for itself: an alias other than FIELD finds nothing.
    if (!alias.isEmpty() && alias != QLatin1String("FIELD"))
        return -1;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Value RecordContext::fieldValue(int index) const
{
    const dbf::Field &f = m_fields.at(size_t(index));
    if (f.isMemo())
        throw ExprException(ExprError::Code::Argument,
                            QStringLiteral("memo field %1 cannot be part of an index key").arg(f.name));
    // Between evaluations the pointer is null; this turns a stray read into an error.
    if (!m_record)
        throw ExprException(ExprError::Code::UnknownName,
                            QStringLiteral("no record to read field %1 from").arg(f.name));
    return dbf::decodeField(f, m_record);
}

} // namespace kl
