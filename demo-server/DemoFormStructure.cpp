#include "DemoFormStructure.h"

#include <QJsonArray>
#include <QJsonValue>

#include <map>
#include <memory>
#include <vector>

namespace {

// The value being built, kept mutable until the end: inserting a field walks down its path
// once instead of copying every container on the way (which made many fields quadratic).
struct FormNode
{
    enum class Kind { Empty, Text, Object, Array };

    Kind kind = Kind::Empty;
    QString text;
    // Ordered by QString's own order, which is the order a QJsonObject keeps: built in order,
    // each insertion lands at its end.
    std::map<QString, std::unique_ptr<FormNode>> members;
    std::vector<std::unique_ptr<FormNode>> elements;

    void becomeObject()
    {
        if (kind == Kind::Object)
            return;
        *this = FormNode();
        kind = Kind::Object;
    }
    void becomeArray()
    {
        if (kind == Kind::Array)
            return;
        *this = FormNode();
        kind = Kind::Array;
    }
    void becomeText(const QString &value)
    {
        *this = FormNode();
        kind = Kind::Text;
        text = value;
    }
    FormNode *member(const QString &key)
    {
        std::unique_ptr<FormNode> &slot = members[key];
        if (!slot)
            slot = std::make_unique<FormNode>();
        return slot.get();
    }
    const FormNode *memberIfAny(const QString &key) const
    {
        auto found = members.find(key);
        return found == members.end() ? nullptr : found->second.get();
    }
    FormNode *appendElement()
    {
        elements.push_back(std::make_unique<FormNode>());
        return elements.back().get();
    }

    QJsonValue toJson() const
    {
        switch (kind) {
        case Kind::Empty: return QJsonValue(QJsonValue::Undefined);
        case Kind::Text: return text;
        case Kind::Object: {
            QJsonObject object;
            for (const auto &[key, member] : members)
                object.insert(key, member->toJson());
            return object;
        }
        case Kind::Array: {
            QJsonArray array;
            for (const auto &element : elements)
                array.append(element->toJson());
            return array;
        }
        }
        return QJsonValue(QJsonValue::Undefined);
    }
};

// True when the path below an array element already holds a value, so it belongs to a new one.
bool formPathOccupied(const FormNode *element, const QStringList &path, qsizetype at)
{
    for (; at < path.size(); ++at) {
        if (path.at(at).isEmpty())
            return false; // arrays take any number of values
        if (element->kind != FormNode::Kind::Object)
            return false;
        element = element->memberIfAny(path.at(at));
        if (!element)
            return false;
    }
    return true;
}

void insertFormField(FormNode &root, const QStringList &path, const QString &value)
{
    FormNode *node = &root;
    for (qsizetype at = 0; at < path.size(); ++at) {
        const QString &segment = path.at(at);
        if (at == 0 || !segment.isEmpty()) {
            node->becomeObject();
            node = node->member(segment);
            continue;
        }
        node->becomeArray();
        if (at + 1 >= path.size()) {
            node->appendElement()->becomeText(value);
            return;
        }
        if (!node->elements.empty() && !formPathOccupied(node->elements.back().get(), path, at + 1))
            node = node->elements.back().get();
        else
            node = node->appendElement();
    }
    node->becomeText(value);
}

} // namespace

QStringList DemoFormStructure::segments(const QString &name)
{
    const qsizetype open = name.indexOf(QLatin1Char('['));
    if (open <= 0 || !name.endsWith(QLatin1Char(']')))
        return {name};
    QStringList result{name.left(open)};
    qsizetype pos = open;
    while (pos < name.size()) {
        if (name.at(pos) != QLatin1Char('[') || result.size() > MaxDepth)
            return {name}; // not a bracketed name after all, or one deeper than any form nests
        const qsizetype close = name.indexOf(QLatin1Char(']'), pos);
        if (close < 0)
            return {name};
        result.append(name.mid(pos + 1, close - pos - 1));
        pos = close + 1;
    }
    return result;
}

QJsonObject DemoFormStructure::build(const QList<QPair<QString, QString>> &fields)
{
    FormNode root;
    root.becomeObject();
    for (const auto &[name, value] : fields)
        insertFormField(root, segments(name), value);
    return root.toJson().toObject();
}
