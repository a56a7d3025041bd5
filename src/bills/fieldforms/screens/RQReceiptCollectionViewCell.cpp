#include "RQReceiptCollectionViewCell.h"

#include "RQBillEntity.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQQryBillType.h"
#include "RQScreen.h"
#include "SeparatorLineView.h"

#include <QToolButton>

RQReceiptCollectionViewCell::RQReceiptCollectionViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQReceiptCollectionViewCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
}

void RQReceiptCollectionViewCell::setDataArray(const QList<RQQueryBillTypeInfo> &types)
{
    m_dataArray = types;
    for (const QPointer<QWidget> &line : std::as_const(m_separators))
        delete line.data();
    m_separators.clear();
    for (const QPointer<QToolButton> &tile : std::as_const(m_tiles))
        delete tile.data();
    m_tiles.clear();
    for (qsizetype i = 0; i < types.size(); ++i) {
        auto *tile = new QToolButton(this);
        tile->setObjectName(QStringLiteral("billTypeTile_%1").arg(i));
        tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        tile->setAutoRaise(true);
        tile->setFocusPolicy(Qt::NoFocus);
        tile->setFont(RQFont::UIFontOfSize(14));
        tile->setText(types.at(i).billname());
        tile->setIcon(QIcon(RQImage::pixmapNamed(RQQryBillType::imageNameWithBillType(types.at(i).billType))));
        tile->setIconSize(QSize(40, 40));
        connect(tile, &QToolButton::clicked, this, [this, i] {
            if (m_block)
                m_block(this, i);
        });
        tile->show();
        m_tiles.append(tile);
    }
    const qsizetype lines = RQBillEntity::numberOfRowWithReceiptTypeCount(types.size());
    for (qsizetype i = 1; i < lines; ++i) {
        auto *line = new SeparatorLineView(this);
        line->setObjectName(QStringLiteral("billTypeSeparator_%1").arg(i));
        line->show();
        m_separators.append(line);
    }
    layoutSubviews();
}

QList<QToolButton *> RQReceiptCollectionViewCell::tiles() const
{
    QList<QToolButton *> list;
    for (const QPointer<QToolButton> &tile : m_tiles)
        list.append(tile.data());
    return list;
}

QList<int> RQReceiptCollectionViewCell::separatorOffsets() const
{
    QList<int> offsets;
    for (const QPointer<QWidget> &line : m_separators)
        offsets.append(line->y());
    return offsets;
}

void RQReceiptCollectionViewCell::layoutSubviews()
{
    const int cellWidth = width() > 0 ? width() : int(RQScreen::mainScreenBounds().width());
    const int tileWidth = cellWidth / 3;
    for (qsizetype i = 0; i < m_tiles.size(); ++i)
        m_tiles.at(i)->setGeometry(int(i % 3) * tileWidth, int(i / 3) * kTileHeight, tileWidth, kTileHeight);
    for (qsizetype i = 0; i < m_separators.size(); ++i)
        m_separators.at(i)->setGeometry(15, kTileHeight * int(i + 1), qMax(0, cellWidth - 30), 1);
}

#include "moc_RQReceiptCollectionViewCell.cpp"
