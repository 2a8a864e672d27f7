/*
 * Computes the value of a parsed expression by walking its tree of nodes. bindProgram() first
 * settles the field and call slots against a context, so that the walk reaches them by slot
 * number. runProgram() then sets up the parameters and lets an Exec evaluate the root, recursing
 * through eval(), which charges the budget and gives errors a position. A block literal becomes a
 * Value carrying its program, binding, frame and a weak context handle; callBlock() later starts
 * another Exec from these.
 */
#include "runtime/expr/Evaluator.h"

#include "runtime/FunctionRegistry.h"
#include "runtime/expr/BuiltinFunctions.h"
#include "runtime/expr/ExprError.h"
#include "runtime/expr/Operators.h"

#include <QStringList>

#include <stdexcept>

namespace kl::detail {

namespace {

// The variables of one call of a block (or of the expression itself); a
// block literal keeps the frame it was made in, so nested blocks see the
// parameters of the blocks around them.
struct Frame {
    // Sized once when the frame is made and indexed by Node::slot. Parameters without an argument
    // stay default Values, and surplus arguments are dropped.
    std::vector<Value> vars;
    std::shared_ptr<Frame> parent;
};

// What a block needs to run after the Exec that made it has gone. Program, binding and frame are
// shared and live as long as the block; the context is only watched, since its owner may destroy
// it first.
struct BlockCapture {
    std::shared_ptr<const Program> program;
    std::shared_ptr<const Binding> binding;
    std::shared_ptr<Frame> frame;
    std::weak_ptr<const ExprContext *const> context;
    // Index into program->nodes of the Block node, whose slot holds the number of variables and
    // whose kids are the body.
    int node = -1;
};

Value callBlock(const BlockCapture &cap, const ValueList &args);

// An error raised without pos carries -1, which tells the nearest enclosing eval() to fill in the
// position of its node.
[[noreturn]] void fail(ExprError::Code code, const QString &message, int pos = -1)
{
    throw ExprException(code, message, pos);
}

// One run over a program with a fixed binding, context and frame. The context and the state are
// plain references, so the caller must keep both alive until the run ends.
class Exec {
public:
    Exec(std::shared_ptr<const Program> program, std::shared_ptr<const Binding> binding,
         const ExprContext &ctx, std::shared_ptr<Frame> frame, EvalState &state)
        : m_program(std::move(program)), m_nodes(m_program->nodes), m_bindingRef(std::move(binding)),
          m_binding(*m_bindingRef), m_ctx(ctx), m_frame(std::move(frame)), m_state(state)
    {
    }

    // Evaluates one node, with the nodes below it each costing a step and a level of their own.
    // Exceptions from the node leave as ExprException, located at the innermost node that caught
    // them.
    Value eval(int index)
    {
        // Stands outside the try, so a spent budget or too deep a nesting is left to an enclosing
        // eval() to locate.
        StepGuard guard(m_state);
        const Node &n = m_nodes[index];
        try {
            return evalNode(n, index);
        } catch (const ExprException &e) {
            // A deeper node has already set the position, and that is the more precise one.
            if (e.error().position >= 0)
                throw;
            ExprError located = e.error();
            located.position = n.pos;
            throw ExprException(std::move(located));
        } catch (const std::overflow_error &) {
            // This handler must come before the one for std::exception, its base class, or a
            // number out of range would be reported as Failed.
            fail(ExprError::Code::Overflow, QStringLiteral("Liczba poza zakresem"), n.pos);
        } catch (const std::exception &e) {
            fail(ExprError::Code::Failed, QString::fromUtf8(e.what()), n.pos);
        }
    }

