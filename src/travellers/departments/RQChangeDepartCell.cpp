#include "RQChangeDepartCell.h"

#include "NqUtilityButtons.h"
#include "RQColor.h"
#include "RQContactRowParts.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

namespace {

QList<RQBaseButton *> defaultDepartmentButtons()
{
    QList<RQBaseButton *> buttons;
    NqUtilityButtons::addUtilityButtonWithText(buttons, QStringLiteral("设为默认"), QColor(250, 136, 19));
    return buttons;
}

} // namespace

RQChangeDepartCell::RQChangeDepartCell(RQTableView *tableView, QWidget *parent)
    : NqTableViewCell(reuseIdentifierName(), tableView, {}, defaultDepartmentButtons(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_headLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften2(), RQColor::importantBlackColor(), QStringLiteral("departHead"));
    m_centerLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften2(), RQColor::ordinaryDeepColor(), QStringLiteral("departRank"));
    m_bottomLabel = RQContactRowParts::label(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryMiddlingColor(), QStringLiteral("departPost"));
    m_statusLabel = RQContactRowParts::label(content, RQFont::UIFontOfSize(11), QColor(250, 136, 19), QStringLiteral("departDefaultTag"));
    m_statusLabel->setText(QStringLiteral("默认"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setStyleSheet(QStringLiteral("QLabel{border:1px solid rgb(250,136,19);border-radius:3px;}"));
    m_rightView = new QLabel(content);
    m_rightView->setObjectName(QStringLiteral("departInUse"));
    m_rightView->setPixmap(RQImage::pixmapNamed(QStringLiteral("contact_check_mark")));
    m_rightView->setAlignment(Qt::AlignCenter);
}

void RQChangeDepartCell::layoutSubviews()
{
    NqTableViewCell::layoutSubviews();
    const int w = width();
    const int headWidth = std::min(m_headLabel->sizeHint().width(), w - 15 - 40 - 45);
    m_headLabel->setGeometry(15, 12, headWidth, 22);
    m_statusLabel->setGeometry(15 + headWidth + 6, 15, 32, 16);
    m_centerLabel->setGeometry(15, 38, w - 60, 18);
    m_bottomLabel->setGeometry(15, 60, w - 60, 16);
    m_rightView->setGeometry(w - 40, 0, 25, int(rowHeight() > 0 ? rowHeight() : 85));
}

#include "moc_RQChangeDepartCell.cpp"
