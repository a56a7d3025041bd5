#include "DemoFault.h"

DemoFault DemoFault::delay(int milliseconds) { return DemoFault(Kind::Delay, milliseconds); }
DemoFault DemoFault::httpError() { return DemoFault(Kind::HttpError); }
DemoFault DemoFault::closeWithoutReply() { return DemoFault(Kind::CloseWithoutReply); }
DemoFault DemoFault::malformedJson() { return DemoFault(Kind::MalformedJson); }
DemoFault DemoFault::jsonArray() { return DemoFault(Kind::JsonArray); }
DemoFault DemoFault::wrongTypes() { return DemoFault(Kind::WrongTypes); }
DemoFault DemoFault::emptyBody() { return DemoFault(Kind::EmptyBody); }
DemoFault DemoFault::closeAfterAction() { return DemoFault(Kind::CloseAfterAction); }
DemoFault DemoFault::hold() { return DemoFault(Kind::Hold); }

bool DemoFault::replacesReply() const
{
    switch (m_kind) {
    case Kind::HttpError:
    case Kind::CloseWithoutReply:
    case Kind::MalformedJson:
    case Kind::JsonArray:
    case Kind::EmptyBody:
        return true;
    case Kind::None:
    case Kind::Delay:
    case Kind::Hold:
    case Kind::WrongTypes:
    case Kind::CloseAfterAction:
        return false;
    }
    return false;
}

QString DemoFault::name() const
{
    switch (m_kind) {
    case Kind::None: return QStringLiteral("none");
    case Kind::Delay: return QStringLiteral("delay %1 ms").arg(m_delayMs);
    case Kind::HttpError: return QStringLiteral("http 500");
    case Kind::CloseWithoutReply: return QStringLiteral("close without reply");
    case Kind::MalformedJson: return QStringLiteral("malformed json");
    case Kind::JsonArray: return QStringLiteral("json array");
    case Kind::WrongTypes: return QStringLiteral("wrong types");
    case Kind::EmptyBody: return QStringLiteral("empty body");
    case Kind::CloseAfterAction: return QStringLiteral("close after action");
    case Kind::Hold: return QStringLiteral("hold");
    }
    return {};
}
