#include "RQIntlCommonCell.h"

#include "DispersionAlignLabel.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "XKeyboardTextField.h"

#include <QCheckBox>
#include <QPainter>

RQIntlCommonCell::RQIntlCommonCell(QWidget *parent) : BaseTableViewCell(identifier<RQIntlCommonCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_leftLabel = new DispersionAlignLabel(this);
    m_leftLabel->setFont(RQFont::UIFontOfSize(15));
    QPalette labelPalette = m_leftLabel->palette();
    labelPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_leftLabel->setPalette(labelPalette);
    m_rightField = new XKeyboardTextField(this);
    m_rightField->setFrame(false);
    m_rightField->setFont(RQFont::UIFontOfSize(16));
    QPalette fieldPalette = m_rightField->palette();
    fieldPalette.setColor(QPalette::Text, RQColor::importantBlackColor());
    fieldPalette.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    m_rightField->setPalette(fieldPalette);
    m_rightArrow = new QLabel(this);
    m_rightArrow->setPixmap(RQImage::pixmapNamed(QStringLiteral("contact_arrow_right")));
    m_rightArrow->setAlignment(Qt::AlignCenter);
    m_rightSwitch = new QCheckBox(this);
    m_rightSwitch->hide();
}

void RQIntlCommonCell::setFieldPlaceholder(const QString &text)
{
    m_rightField->setPlaceholderText(text);
}

void RQIntlCommonCell::setChoosing(bool choosing)
{
    m_rightArrow->setVisible(choosing);
    m_rightField->setReadOnly(choosing);
    m_rightField->setFocusPolicy(choosing ? Qt::NoFocus : Qt::StrongFocus);
    m_rightField->setAttribute(Qt::WA_TransparentForMouseEvents, choosing);
}

void RQIntlCommonCell::layoutSubviews()
{
    m_leftLabel->setGeometry(15, 0, 72, height());
    m_rightField->setGeometry(100, 0, width() - 100 - 30, height());
    m_rightArrow->setGeometry(width() - 25, 0, 12, height());
    m_rightSwitch->setGeometry(width() - 65, (height() - 30) / 2, 50, 30);
}

void RQIntlCommonCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(15, height() - 0.5, width() - 15, 0.5), RQColor::ordinaryWeakColor());
}

#include "moc_RQIntlCommonCell.cpp"