    // The items before the last run only for their effects, and an empty list gives a default
    // Value. Unlike arguments(), it does not accept -1 for an omitted item.
    Value evalSequence(const std::vector<int> &kids)
    {
        Value last;
        for (int kid : kids)
            last = eval(kid);
        return last;
    }

private:
    // The first switch handles the nodes that decide themselves what to evaluate and when. An op
    // it does not know is taken for a binary operator with its sides in n.a and n.b.
    Value evalNode(const Node &n, int index)
    {
        switch (n.op) {
        case Op::Literal:
            return n.literal;
        case Op::Local:
            return local(n);
        case Op::Field:
            return field(n);
        case Op::Variable:
            return variable(n.name);
        case Op::Call:
            return call(n);
        case Op::Iif: {
            const Value c = eval(n.a);
            if (!c.isLogical())
                fail(ExprError::Code::Argument, QStringLiteral("IIF: warunek nie jest wartością logiczną"));
            // Only the chosen branch is evaluated, so the other one can neither fail nor have
            // effects. An omitted branch is -1 and gives a default Value.
            const int branch = c.logical() ? n.b : n.c;
            return branch >= 0 ? eval(branch) : Value();
        }
        case Op::Block:
            return makeBlock(n, index);
        case Op::Array: {
            ValueList items;
            items.reserve(n.kids.size());
            for (int kid : n.kids)
                items.push_back(kid >= 0 ? eval(kid) : Value());
            return Value::array(std::move(items));
        }
        case Op::List:
            return evalSequence(n.kids);
        case Op::And:
            // The C++ operator stops early: when the left side is false, the right one is neither
            // evaluated nor checked for its kind. Or does the same when the left side is true.
            return logical(n.a, ".AND.") && logical(n.b, ".AND.");
        case Op::Or:
            return logical(n.a, ".OR.") || logical(n.b, ".OR.");
        case Op::Not:
            return !logical(n.a, ".NOT.");
        case Op::Neg:
            return opNeg(eval(n.a), n.pos);
        case Op::Pos: {
            Value v = eval(n.a);
            opNeg(v, n.pos); // the same check of kind
            return v;
        }
        case Op::Index: {
            const Value array = eval(n.a);
            const Value at = eval(n.b);
            const size_t i = element(array, at);
            return array.items()[i];
        }
        case Op::Member:
            return member(eval(n.a), n.name);
        case Op::Method: {
            // Evaluated in a statement of its own, because C++ does not fix the order of arguments
            // within one call; the object must come before the method's arguments.
            Value self = eval(n.a);
            return method(std::move(self), n.name, arguments(n.kids));
        }
        case Op::Assign: {
            // The right side runs before any part of the target, and its value is also the result
            // of the assignment.
            Value v = eval(n.b);
            assign(m_nodes[n.a], v);
            return v;
        }
        default:
            break;
        }
        // Binary operators: the left side first, as written.
        const Value a = eval(n.a);
        const Value b = eval(n.b);
        switch (n.op) {
        case Op::Add:
            return opAdd(a, b, n.pos);
        case Op::Sub:
            return opSub(a, b, n.pos);
        case Op::Mul:
            return opMul(a, b, n.pos);
        case Op::Div:
            return opDiv(a, b, n.pos);
        case Op::Mod:
            return opMod(a, b, n.pos);
        case Op::Pow:
            return opPow(a, b, n.pos);
        case Op::Eq:
            return opEqual(a, b, false, n.pos);
        case Op::ExactEq:
            return opEqual(a, b, true, n.pos);
        case Op::Ne:
            // Passes the same false as Eq, so the two stay exact opposites; only ExactEq passes
            // true.
            return !opEqual(a, b, false, n.pos);
        case Op::Lt:
            return opCompare(a, b, n.pos) < 0;
        case Op::Le:
            return opCompare(a, b, n.pos) <= 0;
        case Op::Gt:
            return opCompare(a, b, n.pos) > 0;
        case Op::Ge:
            return opCompare(a, b, n.pos) >= 0;
        case Op::Contains:
            return opContains(a, b, n.pos);
        default:
            break;
        }
        fail(ExprError::Code::Failed, QStringLiteral("Nieznany węzeł wyrażenia"));
    }

    // Evaluates an operand that has to be logical. The error points at the operand, while op only
    // names the operator in the message.
    bool logical(int index, const char *op)
    {
        const Value v = eval(index);
        if (!v.isLogical())
            fail(ExprError::Code::Argument,
                 QStringLiteral("Operator %1 wymaga wartości logicznej").arg(QLatin1String(op)),
                 m_nodes[index].pos);
        return v.logical();
    }

    // n.up says how many frames to climb: 0 is the running block's own variable, 1 one of the
    // block around it. The result is a reference so that assign() can write through it, and blocks
    // sharing the frame see the change.
    Value &local(const Node &n)
    {
        Frame *f = m_frame.get();
        for (int i = 0; i < n.up; ++i)
            f = f->parent.get();
        return f->vars[n.slot];
    }

    // A field found at binding is read by its index. Otherwise the name is tried as a variable at
    // each evaluation, so a variable may appear or change after binding.
    Value field(const Node &n)
    {
        const int index = m_binding.fields[n.slot];
        if (index >= 0)
            return m_ctx.fieldValue(index);
        if (m_program->fieldSlots[n.slot].fieldOnly)
            fail(ExprError::Code::UnknownName, QStringLiteral("Nieznane pole %1").arg(n.name));
        if (auto v = m_ctx.variable(m_program->fieldSlots[n.slot].ref.name))
            return *v;
        fail(ExprError::Code::UnknownName, QStringLiteral("Nieznana nazwa %1").arg(n.name));
    }

    Value variable(const QString &name)
    {
        if (auto v = m_ctx.variable(name))
            return *v;
        fail(ExprError::Code::UnknownName, QStringLiteral("Nieznana zmienna %1").arg(name));
    }

