#include "RQAreaButtonsCell.h"

#include "RQFont.h"

#include <QPushButton>

RQAreaButtonsCell::RQAreaButtonsCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQAreaButtonsCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    const char *titles[] = {"删除", "添加", "分摊"};
    const char *names[] = {"areaDeleteButton", "areaAddButton", "areaShareButton"};
    QPointer<QPushButton> *buttonSlots[] = {&m_deleteButton, &m_addButton, &m_shareButton};
    for (int i = 0; i < 3; ++i) {
        *buttonSlots[i] = new QPushButton(QString::fromUtf8(titles[i]), this);
        (*buttonSlots[i])->setObjectName(QString::fromLatin1(names[i]));
        (*buttonSlots[i])->setFont(RQFont::UIFontOfSize(15));
        (*buttonSlots[i])->setFlat(true);
    }
}

void RQAreaButtonsCell::updateButtonsWithDelete(bool canDelete, bool canAdd, bool canShare)
{
    m_deleteButton->setVisible(canDelete);
    m_addButton->setVisible(canAdd);
    m_shareButton->setVisible(canShare);
    resizeEvent(nullptr);
}

void RQAreaButtonsCell::resizeEvent(QResizeEvent *event)
{
    if (event)
        BaseTableViewCell::resizeEvent(event);
    int x = 15;
    for (QPushButton *button : {m_deleteButton.data(), m_addButton.data()}) {
        if (button->isVisible() || !button->isHidden()) {
            button->setGeometry(x, 0, 90, height());
            x += 90;
        }
    }
    m_shareButton->setGeometry(width() - 105, 0, 90, height());
}

#include "moc_RQAreaButtonsCell.cpp"
