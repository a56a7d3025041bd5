/*
 * Builds the home page's bottom bar in code and places its children by hand instead of through a
 * Qt layout. The constructor creates the buttons, the badge and the new mark, then awakeFromNib
 * puts the two overlays on top and runs the first layout. A resize or a count of 1 or more runs
 * layoutSubviews again, which uses the badge width that reloadNumLabelValue stored. Clicks leave
 * as one signal carrying the button's number.
 */
#include "HomeBottomView.h"

#include "BaseImageView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QPainter>

HomeBottomView::HomeBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("homeBottomView"));
    m_chaiLvBtn = makeButton(QStringLiteral("chaiLvBtn"), QStringLiteral("差旅"), QStringLiteral("home_tab_chailv"), 1);
    m_shenPiBtn = makeButton(QStringLiteral("shenPiBtn"), QStringLiteral("审批"), QStringLiteral("home_tab_shenpi"), 2);
    m_shuJvBtn = makeButton(QStringLiteral("shuJvBtn"), QStringLiteral("数据"), QStringLiteral("home_tab_shuju"), 3);
    m_woDeBtn = makeButton(QStringLiteral("woDeBtn"), QStringLiteral("我的"), QStringLiteral("home_tab_wode"), 4);

    m_pageNumLabel = new QLabel(this);
    m_pageNumLabel->setObjectName(QStringLiteral("pageNumLabel"));
    m_pageNumLabel->setAlignment(Qt::AlignCenter);
    m_pageNumLabel->setFont(RQFont::systemFontOfSize(10));
    // The badge lies over the approval button and would otherwise take the clicks meant for it.
    m_pageNumLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pageNumLabel->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; border-radius: 8px; }")
                                      .arg(RQColor::redTextColor().name()));

    m_myNewImageView = new BaseImageView(this);
    m_myNewImageView->setObjectName(QStringLiteral("myNewImageView"));
    m_myNewImageView->setImageName(QStringLiteral("home_new"));
    m_myNewImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Has to come last: it uses the badge and the mark, and its layout pass reads all four
    // buttons.
    awakeFromNib();
}

RQBaseButton *HomeBottomView::makeButton(const QString &name, const QString &title, const QString &imageName, qint64 type)
{
    auto *button = new RQBaseButton(this);
    button->setObjectName(name);
    button->setTitle(title);
    button->setTitleFont(RQFont::UIFontOfSize(11));
    button->setTitleColor(RQColor::ordinaryMiddlingColor());
    button->setImage(RQImage::pixmapNamed(imageName));
    connect(button, &QAbstractButton::clicked, this, [this, type] { emit homeBottomViewClickType(type); });
    return button;
}

void HomeBottomView::awakeFromNib()
{
    m_pageNumLabel->hide();
    m_pageNumLabel->raise();
    m_myNewImageView->raise();
    layoutSubviews();
}

void HomeBottomView::reloadNumLabelValue(qint64 count)
{
    if (count < 1) {
        m_pageNumLabel->hide();
        return;
    }
    if (count < 10) {
        m_pageNumLabel->setText(QString::number(count));
        // The width follows the length of the text: 7 gets 16, 42 gets 18 and "99+" gets 24. It
        // must be set before layoutSubviews below, which applies it.
        m_numLabelWidth = 16;
    } else if (count < 100) {
        m_pageNumLabel->setText(QString::number(count));
        m_numLabelWidth = 18;
    } else {
        m_pageNumLabel->setText(QStringLiteral("99+"));
        m_numLabelWidth = 24;
    }
    m_pageNumLabel->show();
    m_pageNumLabel->raise();
    layoutSubviews();
}

void HomeBottomView::setNewImageHidden(bool hidden)
{
    m_myNewImageView->setHidden(hidden);
}

void HomeBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutSubviews();
}

void HomeBottomView::layoutSubviews()
{
    const QList<RQBaseButton *> buttons{m_chaiLvBtn, m_shenPiBtn, m_shuJvBtn, m_woDeBtn};
    const double step = width() / 4.0;
    for (int i = 0; i < buttons.size(); ++i) {
        // The width is the difference of two rounded edges, so neighbours meet without gap or
        // overlap. At a bar width of 375 the edges are 0, 94, 188, 281 and 375, giving widths of
        // 94, 94, 93 and 94.
        buttons[i]->setGeometry(qRound(i * step), 0, qRound((i + 1) * step) - qRound(i * step), height());
        buttons[i]->setButtonImageTitleStyle(3, 2);
    }
    const QRect approval = m_shenPiBtn->geometry();
    // Both overlays are placed from the middle of their button, so this must follow the loop that
    // moves the buttons.
    m_pageNumLabel->setGeometry(approval.center().x() + 6, 3, m_numLabelWidth, 16);
    const QRect mine = m_woDeBtn->geometry();
    m_myNewImageView->setGeometry(mine.center().x() + 8, 3, 24, 12);
}

void HomeBottomView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(0, 0, width(), 0.5), RQColor::separatorColor());
}

#include "moc_HomeBottomView.cpp"
