#include "QrnAssociatedBlock.h"

namespace {
QString keyName(const char *key)
{
    return QStringLiteral("QrnAssociatedBlock:") + QString::fromLatin1(key);
}
} // namespace

QrnAssociatedBlock::QrnAssociatedBlock(QObject *owner, const char *key, const Block &block)
    : QObject(owner)
    , m_block(block)
{
    setObjectName(keyName(key));
}

QrnAssociatedBlock *QrnAssociatedBlock::find(const QObject *owner, const char *key)
{
    if (!owner)
        return nullptr;
    return owner->findChild<QrnAssociatedBlock *>(keyName(key), Qt::FindDirectChildrenOnly);
}

void QrnAssociatedBlock::removeAll(QObject *owner)
{
    if (!owner)
        return;
    // Deleted now, so no connection of an old block outlives its replacement.
    const auto blocks = owner->findChildren<QrnAssociatedBlock *>(QString(), Qt::FindDirectChildrenOnly);
    for (QrnAssociatedBlock *block : blocks)
        delete block;
}

void QrnAssociatedBlock::call(qint64 index)
{
    if (m_answered || !m_block)
        return;
    m_answered = true;
    m_block(index);
}

#include "moc_QrnAssociatedBlock.cpp"
