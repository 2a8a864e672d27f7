/*
 * Moves a record position through a table and shows just the records that pass the deleted setting
 * and the filter. The raw functions do the physical moves; goTop, goBottom and skip call them and
 * then let skipHidden carry on to a visible record. When there is none, the area stands on the
 * phantom with m_eof set. The moves clear m_error first and report through it at the end. The area
 * is also the context its own filter is evaluated in, by way of fieldIndex, fieldValue,
 * functionIndex and callFunction.
 */
#include "runtime/workarea/WorkArea.h"

#include "runtime/expr/ExprError.h"

namespace kl {

namespace {
// The values are positions in the names table of functionIndex, so both must keep the same order.
enum ContextFunction { Recno, Deleted, Eof, Bof, LastRec };
}

WorkArea::WorkArea() = default;
WorkArea::~WorkArea() = default;

// Returns false so that callers can record the message and leave in one statement.
bool WorkArea::fail(const QString &message) const
{
    m_error = message;
    return false;
}

// A filter that fails or gives no logical value hides the record and leaves its message in
// m_error, so the scan goes on but the move can still report false.
bool WorkArea::isVisible()
{
    if (m_eof)
        return false;
    if (m_skipDeleted && isDeleted())
        return false;
    if (!m_filter.isValid())
        return true;
    EvalResult r = m_filter.evaluate(*this);
    if (!r.ok())
        return fail(
            QStringLiteral("%1: filter \"%2\": %3").arg(tableName(), m_filterText, r.error->toString()));
    if (!r.value.isLogical())
        return fail(
            QStringLiteral("%1: filter \"%2\" gives no logical value").arg(tableName(), m_filterText));
    return r.value.logical();
}

// Tests the current record before it moves, so a visible one stays put. False means that the raw
// moves ran out of records.
bool WorkArea::skipHidden(bool forward)
{
    while (!isVisible()) {
        if (!(forward ? rawNext() : rawPrev()))
            return false;
    }
    return true;
}

bool WorkArea::goTop()
{
    clearError();
    m_found = false;
    // Must come before skipHidden: isVisible rejects everything while m_eof is set.
    m_eof = m_bof = false;
    if (!rawFirst() || !skipHidden(true)) {
        rawPhantom();
        m_eof = m_bof = true;
    }
    return m_error.isEmpty();
}

bool WorkArea::goBottom()
{
    clearError();
    m_found = false;
    m_eof = m_bof = false;
    if (!rawLast() || !skipHidden(false)) {
        rawPhantom();
        m_eof = m_bof = true;
    }
    return m_error.isEmpty();
}

bool WorkArea::skip(qint64 n)
{
    clearError();
    m_found = false;
    // A skip of 0 reads the record again without testing its visibility or changing the EOF and
    // BOF flags.
    if (n == 0)
        return rawReread() && m_error.isEmpty();
    if (n > 0) {
        m_bof = false;
        for (qint64 i = 0; i < n && !m_eof; ++i) {
            if (!rawNext() || !skipHidden(true)) {
                rawPhantom();
                m_eof = true;
            }
        }
        return m_error.isEmpty();
    }
    qint64 steps = -n;
    // Landing on the last visible record uses up one step: with ten visible records, skip(-3) from
    // the phantom takes record 10 first, then two steps to record 8. m_eof is cleared in
    // mid-condition because skipHidden needs it false.
    if (m_eof) {
        // Back from the phantom comes the last record.
        if (!rawLast() || (m_eof = false, !skipHidden(false))) {
            rawPhantom();
            m_eof = m_bof = true;
            return m_error.isEmpty();
        }
        m_bof = false;
        --steps;
    }
    for (qint64 i = 0; i < steps; ++i) {
        // If record 1 is hidden, going back from record 2 runs out of records; the forward search
        // then finds record 2 again and BOF is set.
        if (!rawPrev() || !skipHidden(false)) {
            // Before the first record: back on the first one, with BOF.
            if (!rawFirst() || !skipHidden(true)) {
                rawPhantom();
                m_eof = true;
            }
            m_bof = true;
            break;
        }
    }
    return m_error.isEmpty();
}

// Visibility is not tested here, so a record that is deleted or filtered out can be reached by its
// number.
bool WorkArea::goTo(qint64 recno)
{
    clearError();
    m_found = false;
    m_bof = false;
    if (!rawGoTo(recno)) {
        rawPhantom();
        m_eof = true;
        return false;
    }
    m_eof = false;
    return true;
}

// Walks all visible records in the current order, then puts back the position and flags the walk
// has changed.
qint64 WorkArea::count()
{
    const bool wasEof = m_eof, wasBof = m_bof, wasFound = m_found;
    const qint64 at = recNo();
    qint64 n = 0;
    for (goTop(); !m_eof; skip(1))
        ++n;
    const QString error = m_error;
    // The raw move restores the record even if the filter hides it.
    if (wasEof || !rawGoTo(at)) {
        rawPhantom();
        m_eof = true;
    } else {
        m_eof = false;
    }
    m_bof = wasBof;
    m_found = wasFound;
    m_error = error;
    return n;
}

// Positions count from 1 and 0 means no such field; case and outer blanks are ignored.
int WorkArea::fieldPos(QStringView name) const
{
    const QStringView wanted = name.trimmed();
    for (int i = 1; i <= fieldCount(); ++i)
        if (QStringView(field(i).name).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

Value WorkArea::get(QStringView name) const
{
    const int pos = fieldPos(name);
    if (pos == 0) {
        fail(QStringLiteral("%1: no field %2").arg(tableName(), name.toString()));
        return Value();
    }
    return get(pos);
}

bool WorkArea::put(QStringView name, const Value &value)
{
    const int pos = fieldPos(name);
    if (pos == 0)
        return fail(QStringLiteral("%1: no field %2").arg(tableName(), name.toString()));
    return put(pos, value);
}

bool WorkArea::setFilter(const QString &text)
{
    clearError();
    if (text.trimmed().isEmpty()) {
        m_filter = Expression();
        m_filterText.clear();
        return true;
    }
    CompileResult c = Expression::compile(text);
    if (!c.ok())
        return fail(QStringLiteral("%1: filter \"%2\": %3").arg(tableName(), text, c.error->toString()));
    if (auto e = c.expression.bind(*this))
        return fail(QStringLiteral("%1: filter \"%2\": %3").arg(tableName(), text, e->toString()));
    // The area has no program variables to offer: a name is one of its fields.
    for (const FieldRef &f : c.expression.fields())
        if (fieldIndex(f.alias, f.name) < 0 && (f.alias.isEmpty() || f.alias == m_alias))
            return fail(QStringLiteral("%1: filter \"%2\": %3 is not a field of the table")
                            .arg(tableName(), text, f.name));
    // Reached only after every check has passed, so a failed call keeps the previous filter. The
    // current record is not moved, even if the new filter hides it.
    m_filter = c.expression;
    m_filterText = text;
    return true;
}

QString WorkArea::orderName(int) const
{
    return QString();
}

// This base version knows only 0, which stands for no index order.
bool WorkArea::setOrder(int n)
{
    if (n == 0)
        return true;
    return fail(QStringLiteral("%1: no index order %2").arg(tableName()).arg(n));
}

bool WorkArea::setOrder(const QString &tagName)
{
    if (tagName.trimmed().isEmpty())
        return setOrder(0);
    for (int i = 1; i <= orderCount(); ++i)
        if (orderName(i).compare(tagName.trimmed(), Qt::CaseInsensitive) == 0)
            return setOrder(i);
    return fail(QStringLiteral("%1: no index order %2").arg(tableName(), tagName));
}

bool WorkArea::seek(const Value &, bool)
{
    m_found = false;
    return fail(QStringLiteral("%1: no index order to seek in").arg(tableName()));
}

// Expressions count fields from 0: position 1 becomes index 0, and a missing field's 0 becomes -1.
// fieldValue adds the 1 back.
int WorkArea::fieldIndex(const QString &alias, const QString &name) const
{
    if (!alias.isEmpty() && alias != m_alias && alias != QLatin1String("FIELD"))
        return -1;
    return fieldPos(name) - 1;
}

Value WorkArea::fieldValue(int index) const
{
    return get(index + 1);
}

int WorkArea::functionIndex(const QString &name) const
{
    static const char *const names[] = {"RECNO", "DELETED", "EOF", "BOF", "LASTREC"};
    for (int i = 0; i < 5; ++i)
        if (name == QLatin1String(names[i]))
            return i;
    if (name == QLatin1String("RECCOUNT"))
        return LastRec;
    return -1;
}

Value WorkArea::callFunction(int index, const ValueList &) const
{
    switch (index) {
    case Recno:
        return Value(recNo());
    case Deleted:
        // On the phantom the answer is false without asking isDeleted.
        return Value(!m_eof && isDeleted());
    case Eof:
        return Value(m_eof);
    case Bof:
        return Value(m_bof);
    case LastRec:
        return Value(lastRec());
    default:
        throw ExprException(ExprError::Code::UnknownFunction,
                            QStringLiteral("unknown function of a work area"));
    }
}

} // namespace kl
