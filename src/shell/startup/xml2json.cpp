/*
 * Converts XML in two passes. A loop over the stream reader's tokens first builds a tree of
 * Element nodes, using a stack of the elements still open; convert then walks that tree
 * recursively and makes the values. The tree comes first because the form of an element's value
 * depends on its content, which is known only once the element has closed. The first problem ends
 * the loop, and then nothing of the tree is returned.
 */
#include "xml2json.h"

#include <QXmlStreamReader>

#include <memory>
#include <vector>

namespace {

// Element names that convert puts in a list even when they occur once. The list is shared by all
// conversions and replaced at the start of each parse.
QStringList s_arrays;

// The parsed element, kept only for the conversion.
struct Element
{
    QString key;
    QList<std::pair<QString, QString>> attributes;
    std::vector<std::unique_ptr<Element>> children;
    QString text;      // text content when the element holds text
    int textNodes = 0; // non-blank text runs
};

// The ampersand is replaced first: done later, it would escape the ampersands that the other
// replacements put in.
QString escapeAttribute(QString value)
{
    // Attribute values keep their escaped form.
    value.replace(u'&', QLatin1String("&amp;"));
    value.replace(u'<', QLatin1String("&lt;"));
    value.replace(u'>', QLatin1String("&gt;"));
    value.replace(u'"', QLatin1String("&quot;"));
    return value;
}

Value convert(const Element &e)
{
    Record r;
    for (const auto &child : e.children) {
        Value v;
        // A leaf with text is settled here. Empty leaves and elements with children go through the
        // recursive call.
        if (child->children.empty() && child->textNodes == 1) {
            if (child->attributes.isEmpty()) {
                v = child->text;
            } else {
                Record withContent;
                withContent.set(QStringLiteral("_content"), child->text);
                for (const auto &[name, value] : child->attributes)
                    withContent.set(name, escapeAttribute(value));
                v = withContent;
            }
        } else {
            v = convert(*child);
        }
        // For a name that occurs three times, the first value is stored as it is, the second turns
        // the entry into a list of two and the third is appended. convert itself returns a text or
        // a record, so a list found here is one this loop made.
        const QString &k = child->key;
        if (r.has(k)) {
            const Value existing = r.value(k);
            if (existing.isList()) {
                // Nothing is set back into r, so this relies on toList giving access to the stored
                // list itself.
                existing.toList().append(v);
            } else {
                r.set(k, List{existing, v});
            }
        } else if (s_arrays.contains(k)) {
            r.set(k, List{v});
        } else {
            r.set(k, v);
        }
    }
    // Set after the children, so an attribute that shares a child's name takes that child's place.
    for (const auto &[name, value] : e.attributes)
        r.set(name, escapeAttribute(value));
    if (e.children.empty() && e.textNodes == 0) {
        if (e.attributes.isEmpty())
            return QString();
        r.set(QStringLiteral("_content"), QString());
    }
    return r;
}

} // namespace

QStringList XML2JSON::arrays()
{
    return s_arrays;
}
void XML2JSON::setArrays(const QStringList &names)
{
    s_arrays = names;
}

List XML2JSON::asList(const Value &value)
{
    if (value.isList())
        return value.toList();
    if (value.isNullish())
        return List();
    return List{value};
}

Value XML2JSON::parse(const QByteArray &xml, bool useLocalNames, const QStringList &arrays,
                      QString *error)
{
    // Replaces the shared list even when the argument is empty; convert reads it at the end of
    // this call.
    s_arrays = arrays;
    QXmlStreamReader reader(xml);
    std::unique_ptr<Element> root;
    std::vector<Element *> stack;
    QString problem;

    while (!reader.atEnd() && problem.isEmpty()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            problem = QStringLiteral("document type declarations are not accepted");
            break;
        case QXmlStreamReader::EntityReference:
            problem = QStringLiteral("unknown entity reference");
            break;
        case QXmlStreamReader::StartElement: {
            // Bounds the recursion of convert and of the Element destructors. With 128 elements
            // open, the start of the 129th is refused.
            if (int(stack.size()) >= MaxDepth) {
                problem = QStringLiteral("elements nested deeper than %1 levels").arg(MaxDepth);
                break;
            }
            auto element = std::make_unique<Element>();
            // With local names, "a:item" and "b:item" both get the key "item" and so end up in one
            // list.
            element->key =
                useLocalNames ? reader.name().toString() : reader.qualifiedName().toString();
            for (const QXmlStreamAttribute &a : reader.attributes())
                element->attributes.append(
                    {useLocalNames ? a.name().toString() : a.qualifiedName().toString(),
                     a.value().toString()});
            // The stack only borrows. Ownership moves to the parent or to root, and the heap
            // address stays the same when a children vector grows.
            Element *raw = element.get();
            if (stack.empty())
                root = std::move(element);
            else
                stack.back()->children.push_back(std::move(element));
            stack.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            stack.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!stack.empty() && !reader.isWhitespace()) {
                Element *e = stack.back();
                const QString t = reader.text().toString().trimmed();
                // Adjacent runs (text beside entities or CDATA) are one text node.
                if (e->textNodes == 0 || !e->children.empty())
                    ++e->textNodes;
                e->text += t;
            }
            break;
        default:
            break;
        }
    }
    if (problem.isEmpty() && reader.hasError())
        problem = QStringLiteral("%1 (line %2, column %3)")
                      .arg(reader.errorString())
                      .arg(reader.lineNumber())
                      .arg(reader.columnNumber());
    if (problem.isEmpty() && !root)
        problem = QStringLiteral("the document holds no element");
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return Value();
    }
    if (error)
        error->clear();
    return convert(*root);
}