    // Evaluates from left to right. An omitted argument (-1) becomes a default Value, so the ones
    // after it keep their positions.
    ValueList arguments(const std::vector<int> &kids)
    {
        ValueList args;
        args.reserve(kids.size());
        for (int kid : kids)
            args.push_back(kid >= 0 ? eval(kid) : Value());
        return args;
    }

    Value call(const Node &n)
    {
        const ValueList args = arguments(n.kids);
        const CallTarget &target = m_binding.calls[n.slot];
        try {
            // From 0 up the call belongs to the context, and bindProgram() has left target.fn
            // unset.
            if (target.contextIndex >= 0)
                return m_ctx.callFunction(target.contextIndex, args);
            return target.fn(args);
        } catch (const ExprException &) {
            // Passed on unchanged, like overflow_error below, so that eval() keeps the error code;
            // other exceptions become Failed with the function's name in front.
            throw;
        } catch (const std::overflow_error &) {
            throw;
        } catch (const std::exception &e) {
            fail(ExprError::Code::Failed, QStringLiteral("%1: %2").arg(n.name, QString::fromUtf8(e.what())));
        }
    }

    // Turns an index counted from 1 into a checked one counted from 0: in an array of 3 elements 1
    // gives 0 and 3 gives 2, while 0 and 4 throw Bound.
    static size_t element(const Value &array, const Value &at)
    {
        if (!array.isArray())
            fail(ExprError::Code::Argument, QStringLiteral("Indeks przy wartości, która nie jest tablicą"));
        if (!at.isNumber())
            fail(ExprError::Code::Argument, QStringLiteral("Indeks tablicy musi być liczbą"));
        const qint64 i = at.number().toInt64();
        if (i < 1 || quint64(i) > array.size())
            fail(ExprError::Code::Bound,
                 QStringLiteral("Indeks %1 poza tablicą o %2 elementach").arg(i).arg(array.size()));
        return size_t(i - 1);
    }

    // A Value of object kind may still hold a null reference; both cases throw here, so callers
    // can use the result without a test.
    static ObjectRef objectOf(const Value &v, const QString &name)
    {
        if (!v.isObject() || !v.object())
            fail(ExprError::Code::Argument, QStringLiteral("%1: wartość nie jest obiektem").arg(name));
        return v.object();
    }

    static Value member(const Value &self, const QString &name)
    {
        const ObjectRef o = objectOf(self, name);
        if (o->memberNames().contains(name, Qt::CaseInsensitive))
            return o->get(name);
        // Not a member: a method without arguments, as xBase lets one write it.
        return method(self, name, {});
    }

    // A method is a registered function "Class:method" taking the object first;
    // the registry stays the only way out of an expression.
    static Value method(Value self, const QString &name, const ValueList &args)
    {
        const ObjectRef o = objectOf(self, name);
        // The class is known only once the object is, so this look-up happens at each call and
        // cannot be done in bindProgram().
        auto fn = FunctionRegistry::instance().find(o->className() + QLatin1Char(':') + name);
        if (!fn)
            fail(ExprError::Code::UnknownFunction,
                 QStringLiteral("Nieznana metoda %1:%2").arg(o->className(), name));
        ValueList full;
        full.reserve(args.size() + 1);
        full.push_back(std::move(self));
        full.insert(full.end(), args.begin(), args.end());
        return (*fn)(full);
    }

    // Stores v in a target node that does not itself pass through eval(), hence the guard of its
    // own. Fields and program variables end in the default branch and are refused.
    void assign(const Node &target, const Value &v)
    {
        StepGuard guard(m_state);
        switch (target.op) {
        case Op::Local:
            local(target) = v;
            return;
        case Op::Member: {
            const ObjectRef o = objectOf(eval(target.a), target.name);
            if (!o->set(target.name, v))
                fail(ExprError::Code::UnknownName,
                     QStringLiteral("Obiekt klasy %1 nie ma składowej %2").arg(o->className(), target.name),
                     target.pos);
            return;
        }
        case Op::Index: {
            const Value array = eval(target.a);
            const Value at = eval(target.b);
            const size_t i = element(array, at);
            // The array here is a local Value, so the store counts on items() reaching storage
            // shared with the original.
            array.items()[i] = v;
            return;
        }
        default:
            fail(ExprError::Code::Assignment,
                 QStringLiteral("Przypisać można tylko parametrowi bloku lub zmiennej lokalnej"), target.pos);
        }
    }

