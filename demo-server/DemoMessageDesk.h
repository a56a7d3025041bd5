#pragma once

#include "DemoFixtures.h"
#include "desks/DemoBillLedger.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

class DemoHttpRequest;

// The signed-in user's messages: the notification centre's unread and read lists, the
// my-messages list, marking read and deleting, and agreeing to or rejecting the workflow task a
// message is about. Each login starts from the messages of "messages-demo.json" and keeps its
// changes until the back end is reset.
class DemoMessageDesk
{
public:
    static inline const QString MessagesFixture = QStringLiteral("messages-demo.json");

    bool handles(const QString &action) const;
    // The reply envelope for the action of the session's login.
    QJsonObject answer(const QString &action, const DemoHttpRequest &request, const QString &loginName,
                       const DemoFixtures &fixtures, const DemoBillLedger &bills);
    void reset() { m_boxes.clear(); }

private:
    struct Box
    {
        QList<QJsonObject> notices;    // the notification centre
        QList<QJsonObject> myMessages; // the my-messages list
    };
    Box &box(const QString &loginName, const DemoFixtures &fixtures);
    // A page of rows; a row about a bill filed on a field-list form says so ("formKind").
    static QJsonObject page(const QList<QJsonObject> &rows, const DemoHttpRequest &request, const DemoBillLedger &bills);

    QHash<QString, Box> m_boxes; // by lower-case login name
};
