#include "RQTaskFilterCell.h"

#include "BaseImageView.h"
#include "DispersionAlignLabel.h"
#include "RQFont.h"
#include "RQTextField.h"

RQTaskFilterCell::RQTaskFilterCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_headLabel = new DispersionAlignLabel(this);
    m_headLabel->setObjectName(QStringLiteral("taskFilterHead"));
    m_headLabel->setMaxDispersionTextLength(4);
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentField = new RQTextField(this);
    m_contentField->setObjectName(QStringLiteral("taskFilterField"));
    m_contentField->setFrame(false);
    // Text and placeholder in the system font of 14 points.
    m_contentField->setFont(RQFont::systemFontOfSize(14));
    m_arrowView = new BaseImageView(this);
    m_arrowView->setObjectName(QStringLiteral("taskFilterArrow"));
    m_arrowView->setImageName(QStringLiteral("public_arrow_icon"));
    m_arrowView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQTaskFilterCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_headLabel)
        return;
    const int w = width();
    const int h = height();
    m_headLabel->setGeometry(15, 0, 70, h);
    m_contentField->setGeometry(110, 0, std::max(0, w - 135), h);
    m_arrowView->setGeometry(w - 23, (h - 14) / 2, 8, 14);
}

#include "moc_RQTaskFilterCell.cpp"
