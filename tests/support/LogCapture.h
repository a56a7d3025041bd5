#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace tvx::test {

// Keeps what the application logs while it lives, with the given logging rules on top (by
// default every tvx category at every level: the request log is off unless a rule turns it on).
// The earlier message handler and rules come back when it ends. One capture at a time.
class LogCapture
{
public:
    explicit LogCapture(const QString &rules = QStringLiteral("tvx.*=true"));
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The texts logged so far: all of them, or those of one category.
    QStringList lines(const char *category = nullptr) const;
    void clear();

private:
    QtMessageHandler m_previous = nullptr;
};

} // namespace tvx::test
