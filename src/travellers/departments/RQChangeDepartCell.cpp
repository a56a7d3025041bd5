#include "RQChangeDepartCell.h"

#include "NqUtilityButtons.h"
#include "RQColor.h"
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

QLabel *departLabel(QWidget *parent, const QFont &font, const QColor &color, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

} // namespace

RQChangeDepartCell::RQChangeDepartCell(RQTableView *tableView, QWidget *parent)
    : NqTableViewCell(reuseIdentifierName(), tableView, {}, defaultDepartmentButtons(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    QWidget *content = scrollViewContentView();
    m_headLabel = departLabel(content, RQFont::UIFontSizeOften2(), RQColor::importantBlackColor(), "departHead");
    m_centerLabel = departLabel(content, RQFont::UIFontSizeOften2(), RQColor::ordinaryDeepColor(), "departRank");
    m_bottomLabel = departLabel(content, RQFont::UIFontSizeOften3(), RQColor::ordinaryMiddlingColor(), "departPost");
    m_statusLabel = departLabel(content, RQFont::UIFontOfSize(11), QColor(250, 136, 19), "departDefaultTag");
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
