/*
 * Exercises the binary format that Serializer writes and reads, from single values up to object
 * graphs with shared parts and cycles. Two small classes are registered for the suite, roundTrip
 * carries a value through both directions, and Bytes assembles input by hand for the reader's
 * checks. The last tests feed the reader every truncation and many altered copies of a sample
 * tree, and the truncation test counts live objects to see that a failed read frees what it built.
 * Values hold arrays and objects by counted reference, so a test that builds a cycle has to break
 * it before letting go.
 */
#include "runtime/Serializer.h"
#include "runtime/ClassRegistry.h"

#include <QtEndian>

#include <gtest/gtest.h>

using namespace kl;

namespace {

// Counts its live instances, so that a test sees whether a failed read let go
// of everything it had built.
class Pozycja : public Object {
public:
    static inline int live = 0;
    Pozycja() { ++live; }
    // With copying deleted, the default constructor is the only way to make an instance, so the
    // count cannot miss one.
    Pozycja(const Pozycja &) = delete;
    ~Pozycja() override { --live; }
    QString className() const override { return QStringLiteral("SerTestPozycja"); }
    // Passes each member with its name. The one list serves both directions: writing takes the
    // values from it, and reading fills the members through it.
    void members(Members &m) override
    {
        m.member("cNazwa", cNazwa);
        m.member("nKwota", nKwota);
        m.member("lAktywna", lAktywna);
        m.member("dData", dData);
        m.member("aLista", aLista);
        m.member("oNastepny", oNastepny);
        m.member("bOblicz", bOblicz);
    }
    QString cNazwa = QStringLiteral("domyślna");
    Decimal nKwota;
    bool lAktywna = false;
    QDate dData;
    ArrayRef aLista;
    // Can hold any value, including this very object, which is how the tests build a cycle.
    Value oNastepny;
    Value bOblicz;
};

// The newer program's version of a class that an older one wrote with the
// members cWspolny, cUsuniety and nKwota: it dropped one, added one and lists
// the rest in another order and case.
class WersjaNowa : public Object {
public:
    QString className() const override { return QStringLiteral("SerTestWersja"); }
    void members(Members &m) override
    {
        m.member("nKwota", nKwota);
        m.member("cDodany", cDodany);
        m.member("CWSPOLNY", cWspolny);
    }
    Decimal nKwota;
    // The default is not empty, so a test can tell a member that was left alone from one that was
    // cleared.
    QString cDodany = QStringLiteral("domyślny");
    QString cWspolny;
};

// Hand-made input for the reader's checks.
struct Bytes {
    QByteArray b;
    // Takes ints because a braced list of char would reject constants such as 0x80 as narrowing
    // where char is signed. Like the other steps it returns the object, so a case reads as one
    // chain in byte order.
    Bytes &raw(std::initializer_list<int> xs)
    {
        for (int x : xs)
            b.append(char(x));
        return *this;
    }
    Bytes &tag(char t)
    {
        b.append(t);
        return *this;
    }
    Bytes &u16(quint16 v)
    {
        char x[2];
        // The format is little-endian on every machine, so the bytes are put in order explicitly
        // and not copied from memory.
        qToLittleEndian(v, x);
        b.append(x, 2);
        return *this;
    }
    Bytes &u32(quint32 v)
    {
        char x[4];
        qToLittleEndian(v, x);
        b.append(x, 4);
        return *this;
    }
    // A text is its length in UTF-8 bytes, not in characters, followed by the bytes without a
    // terminator.
    Bytes &str(const QByteArray &s)
    {
        u32(quint32(s.size()));
        b.append(s);
        return *this;
    }
};

// Four magic bytes and a two-byte version make six bytes. That is why the errors expected below
// place the first value's tag at byte 6 and its content at byte 7.
Bytes header(quint16 version = 1)
{
    Bytes x;
    x.b = "KLSV";
    return x.u16(version);
}

// Dereferences the result without a check, so it is only for literals that are known to parse.
Decimal dec(const char *text)
{
    return *Decimal::parse(std::string_view(text));
}

std::shared_ptr<Pozycja> pozycja(const QString &name)
{
    auto p = std::make_shared<Pozycja>();
    p->cNazwa = name;
    return p;
}

class SerializerTest : public ::testing::Test {
protected:
    // The reader makes objects by class name through the registry, so both classes must be
    // registered before any test reads one.
    static void SetUpTestSuite()
    {
        ClassRegistry::instance().add<Pozycja>(QStringLiteral("SerTestPozycja"));
        ClassRegistry::instance().add<WersjaNowa>(QStringLiteral("SerTestWersja"));
    }
    // The compiler is set for the whole Serializer, and one of those below captures a test's local
    // list by reference, so it must not outlive its test.
    void TearDown() override { Serializer::setBlockCompiler({}); }

