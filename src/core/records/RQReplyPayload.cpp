/*
 * Keeps a reply value either as a ready QJsonValue or as a byte range of a shared document, and
 * m_hasText decides which form each method uses. The byte range is turned into JSON by
 * RQJsonScanner on the first call of value(), and the result is kept in a Parse that copies share.
 */
#include "RQReplyPayload.h"

#include "RQJsonScanner.h"

RQReplyPayload RQReplyPayload::fromText(const QByteArray &document, qsizetype begin, qsizetype end)
{
    // The range may not be empty, because type() reads its first byte.
    Q_ASSERT(0 <= begin && begin < end && end <= document.size());
    RQReplyPayload payload;
    payload.m_document = document;
    payload.m_begin = begin;
    payload.m_end = end;
    payload.m_hasText = true;
    // Made now and not at the first read, so that copies taken before it share the parse too.
    payload.m_parse = std::make_shared<Parse>();
    return payload;
}

QByteArrayView RQReplyPayload::text() const
{
    if (!m_hasText)
        return {};
    // Points into m_document, so the view must not outlive the buffer this payload shares.
    return QByteArrayView(m_document.constData() + m_begin, m_end - m_begin);
}

const QJsonValue &RQReplyPayload::value() const
{
    if (!m_hasText)
        return m_value;
    if (m_parse->done)
        return m_parse->value;
    // The reply reader's own reading: Qt's parser for objects and arrays, and scalars exactly as
    // Qt reads them.
    m_parse->value = RQJsonScanner::parsed(m_document, RQJsonScanner::checkedSpan(m_document, m_begin, m_end));
    m_parse->done = true;
    return m_parse->value;
}

QJsonValue::Type RQReplyPayload::type() const
{
    if (!m_hasText)
        return m_value.type();
    if (m_parse->done)
        return m_parse->value.type();
    // Works only because the range starts on the value itself, with no whitespace before it.
    // Digits and the minus sign reach the default.
    switch (m_document.at(m_begin)) {
    case '{': return QJsonValue::Object;
    case '[': return QJsonValue::Array;
    case '"': return QJsonValue::String;
    case 't':
    case 'f': return QJsonValue::Bool;
    case 'n': return QJsonValue::Null;
    default: return QJsonValue::Double;
    }
}

bool operator==(const RQReplyPayload &left, const RQReplyPayload &right)
{
    // Copies of one text form are equal without parsing it.
    if (left.m_hasText && right.m_hasText && left.m_begin == right.m_begin && left.m_end == right.m_end
        && left.m_document.constData() == right.m_document.constData())
        return true;
    // Different buffers may still hold equal JSON, spaced differently for example, so both sides
    // are parsed here if they were not yet.
    return left.value() == right.value();
}
