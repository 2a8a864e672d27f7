/*
 * Turns an expression text into a Program by recursive descent over a token list made up front.
 * Each parse method consumes the tokens of its construct, appends the nodes through make() and
 * returns the index of the topmost one, so children stand before their parent in the node vector.
 * Names are settled along the way: parameters become frame and slot numbers by way of a stack of
 * scopes, while fields and functions get entries in slot tables that are left for a later bind.
 * The first error leaves by exception, so parseProgram hands out complete programs only.
 */
#include "runtime/expr/Parser.h"

#include "runtime/expr/ExprError.h"
#include "runtime/expr/Lexer.h"

#include <algorithm>

namespace kl::detail {

namespace {

// Serves one parse() call. It keeps references to the text and the program, so both must outlive
// it.
class Parser {
public:
    Parser(const QString &text, Program &program) : m_text(text), m_tokens(tokenize(text)), m_p(program) {}

    // Picks the root: a text that is one block literal, a block made around the whole text, or,
    // without asBlock, the plain expression.
    void parse(const QStringList &params, bool asBlock)
    {
        // Scope lookup compares names exactly, so parameters are put in capitals like the fixed
        // names in parseName.
        std::vector<QString> top;
        for (const QString &name : params)
            top.push_back(name.toUpper());
        // This scope stays at the bottom of the stack during the whole parse, which makes the
        // expression's own parameters the outermost frame.
        m_scopes.push_back(std::move(top));
        m_p.params = int(params.size());
        if (peek().kind == Tok::End)
            syntaxError(QStringLiteral("puste wyrażenie"), 0);
        // A leading {| may be the whole text or just its beginning, so it is parsed on trial. With
        // {|x| x + 1} the trial stands.
        if (asBlock && peek().kind == Tok::LBrace && peek(1).kind == Tok::Pipe) {
            const size_t mark = m_at;
            const int block = parsePostfix();
            // Reaching the end is not enough: {|x| x}:name also ends here, but its topmost node is
            // a Member, so the text has to become the body of a new block.
            if (peek().kind == Tok::End && m_p.nodes[block].op == Op::Block) {
                m_p.root = block;
                return;
            }
            // Something follows the literal: the whole text is the body.
            m_at = mark;
            // The second pass starts from empty tables, otherwise the nodes of the trial would
            // stay in the program. m_heights goes along with the nodes because both use the same
            // index. Scopes and nesting need no reset, as the trial has already undone its own.
            m_p.nodes.clear();
            m_heights.clear();
            m_p.fieldSlots.clear();
            m_p.fields.clear();
            m_p.callSlots.clear();
        }
        if (asBlock) {
            // An empty scope for the added block keeps frame counting the same as for a literal: a
            // parameter of the expression is one frame out (up = 1) in both.
            m_scopes.push_back({});
            const int body = parseList();
            m_scopes.pop_back();
            Node n;
            n.op = Op::Block;
            n.slot = 0;
            n.up = -1; // the source is the whole text
            // Here the body is one node, a List if the text has commas; a literal block has one
            // kid per expression instead.
            n.kids = {body};
            m_p.root = make(std::move(n));
        } else {
            m_p.root = parseList();
        }
        // Catches what the grammar did not consume, such as the second number in "1 2".
        if (peek().kind != Tok::End)
            unexpected();
    }

private:
    // Counts one level of recursion for as long as it lives; every method that can re-enter itself
    // without going through parseExpr and uses it does so before descending.
    struct Nest {
        Parser &p;
        explicit Nest(Parser &parser) : p(parser)
        {
            if (++p.m_nesting > kMaxNesting) {
                // The destructor does not run for an object whose constructor throws, so the count
                // is taken back by hand.
                --p.m_nesting;
                throw ExprException(ExprError::Code::TooDeep,
                                    QStringLiteral("Wyrażenie zbyt głęboko zagnieżdżone"), p.peek().pos);
            }
        }
        ~Nest() { --p.m_nesting; }
    };

    // Looking past the end yields the last token again, so callers need no bounds check; this
    // relies on a list that is never empty. The token list does not change after construction, so
    // a returned reference stays valid while parsing goes on.
    const Token &peek(size_t ahead = 0) const
    {
        return m_tokens[std::min(m_at + ahead, m_tokens.size() - 1)];
    }
    // Returns the current token and steps on, but stays put on the last one.
    const Token &next() { return m_tokens[m_at < m_tokens.size() - 1 ? m_at++ : m_at]; }
    bool accept(Tok kind)
    {
        if (peek().kind != kind)
            return false;
        next();
        return true;
    }
    void expect(Tok kind, const char *what)
    {
        if (!accept(kind))
            syntaxError(
                QStringLiteral("oczekiwano '%1' zamiast %2").arg(QLatin1String(what), describe(peek())),
                peek().pos);
    }