    static Value roundTrip(const Value &v)
    {
        QString error;
        const QByteArray bytes = Serializer::write(v, &error);
        // A failed write returns no bytes at all. Even an undefined value takes a header and a
        // tag, so an empty result cannot be a success.
        EXPECT_FALSE(bytes.isEmpty()) << error.toStdString();
        auto back = Serializer::read(bytes, &error);
        EXPECT_TRUE(back.has_value()) << error.toStdString();
        return back.value_or(Value());
    }

    // A tree with every kind, a shared array, an object that holds itself
    // and an array that holds itself (and an object, which shows whether the
    // array was let go). The cycles come first so that most cuts fall after
    // them.
    static Value sample()
    {
        // Stands both inside the object and as the third item of the tree, so the sample also
        // contains a reference to an array met earlier.
        auto shared = std::make_shared<ValueList>(ValueList{Value("12345.67"), Value(dec("-0.01"))});
        auto p = pozycja(QStringLiteral("Łódź"));
        p->nKwota = dec("-987.654");
        p->lAktywna = true;
        p->dData = QDate(2024, 4, 30);
        p->aLista = shared;
        p->bOblicz = Value::block({}, QStringLiteral("{|x| x + 1}"));
        p->oNastepny = Value(p);
        Value loop = Value::array({Value(pozycja(QStringLiteral("w pętli")))});
        // The copy pushed here refers to the same array, which closes the cycle.
        loop.items().push_back(loop);
        // breakCycles relies on the object being at index 0 and the looping array at index 1.
        return Value::array({Value(p), loop, Value(shared), Value(), Value(""), Value(QDate())});
    }
    // Cuts the two cycles that sample builds, so that reference counting can free the tree. The
    // root may also come from altered bytes that still read, so each place is checked for its kind
    // before it is touched.
    static void breakCycles(const Value &root)
    {
        if (root.size() < 2)
            return;
        if (auto o = std::dynamic_pointer_cast<Pozycja>(root.items()[0].object()))
            o->oNastepny = Value();
        if (root.items()[1].isArray())
            root.items()[1].items().clear();
    }
};

TEST_F(SerializerTest, ScalarsComeBackExactly)
{
    // The cases sit at the edges of the format. -256 has a low byte of zero, which must not be
    // dropped as a leading zero; the 38 nines are the largest number held; years 1 and 9999 bound
    // the dates. The text with a zero inside needs its length of 11 given, since it would
    // otherwise end after four characters.
    const Value cases[] = {
        Value(),
        Value(QString()),
        Value(" "),
        Value("Zażółć gęślą jaźń ĄĘŁŃÓŚŹŻ"),
        Value(QString::fromUtf16(u"zero\0inside", 11)),
        Value("😀 poza BMP"),
        Value(0),
        Value(dec("1.50")),
        Value(dec("-0.000000000000000001")),
        Value(dec("-12345678901234567890.123456789012345678")),
        Value(dec("99999999999999999999999999999999999999")),
        Value(dec("-256")),
        Value(true),
        Value(false),
        Value(QDate()),
        Value(QDate(1, 1, 1)),
        Value(QDate(2024, 2, 29)),
        Value(QDate(9999, 12, 31)),
    };
    for (const Value &v : cases) {
        SCOPED_TRACE(v.toDisplay().toStdString());
        const Value back = roundTrip(v);
        EXPECT_EQ(back.kind(), v.kind());
        EXPECT_EQ(back, v);
        // Equal by value is not enough for an amount: the decimals it holds
        // must survive too (1.50 is not 1.5 on a printed form).
        EXPECT_EQ(back.number().scale(), v.number().scale());
        EXPECT_EQ(back.text().size(), v.text().size());
    }
}

TEST_F(SerializerTest, NestedArraysAndObjects)
{
    auto inner = pozycja(QStringLiteral("wewnętrzna"));
    inner->dData = QDate(2023, 12, 31);
    auto outer = pozycja(QStringLiteral("zewnętrzna"));
    outer->nKwota = dec("-1234.5678");
    outer->lAktywna = true;
    outer->aLista =
        std::make_shared<ValueList>(ValueList{Value::array({Value::array({1, "a"})}), Value(inner)});
    outer->oNastepny = Value(std::make_shared<Pozycja>()); // keeps its defaults

    const Value back = roundTrip(Value::array({Value(outer), Value::array()}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.items()[1].size(), 0u);
    auto o = std::dynamic_pointer_cast<Pozycja>(back.items()[0].object());
    ASSERT_TRUE(o);
    // The reader builds a new object and does not find the old one again.
    EXPECT_NE(o.get(), outer.get());
    EXPECT_EQ(o->cNazwa, QStringLiteral("zewnętrzna"));
    EXPECT_EQ(o->nKwota.toString(), QStringLiteral("-1234.5678"));
    EXPECT_TRUE(o->lAktywna);
    EXPECT_TRUE(o->dData.isNull());
    ASSERT_TRUE(o->aLista);
    ASSERT_EQ(o->aLista->size(), 2u);
    // The first item of aLista is an array around an array, so one more step leads to the one that
    // holds 1 and "a".
    const Value deep = (*o->aLista)[0].items()[0];
    EXPECT_EQ(deep.items()[0], Value(1));
    EXPECT_EQ(deep.items()[1], Value("a"));
    auto i = std::dynamic_pointer_cast<Pozycja>((*o->aLista)[1].object());
    ASSERT_TRUE(i);
    EXPECT_EQ(i->cNazwa, QStringLiteral("wewnętrzna"));
    EXPECT_EQ(i->dData, QDate(2023, 12, 31));
    EXPECT_TRUE(o->oNastepny.isObject());
    EXPECT_EQ(o->oNastepny.object()->get(QStringLiteral("cNazwa")), Value("domyślna"));
    // A member never set is undefined on the way out and must come back so.
    EXPECT_TRUE(o->bOblicz.isUndefined());
}

TEST_F(SerializerTest, SharedArraysObjectsAndBlocksStayShared)
{
    Value shared = Value::array({"x"});
    auto p = pozycja(QStringLiteral("p"));
    p->aLista = shared.arrayRef();
    Value block = Value::block({}, QStringLiteral("{|| 1}"));
    Value twin = Value::array({"x"}); // equal contents, another array
    // Indexes 0 and 2 are one array, 1 and 3 one object, and 4 and 5 one block. The array at index
    // 0 is reached a third time through the object's aLista.
    const Value back = roundTrip(Value::array({shared, Value(p), shared, Value(p), block, block, twin}));

    const ValueList &r = back.items();
    ASSERT_EQ(r.size(), 7u);
    // Compares the references, not the contents: a reader that built two equal arrays would pass a
    // comparison by value.
    EXPECT_EQ(r[0].arrayRef(), r[2].arrayRef());
    EXPECT_EQ(r[1].object(), r[3].object());
    EXPECT_EQ(r[4].blockRef(), r[5].blockRef());
    EXPECT_NE(r[0].arrayRef(), r[6].arrayRef());
    auto o = std::dynamic_pointer_cast<Pozycja>(r[1].object());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->aLista, r[0].arrayRef());
    // A change through one path is seen through the others.
    r[2].items().push_back(Value("dopisany"));
    EXPECT_EQ(o->aLista->size(), 2u);
    EXPECT_EQ(r[0].items()[1], Value("dopisany"));
    EXPECT_EQ(r[6].size(), 1u);
}

TEST_F(SerializerTest, CyclesAreWrittenOnceAndRebuilt)
{
    // Three loops arise here: the array holds itself, the object holds itself, and each holds the
    // other. Writing comes to an end because an item met before is stored as a reference to its
    // number.
    Value self = Value::array({"a"});
    self.items().push_back(self);
    auto p = pozycja(QStringLiteral("pętla"));
    p->oNastepny = Value(p);
    p->aLista = self.arrayRef();
    self.items().push_back(Value(p));

    const Value back = roundTrip(self);
    ASSERT_EQ(back.size(), 3u);
    // The root itself is the target of a reference, so it must be known to the reader before its
    // items are read.
    EXPECT_EQ(back.items()[1].arrayRef(), back.arrayRef());
    auto o = std::dynamic_pointer_cast<Pozycja>(back.items()[2].object());
    ASSERT_TRUE(o);
    EXPECT_EQ(o->oNastepny.object(), o);
    EXPECT_EQ(o->aLista, back.arrayRef());

    // The original and the copy are separate graphs, and each keeps itself alive. The object's
    // link is cut first, because clearing the array removes the path to the object.
    for (const Value &v : {self, back}) {
        if (auto o = std::dynamic_pointer_cast<Pozycja>(v.items()[2].object()))
            o->oNastepny = Value();
        v.items().clear();
    }
}

TEST_F(SerializerTest, MembersMatchByNameAcrossClassVersions)
{
    // Bears the name of the registered class but has its own set of members, so the bytes look as
    // if an older program had written them.
    auto old = std::make_shared<DynamicObject>(QStringLiteral("SerTestWersja"));
    old->add(QStringLiteral("cWspolny"), Value("wspólny"));
    old->add(QStringLiteral("cUsuniety"), Value("usunięty"));
    old->add(QStringLiteral("nKwota"), Value(dec("10.20")));

    const Value back = roundTrip(Value(old));
    auto now = std::dynamic_pointer_cast<WersjaNowa>(back.object());
    ASSERT_TRUE(now);
    // Stored as cWspolny and listed as CWSPOLNY: names match whatever the case and the order. The
    // stored cUsuniety finds no member and is passed over.
    EXPECT_EQ(now->cWspolny, QStringLiteral("wspólny"));
    EXPECT_EQ(now->nKwota.toString(2), QStringLiteral("10.20"));
    EXPECT_EQ(now->nKwota.scale(), 2);
    // The data has no such member, so the constructor's value stays.
    EXPECT_EQ(now->cDodany, QStringLiteral("domyślny"));
}

TEST_F(SerializerTest, UnknownClassIsRefused)
{
    auto unknown = std::make_shared<DynamicObject>(QStringLiteral("NieZarejestrowana"));
    unknown->add(QStringLiteral("cPole"), Value("x"));
    // Writing needs no registration; only the reader has to create the class.
    const QByteArray bytes = Serializer::write(Value::array({Value(unknown)}));
    ASSERT_FALSE(bytes.isEmpty());
    QString error;
    EXPECT_FALSE(Serializer::read(bytes, &error));
    // The header takes bytes 0 to 5, the array tag byte 6, its count bytes 7 to 10 and the object
    // tag byte 11, so the class name starts at byte 12.
    EXPECT_EQ(error, QStringLiteral("at byte 12: unknown class \"NieZarejestrowana\""));
}

TEST_F(SerializerTest, CodeBlocksTravelAsTheirSource)
{
    const QString source = QStringLiteral("{|n| n * 2}");
    Value doubled = Value::block([](const ValueList &a) { return Value(a.at(0).number() * 2); }, source);

    // Without a compiler the source survives and the block does nothing.
    Value plain = roundTrip(doubled);
    ASSERT_TRUE(plain.isBlock());
    // Keeping the source lets the block be written again, even by a program that cannot run it.
    EXPECT_EQ(plain.blockRef()->source(), source);
    EXPECT_TRUE(plain.eval({Value(4)}).isUndefined());

    QStringList asked;
    Serializer::setBlockCompiler([&asked](const QString &s) {
        asked << s;
        // The block made here has no source of its own. The reader must attach it, as the check of
        // source() below expects.
        return std::make_shared<CodeBlock>([](const ValueList &a) { return Value(a.at(0).number() * 2); });
    });
    Value compiled = roundTrip(doubled);
    EXPECT_EQ(asked, QStringList{source});
    EXPECT_EQ(compiled.blockRef()->source(), source);
    EXPECT_EQ(compiled.eval({Value(21)}), Value(42));

    // A null block is the compiler's way of refusing a source, and it makes the whole read fail.
    Serializer::setBlockCompiler([](const QString &) { return BlockRef(); });
    QString error;
    EXPECT_FALSE(Serializer::read(Serializer::write(doubled), &error));
    EXPECT_EQ(error, QStringLiteral("at byte 7: the code block \"{|n| n * 2}\" does not compile"));
}

TEST_F(SerializerTest, WhatCannotBeStoredIsRefusedWithItsPlace)
{
    auto p = pozycja(QStringLiteral("p"));
    p->bOblicz = Value::block([](const ValueList &) { return Value(1); });
    Value deep;
    // Nests one array more than allowed. The path to the innermost has one [1] for each of the 512
    // arrays around it, and dropping the outermost array leaves exactly the permitted depth.
    for (int i = 0; i < Serializer::MaxDepth + 1; ++i)
        deep = Value::array({deep});
    // Paths count items from 1 and put a dot before a member, so [2][2].bOblicz is a member of the
    // second item of the second item.
    struct Case {
        const char *name;
        Value v;
        QString error;
    } cases[] = {
        {"block without source", Value::block([](const ValueList &) { return Value(1); }),
         "a code block without source text cannot be stored (at the top value)"},
        {"nested block without source", Value::array({1, Value::array({2, Value(p)})}),
         "a code block without source text cannot be stored (at [2][2].bOblicz)"},
        {"unpaired surrogate", Value::array({Value(QString(QChar(0xD800)))}),
         "text is not valid UTF-16 (an unpaired surrogate) (at [1])"},
        {"year 10000", Value(QDate(10000, 1, 1)),
         "a date in the year 10000, outside the years 1-9999 (at the top value)"},
        {"array reference without array", Value(ArrayRef()),
         "an array value that holds no array (at the top value)"},
        {"object reference without object", Value(ObjectRef()),
         "an object value that holds no object (at the top value)"},
        {"too deep", deep,
         "arrays and objects nested deeper than 512 (at " + QString("[1]").repeated(512) + ")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_TRUE(Serializer::write(c.v, &error).isEmpty());
        EXPECT_EQ(error, "cannot write: " + c.error);
    }
    // The deepest nesting allowed goes both ways.
    EXPECT_EQ(roundTrip(deep.items()[0]).size(), 1u);
}

TEST_F(SerializerTest, DamagedInputIsRefusedAtItsByte)
{
    // Each level takes five bytes, a tag and a count. The 513th array tag therefore stands at 6 +
    // 512 * 5 = 2566, the place named in the expected error.
    Bytes tooDeep = header();
    for (int i = 0; i < Serializer::MaxDepth + 1; ++i)
        tooDeep.tag('A').u32(1);
    tooDeep.tag('U');
    // Positions follow from the layout. For the cut member, the object tag is byte 6, the class
    // name with its length takes bytes 7 to 24, the member count 25 to 28 and the member name with
    // its length 29 to 38, so the missing value is reported at byte 39.
    struct Case {
        const char *name;
        // A number is its tag, the count of decimals, a length byte whose top bit is the sign, and
        // the magnitude with its low byte first. A final zero byte or a negative zero would be a
        // second spelling of the same number and is refused. Item and member counts are compared
        // with the bytes left, so an absurd count fails at once.
        QByteArray bytes;
        const char *error;
    } cases[] = {
        {"empty", QByteArray(), "at byte 0: not a serialised value (the header is missing)"},
        {"other magic", Bytes{"KLSX"}.u16(1).tag('U').b, "at byte 0: not a serialised value"},
        {"newer version", header(2).tag('U').b,
         "at byte 4: format version 2 is newer than this program reads (up to 1)"},
        {"version 0", header(0).tag('U').b, "at byte 4: format version 0 is not valid"},
        {"header only", header().b, "at byte 6: the data ends inside a value (1 bytes needed, 0 left)"},
        {"unknown tag", header().tag('Z').b, "at byte 6: unknown value tag 0x5a"},
        {"text past the end", header().tag('C').u32(100).raw({'a', 'b'}).b,
         "at byte 7: a text of 100 bytes runs past the end of the data (2 bytes left)"},
        {"overlong UTF-8", header().tag('C').str("\xC0\x80").b, "at byte 7: a text is not valid UTF-8"},
        {"encoded surrogate", header().tag('C').str("\xED\xA0\x80").b,
         "at byte 7: a text is not valid UTF-8"},
        {"cut UTF-8", header().tag('C').str("\xC5").b, "at byte 7: a text is not valid UTF-8"},
        {"29 February 2023", header().tag('D').u16(2023).raw({2, 29}).b,
         "at byte 7: an invalid date 2023-2-29"},
        {"month 13", header().tag('D').u16(2024).raw({13, 1}).b, "at byte 7: an invalid date 2024-13-1"},
        {"year 0", header().tag('D').u16(0).raw({1, 1}).b, "at byte 7: an invalid date 0-1-1"},
        {"year 10000", header().tag('D').u16(10000).raw({1, 1}).b, "at byte 7: an invalid date 10000-1-1"},
        {"19 decimals", header().tag('N').raw({19, 1, 5}).b,
         "at byte 7: a number with 19 decimal places (at most 18)"},
        {"17 digit bytes", header().tag('N').raw({0, 17}).b, "at byte 8: a number of 17 bytes (at most 16)"},
        {"digits cut", header().tag('N').raw({0, 3, 1}).b, "at byte 9: the data ends inside a number"},
        {"leading zero byte", header().tag('N').raw({0, 2, 5, 0}).b,
         "at byte 8: a number with a leading zero byte"},
        {"negative zero", header().tag('N').raw({0, 0x80}).b, "at byte 8: a negative zero"},
        {"39 digits",
         header()
             .tag('N')
             .raw({0, 16, 0, 0, 0, 0, 0x40, 0x22, 0x8A, 0x09, 0x7A, 0xC4, 0x86, 0x5A, 0xA8, 0x4C, 0x3B, 0x4B})
             .b,
         "at byte 9: a number beyond 38 digits"},
        {"logical 2", header().tag('L').raw({2}).b, "at byte 7: a logical holds 2, not 0 or 1"},
        {"absurd item count", header().tag('A').u32(0xFFFFFFFF).tag('U').b,
         "at byte 7: an array of 4294967295 items cannot fit in the 1 bytes left"},
        {"absurd member count", header().tag('O').str("SerTestPozycja").u32(1000).str("cNazwa").tag('U').b,
         "at byte 25: an object of 1000 members cannot fit in the 11 bytes left"},
        {"member cut", header().tag('O').str("SerTestPozycja").u32(1).str("cNazwa").b,
         "at byte 39: the data ends inside a value"},
        {"unknown class", header().tag('O').str("Nieznana").u32(0).b,
         "at byte 7: unknown class \"Nieznana\""},
        {"reference ahead", header().tag('A').u32(1).tag('R').u32(1).b,
         "at byte 12: a reference to item 1 of the 1 read so far"},
        {"reference before anything", header().tag('R').u32(0).b,
         "at byte 7: a reference to item 0 of the 0 read so far"},
        {"block without source", header().tag('B').u32(0).b, "at byte 7: a code block without source"},
        {"trailing bytes", header().tag('U').tag('U').b, "at byte 7: 1 bytes follow the value"},
        {"too deep", tooDeep.b, "at byte 2566: arrays and objects nested deeper than 512"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(Serializer::read(c.bytes, &error).has_value());
        // Compares only the beginning, so a message may carry further detail after the expected
        // part.
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
    }
    // An array may hold itself: a reference to the array being read is valid.
    auto self = Serializer::read(header().tag('A').u32(1).tag('R').u32(0).b);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->items()[0].arrayRef(), self->arrayRef());
    // The array holds itself and would not be freed without this.
    self->items().clear();
}

TEST_F(SerializerTest, EveryTruncationIsRefusedAndFreesWhatItBuilt)
{
    const Value tree = sample();
    const QByteArray bytes = Serializer::write(tree);
    ASSERT_FALSE(bytes.isEmpty());
    // Taken while the sample is alive, so its own objects are part of the base count and only
    // those left by a read would raise it.
    const int liveBefore = Pozycja::live;
    // Stops one short of the full length, which is read separately below and must succeed.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
        QString error;
        const auto back = Serializer::read(bytes.first(n), &error);
        ASSERT_FALSE(back.has_value()) << "length " << n;
        EXPECT_TRUE(error.startsWith(QStringLiteral("at byte "))) << error.toStdString();
        // The object and its cycle were let go: no half-built tree survives.
        ASSERT_EQ(Pozycja::live, liveBefore) << "length " << n;
    }
    QString error;
    // The uncut bytes must read, or the refusals above would say nothing about the cuts.
    const auto whole = Serializer::read(bytes, &error);
    ASSERT_TRUE(whole) << error.toStdString();
    EXPECT_EQ(whole->size(), tree.size());
    breakCycles(*whole);
    breakCycles(tree);
}

TEST_F(SerializerTest, FlippedBytesAreRefusedOrReadWithoutHarm)
{
    const Value tree = sample();
    const QByteArray bytes = Serializer::write(tree);
    // Only the bytes are needed from here on, so the original tree can be let go at once.
    breakCycles(tree);
    int refused = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Four masks flip a single bit and the last flips all eight. None is zero, so every copy
        // differs from the original in exactly one byte.
        for (int mask : {0x01, 0x04, 0x20, 0x80, 0xFF}) {
            QByteArray damaged = bytes;
            damaged[i] = char(damaged[i] ^ mask);
            QString error;
            const auto back = Serializer::read(damaged, &error);
            // Both outcomes are allowed: a changed letter inside a text still gives a valid value,
            // while a changed tag or length usually does not. A refusal must name its byte, and a
            // success must leave the message empty.
            if (!back) {
                ++refused;
                EXPECT_TRUE(error.startsWith(QStringLiteral("at byte "))) << error.toStdString();
            } else {
                EXPECT_TRUE(error.isEmpty());
                breakCycles(*back);
            }
        }
    }
    // Without this, a reader that accepted every altered copy would pass the test.
    EXPECT_GT(refused, 0);
}

} // namespace
