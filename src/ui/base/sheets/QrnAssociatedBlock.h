#pragma once

#include <QObject>
#include <functional>

// A block carried by another object, as its child under a key: it lives as long as the object
// and goes when it is replaced. Answers once per showing of its object.
class QrnAssociatedBlock : public QObject
{
    Q_OBJECT
public:
    using Block = std::function<void(qint64 index)>;

    QrnAssociatedBlock(QObject *owner, const char *key, const Block &block);

    // The block attached to the object under the key, or null.
    static QrnAssociatedBlock *find(const QObject *owner, const char *key);
    // Removes every block attached to the object, whatever its key.
    static void removeAll(QObject *owner);

    void rearm() { m_answered = false; }
    // Runs the block unless this showing has already answered.
    void call(qint64 index);

private:
    Block m_block;
    bool m_answered = false;
};