    // Quotes the token as it was written in the source, not its processed text.
    QString describe(const Token &t) const
    {
        if (t.kind == Tok::End)
            return QStringLiteral("końca wyrażenia");
        return QLatin1Char('\'') + m_text.mid(t.pos, t.end - t.pos) + QLatin1Char('\'');
    }
    [[noreturn]] void syntaxError(const QString &message, int pos) const
    {
        throw ExprException(ExprError::Code::Syntax, QStringLiteral("Błąd składni: ") + message, pos);
    }
    [[noreturn]] void unexpected() const
    {
        const Token &t = peek();
        if (t.kind == Tok::End)
            syntaxError(QStringLiteral("nieoczekiwany koniec wyrażenia"), t.pos);
        syntaxError(QStringLiteral("nieoczekiwane %1").arg(describe(t)), t.pos);
    }

    // Appends a node and records its height: 1 for a leaf, else one more than its tallest child.
    // Appending may move the vector, so no reference to a node may be used after a call to this.
    int make(Node &&n)
    {
        int h = 0;
        for (int child : {n.a, n.b, n.c})
            if (child >= 0)
                h = std::max(h, m_heights[child]);
        for (int child : n.kids)
            if (child >= 0)
                h = std::max(h, m_heights[child]);
        // Operator chains grow the tree without nesting in the parser: 1+1+1 has height 3, so a
        // chain of 400 terms just fits and the next term is refused. The nesting limit would not
        // notice it.
        if (h + 1 > kMaxHeight)
            throw ExprException(ExprError::Code::TooDeep, QStringLiteral("Wyrażenie zbyt złożone"), n.pos);
        m_p.nodes.push_back(std::move(n));
        m_heights.push_back(h + 1);
        return int(m_p.nodes.size() - 1);
    }
    // Also builds the prefix operators, which pass -1 for b.
    int binary(Op op, int pos, int a, int b)
    {
        Node n;
        n.op = op;
        n.pos = pos;
        n.a = a;
        n.b = b;
        return make(std::move(n));
    }

    // a, b, c: one node, or a List when there are several.
    int parseList()
    {
        std::vector<int> items{parseExpr()};
        while (accept(Tok::Comma))
            items.push_back(parseExpr());
        // A single item gets no wrapper, so parentheses leave no trace in the tree: (a) is the
        // node of a itself.
        if (items.size() == 1)
            return items.front();
        Node n;
        n.op = Op::List;
        n.pos = m_p.nodes[items.front()].pos;
        n.kids = std::move(items);
        return make(std::move(n));
    }

    // Parenthesised items, arguments, indexes, array elements and block bodies come through here,
    // so one guard counts them all.
    int parseExpr()
    {
        Nest nest(*this);
        return parseAssign();
    }

    // Right-associative, unlike the binary operators: a := b := 3 becomes Assign(a, Assign(b, 3)).
    int parseAssign()
    {
        const int target = parseOr();
        if (peek().kind != Tok::Assign)
            return target;
        const int pos = next().pos;
        // Checked before the value is read, so a forbidden target is reported ahead of errors
        // further right.
        checkTarget(target);
        const int value = parseAssign();
        return binary(Op::Assign, pos, target, value);
    }

    // Only what the expression owns may change: its parameters, block
    // parameters, and members or elements reached through them.
    void checkTarget(int target) const
    {
        // Follows the left operands down to what is being changed: b:items[1] goes Index, Member,
        // Local b and is allowed. A call or method result stops the walk and is refused, even with
        // a member behind it.
        int root = target;
        while (m_p.nodes[root].op == Op::Member || m_p.nodes[root].op == Op::Index)
            root = m_p.nodes[root].a;
        const Node &n = m_p.nodes[root];
        if (n.op == Op::Local)
            return;
        QString message;
        if (n.op == Op::Field)
            message = QStringLiteral("Przypisanie do pola %1 jest niedozwolone").arg(n.name);
        else if (n.op == Op::Variable)
            message = QStringLiteral("Przypisanie do zmiennej %1 jest niedozwolone").arg(n.name);
        else
            message = QStringLiteral("Przypisać można tylko parametrowi bloku lub zmiennej lokalnej");
        throw ExprException(ExprError::Code::Assignment, message, n.pos);
    }

