#include "CustomActionSheetCell.h"

#include "RQColor.h"
#include "RQImage.h"

#include <QLabel>

namespace {
void setColour(QWidget *widget, QPalette::ColorRole role, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}
} // namespace

CustomActionSheetCell::CustomActionSheetCell(const QString &reuseIdentifier, QWidget *parent)
    : BaseTableViewCell(reuseIdentifier, parent)
{
    m_infoLeftLabel = new QLabel(this);
    m_infoLeftLabel->setObjectName(QStringLiteral("InfoLeftLabel"));
    m_infoLeftLabel->setAutoFillBackground(false);
    m_rightView = new QLabel(this);
    m_rightView->setObjectName(QStringLiteral("RightView"));
    m_rightView->setScaledContents(true);
    setSelectionStyle(SelectionStyleNone);
    layoutSubviews();
}

void CustomActionSheetCell::setData(const CustomActionSheetModel &data)
{
    m_cellData = data;
    m_rightView->setPixmap(RQImage::pixmapNamed(QStringLiteral("selected")));
    m_infoLeftLabel->setText(data.title);
}

void CustomActionSheetCell::setSelected(bool selected, bool animated)
{
    BaseTableViewCell::setSelected(selected, animated);
    if (selected && tag() == kTitleRowTag)
        return;
    setColour(this, QPalette::Window, selected ? RQColor::clearColor() : RQColor::whiteColor());
    setColour(m_infoLeftLabel, QPalette::WindowText, selected ? QColor(37, 169, 255) : RQColor::blackColor());
    m_rightView->setVisible(selected);
}

void CustomActionSheetCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_infoLeftLabel)
        return;
    const int w = width();
    const int h = height();
    m_infoLeftLabel->setGeometry(20, (h - 20) / 2, 140, 20);
    m_rightView->setGeometry(qRound(0.85 * w), (h - 20) / 2, 20, 20);
}

#include "moc_CustomActionSheetCell.cpp"
