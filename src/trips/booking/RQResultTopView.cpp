#include "RQResultTopView.h"

#include "RQColor.h"
#include "RQDate.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kGap = 1;
constexpr int kArrowSize = 12;
} // namespace

RQResultTopView::RQResultTopView(const QString &name, QWidget *parent) : BaseView(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("RQResultTopView { background: %1; }").arg(RQColor::navigationBarColor().name()));
    const auto button = [this](const QString &objectName, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(objectName);
        made->setFlat(true);
        made->setFont(RQFont::UIFontSizeOften2());
        made->setStyleSheet(QStringLiteral("QPushButton { border: none; color: white; background: transparent; }"));
        return made;
    };
    m_leftBtn = button(QStringLiteral("previousDayButton"), QStringLiteral("前一天"));
    m_centerBtn = button(QStringLiteral("centerDateButton"), QString());
    m_rightBtn = button(QStringLiteral("nextDayButton"), QStringLiteral("后一天"));
    const auto arrow = [this](const QString &objectName, const QString &image) {
        auto *made = new QLabel(this);
        made->setObjectName(objectName);
        made->setPixmap(RQImage::pixmapNamed(image));
        made->setScaledContents(true);
        made->setAttribute(Qt::WA_TransparentForMouseEvents);
        return made;
    };
    m_leftImage = arrow(QStringLiteral("previousDayArrow"), QStringLiteral("result_day_arrow_left"));
    m_rightImage = arrow(QStringLiteral("nextDayArrow"), QStringLiteral("result_day_arrow_right"));
    connect(m_leftBtn, &QPushButton::clicked, this, &RQResultTopView::previousDayTapped);
    connect(m_centerBtn, &QPushButton::clicked, this, &RQResultTopView::dayTapped);
    connect(m_rightBtn, &QPushButton::clicked, this, &RQResultTopView::nextDayTapped);
    awakeFromNib();
}

double RQResultTopView::imageConstForScreenWidth(double width)
{
    if (width <= 320)
        return 20;
    return qFuzzyCompare(width, 375.0) ? 36 : 42;
}

void RQResultTopView::awakeFromNib()
{
    const double screenWidth = RQScreen::mainScreenBounds().width();
    m_btnWidth = (screenWidth - 2 * kGap) / 3;
    m_leftImageConst = imageConstForScreenWidth(screenWidth);
    m_rightImageConst = m_leftImageConst;
    setFixedHeight(kHeight);
    resize(int(screenWidth), kHeight);
    layoutSubviews();
}

void RQResultTopView::setDate(const RQDate &day)
{
    m_centerBtn->setText(QStringLiteral("%1 %2").arg(day.dateStringWithFormatMMdd(), day.weekday()));
}

void RQResultTopView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutSubviews();
}

void RQResultTopView::layoutSubviews()
{
    // The three buttons share what the bar's own width leaves after the two gaps.
    const int w = qRound((width() - 2 * kGap) / 3.0);
    m_leftBtn->setGeometry(0, 0, w, height());
    m_centerBtn->setGeometry(w + kGap, 0, width() - 2 * (w + kGap), height());
    m_rightBtn->setGeometry(width() - w, 0, w, height());
    const int top = (height() - kArrowSize) / 2;
    m_leftImage->setGeometry(qRound(m_leftImageConst) - kArrowSize, top, kArrowSize, kArrowSize);
    m_rightImage->setGeometry(width() - qRound(m_rightImageConst), top, kArrowSize, kArrowSize);
    m_leftImage->raise();
    m_rightImage->raise();
}

#include "moc_RQResultTopView.cpp"