    // The binary operators from the loosest: .OR., .AND., (.NOT. as a prefix),
    // comparisons, + and -, * / and %, powers; all of them left-associative.
    enum Level { OrLevel, AndLevel, NotLevel, RelationLevel, SumLevel, ProductLevel, PowerLevel, UnaryLevel };

    // The level of a binary operator, or -1 for a token that ends the chain. The prefix levels are
    // absent because parseLevel hands them to methods of their own.
    static int levelOf(Tok kind)
    {
        switch (kind) {
        case Tok::Or:
            return OrLevel;
        case Tok::And:
            return AndLevel;
        case Tok::Relation:
            return RelationLevel;
        case Tok::Plus:
        case Tok::Minus:
            return SumLevel;
        case Tok::Product:
            return ProductLevel;
        case Tok::Power:
            return PowerLevel;
        default:
            return -1;
        }
    }

    int parseOr() { return parseLevel(OrLevel); }

    // Reads operands one level tighter and joins them while operators of its own level follow. In
    // 1 + 2 * 3 the sum level reads 1, then asks the product level for its right side and gets 2 *
    // 3 whole. In 10 - 4 - 3 the loop makes (10 - 4) - 3. Relations take sums as operands, so a
    // .NOT. right after = needs parentheses.
    int parseLevel(int level)
    {
        if (level == NotLevel)
            return parseNot();
        if (level == UnaryLevel)
            return parseUnary();
        int left = parseLevel(level + 1);
        while (levelOf(peek().kind) == level) {
            const Token &t = next();
            left = binary(t.op, t.pos, left, parseLevel(level + 1));
        }
        return left;
    }

    // .NOT. is below the comparisons: !a = b negates the comparison.
    int parseNot()
    {
        if (peek().kind != Tok::Not)
            return parseLevel(RelationLevel);
        // This method calls itself directly, past the guard in parseExpr, so a run of .NOT. must
        // be counted here.
        Nest nest(*this);
        const int pos = next().pos;
        return binary(Op::Not, pos, parseNot(), -1);
    }

    // Signs bind tighter than powers, as in xBase: -2^2 is 4.
    int parseUnary()
    {
        if (peek().kind != Tok::Minus && peek().kind != Tok::Plus)
            return parsePostfix();
        Nest nest(*this);
        const bool minus = peek().kind == Tok::Minus;
        const int pos = next().pos;
        const int operand = parseUnary();
        Node &o = m_p.nodes[operand];
        // A sign before a number is folded into the literal, which can still be altered because no
        // parent refers to it yet. So -2 is one node, and --2 folds twice to 2. A sign before
        // anything else, a text included, becomes a node and is left to evaluation.
        if (o.op == Op::Literal && o.literal.isNumber()) {
            if (minus)
                o.literal = Value(-o.literal.number());
            // The literal now begins at its sign, so error offsets point there.
            o.pos = pos;
            return operand;
        }
        return binary(minus ? Op::Neg : Op::Pos, pos, operand, -1);
    }

    // Applies indexes, members and method calls from left to right, each taking the result so far
    // as its operand.
    int parsePostfix()
    {
        int base = parsePrimary();
        for (;;) {
            if (peek().kind == Tok::LBracket) {
                const int pos = next().pos;
                // a[1, 2] builds the same tree as a[1][2]; the two Index nodes share the offset of
                // the bracket.
                do {
                    base = binary(Op::Index, pos, base, parseExpr());
                } while (accept(Tok::Comma));
                expect(Tok::RBracket, "]");
            } else if (peek().kind == Tok::Colon) {
                const int pos = next().pos;
                if (peek().kind != Tok::Ident)
                    syntaxError(QStringLiteral("oczekiwano nazwy po ':'"), peek().pos);
                Node n;
                n.pos = pos;
                n.a = base;
                n.name = next().text;
                // Only the parenthesis tells a method from a member: a:b reads, a:b() calls.
                if (accept(Tok::LParen)) {
                    n.op = Op::Method;
                    n.kids = parseArguments();
                } else {
                    n.op = Op::Member;
                }
                base = make(std::move(n));
            } else {
                return base;
            }
        }
    }

