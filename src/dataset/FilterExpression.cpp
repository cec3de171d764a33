/*
 * Turns a filter text into a tree of nodes once, then evaluates that tree against each row. A
 * recursive-descent Parser pulls tokens from a FilterLexer. OR binds loosest, then AND, then NOT,
 * then a single comparison or LIKE. At parse time the parser checks that logical operators join
 * only conditions and that comparisons join only values. Field names become column indexes, and a
 * literal compared with a field is converted to the field's type before any row is seen, so a bad
 * literal fails at parse time with its position. At test time the condition nodes call value() on
 * their children, and a null value makes a comparison or LIKE false.
 */
#include "dataset/FilterExpression.h"

#include "dataset/DatasetError.h"
#include "dataset/FieldValue.h"
#include "dataset/FilterLexer.h"
#include "dataset/LikePattern.h"

// Base of the tree: value nodes answer value(), condition nodes answer isCondition() true and
// test(). The base returns false and an invalid QVariant, so a value node tested as a condition is
// false. The two flags let comparisonType and LikeNode tell fields and literals apart without
// casts.
struct FilterExpression::Node
{
    virtual ~Node() = default;
    virtual bool isCondition() const { return false; }
    virtual bool test(const DataRow &) const { return false; }
    virtual QVariant value(const DataRow &) const { return {}; }
    // Type of value(): a field's type, String for texts, LargeInt or Float for numbers.
    FieldType type = FieldType::String;
    bool isField = false;
    bool isLiteral = false;
};

