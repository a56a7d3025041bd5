#include "RQAccountInfoCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QFontMetrics>
#include <QLabel>
#include <algorithm>
#include <cmath>

RQAccountInfoCell::RQAccountInfoCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_nameLabel = RQRowLabel::make(this, QStringLiteral("nameLabel"), RQFont::UIFontOfSize(15),
                                   RQColor::importantBlackColor());
    m_cityLabel = RQRowLabel::make(this, QStringLiteral("cityLabel"), RQFont::UIFontOfSize(15),
                                   RQColor::ordinaryMiddlingColor());
    m_cityLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_accountLabel = RQRowLabel::make(this, QStringLiteral("accountLabel"), RQFont::UIFontOfSize(15),
                                      RQColor::importantBlackColor());
    m_bankBranchLabel = RQRowLabel::make(this, QStringLiteral("bankBranchLabel"), RQFont::UIFontOfSize(14),
                                         RQColor::ordinaryMiddlingColor());
    m_accountNameLabel = RQRowLabel::make(this, QStringLiteral("accountNameLabel"), RQFont::UIFontOfSize(15),
                                          RQColor::ordinaryDeepColor());
    m_bankBranchLabel->setWordWrap(true);
    m_bankBranchLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    resize(width(), int(kRowHeight));
}

namespace {
constexpr int kBranchLine = 18;

int branchHeight(const QString &text, int width)
{
    const QFontMetrics metrics(RQFont::UIFontOfSize(14));
    const int height = metrics.boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap, text).height();
    // One line keeps the row's own 18 points; every further line adds its height.
    const int lines = std::max(1, int(std::lround(double(height) / metrics.lineSpacing())));
    return kBranchLine + (lines - 1) * metrics.lineSpacing();
}
} // namespace

double RQAccountInfoCell::cellHeight(const QString &bankBranch, double width)
{
    return kRowHeight - kBranchLine + branchHeight(bankBranch, int(width) - 30);
}

void RQAccountInfoCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_nameLabel)
        return;
    const int w = width();
    m_nameLabel->setGeometry(15, 10, w / 2 - 15, 20);
    m_cityLabel->setGeometry(w / 2, 10, w / 2 - 15, 20);
    m_accountLabel->setGeometry(15, 34, w - 30, 20);
    const int branch = branchHeight(m_bankBranchLabel->text(), w - 30);
    m_bankBranchLabel->setGeometry(15, 56, w - 30, branch);
    m_accountNameLabel->setGeometry(15, 58 + branch, w - 30, 20);
}

#include "moc_RQAccountInfoCell.cpp"