    Value makeBlock(const Node &n, int index)
    {
        // The frame is shared, not copied: the block sees later changes to the variables around it
        // and keeps them alive after this run.
        BlockCapture cap{m_program, m_bindingRef, m_frame, m_ctx.handle(), index};
        // For a block literal n.pos is the start and n.up the end of its text: 4 and 15 take 15 -
        // 4 = 11 characters. A negative n.up makes the whole source the body, which then gets its
        // braces here.
        const QString &src = m_program->source;
        QString source =
            n.up < 0 ? QStringLiteral("{||") + src + QLatin1Char('}') : src.mid(n.pos, n.up - n.pos);
        return Value::block([cap = std::move(cap)](const ValueList &args) { return callBlock(cap, args); },
                            std::move(source));
    }

    // Must stay declared before m_nodes, as m_bindingRef before m_binding: members are initialised
    // in this order, and each reference points into what the pointer owns.
    std::shared_ptr<const Program> m_program;
    const std::vector<Node> &m_nodes;
    std::shared_ptr<const Binding> m_bindingRef;
    const Binding &m_binding;
    const ExprContext &m_ctx;
    std::shared_ptr<Frame> m_frame;
    EvalState &m_state;
};

// Runs the body in a new frame whose parent is the one the block was made in. Within an evaluation
// it shares that budget; called from outside, it starts its own with default limits.
Value callBlock(const BlockCapture &cap, const ValueList &args)
{
    EvalScope scope{ExprLimits()};
    const Node &n = cap.program->nodes[cap.node];
    auto frame = std::make_shared<Frame>();
    frame->vars.resize(size_t(n.slot));
    for (size_t i = 0; i < frame->vars.size() && i < args.size(); ++i)
        frame->vars[i] = args[i];
    frame->parent = cap.frame;
    // A context that is gone leaves the block only what none() offers.
    const auto alive = cap.context.lock();
    // The lock holds only the handle, not the context itself, so the context must not be destroyed
    // while the block runs.
    const ExprContext &ctx = alive ? **alive : ExprContext::none();
    Exec exec(cap.program, cap.binding, ctx, std::move(frame), scope.state());
    // The body is entered through evalSequence(), not eval(), so the call of the block counts its
    // own step and level here.
    StepGuard guard(scope.state());
    return exec.evalSequence(n.kids);
}

} // namespace

// Fills fields and calls in the order of the program's slots; Exec relies on this when it uses
// Node::slot as an index into them.
std::shared_ptr<const Binding> bindProgram(const Program &program, const ExprContext &ctx)
{
    // Static initialisers of different files run in no fixed order, so an expression bound early
    // could otherwise find the registry without these functions.
    registerBuiltinFunctions();
    auto binding = std::make_shared<Binding>();
    binding->fields.reserve(program.fieldSlots.size());
    for (const FieldSlot &slot : program.fieldSlots) {
        const int index = ctx.fieldIndex(slot.ref.alias, slot.ref.name);
        // A name that may also be a variable keeps its -1 for Exec::field() to deal with; only one
        // that must be a field fails now.
        if (index < 0 && slot.fieldOnly) {
            const QString name = slot.ref.alias.isEmpty()
                                     ? slot.ref.name
                                     : slot.ref.alias + QStringLiteral("->") + slot.ref.name;
            fail(ExprError::Code::UnknownName, QStringLiteral("Nieznane pole %1").arg(name), slot.pos);
        }
        binding->fields.push_back(index);
    }
    const FunctionRegistry &registry = FunctionRegistry::instance();
    binding->calls.reserve(program.callSlots.size());
    for (const CallSlot &slot : program.callSlots) {
        CallTarget target;
        // The context is asked first, so its function hides a registered one of the same name.
        target.contextIndex = ctx.functionIndex(slot.name);
        if (target.contextIndex < 0) {
            auto fn = registry.find(slot.name);
            if (!fn)
                fail(ExprError::Code::UnknownFunction, QStringLiteral("Nieznana funkcja %1").arg(slot.name),
                     slot.pos);
            target.fn = std::move(*fn);
        }
        binding->calls.push_back(std::move(target));
    }
    return binding;
}

// The binding must belong to this program and fit ctx, because its slots and indexes are used
// without further checks.
Value runProgram(const std::shared_ptr<const Program> &program, const std::shared_ptr<const Binding> &binding,
                 const ExprContext &ctx, const ValueList &args, EvalState &state)
{
    std::shared_ptr<Frame> frame;
    // Without parameters the frame stays null, and blocks made at the root get a null parent that
    // their variables must not climb to.
    if (program->params > 0) {
        frame = std::make_shared<Frame>();
        frame->vars.resize(size_t(program->params));
        for (size_t i = 0; i < frame->vars.size() && i < args.size(); ++i)
            frame->vars[i] = args[i];
    }
    Exec exec(program, binding, ctx, std::move(frame), state);
    return exec.eval(program->root);
}

} // namespace kl::detail
