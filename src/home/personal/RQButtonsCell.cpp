#include "RQButtonsCell.h"

#include "RQButtonsCellDelegate.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QPushButton>

namespace {

QPushButton *makeDocumentButton(QWidget *parent, const QString &name, const QString &title, const QColor &colour)
{
    auto *button = new QPushButton(title, parent);
    button->setObjectName(name);
    button->setFont(RQFont::UIFontSizeOften2());
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 4px; background: white; }")
                              .arg(colour.name()));
    return button;
}

} // namespace

RQButtonsCell::RQButtonsCell(QWidget *parent) : BaseTableViewCell(identifier<RQButtonsCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_deleteBtn = makeDocumentButton(this, QStringLiteral("deleteBtn"), QStringLiteral("删除"), RQColor::auxiliaryRedColor());
    m_addBtn = makeDocumentButton(this, QStringLiteral("addBtn"), QStringLiteral("添加"), RQColor::importantBlueColor());
    connect(m_deleteBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->buttonsCellClickButtonIsDelete(this, true);
    });
    connect(m_addBtn, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->buttonsCellClickButtonIsDelete(this, false);
    });
}

void RQButtonsCell::setButtonType(qint64 type)
{
    switch (type) {
    case BothButtons:
        m_deleteBtn->show();
        m_addBtn->show();
        m_deleteBtnWidth = 80;
        break;
    case AddOnly:
        m_deleteBtn->hide();
        m_addBtn->show();
        m_deleteBtnWidth = 0;
        break;
    case DeleteOnly:
        m_deleteBtn->show();
        m_addBtn->hide();
        m_deleteBtnWidth = 80;
        break;
    default:
        return;
    }
    m_buttonType = type;
    layoutSubviews();
}

void RQButtonsCell::layoutSubviews()
{
    const int top = (height() - 30) / 2;
    int right = width() - 15;
    if (m_addBtn->isVisibleTo(this)) {
        m_addBtn->setGeometry(right - 80, top, 80, 30);
        right -= 80 + 10;
    }
    m_deleteBtn->setGeometry(right - m_deleteBtnWidth, top, m_deleteBtnWidth, 30);
}

#include "moc_RQButtonsCell.cpp"
