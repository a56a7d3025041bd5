#pragma once

#include "DemoFixtures.h"
#include "desks/DemoBillLedger.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

class DemoAccountBook;
class DemoHttpRequest;

// The signed-in user's messages: the notification centre's unread and read lists, the
// my-messages list, marking read and deleting, and agreeing to or rejecting the workflow task a
// message is about. Each login starts from the notices and messages of "messages-demo.json"
// and keeps its changes until the back end is reset. The notification centre also tells of the
// workflow of the field-list bills filed in the run: a bill that waits for the reader, and the
// reader's own bill approved or returned, each as an unread notice until read or deleted.
class DemoMessageDesk
{
public:
    static inline const QString MessagesFixture = QStringLiteral("messages-demo.json");

    bool handles(const QString &action) const;
    // The reply envelope for the action of the session's login.
    QJsonObject answer(const QString &action, const DemoHttpRequest &request, const QString &loginName,
                       const DemoFixtures &fixtures, const DemoBillLedger &bills, const DemoAccountBook &accounts);
    void reset() { m_boxes.clear(); }

private:
    struct Box
    {
        QList<QJsonObject> notices;    // the notification centre's fixed notices
        QList<QJsonObject> myMessages; // the my-messages list
        QSet<QString> readEvents;      // workflow notices read, by id
        QSet<QString> deletedEvents;   // workflow notices deleted, by id
    };
    Box &box(const QString &loginName, const DemoFixtures &fixtures);
    // The notification centre as the reader sees it now: the workflow notices, newest first,
    // then the fixed ones.
    static QList<QJsonObject> notices(const Box &box, const QString &loginName, const DemoBillLedger &bills,
                                      const DemoAccountBook &accounts);
    static QJsonObject page(const QList<QJsonObject> &rows, const DemoHttpRequest &request);

    QHash<QString, Box> m_boxes; // by lower-case login name
};
