/*
 * Implements the runtime's tagged value and the member visitor through which objects expose their
 * fields. Value wraps a variant; most accessors answer a wrong kind with an empty default, while
 * items() throws. A class lists its fields once in members(), and Object's get, set and
 * memberNames all run that list with a Finder. Typed fields pass through a temporary Value and are
 * written back only if the kind still fits.
 */
#include "runtime/Value.h"

#include <QStringList>

namespace kl {

Value::Value(ObjectRef o) : m_v(std::move(o)) {}

Value Value::array(std::initializer_list<Value> items)
{
    return Value(std::make_shared<ValueList>(items));
}

Value Value::array(ValueList items) { return Value(std::make_shared<ValueList>(std::move(items))); }

Value Value::block(std::function<Value(const ValueList &)> fn, QString source)
{
    return Value(std::make_shared<CodeBlock>(std::move(fn), std::move(source)));
}

QChar Value::typeLetter() const
{
    // The variant's index picks the letter, so the two orders must change together: index 0 gives
    // U, index 5 gives A.
    static const char letters[] = "UCNLDAOB";
    return QLatin1Char(letters[m_v.index()]);
}

QString Value::text() const
{
    // get_if gives null for another kind, so a mismatch ends in the default below and not in an
    // exception.
    if (auto p = std::get_if<QString>(&m_v))
        return *p;
    return {};
}

Decimal Value::number() const
{
    if (auto p = std::get_if<Decimal>(&m_v))
        return *p;
    return {};
}

bool Value::logical() const
{
    if (auto p = std::get_if<bool>(&m_v))
        return *p;
    return false;
}

QDate Value::date() const
{
    if (auto p = std::get_if<QDate>(&m_v))
        return *p;
    return {};
}

ArrayRef Value::arrayRef() const
{
    if (auto p = std::get_if<ArrayRef>(&m_v))
        return *p;
    return {};
}

ObjectRef Value::object() const
{
    if (auto p = std::get_if<ObjectRef>(&m_v))
        return *p;
    return {};
}

BlockRef Value::blockRef() const
{
    if (auto p = std::get_if<BlockRef>(&m_v))
        return *p;
    return {};
}

// The reference leads to the shared list itself: a change shows in each Value holding that array,
// although this method is const. A null array throws like a wrong kind.
ValueList &Value::items() const
{
    auto p = std::get_if<ArrayRef>(&m_v);
    if (!p || !*p)
        throw std::logic_error("Value::items() on a value that is not an array");
    return **p;
}

// Counts array items only; a text gives 0, whatever its length.
size_t Value::size() const
{
    auto p = std::get_if<ArrayRef>(&m_v);
    return p && *p ? (*p)->size() : 0;
}

Value Value::eval(const ValueList &args) const
{
    auto p = std::get_if<BlockRef>(&m_v);
    return p && *p ? (*p)->eval(args) : Value();
}

QString Value::toDisplay() const
{
    switch (kind()) {
    case Kind::Undefined:
        return QStringLiteral("NIL");
    case Kind::Text:
        return std::get<QString>(m_v);
    case Kind::Number:
        return std::get<Decimal>(m_v).toString(std::get<Decimal>(m_v).scale());
    case Kind::Logical:
        return std::get<bool>(m_v) ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Kind::Date: {
        const QDate &d = std::get<QDate>(m_v);
        // The blank form is ten characters wide, like a real date, so columns stay aligned.
        return d.isNull() ? QStringLiteral("  .  .    ") : d.toString(QStringLiteral("dd.MM.yyyy"));
    }
    case Kind::Array:
        return QStringLiteral("{...}");
    case Kind::Object:
        return std::get<ObjectRef>(m_v) ? std::get<ObjectRef>(m_v)->className() : QString();
    case Kind::Block:
        return QStringLiteral("{||...}");
    }
    return {};
}

// Simple kinds compare by content; arrays, objects and blocks by identity. Two separate arrays
// with equal items are therefore unequal, and comparing an array that holds itself still ends.
bool Value::operator==(const Value &o) const
{
    if (m_v.index() != o.m_v.index())
        return false;
    switch (kind()) {
    case Kind::Undefined:
        return true;
    case Kind::Text:
        return std::get<QString>(m_v) == std::get<QString>(o.m_v);
    case Kind::Number:
        return std::get<Decimal>(m_v) == std::get<Decimal>(o.m_v);
    case Kind::Logical:
        return std::get<bool>(m_v) == std::get<bool>(o.m_v);
    case Kind::Date: {
        const QDate &a = std::get<QDate>(m_v), &b = std::get<QDate>(o.m_v);
        return a.isNull() ? b.isNull() : a == b;
    }
    case Kind::Array:
        return std::get<ArrayRef>(m_v) == std::get<ArrayRef>(o.m_v);
    case Kind::Object:
        return std::get<ObjectRef>(m_v) == std::get<ObjectRef>(o.m_v);
    case Kind::Block:
        return std::get<BlockRef>(m_v) == std::get<BlockRef>(o.m_v);
    }
    return false;
}

// A strict order across kinds: different kinds sort by variant index, equal kinds by content.
// Undefined values, arrays, objects and blocks are not less than one of their own kind, so a sort
// treats them as equivalent.
bool Value::lessThan(const Value &o) const
{
    if (m_v.index() != o.m_v.index())
        return m_v.index() < o.m_v.index();
    switch (kind()) {
    case Kind::Text:
        return std::get<QString>(m_v) < std::get<QString>(o.m_v);
    case Kind::Number:
        return std::get<Decimal>(m_v) < std::get<Decimal>(o.m_v);
    case Kind::Logical:
        return !std::get<bool>(m_v) && std::get<bool>(o.m_v);
    case Kind::Date: {
        const QDate &a = std::get<QDate>(m_v), &b = std::get<QDate>(o.m_v);
        // A null date comes before real dates, and two null dates are equivalent.
        if (a.isNull())
            return !b.isNull();
        return !b.isNull() && a < b;
    }
    default:
        return false;
    }
}

Members::~Members() = default;

// Shows the visitor a Value copy of the field, then copies it back if the kind is unchanged. A
// stored text offered to a Decimal field is thus dropped, and the field keeps its number.
template <typename T, typename Get>
static void typedMember(Members &m, const char *name, T &field, Value::Kind kind, Get get)
{
    Value v(field);
    m.member(name, v);
    if (v.kind() == kind)
        field = get(v);
}

void Members::member(const char *name, QString &s)
{
    typedMember(*this, name, s, Value::Kind::Text, [](const Value &v) { return v.text(); });
}

void Members::member(const char *name, Decimal &d)
{
    typedMember(*this, name, d, Value::Kind::Number, [](const Value &v) { return v.number(); });
}

void Members::member(const char *name, bool &b)
{
    typedMember(*this, name, b, Value::Kind::Logical, [](const Value &v) { return v.logical(); });
}

void Members::member(const char *name, QDate &d)
{
    typedMember(*this, name, d, Value::Kind::Date, [](const Value &v) { return v.date(); });
}

void Members::member(const char *name, int &n)
{
    Value v(n);
    member(name, v);
    if (v.isNumber())
        n = int(v.number().toInt64());
}

void Members::member(const char *name, ArrayRef &a)
{
    // A null reference is shown as undefined, because the serializer refuses an array value
    // without an array.
    Value v = a ? Value(a) : Value();
    member(name, v);
    if (v.isArray())
        a = v.arrayRef();
}

Object::~Object() = default;

namespace {
// One visitor for three uses: it collects the names, reads the wanted member, and overwrites it
// first if assign is set. Only the first match counts.
struct Finder : Members {
    using Members::member;
    QString wanted;
    const Value *assign = nullptr;
    Value found;
    bool hit = false;
    QStringList names;
    void member(const char *name, Value &v) override
    {
        names << QString::fromLatin1(name);
        if (!hit && QString::fromLatin1(name).compare(wanted, Qt::CaseInsensitive) == 0) {
            hit = true;
            if (assign)
                v = *assign;
            found = v;
        }
    }
};
} // namespace

// An unknown name gives undefined, the same as a member that holds undefined; memberNames() tells
// them apart.
Value Object::get(const QString &name)
{
    Finder f;
    f.wanted = name;
    members(f);
    return f.found;
}

bool Object::set(const QString &name, const Value &v)
{
    Finder f;
    f.wanted = name;
    f.assign = &v;
    members(f);
    // True means that the name exists. A typed field may still have ignored a value of another
    // kind.
    return f.hit;
}

QStringList Object::memberNames()
{
    Finder f;
    members(f);
    return f.names;
}

void DynamicObject::members(Members &m)
{
    // Visitors get the stored value itself, so a change of any kind takes effect directly.
    for (auto &[name, value] : m_members)
        m.member(name.constData(), value);
}

void DynamicObject::add(const QString &name, const Value &v)
{
    for (auto &[n, value] : m_members) {
        if (QString::fromLatin1(n).compare(name, Qt::CaseInsensitive) == 0) {
            // An existing member keeps its position and its first spelling; only the value is
            // replaced.
            value = v;
            return;
        }
    }
    m_members.emplace_back(name.toLatin1(), v);
}

} // namespace kl