    // After '(': arguments up to ')'; a left-out argument is -1 (NIL).
    std::vector<int> parseArguments()
    {
        std::vector<int> args;
        if (accept(Tok::RParen))
            return args;
        // A comma announces one more argument: (1,) gives 1 and -1, and (,) gives -1 twice. Only
        // () gives none, which is why it is handled first.
        for (;;) {
            if (peek().kind == Tok::Comma || peek().kind == Tok::RParen)
                args.push_back(-1);
            else
                args.push_back(parseExpr());
            if (accept(Tok::Comma))
                continue;
            expect(Tok::RParen, ")");
            return args;
        }
    }

    int literal(Value v, int pos)
    {
        Node n;
        n.op = Op::Literal;
        n.pos = pos;
        n.literal = std::move(v);
        return make(std::move(n));
    }

    // One operand without prefix or suffix. The token reference is still good after next(), since
    // the list never changes.
    int parsePrimary()
    {
        const Token &t = peek();
        switch (t.kind) {
        case Tok::Number:
            next();
            return literal(Value(t.number), t.pos);
        case Tok::String:
            next();
            return literal(Value(t.text), t.pos);
        case Tok::True:
        case Tok::False:
            next();
            return literal(Value(t.kind == Tok::True), t.pos);
        case Tok::Nil:
            next();
            return literal(Value(), t.pos);
        case Tok::LParen: {
            next();
            const int inner = parseList();
            expect(Tok::RParen, ")");
            return inner;
        }
        case Tok::LBrace:
            // One token of look-ahead separates the two uses of the brace: {| opens a block,
            // anything else an array.
            return peek(1).kind == Tok::Pipe ? parseBlock() : parseArray();
        case Tok::Ident:
            return parseName();
        default:
            unexpected();
        }
    }

    int parseArray()
    {
        // A nested array costs two levels of the limit, one here and one in parseExpr for the
        // element.
        Nest nest(*this);
        Node n;
        n.op = Op::Array;
        n.pos = next().pos;
        if (!accept(Tok::RBrace)) {
            for (;;) {
                // Left-out elements follow the rule for arguments: {} is empty, {,} has two absent
                // elements.
                if (peek().kind == Tok::Comma || peek().kind == Tok::RBrace)
                    n.kids.push_back(-1);
                else
                    n.kids.push_back(parseExpr());
                if (accept(Tok::Comma))
                    continue;
                expect(Tok::RBrace, "}");
                break;
            }
        }
        return make(std::move(n));
    }

    int parseBlock()
    {
        Nest nest(*this);
        Node n;
        n.op = Op::Block;
        n.pos = next().pos;
        expect(Tok::Pipe, "|");
        std::vector<QString> params;
        if (peek().kind != Tok::Pipe) {
            do {
                if (peek().kind != Tok::Ident)
                    syntaxError(QStringLiteral("oczekiwano nazwy parametru zamiast %1").arg(describe(peek())),
                                peek().pos);
                const Token &p = next();
                // Within one list a repeated name could never be reached, as lookup stops at the
                // first. The same name in an enclosing block is allowed and is hidden by this one.
                if (std::find(params.begin(), params.end(), p.text) != params.end())
                    syntaxError(QStringLiteral("parametr %1 powtórzony").arg(p.text), p.pos);
                params.push_back(p.text);
            } while (accept(Tok::Comma));
        }
        expect(Tok::Pipe, "|");
        // The count must be taken before the names are moved into the scope.
        n.slot = int(params.size());
        m_scopes.push_back(std::move(params));
        // {|x|} is accepted and leaves a block without kids.
        if (peek().kind != Tok::RBrace) {
            n.kids.push_back(parseExpr());
            while (accept(Tok::Comma))
                n.kids.push_back(parseExpr());
        }
        m_scopes.pop_back();
        // The closing brace is only looked at here, since its end offset is needed below; expect()
        // runs just to raise the error.
        if (peek().kind != Tok::RBrace)
            expect(Tok::RBrace, "}");
        // The offset just behind the brace; together with pos it marks off the literal's own text
        // in the source.
        n.up = next().end;
        return make(std::move(n));
    }

