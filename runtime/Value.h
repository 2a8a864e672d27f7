#pragma once

#include "runtime/Decimal.h"
#include "runtime/Export.h"

#include <QDate>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

namespace kl {

class Value;
class Object;
class CodeBlock;

using ValueList = std::vector<Value>;
using ArrayRef = std::shared_ptr<ValueList>;
using ObjectRef = std::shared_ptr<Object>;
using BlockRef = std::shared_ptr<CodeBlock>;

// The dynamic value the business code passes around. Arrays, objects and code
// blocks are shared by reference: copying a Value copies the reference, so a
// list that adopts a caller's array extends that very array.
class KL_EXPORT Value {
public:
    enum class Kind : uint8_t { Undefined, Text, Number, Logical, Date, Array, Object, Block };

    Value() = default;
    Value(const QString &s) : m_v(s) {}
    Value(QString &&s) : m_v(std::move(s)) {}
    Value(const char *utf8) : m_v(QString::fromUtf8(utf8)) {}
    Value(const Decimal &d) : m_v(d) {}
    Value(int n) : m_v(Decimal(n)) {}
    Value(qint64 n) : m_v(Decimal(static_cast<long long>(n))) {}
    Value(bool b) : m_v(b) {}
    // A null QDate is the empty date, still a date.
    Value(const QDate &d) : m_v(d) {}
    Value(ArrayRef a) : m_v(std::move(a)) {}
    Value(ObjectRef o);
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Object, T>>>
    Value(std::shared_ptr<T> o) : Value(ObjectRef(std::move(o)))
    {
    }
    Value(BlockRef b) : m_v(std::move(b)) {}

    // A new array; {} gives an empty one.
    static Value array(std::initializer_list<Value> items = {});
    static Value array(ValueList items);
    static Value block(std::function<Value(const ValueList &)> fn, QString source = {});

    Kind kind() const { return Kind(m_v.index()); }
    bool isUndefined() const { return kind() == Kind::Undefined; }
    bool isText() const { return kind() == Kind::Text; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isLogical() const { return kind() == Kind::Logical; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }
    bool isBlock() const { return kind() == Kind::Block; }
    // The xBase type letter: U, C, N, L, D, A, O, B.
    QChar typeLetter() const;

    // Typed reads give the kind's empty value when the Value is of another
    // kind (empty text, 0, false, empty date, no array/object/block).
    QString text() const;
    Decimal number() const;
    bool logical() const;
    QDate date() const;
    ArrayRef arrayRef() const;
    ObjectRef object() const;
    BlockRef blockRef() const;

    // The array's items (the value must be an array).
    ValueList &items() const;
    // Number of items, 0 for anything that is not an array.
    size_t size() const;

    // Calls a code block; anything else gives undefined.
    Value eval(const ValueList &args = {}) const;

    // The value as text the way the function library shows it: numbers with
    // the decimals they hold, dates as dd.mm.yyyy (empty date as blanks),
    // logicals as .T./.F., undefined as NIL.
    QString toDisplay() const;

    // Equality as the business code uses it: same kind, texts compared whole
    // (the empty text equals only the empty text), numbers by value, dates by
    // day (the empty date equals only itself), arrays, objects and blocks by
    // identity, undefined equals only undefined.
    bool operator==(const Value &o) const;
    bool operator!=(const Value &o) const { return !(*this == o); }
    // Ordering within one kind (texts by code point, false before true, the
    // empty date first); values of different kinds order by kind.
    bool lessThan(const Value &o) const;

private:
    std::variant<std::monostate, QString, Decimal, bool, QDate, ArrayRef, ObjectRef, BlockRef> m_v;
};

// A code block: a callable taking values. Blocks compiled from a text keep
// their source, which is what a stored file can hold of them.
class KL_EXPORT CodeBlock {
public:
    CodeBlock(std::function<Value(const ValueList &)> fn, QString source = {})
        : m_fn(std::move(fn)), m_source(std::move(source))
    {
    }
    Value eval(const ValueList &args) const { return m_fn ? m_fn(args) : Value(); }
    const QString &source() const { return m_source; }

private:
    std::function<Value(const ValueList &)> m_fn;
    QString m_source;
};

// Walks the members of an object in declaration order. The serialiser writes
// through it and reads back through it; each class lists its members once.
class KL_EXPORT Members {
public:
    virtual ~Members();
    // On writing, v is read; on reading, v is assigned the stored value.
    virtual void member(const char *name, Value &v) = 0;

    // Typed members: a stored value of another kind leaves the field as is.
    void member(const char *name, QString &s);
    void member(const char *name, Decimal &d);
    void member(const char *name, bool &b);
    void member(const char *name, QDate &d);
    void member(const char *name, int &n);
    void member(const char *name, ArrayRef &a);
};

// Base of the objects a Value can hold: a class name (how a stored file names
// the class) and the members in declaration order.
class KL_EXPORT Object {
public:
    virtual ~Object();
    virtual QString className() const = 0;
    virtual void members(Members &m) = 0;

    // A member by name (case-insensitive), undefined when absent.
    Value get(const QString &name);
    // Sets a member by name; false when the class has no such member.
    bool set(const QString &name, const Value &v);
    QStringList memberNames();
};

// An object whose members are made at run time, in the order they are set.
class KL_EXPORT DynamicObject : public Object {
public:
    explicit DynamicObject(QString className) : m_class(std::move(className)) {}
    QString className() const override { return m_class; }
    void members(Members &m) override;
    void add(const QString &name, const Value &v);

private:
    QString m_class;
    std::vector<std::pair<QByteArray, Value>> m_members;
};

} // namespace kl