namespace {

using Node = FilterExpression::Node;
using NodePtr = std::shared_ptr<const Node>;
using Lexer = FilterLexer;

// Reads the column at the index found by name at parse time, so rows must hold their values in the
// order of the field list given to the parser.
struct FieldNode : Node
{
    explicit FieldNode(int index)
        : m_index(index)
    {
        isField = true;
    }
    QVariant value(const DataRow &row) const override { return row.values[m_index]; }
    int m_index;
};

// A constant whose type is set by its creator: String for texts, LargeInt or Float for numbers, or
// the comparison type after bindLiteral.
struct LiteralNode : Node
{
    explicit LiteralNode(QVariant v)
        : m_value(std::move(v))
    {
        isLiteral = true;
    }
    QVariant value(const DataRow &) const override { return m_value; }
    QVariant m_value;
};

// Upper(...)/Lower(...): the child's value is first turned to text by the child's type, so
// Upper(123) gives "123". A null child stays null, which later makes the comparison false.
struct CaseNode : Node
{
    CaseNode(NodePtr child, bool upper)
        : m_child(std::move(child))
        , m_upper(upper)
    {}
    QVariant value(const DataRow &row) const override
    {
        QVariant v = m_child->value(row);
        if (!v.isValid())
            return {};
        QString text = FieldValue::toText(v, m_child->type);
        return m_upper ? text.toUpper() : text.toLower();
    }
    NodePtr m_child;
    bool m_upper;
};

enum class Op { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

struct CompareNode : Node
{
    // Compares in the single type chosen by comparisonType. Letter case is ignored only when that
    // type is String or Memo, so numbers and dates compare the same either way.
    CompareNode(Op op, NodePtr left, NodePtr right, FieldType type, bool caseInsensitive)
        : m_op(op)
        , m_left(std::move(left))
        , m_right(std::move(right))
        , m_type(type)
        , m_caseInsensitive(caseInsensitive && FieldValue::isText(type))
    {
        // Literals were already converted by bindLiteral, so these flags catch fields and
        // expressions. For example, an Integer field against a Float field compares as Float and
        // flags the Integer side for conversion on each row.
        m_convertLeft = m_left->type != type;
        m_convertRight = m_right->type != type;
    }
    bool isCondition() const override { return true; }
    bool test(const DataRow &row) const override
    {
        QVariant a = m_left->value(row);
        QVariant b = m_right->value(row);
        // A null on either side makes every operator false, <> included, so NOT (A = 1) is true
        // for a null A.
        if (!a.isValid() || !b.isValid())
            return false;
        if (m_convertLeft)
            a = convert(a, m_left->type);
        if (m_convertRight)
            b = convert(b, m_right->type);
        // Checked again because a failed conversion yields an invalid value.
        if (!a.isValid() || !b.isValid())
            return false;
        int c = FieldValue::compare(a, b, m_type, m_caseInsensitive);
        switch (m_op) {
        case Op::Equal:
            return c == 0;
        case Op::NotEqual:
            return c != 0;
        case Op::Less:
            return c < 0;
        case Op::Greater:
            return c > 0;
        case Op::LessEqual:
            return c <= 0;
        case Op::GreaterEqual:
            return c >= 0;
        }
        return false;
    }
    // Values of mixed kinds meet as numbers or as texts; a text that is not a
    // number never equals a number.
    QVariant convert(const QVariant &v, FieldType from) const
    {
        // Comparing as String turns the value to text by its own type, e.g. the Integer 7 becomes
        // "7"; every other comparison type goes through FieldValue::convert.
        if (m_type == FieldType::String)
            return QVariant(FieldValue::toText(v, from));
        try {
            return FieldValue::convert(v, m_type);
        } catch (const DatasetError &) {
            return {}; // no value of the field's kind: it equals nothing
        }
    }
    Op m_op;
    NodePtr m_left, m_right;
    FieldType m_type;
    bool m_caseInsensitive;
    bool m_convertLeft = false, m_convertRight = false;
};

// [NOT] LIKE. A literal pattern is compiled once in the constructor, while a pattern taken from a
// field or expression is compiled again for each row. A null text or a null pattern gives false,
// for NOT LIKE as well.
struct LikeNode : Node
{
    LikeNode(NodePtr text, NodePtr pattern, bool caseInsensitive, bool negated)
        : m_text(std::move(text))
        , m_patternNode(std::move(pattern))
        , m_caseInsensitive(caseInsensitive)
        , m_negated(negated)
    {
        // A literal ignores the row, so an empty DataRow is enough to read its value.
        if (m_patternNode->isLiteral)
            m_pattern = LikePattern(FieldValue::toText(m_patternNode->value({}), m_patternNode->type), caseInsensitive);
    }
    bool isCondition() const override { return true; }
    bool test(const DataRow &row) const override
    {
        QVariant v = m_text->value(row);
        if (!v.isValid())
            return false;
        const QString text = FieldValue::toText(v, m_text->type);
        bool match;
        if (m_patternNode->isLiteral) {
            match = m_pattern.matches(text);
        } else {
            QVariant p = m_patternNode->value(row);
            if (!p.isValid())
                return false;
            match = LikePattern(FieldValue::toText(p, m_patternNode->type), m_caseInsensitive).matches(text);
        }
        // Inequality with m_negated inverts the match for NOT LIKE.
        return match != m_negated;
    }
    NodePtr m_text, m_patternNode;
    LikePattern m_pattern;
    bool m_caseInsensitive, m_negated;
};

struct LogicNode : Node
{
    enum class Kind { And, Or, Not };
    LogicNode(Kind kind, NodePtr left, NodePtr right = {})
        : m_kind(kind)
        , m_left(std::move(left))
        , m_right(std::move(right))
    {}
    bool isCondition() const override { return true; }
    bool test(const DataRow &row) const override
    {
        switch (m_kind) {
        case Kind::And:
            // AND and OR stop at the first side that decides the result; the other side is not
            // tested then.
            return m_left->test(row) && m_right->test(row);
        case Kind::Or:
            return m_left->test(row) || m_right->test(row);
        case Kind::Not:
            return !m_left->test(row);
        }
        return false;
    }
    Kind m_kind;
    NodePtr m_left, m_right;
};

// Recursive descent with one token of lookahead: parseOr calls parseAnd, which calls parseNot,
// which calls parseComparison, which calls parsePrimary. A parenthesis or an Upper/Lower argument
// starts again at parseOr. Every error goes through fail and leaves as a DatasetError.
class Parser
{
public:
    Parser(const QString &text, const std::vector<FieldDef> &fields, bool caseInsensitive)
        : m_text(text)
        , m_lexer(text)
        , m_fields(fields)
        , m_caseInsensitive(caseInsensitive)
    {}