    // Settles a name by what follows it, then by scope: a call, an alias, a parameter, and last a
    // field. A parameter therefore does not hide a function of the same name when a parenthesis
    // follows.
    int parseName()
    {
        const Token &t = next();
        if (peek().kind == Tok::LParen) {
            next();
            std::vector<int> args = parseArguments();
            // Conditionals get a node of their own instead of a call, so that the branch not taken
            // stays unevaluated. The condition must be present; a branch may be left out, and with
            // two arguments c stays -1.
            if (t.text == QLatin1String("IIF") || t.text == QLatin1String("IF")) {
                if (args.size() < 2 || args.size() > 3 || args[0] < 0)
                    syntaxError(QStringLiteral("%1 wymaga warunku i dwóch wartości").arg(t.text), t.pos);
                Node n;
                n.op = Op::Iif;
                n.pos = t.pos;
                n.a = args[0];
                n.b = args[1];
                n.c = args.size() > 2 ? args[2] : -1;
                return make(std::move(n));
            }
            Node n;
            n.op = Op::Call;
            n.pos = t.pos;
            n.name = t.text;
            // The arguments are already parsed, so inner functions get their slots first: in
            // F(G()) G has slot 0 and F slot 1.
            n.slot = callSlot(t.text, t.pos);
            n.kids = std::move(args);
            return make(std::move(n));
        }
        if (accept(Tok::Arrow)) {
            if (peek().kind != Tok::Ident)
                syntaxError(QStringLiteral("oczekiwano nazwy po '->'"), peek().pos);
            const Token &field = next();
            if (t.text == QLatin1String("MEMVAR") || t.text == QLatin1String("M")) {
                Node n;
                n.op = Op::Variable;
                n.pos = t.pos;
                n.name = field.text;
                return make(std::move(n));
            }
            // FIELD-> stands for no particular alias, so the alias is empty, but the name still
            // may not fall back to a variable.
            const bool own = t.text == QLatin1String("FIELD") || t.text == QLatin1String("_FIELD");
            return fieldNode(own ? QString() : t.text, field.text, true, t.pos);
        }
        // Searched from the innermost scope outwards, so the nearest declaration wins. In {|a|
        // {|b| a + b}} the scopes are top, a, b: b is found with up = 0, a with up = 3 - 1 - 1 =
        // 1.
        for (int s = int(m_scopes.size()) - 1; s >= 0; --s) {
            const auto &scope = m_scopes[s];
            auto it = std::find(scope.begin(), scope.end(), t.text);
            if (it != scope.end()) {
                Node n;
                n.op = Op::Local;
                n.pos = t.pos;
                n.name = t.text;
                n.slot = int(it - scope.begin());
                n.up = int(m_scopes.size()) - 1 - s;
                return make(std::move(n));
            }
        }
        return fieldNode(QString(), t.text, false, t.pos);
    }

    // Uses of one field share a slot, whose offset is that of the first use. NAME and FIELD->NAME
    // need two slots, because only the first may turn out to be a variable, but they are listed
    // once in fields.
    int fieldNode(const QString &alias, const QString &name, bool fieldOnly, int pos)
    {
        const FieldRef ref{alias, name};
        int slot = -1;
        for (size_t i = 0; i < m_p.fieldSlots.size(); ++i)
            if (m_p.fieldSlots[i].ref == ref && m_p.fieldSlots[i].fieldOnly == fieldOnly)
                slot = int(i);
        if (slot < 0) {
            m_p.fieldSlots.push_back({ref, fieldOnly, pos});
            slot = int(m_p.fieldSlots.size() - 1);
            if (std::find(m_p.fields.begin(), m_p.fields.end(), ref) == m_p.fields.end())
                m_p.fields.push_back(ref);
        }
        Node n;
        n.op = Op::Field;
        n.pos = pos;
        n.slot = slot;
        n.name = alias.isEmpty() ? name : alias + QStringLiteral("->") + name;
        return make(std::move(n));
    }

    // One slot per function name, with the offset of its first call.
    int callSlot(const QString &name, int pos)
    {
        for (size_t i = 0; i < m_p.callSlots.size(); ++i)
            if (m_p.callSlots[i].name == name)
                return int(i);
        m_p.callSlots.push_back({name, pos});
        return int(m_p.callSlots.size() - 1);
    }

    const QString &m_text;
    std::vector<Token> m_tokens;
    size_t m_at = 0;
    Program &m_p;
    // Height of each node, index for index with m_p.nodes.
    std::vector<int> m_heights;
    // Parameter names of the open blocks, innermost last; a name's position in its list is its
    // slot.
    std::vector<std::vector<QString>> m_scopes;
    int m_nesting = 0;
};

} // namespace

// The parser works on the copy kept in the program, so that the offsets in nodes belong to the
// source stored beside them.
std::shared_ptr<Program> parseProgram(const QString &text, const QStringList &params, bool asBlock)
{
    auto program = std::make_shared<Program>();
    program->source = text;
    Parser parser(program->source, *program);
    parser.parse(params, asBlock);
    return program;
}

} // namespace kl::detail
