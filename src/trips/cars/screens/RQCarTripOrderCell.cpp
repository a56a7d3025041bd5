#include "RQCarTripOrderCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QLineEdit>

RQCarTripOrderCell::RQCarTripOrderCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_leftTitleLabel = new QLabel(this);
    m_leftTitleLabel->setObjectName(QStringLiteral("leftTitleLabel"));
    m_leftTitleLabel->setFont(RQFont::UIFontOfSize(15));
    m_leftTitleLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    m_rightContentLabel = new QLabel(this);
    m_rightContentLabel->setObjectName(QStringLiteral("rightContentLabel"));
    m_rightContentLabel->setFont(RQFont::UIFontOfSize(15));
    m_rightContentLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::importantBlackColor().name()));
    m_rightField = new QLineEdit(this);
    m_rightField->setObjectName(QStringLiteral("rightField"));
    m_rightField->setFont(RQFont::UIFontOfSize(15));
    m_rightField->setFrame(false);
    m_rightField->setMaxLength(100);
    m_rightField->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; }").arg(RQColor::importantBlackColor().name()));
    m_rightArrow = new QLabel(QStringLiteral("›"), this);
    m_rightArrow->setObjectName(QStringLiteral("rightArrow"));
    m_rightArrow->setAlignment(Qt::AlignCenter);
    m_rightArrow->setFont(RQFont::UIFontOfSize(18));
    m_rightArrow->setStyleSheet(QStringLiteral("color: #999999;"));
}

void RQCarTripOrderCell::updataCelltitle(const QString &title, const QString &content, bool isShowArrow)
{
    m_leftTitleLabel->setText(title);
    m_rightArrow->setVisible(isShowArrow);
    // A chosen value is shown; only a row without arrow takes typing.
    m_rightField->setVisible(!isShowArrow || content.isEmpty());
    m_rightField->setReadOnly(isShowArrow);
    m_rightField->setAttribute(Qt::WA_TransparentForMouseEvents, isShowArrow);
    m_rightField->setFocusPolicy(isShowArrow ? Qt::NoFocus : Qt::StrongFocus);
    if (!content.isEmpty()) {
        m_rightContentLabel->setText(isShowArrow ? content : QString());
        if (!isShowArrow)
            m_rightField->setText(content);
        m_rightField->setPlaceholderText(QString());
    } else {
        m_rightContentLabel->clear();
        m_rightField->clear();
        m_rightField->setPlaceholderText((isShowArrow ? QStringLiteral("请选择%1") : QStringLiteral("请填写%1")).arg(title));
    }
    layoutSubviews();
}

void RQCarTripOrderCell::layoutSubviews()
{
    const int h = height();
    const int w = width();
    m_leftTitleLabel->setGeometry(15, 0, 90, h);
    const int right = m_rightArrow->isHidden() ? w - 15 : w - 30;
    m_rightArrow->setGeometry(w - 28, 0, 16, h);
    m_rightContentLabel->setGeometry(110, 0, std::max(0, right - 110), h);
    m_rightContentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rightField->setGeometry(110, 0, std::max(0, right - 110), h);
    m_rightField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