    NodePtr parse()
    {
        NodePtr root = parseOr();
        // Leftover tokens are an error rather than being ignored, e.g. the second '=' in "A = B =
        // C", since a comparison takes exactly one primary on each side.
        if (m_lexer.peek().kind != Lexer::Kind::End)
            fail(QStringLiteral("'%1' inesperado").arg(m_lexer.peek().text), m_lexer.peek().position);
        // The whole text must be a condition, so a bare name or literal such as "NAME" is rejected
        // at position 1.
        requireCondition(root, 1);
        return root;
    }

private:
    // Keywords arrive as Name tokens and compare in any letter case, so "and", "And" and "AND" are
    // alike.
    bool atKeyword(const char *word) const
    {
        const auto &t = m_lexer.peek();
        return t.kind == Lexer::Kind::Name && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    [[noreturn]] void fail(const QString &what, int position) const
    {
        throw DatasetError(
            QStringLiteral("Filtro inválido: %1 (posição %2 de \"%3\").").arg(what).arg(position).arg(m_text));
    }

    void requireCondition(const NodePtr &node, int position) const
    {
        if (!node->isCondition())
            fail(QStringLiteral("esperada uma comparação"), position);
    }

    NodePtr parseOr()
    {
        // Where the current operand starts, quoted in the message when that operand is not a
        // condition.
        int position = m_lexer.peek().position;
        NodePtr left = parseAnd();
        while (atKeyword("OR")) {
            requireCondition(left, position);
            // Points past the keyword and one space, at the right operand. In "A=1 OR 5" the OR is
            // at position 5, so an error about the 5 names position 8.
            position = m_lexer.take().position + 3;
            NodePtr right = parseAnd();
            requireCondition(right, position);
            left = std::make_shared<LogicNode>(LogicNode::Kind::Or, left, right);
        }
        return left;
    }

    NodePtr parseAnd()
    {
        int position = m_lexer.peek().position;
        NodePtr left = parseNot();
        while (atKeyword("AND")) {
            requireCondition(left, position);
            // As for OR, past the three letters of AND and one space.
            position = m_lexer.take().position + 4;
            NodePtr right = parseNot();
            requireCondition(right, position);
            left = std::make_shared<LogicNode>(LogicNode::Kind::And, left, right);
        }
        return left;
    }

    // Every nesting (a parenthesis, NOT, Upper or Lower) passes here once, so
    // the depth is checked here, before a text of thousands of levels can
    // exhaust the stack.
    NodePtr parseNot()
    {
        if (++m_depth > kMaxDepth)
            fail(QStringLiteral("expressão aninhada demais"), m_lexer.peek().position);
        NodePtr node;
        if (atKeyword("NOT")) {
            int position = m_lexer.take().position + 4;
            // NOT may repeat: "NOT NOT A = 1" nests two Not nodes, each one nesting level deeper.
            NodePtr operand = parseNot();
            requireCondition(operand, position);
            node = std::make_shared<LogicNode>(LogicNode::Kind::Not, operand);
        } else {
            node = parseComparison();
        }
        --m_depth;
        return node;
    }

    NodePtr parseComparison()
    {
        NodePtr left = parsePrimary();
        const auto &t = m_lexer.peek();
        if (t.kind == Lexer::Kind::Operator) {
            const QString op = m_lexer.take().text;
            NodePtr right = parsePrimary();
            return makeComparison(op, left, right, t.position);
        }
        bool negated = false;
        // This NOT can only belong to NOT LIKE; a NOT that opens a condition was already taken by
        // parseNot.
        if (atKeyword("NOT")) {
            m_lexer.take();
            negated = true;
            if (!atKeyword("LIKE"))
                fail(QStringLiteral("esperado LIKE depois de NOT"), m_lexer.peek().position);
        }
        if (atKeyword("LIKE")) {
            int position = m_lexer.take().position;
            NodePtr pattern = parsePrimary();
            // LIKE needs values on both sides; the text and the pattern may each be a field, a
            // literal or Upper/Lower.
            if (left->isCondition() || pattern->isCondition())
                fail(QStringLiteral("LIKE entre valores inválidos"), position);
            return std::make_shared<LikeNode>(left, pattern, m_caseInsensitive, negated);
        }
        return left;
    }

    NodePtr makeComparison(const QString &op, const NodePtr &left, const NodePtr &right, int position)
    {
        if (left->isCondition() || right->isCondition())
            fail(QStringLiteral("comparação entre valores inválidos"), position);
        // The operator texts the lexer yields. readSymbol produces only these six, so the loop
        // always finds a match.
        static const std::pair<const char *, Op> ops[] = {{"=", Op::Equal},      {"<>", Op::NotEqual},
                                                          {"<", Op::Less},       {">", Op::Greater},
                                                          {"<=", Op::LessEqual}, {">=", Op::GreaterEqual}};
        Op kind = Op::Equal;
        for (const auto &[text, value] : ops)
            if (op == QLatin1String(text))
                kind = value;
        FieldType type = comparisonType(left, right, position);
        return std::make_shared<CompareNode>(kind, bindLiteral(left, type, position),
                                             bindLiteral(right, type, position), type, m_caseInsensitive);
    }

    // A field compared with a literal compares in the field's type; other
    // mixes compare as numbers when both sides are numbers, else as texts.
    static FieldType comparisonType(const NodePtr &left, const NodePtr &right, int)
    {
        if (left->isField && right->isLiteral)
            return left->type;
        if (right->isField && left->isLiteral)
            return right->type;
        // Two non-literal sides of different types, such as a String field and a Date field,
        // compare as texts unless both are numeric; Integer with LargeInt compares as Float.
        if (left->type == right->type)
            return left->type;
        if (FieldValue::isNumeric(left->type) && FieldValue::isNumeric(right->type))
            return FieldType::Float;
        return FieldType::String;
    }

    NodePtr bindLiteral(const NodePtr &node, FieldType type, int position)
    {
        // Fields and expressions are left for CompareNode to convert on each row; only a literal
        // is converted, once, here.
        if (!node->isLiteral || node->type == type)
            return node;
        QVariant value;
        try {
            value = FieldValue::convert(node->value({}), type);
        } catch (const DatasetError &e) {
            // A literal that does not fit the type, e.g. 'abc' against an Integer field, becomes a
            // parse error at the operator's position, carrying the conversion's message.
            fail(e.message(), position);
        }
        auto literal = std::make_shared<LiteralNode>(value);
        literal->type = type;
        return literal;
    }

    NodePtr parsePrimary()
    {
        Lexer::Token t = m_lexer.take();
        switch (t.kind) {
        // Parentheses restart at parseOr, so the inner part may be a condition or a value. The
        // callers then reject a condition used where a value belongs.
        case Lexer::Kind::Open: {
            NodePtr inner = parseOr();
            expect(Lexer::Kind::Close, ")");
            return inner;
        }
        case Lexer::Kind::Text: {
            auto node = std::make_shared<LiteralNode>(QVariant(t.text));
            node->type = FieldType::String;
            return node;
        }
        case Lexer::Kind::Number:
            return numberLiteral(t);
        case Lexer::Kind::Name:
            return nameOrFunction(t);
        // fail never returns, so this case does not fall into the next.
        case Lexer::Kind::End:
            fail(QStringLiteral("fim inesperado"), t.position);
        default:
            fail(QStringLiteral("'%1' inesperado").arg(t.text.isEmpty() ? QStringLiteral(")") : t.text), t.position);
        }
    }

    NodePtr numberLiteral(const Lexer::Token &t)
    {
        bool ok = false;
        std::shared_ptr<LiteralNode> node;
        if (t.text.contains(u'.')) {
            double d = t.text.toDouble(&ok);
            node = std::make_shared<LiteralNode>(QVariant(d));
            node->type = FieldType::Float;
        } else {
            qlonglong n = t.text.toLongLong(&ok);
            node = std::make_shared<LiteralNode>(QVariant(n));
            node->type = FieldType::LargeInt;
        }
        if (!ok)
            fail(QStringLiteral("número inválido '%1'").arg(t.text), t.position);
        return node;
    }

    NodePtr nameOrFunction(const Lexer::Token &t)
    {
        const bool upper = t.text.compare(QLatin1String("UPPER"), Qt::CaseInsensitive) == 0;
        const bool lower = t.text.compare(QLatin1String("LOWER"), Qt::CaseInsensitive) == 0;
        // Upper and Lower act as functions only before '('; otherwise the name is looked up as a
        // field, so a field named UPPER still works.
        if ((upper || lower) && m_lexer.peek().kind == Lexer::Kind::Open) {
            m_lexer.take();
            NodePtr argument = parseOr();
            if (argument->isCondition())
                fail(QStringLiteral("argumento inválido de %1").arg(t.text), t.position);
            expect(Lexer::Kind::Close, ")");
            auto node = std::make_shared<CaseNode>(argument, upper);
            node->type = FieldType::String;
            return node;
        }
        // Field names match in any letter case. When two names differ only in case, the first one
        // in the list wins.
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].name.compare(t.text, Qt::CaseInsensitive) == 0) {
                auto node = std::make_shared<FieldNode>(static_cast<int>(i));
                node->type = m_fields[i].type;
                return node;
            }
        }
        fail(QStringLiteral("o campo '%1' não existe").arg(t.text), t.position);
    }

    // Consumes the expected token, or fails at the position of the token found instead.
    void expect(Lexer::Kind kind, const char *what)
    {
        if (m_lexer.peek().kind != kind)
            fail(QStringLiteral("esperado '%1'").arg(QLatin1String(what)), m_lexer.peek().position);
        m_lexer.take();
    }

    static constexpr int kMaxDepth = 200;

    QString m_text;
    Lexer m_lexer;
    // Held by reference: the field list must outlive the Parser, which exists only during the
    // FilterExpression constructor.
    const std::vector<FieldDef> &m_fields;
    bool m_caseInsensitive;
    int m_depth = 0;
};

}

// Parsing happens here, so an invalid text throws from the constructor and no FilterExpression is
// made.
FilterExpression::FilterExpression(const QString &text, const std::vector<FieldDef> &fields, bool caseInsensitive)
    : m_root(Parser(text, fields, caseInsensitive).parse())
{}

bool FilterExpression::matches(const DataRow &row) const
{
    return m_root->test(row);
}
