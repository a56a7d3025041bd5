#pragma once

#include <QString>
#include <optional>

// Action names that a server reply hands to the client for its next request (a lookup's list
// address, a form's save address). Only a bare action on the configured gateway is accepted: no
// scheme, host, query or "..", so a reply can never point a request (with the session token)
// elsewhere. The accepted name is returned without its suffix, ready for RQHTTPManager::postURL,
// which adds ".app" once; a legacy ".ajax" suffix reads as ".app".
class RQServerAction
{
public:
    enum Form {
        PlainName,      // [A-Za-z0-9_]+(.ajax|.app)?
        PathName,       // [A-Za-z0-9_/]+(.ajax|.app)?, no "//" and no leading or trailing "/"
    };

    static std::optional<QString> accepted(const QString &serverNamed, Form form = PathName);
};
