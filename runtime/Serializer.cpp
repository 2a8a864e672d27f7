/*
 * Turns a Value tree into a tagged little-endian byte stream and back. Writer walks the tree depth
 * first and appends to one buffer. Reader checks the header, parses recursively, insists that no
 * bytes are left over and only then hands the stored members to the objects. Both sides number
 * arrays, objects and blocks in the order they first appear, and that shared numbering lets a
 * back-reference stand for a repeated or self-containing item. Failures travel outward as false
 * with a message kept in the class; exceptions become messages at the outermost calls.
 */
#include "runtime/Serializer.h"

#include "runtime/ClassRegistry.h"

#include <QHash>
#include <QStringEncoder>
#include <QtEndian>

#include <cstring>
#include <exception>
#include <limits>
#include <mutex>

namespace kl {

namespace {

// Layout constants; runtime/SERIALIZER.md describes each one.
constexpr char kMagic[4] = {'K', 'L', 'S', 'V'};
// Four magic bytes followed by the two-byte version.
constexpr qsizetype kHeaderSize = 6;
// The tag byte in front of a value. The first eight letters are the ones Value::typeLetter() uses;
// R exists only in the stream and points back to an item that came earlier.
constexpr char kUndefined = 'U', kText = 'C', kNumber = 'N', kLogical = 'L', kDate = 'D', kArray = 'A',
               kObject = 'O', kBlock = 'B', kReference = 'R';
// Sixteen bytes fill a U128, so a longer magnitude could not be shifted into one.
constexpr int kMaxMagnitudeBytes = 16;
// The sign shares a byte with the magnitude's length, which is at most 16 and leaves the top bit
// free.
constexpr quint8 kNegativeBit = 0x80;
// The smallest member on disk: an empty name's length and one tag byte.
constexpr qsizetype kMinMemberSize = 5;

using U128 = unsigned __int128;

// 38 nines: the largest coefficient a Decimal holds.
constexpr U128 kLargestCoefficient = [] {
    // Ten to the power of 38 is still below the 128-bit limit of about 3.4 times that, so the loop
    // does not overflow.
    U128 v = 1;
    for (int i = 0; i < 38; ++i)
        v *= 10;
    return v - 1;
}();
// What a reader sets aside ahead for the items a file announces; more grows
// as the items really arrive, so a forged count cannot claim memory.
constexpr quint32 kMaxReserve = 1024;

// Guards g_compiler, which one thread may replace while another starts a read.
std::mutex g_compilerLock;
Serializer::BlockCompiler g_compiler;

// Returns a copy, so the lock is not held while blocks compile, and a running read keeps the
// compiler it began with.
Serializer::BlockCompiler currentCompiler()
{
    std::lock_guard g(g_compilerLock);
    return g_compiler;
}

// Member names are ASCII identifiers; they match as the classes match them,
// regardless of case.
bool sameName(QByteArrayView stored, const char *name)
{
    // The stored name is a view without a terminating zero, so the lengths must agree before
    // characters are compared.
    const qsizetype n = qsizetype(std::strlen(name));
    if (n != stored.size())
        return false;
    for (qsizetype i = 0; i < n; ++i) {
        char a = stored[i], b = name[i];
        if (a >= 'a' && a <= 'z')
            a = char(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = char(b - 'a' + 'A');
        if (a != b)
            return false;
    }
    return true;
}

// Serves one write: run() first, then bytes() if it succeeded or error() if it did not. After a
// failure the buffer holds a torn stream and must not be used.
class Writer {
public:
    bool run(const Value &v)
    {
        m_out.reserve(4096);
        m_out.append(kMagic, sizeof kMagic);
        put<quint16>(Serializer::FormatVersion);
        return value(v, 0);
    }

    QByteArray bytes() const { return m_out; }

    // Joins the message with the path to the offending value, such as ".rows[2]" for the second
    // item of the member "rows". An empty path means the top value itself failed.
    QString error() const
    {
        const QString where = m_path.isEmpty() ? QStringLiteral("the top value") : m_path;
        return QStringLiteral("cannot write: %1 (at %2)").arg(m_error, where);
    }

    // Called on the way out of a failed write, innermost place first.
    void prependPath(const QString &step) { m_path.prepend(step); }

    // Writes the tag and then the content. The depth is the number of arrays and objects around v,
    // 0 for the top value; only array() and object() raise it.
    bool value(const Value &v, int depth)
    {
        switch (v.kind()) {
        case Value::Kind::Undefined:
            put<quint8>(kUndefined);
            return true;
        case Value::Kind::Text:
            put<quint8>(kText);
            return text(v.text(), "text");
        case Value::Kind::Number:
            number(v.number());
            return true;
        case Value::Kind::Logical:
            put<quint8>(kLogical);
            put<quint8>(v.logical() ? 1 : 0);
            return true;
        case Value::Kind::Date:
            return date(v.date());
        case Value::Kind::Array:
            return array(v.arrayRef(), depth);
        case Value::Kind::Object:
            return object(v.object(), depth);
        case Value::Kind::Block:
            return block(v.blockRef());
        }
        return fail(QStringLiteral("a value of unknown kind"));
    }

private:
    // Records the reason only; the callers on the way out add the place through prependPath().
    bool fail(const QString &what)
    {
        m_error = what;
        return false;
    }

    // One little-endian field: u8, u16 or u32.
    template <typename T> void put(T v)
    {
        char b[sizeof(T)];
        qToLittleEndian(v, b);
        m_out.append(b, sizeof(T));
    }
    // Takes an offset and not a pointer, because the buffer may have moved since the field was
    // reserved.
    void patch32(qsizetype at, quint32 v) { qToLittleEndian(v, m_out.data() + at); }
    static bool fits32(qsizetype n) { return n <= qsizetype(std::numeric_limits<quint32>::max()); }

    bool text(const QString &s, const char *what)
    {
        if (!s.isValidUtf16())
            return fail(
                QStringLiteral("%1 is not valid UTF-16 (an unpaired surrogate)").arg(QLatin1String(what)));
        // Encoded in place: a text costs no buffer of its own.
        const qsizetype at = m_out.size();
        // One UTF-16 unit needs at most three UTF-8 bytes, and a surrogate pair needs four for its
        // two units, so this is the upper bound. A text of 5 units with two umlauts reserves 4 +
        // 15 bytes, encodes to 7, shrinks to 4 + 7 and gets the length 7 patched in front.
        m_out.resize(at + 4 + s.size() * 3);
        QStringEncoder encoder(QStringEncoder::Utf8);
        char *end = encoder.appendToBuffer(m_out.data() + at + 4, s);
        const qsizetype n = end - (m_out.data() + at + 4);
        m_out.resize(at + 4 + n);
        if (!fits32(n))
            return fail(QStringLiteral("%1 is longer than 4 GB").arg(QLatin1String(what)));
        patch32(at, quint32(n));
        return true;
    }

    // Stores scale, sign with length, then the magnitude with its lowest byte first. For -12.50
    // the scale is 2 and the coefficient -1250, or 0x04E2 without its sign, so the bytes after the
    // tag are 02 82 E2 04.
    void number(const Decimal &d)
    {
        put<quint8>(kNumber);
        put<quint8>(quint8(d.scale()));
        // The subtraction is done unsigned, where wrapping is well defined, so no signed negation
        // can overflow.
        U128 mag = d.isNegative() ? U128(0) - U128(d.coefficient()) : U128(d.coefficient());
        char bytes[kMaxMagnitudeBytes];
        int n = 0;
        // Stops at the highest non-zero byte, which gives each magnitude a single form; zero has
        // no bytes at all. The reader refuses padded forms.
        for (; mag; mag >>= 8)
            bytes[n++] = char(quint8(mag));
        put<quint8>(quint8(n) | (d.isNegative() ? kNegativeBit : 0));
        m_out.append(bytes, n);
    }

    bool date(const QDate &d)
    {
        put<quint8>(kDate);
        // A null date becomes four zero bytes. Year 0 is outside the accepted range, so this
        // cannot be mistaken for a real date.
        if (d.isNull()) {
            put<quint16>(0);
            put<quint8>(0);
            put<quint8>(0);
            return true;
        }
        if (d.year() < 1 || d.year() > 9999)
            return fail(QStringLiteral("a date in the year %1, outside the years 1-9999").arg(d.year()));
        put<quint16>(quint16(d.year()));
        put<quint8>(quint8(d.month()));
        put<quint8>(quint8(d.day()));
        return true;
    }

    // True when p was written before: a back-reference takes its place.
    bool writtenBefore(const void *p)
    {
        auto it = m_ids.constFind(p);
        if (it == m_ids.constEnd()) {
            // The size before the insertion is the new number, so the first item gets 0. It is
            // registered before its contents are written, which makes an array that holds itself
            // end in a back-reference and not in endless recursion.
            m_ids.insert(p, quint32(m_ids.size()));
            return false;
        }
        put<quint8>(kReference);
        put<quint32>(*it);
        return true;
    }

    // Bounds the recursion. With a limit of 512, a container at depth 511 is the 512th level and
    // passes, while one at depth 512 is refused. Reader::nest() applies the same rule, so what was
    // written is not too deep to read.
    bool nest(int depth)
    {
        if (depth + 1 > Serializer::MaxDepth)
            return fail(QStringLiteral("arrays and objects nested deeper than %1").arg(Serializer::MaxDepth));
        return true;
    }

    bool array(const ArrayRef &a, int depth)
    {
        if (!a)
            return fail(QStringLiteral("an array value that holds no array"));
        // Comes before the depth check: a repeated array costs only a reference and adds no level.
        if (writtenBefore(a.get()))
            return true;
        if (!nest(depth))
            return false;
        if (!fits32(qsizetype(a->size())))
            return fail(QStringLiteral("an array of more than 4294967295 items"));
        put<quint8>(kArray);
        put<quint32>(quint32(a->size()));
        for (size_t i = 0; i < a->size(); ++i) {
            if (!value((*a)[i], depth + 1)) {
                // Path steps count from 1, so the first item is "[1]". Inner steps are already in
                // the path, and this one goes in front of them.
                prependPath(QStringLiteral("[%1]").arg(i + 1));
                return false;
            }
        }
        return true;
    }

    // The visitor an object's members() calls for its fields; each call appends the name's length,
    // its bytes and the value.
    struct MemberWriter : Members {
        using Members::member;
        Writer &w;
        // The depth of the member values, already one more than that of the object.
        int depth;
        quint32 count = 0;
        bool failed = false;
        QByteArray failedAt;
        MemberWriter(Writer &writer, int d) : w(writer), depth(d) {}
        void member(const char *name, Value &v) override
        {
            // The visit cannot be broken off from here, so after a failure the remaining members
            // are skipped and the first failing name is kept.
            if (failed)
                return;
            const qsizetype n = qsizetype(std::strlen(name));
            w.put<quint32>(quint32(n));
            w.m_out.append(name, n);
            if (!w.value(v, depth)) {
                failed = true;
                failedAt = QByteArray(name, n);
            }
            ++count;
        }
    };

    bool object(const ObjectRef &o, int depth)
    {
        if (!o)
            return fail(QStringLiteral("an object value that holds no object"));
        if (writtenBefore(o.get()))
            return true;
        if (!nest(depth))
            return false;
        put<quint8>(kObject);
        if (!text(o->className(), "the class name"))
            return false;
        // How many members there are is known only after the visit, so a zero holds the place and
        // is overwritten at the end.
        const qsizetype countAt = m_out.size();
        put<quint32>(0);
        MemberWriter members(*this, depth + 1);
        o->members(members);
        if (members.failed) {
            prependPath(QStringLiteral(".%1").arg(QLatin1String(members.failedAt)));
            return false;
        }
        patch32(countAt, members.count);
        return true;
    }

    bool block(const BlockRef &b)
    {
        if (!b)
            return fail(QStringLiteral("a code block value that holds no block"));
        // Only the source goes to disk, since a callable has no byte form. Without source there
        // would be nothing to rebuild the block from.
        if (b->source().isEmpty())
            return fail(QStringLiteral("a code block without source text cannot be stored"));
        if (writtenBefore(b.get()))
            return true;
        put<quint8>(kBlock);
        return text(b->source(), "the code block's source");
    }

    QByteArray m_out;
    // The address of an item already written, with its number. Values that share one array
    // therefore share one entry, while equal but separate arrays get their own.
    QHash<const void *, quint32> m_ids;
    QString m_error;
    // Stays empty until a write fails, then grows from the innermost step outward.
    QString m_path;
};

// Serves one read. It parses into new values and keeps the input only as a view, so the bytes must
// outlive the reader.
class Reader {
public:
    Reader(QByteArrayView data, Serializer::BlockCompiler compile)
        : m_data(data), m_compile(std::move(compile))
    {
    }

    // Runs the four steps in an order that matters: members are assigned only after the whole
    // input has been parsed and found to end where the value ends. Exceptions, for instance from
    // the block compiler or a failed allocation, count as a failed read.
    std::optional<Value> run(QString *error)
    {
        std::optional<Value> result;
        try {
            Value v;
            if (header() && value(v, 0) && end() && assignMembers())
                result = std::move(v);
        } catch (const std::exception &e) {
            fail(m_pos, QStringLiteral("reading stopped: %1").arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
            fail(m_pos, QStringLiteral("reading stopped by an unexpected error"));
        }
        if (!result) {
            discard();
            if (error)
                *error = m_error;
        }
        return result;
    }

private:
    struct StoredMember {
        // Points into the input and copies nothing.
        QByteArrayView name;
        Value value;
    };
    // An object already created, with the members that wait until the tree is complete.
    struct PendingObject {
        ObjectRef object;
        std::vector<StoredMember> members;
    };

    // Hands each member the class declares its stored value. The stored order
    // is the declaration order of the writing program, so the next stored
    // member is tried first; a member the class lost or gained since costs a
    // search.
    struct MemberReader : Members {
        using Members::member;
        std::vector<StoredMember> &stored;
        // Index of the stored member to try next.
        size_t next = 0;
        explicit MemberReader(std::vector<StoredMember> &s) : stored(s) {}
        void member(const char *name, Value &v) override
        {
            if (next < stored.size() && sameName(stored[next].name, name)) {
                // This fills the visitor's Value. A typed field such as a QString takes it over
                // only if the kind fits; otherwise the field keeps what the class gave it.
                v = stored[next++].value;
                return;
            }
            // Example: A, B, C are stored and the class declares A, C, B. A matches directly, C is
            // found by search at index 2, and B by another search at index 1. A name that was
            // never stored leaves both v and next alone, so the following member can match
            // directly again.
            for (size_t i = 0; i < stored.size(); ++i) {
                if (sameName(stored[i].name, name)) {
                    v = stored[i].value;
                    next = i + 1;
                    return;
                }
            }
        }
    };

    bool fail(qsizetype at, const QString &what)
    {
        // The first message is kept, because it lies closest to the cause.
        if (m_error.isEmpty())
            m_error = QStringLiteral("at byte %1: %2").arg(at).arg(what);
        return false;
    }

    qsizetype left() const { return m_data.size() - m_pos; }

    bool need(qsizetype n, const char *what)
    {
        if (n <= left())
            return true;
        return fail(m_pos, QStringLiteral("the data ends inside %1 (%2 bytes needed, %3 left)")
                               .arg(QLatin1String(what))
                               .arg(n)
                               .arg(left()));
    }

    const uchar *at() const { return reinterpret_cast<const uchar *>(m_data.data()) + m_pos; }

    // One little-endian field: u8, u16 or u32.
    template <typename T> bool get(T &v, const char *what)
    {
        if (!need(sizeof(T), what))
            return false;
        // Fields follow one another without padding, so the address may be unaligned;
        // qFromLittleEndian copes with that where a plain cast would not.
        v = qFromLittleEndian<T>(at());
        m_pos += sizeof(T);
        return true;
    }

    // A length-prefixed run of bytes, checked against what is left.
    bool bytes(QByteArrayView &out, const char *what)
    {
        // Remembers where the length field starts, so that the message points there and not behind
        // it.
        const qsizetype start = m_pos;
        quint32 n;
        if (!get(n, what))
            return false;
        if (qsizetype(n) > left())
            return fail(start, QStringLiteral("%1 of %2 bytes runs past the end of the data (%3 bytes left)")
                                   .arg(QLatin1String(what))
                                   .arg(n)
                                   .arg(left()));
        out = m_data.sliced(m_pos, n);
        m_pos += n;
        return true;
    }

    bool text(QString &out, const char *what)
    {
        const qsizetype start = m_pos;
        QByteArrayView raw;
        if (!bytes(raw, what))
            return false;
        // Checked beforehand because fromUtf8() would silently put replacement characters in place
        // of bad bytes.
        if (!raw.isValidUtf8())
            return fail(start, QStringLiteral("%1 is not valid UTF-8").arg(QLatin1String(what)));
        out = QString::fromUtf8(raw);
        return true;
    }

    bool header()
    {
        if (m_data.size() < kHeaderSize || std::memcmp(m_data.data(), kMagic, sizeof kMagic) != 0)
            return fail(0, QStringLiteral("not a serialised value (the header is missing)"));
        m_pos = sizeof kMagic;
        quint16 version = 0;
        if (!get(version, "the header"))
            return false;
        // Together with the next check this leaves versions 1 up to FormatVersion.
        if (version == 0)
            return fail(4, QStringLiteral("format version 0 is not valid"));
        if (version > Serializer::FormatVersion)
            return fail(4, QStringLiteral("format version %1 is newer than this program reads (up to %2)")
                               .arg(int(version))
                               .arg(Serializer::FormatVersion));
        return true;
    }

    // Bytes after the value mean that the input is not what write() produced, so they are an error
    // and are not ignored.
    bool end()
    {
        if (left() == 0)
            return true;
        return fail(m_pos, QStringLiteral("%1 bytes follow the value").arg(left()));
    }

    // Reads the tag and then the content it announces. Messages about the tag or the nesting give
    // the offset of the tag byte.
    bool value(Value &out, int depth)
    {
        const qsizetype start = m_pos;
        quint8 tag;
        if (!get(tag, "a value"))
            return false;
        switch (char(tag)) {
        case kUndefined:
            out = Value();
            return true;
        case kText: {
            QString s;
            if (!text(s, "a text"))
                return false;
            out = Value(std::move(s));
            return true;
        }
        case kNumber:
            return number(out);
        case kLogical: {
            quint8 b;
            if (!get(b, "a logical"))
                return false;
            // Only the two values the writer produces are accepted, so other bytes are not taken
            // for true.
            if (b > 1)
                return fail(m_pos - 1, QStringLiteral("a logical holds %1, not 0 or 1").arg(int(b)));
            out = Value(b == 1);
            return true;
        }
        case kDate:
            return date(out);
        case kArray:
            return nest(start, depth) && array(out, depth);
        case kObject:
            return nest(start, depth) && object(out, depth);
        case kBlock:
            return block(out);
        case kReference:
            return reference(out);
        }
        return fail(start, QStringLiteral("unknown value tag 0x%1").arg(int(tag), 2, 16, QLatin1Char('0')));
    }

    bool nest(qsizetype start, int depth)
    {
        if (depth + 1 > Serializer::MaxDepth)
            return fail(start,
                        QStringLiteral("arrays and objects nested deeper than %1").arg(Serializer::MaxDepth));
        return true;
    }

    // Mirrors Writer::number(). The bytes 02 82 E2 04 give scale 2, a set sign bit and length 2;
    // the loop builds 4, then 4 * 256 + 226 = 1250, and the result is -12.50.
    bool number(Value &out)
    {
        const qsizetype start = m_pos;
        quint8 scale, size;
        if (!get(scale, "a number") || !get(size, "a number"))
            return false;
        if (scale > Decimal::MaxScale)
            return fail(start, QStringLiteral("a number with %1 decimal places (at most %2)")
                                   .arg(int(scale))
                                   .arg(Decimal::MaxScale));
        const bool negative = size & kNegativeBit;
        const int n = size & ~kNegativeBit;
        if (n > kMaxMagnitudeBytes)
            return fail(start + 1,
                        QStringLiteral("a number of %1 bytes (at most %2)").arg(n).arg(kMaxMagnitudeBytes));
        if (!need(n, "a number"))
            return false;
        const uchar *p = at();
        // The last byte is the highest. A zero there, or a sign on an empty magnitude, would be a
        // second spelling of a number that already has one.
        if (n > 0 && p[n - 1] == 0)
            return fail(start + 1, QStringLiteral("a number with a leading zero byte"));
        if (n == 0 && negative)
            return fail(start + 1, QStringLiteral("a negative zero"));
        U128 mag = 0;
        for (int i = n - 1; i >= 0; --i)
            mag = (mag << 8) | p[i];
        // Sixteen bytes can hold more than 38 nines, so the range is checked before the conversion
        // to Decimal::Int.
        if (mag > kLargestCoefficient)
            return fail(start + 2, QStringLiteral("a number beyond 38 digits"));
        m_pos += n;
        const Decimal::Int coef = negative ? -Decimal::Int(mag) : Decimal::Int(mag);
        out = Value(Decimal::fromParts(coef, scale));
        return true;
    }

    bool date(Value &out)
    {
        const qsizetype start = m_pos;
        quint16 year;
        quint8 month, day;
        if (!get(year, "a date") || !get(month, "a date") || !get(day, "a date"))
            return false;
        // All zeros stand for the null date. Year 0 with any other month or day falls through and
        // fails, as QDate knows no year 0.
        if (year == 0 && month == 0 && day == 0) {
            out = Value(QDate());
            return true;
        }
        if (year > 9999 || !QDate::isValid(year, month, day))
            return fail(
                start,
                QStringLiteral("an invalid date %1-%2-%3").arg(int(year)).arg(int(month)).arg(int(day)));
        out = Value(QDate(year, month, day));
        return true;
    }

    bool array(Value &out, int depth)
    {
        const qsizetype start = m_pos;
        quint32 count;
        if (!get(count, "an array"))
            return false;
        // Every item takes at least its tag byte.
        if (qsizetype(count) > left())
            return fail(start, QStringLiteral("an array of %1 items cannot fit in the %2 bytes left")
                                   .arg(count)
                                   .arg(left()));
        auto items = std::make_shared<ValueList>();
        // Registered before its items, which may refer back to it.
        m_shared.push_back(Value(items));
        items->reserve(std::min(count, kMaxReserve));
        for (quint32 i = 0; i < count; ++i) {
            // The slot is added first and filled in place. Nested reads do not add to this list,
            // so the reference from back() stays valid during the call.
            items->emplace_back();
            if (!value(items->back(), depth + 1))
                return false;
        }
        out = Value(std::move(items));
        return true;
    }

    bool object(Value &out, int depth)
    {
        const qsizetype start = m_pos;
        QString className;
        if (!text(className, "a class name"))
            return false;
        ObjectRef o = ClassRegistry::instance().make(className);
        if (!o)
            return fail(start, QStringLiteral("unknown class \"%1\"").arg(className));
        // Registered before its members are read, matching the writer's numbering and letting
        // members refer back to the object. It keeps its initial state until assignMembers().
        m_shared.push_back(Value(o));
        const qsizetype countAt = m_pos;
        quint32 count;
        if (!get(count, "an object"))
            return false;
        // Dividing avoids a product that might overflow. With 12 bytes left, 12 / 5 allows at most
        // 2 members.
        if (qsizetype(count) > left() / kMinMemberSize)
            return fail(countAt, QStringLiteral("an object of %1 members cannot fit in the %2 bytes left")
                                     .arg(count)
                                     .arg(left()));
        PendingObject pending{o, {}};
        pending.members.reserve(std::min(count, kMaxReserve));
        for (quint32 i = 0; i < count; ++i) {
            StoredMember m;
            if (!bytes(m.name, "a member name") || !value(m.value, depth + 1))
                return false;
            pending.members.push_back(std::move(m));
        }
        // Members are handed over once the whole tree has been read, so that a
        // failed read leaves no object holding parts of the tree.
        m_pending.push_back(std::move(pending));
        out = Value(std::move(o));
        return true;
    }

    // Rebuilds a block from its source. A source the installed compiler rejects fails the whole
    // read; with no compiler installed, the block only carries its source and can still be written
    // again.
    bool block(Value &out)
    {
        const qsizetype start = m_pos;
        QString source;
        if (!text(source, "a code block's source"))
            return false;
        if (source.isEmpty())
            return fail(start, QStringLiteral("a code block without source"));
        BlockRef b;
        if (m_compile) {
            BlockRef compiled = m_compile(source);
            if (!compiled)
                return fail(start, QStringLiteral("the code block \"%1\" does not compile").arg(source));
            // If the compiler changed the source text, a wrapper calls the compiled block but
            // keeps the stored text, so writing the value again gives the same source.
            if (compiled->source() == source)
                b = std::move(compiled);
            else
                b = std::make_shared<CodeBlock>(
                    [compiled](const ValueList &args) { return compiled->eval(args); }, source);
        } else {
            b = std::make_shared<CodeBlock>(std::function<Value(const ValueList &)>(), source);
        }
        m_shared.push_back(Value(b));
        out = Value(std::move(b));
        return true;
    }

    bool reference(Value &out)
    {
        const qsizetype start = m_pos;
        quint32 id;
        if (!get(id, "a reference"))
            return false;
        // Only items already met can be named, so forward references fail. An array or object
        // still being read counts as met, which is how cycles come back.
        if (id >= m_shared.size())
            return fail(
                start,
                QStringLiteral("a reference to item %1 of the %2 read so far").arg(id).arg(m_shared.size()));
        out = m_shared[id];
        return true;
    }

    bool assignMembers()
    {
        // An object is queued after its members have been read, so the objects nested inside it
        // come earlier and are filled first.
        for (PendingObject &p : m_pending) {
            MemberReader reader(p.members);
            p.object->members(reader);
        }
        m_pending.clear();
        return true;
    }

    // A failed read may have built arrays that hold themselves; emptying them
    // lets the whole attempt be freed.
    void discard()
    {
        // The waiting members go first, then the contents of the arrays. m_shared still holds
        // every array at that point, so clearing one only lowers counts; the final clear() then
        // frees them.
        m_pending.clear();
        for (Value &v : m_shared)
            if (v.isArray())
                v.items().clear();
        m_shared.clear();
    }

    QByteArrayView m_data;
    qsizetype m_pos = 0;
    Serializer::BlockCompiler m_compile;
    std::vector<Value> m_shared; // arrays, objects and blocks in the order they were read
    // Filled by object() and emptied by assignMembers() or discard().
    std::vector<PendingObject> m_pending;
    QString m_error;
};

} // namespace

QByteArray Serializer::write(const Value &v, QString *error)
{
    Writer w;
    bool ok = false;
    QString message;
    try {
        ok = w.run(v);
        if (!ok)
            message = w.error();
    } catch (const std::exception &e) {
        message = QStringLiteral("cannot write: %1").arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        message = QStringLiteral("cannot write: an unexpected error");
    }
    // Set on both outcomes, so a message from an earlier call does not survive a success.
    if (error)
        *error = ok ? QString() : message;
    return ok ? w.bytes() : QByteArray();
}

std::optional<Value> Serializer::read(QByteArrayView data, QString *error)
{
    if (error)
        error->clear();
    // The compiler is fetched once here, so all blocks of one read go through the same one.
    return Reader(data, currentCompiler()).run(error);
}

void Serializer::setBlockCompiler(BlockCompiler compile)
{
    std::lock_guard g(g_compilerLock);
    g_compiler = std::move(compile);
}

} // namespace kl
