#include "RQFilterStatusCell.h"

#include "BaseImageView.h"
#include "DispersionAlignLabel.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

namespace {
constexpr int kCaptionLeft = 15;
constexpr int kCaptionWidth = 70;
constexpr int kContentLeft = 110;
} // namespace

RQFilterStatusCell::RQFilterStatusCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_headLabel = new DispersionAlignLabel(this);
    m_headLabel->setObjectName(QStringLiteral("filterStatusHead"));
    m_headLabel->setMaxDispersionTextLength(4);
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("filterStatusContent"));
    m_contentLabel->setFont(RQFont::UIFontOfSize(14));
    m_contentLabel->setWordWrap(true);
    m_contentLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrowView = new BaseImageView(this);
    m_arrowView->setObjectName(QStringLiteral("filterStatusArrow"));
    m_arrowView->setImageName(QStringLiteral("public_arrow_icon"));
    m_arrowView->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQFilterStatusCell::updateContentLabelWithText(const QString &text, qint64 cellType)
{
    QPalette p = m_contentLabel->palette();
    if (!text.isEmpty()) {
        p.setColor(QPalette::WindowText, RQColor::blackColor());
        m_contentLabel->setText(text);
    } else {
        p.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
        m_contentLabel->setText(cellType == 1 ? QStringLiteral("请选择单据名称") : QStringLiteral("请选择单据状态"));
    }
    m_contentLabel->setPalette(p);
}

void RQFilterStatusCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_headLabel)
        return;
    const int w = width();
    const int h = height();
    m_headLabel->setGeometry(kCaptionLeft, 0, kCaptionWidth, h);
    // The value is measured by the screen at the width less 135; the arrow keeps the rest.
    m_contentLabel->setGeometry(kContentLeft, 0, std::max(0, w - kContentLeft - 25), h);
    m_arrowView->setGeometry(w - 23, (h - 14) / 2, 8, 14);
}

#include "moc_RQFilterStatusCell.cpp"
