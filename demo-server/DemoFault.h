#pragma once

#include <QString>

// A misbehaviour the demo back end can be told to show instead of (or on top of) its normal
// reply, so the application's handling of broken servers can be tested exactly.
class DemoFault
{
public:
    enum class Kind {
        None,
        Delay,             // the normal reply, sent only after delayMs
        HttpError,         // status 500 with an HTML body
        CloseWithoutReply, // the connection is closed after the request was read
        MalformedJson,     // a truncated JSON text
        JsonArray,         // a JSON array where an object is expected
        WrongTypes,        // the normal reply with the types of its values swapped
        EmptyBody,         // status 200 without a body
        CloseAfterAction,  // the action is carried out, then the connection closes unanswered
        Hold,              // the normal reply, sent only when the test releases the held replies
    };

    DemoFault() = default;

    static DemoFault delay(int milliseconds);
    static DemoFault httpError();
    static DemoFault closeWithoutReply();
    static DemoFault malformedJson();
    static DemoFault jsonArray();
    static DemoFault wrongTypes();
    static DemoFault emptyBody();
    static DemoFault closeAfterAction();
    static DemoFault hold();

    Kind kind() const { return m_kind; }
    int delayMs() const { return m_delayMs; }
    bool isNone() const { return m_kind == Kind::None; }

    // True when the fault replaces the reply, so the action is not carried out at all.
    bool replacesReply() const;

    QString name() const;

private:
    DemoFault(Kind kind, int delayMs = 0) : m_kind(kind), m_delayMs(delayMs) {}

    Kind m_kind = Kind::None;
    int m_delayMs = 0;
};
