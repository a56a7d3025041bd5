/*
 * Shows one home page module as an icon with a title, plus an optional new mark and a corner badge
 * for adding or deleting. setInformation fills the cell and decides whether it listens for message
 * notices. setDraggingType chooses border and badge, and the type it stores later tells
 * badgeImageViewTapped what to report. Taps on the badge arrive through the event filter, while
 * paintEvent draws the border from the stored colour and width.
 */
#include "HomePageCell.h"

#include "BaseImageView.h"
#include "ModuleManager.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNotificationCenter.h"
#include "UserMainPageData.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

HomePageCell::HomePageCell(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("homePageCell"));
    setAttribute(Qt::WA_StyledBackground, false);
    m_imageView = new BaseImageView(this);
    m_imageView->setObjectName(QStringLiteral("homePageCellImage"));
    m_imageView->setContentMode(BaseImageView::AspectFit);
    // Lets mouse events on the icon reach the cell itself; the title and the new mark do the same.
    // The badge does not, as it handles its own taps.
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("homePageCellTitle"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::UIFontOfSize(14));
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_titleLabel->setPalette(palette);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_isNewImageView = new BaseImageView(this);
    m_isNewImageView->setObjectName(QStringLiteral("homePageCellNew"));
    m_isNewImageView->setImageName(QStringLiteral("home_new"));
    m_isNewImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_isNewImageView->hide();
    m_badgeImageView = new BaseImageView(this);
    m_badgeImageView->setObjectName(QStringLiteral("homePageCellBadge"));
    m_badgeImageView->installEventFilter(this);
    m_badgeImageView->hide();
    layoutSubviews();
}

QString HomePageCell::iconName(const QString &imageName, const QString &suffix)
{
    return ModuleManager::safeFileName(imageName + suffix);
}

void HomePageCell::setInformation(const std::optional<ModuleInformation> &information)
{
    m_information = information;
    m_titleLabel->setText(information ? information->name : QString());
    // Sets the plain icon for the message module too; the unread variant comes from
    // myMessageStatusRefresh.
    m_imageView->setImageName(information ? iconName(information->imageName) : QString());
    const bool isMessage = information && information->name == kMessageModuleName;
    // The flag keeps registrations paired: filling the cell with the message module twice adds one
    // observer, and removal runs only after an earlier registration.
    if (isMessage && !m_observingMessages) {
        RQNotificationCenter::addObserver(this, &HomePageCell::myMessageStatusRefresh,
                                          QString::fromLatin1(kHomeViewMyMessageStatusRefresh));
        m_observingMessages = true;
    } else if (!isMessage && m_observingMessages) {
        RQNotificationCenter::removeObserver(this, QString::fromLatin1(kHomeViewMyMessageStatusRefresh));
        m_observingMessages = false;
    }
}

void HomePageCell::myMessageStatusRefresh()
{
    if (!m_information)
        return;
    const bool unread = UserMainPageData::share()->recordsTotal >= 1;
    // One record or more selects the "_t" icon; a total back at 0 restores the plain one.
    m_imageView->setImageName(iconName(m_information->imageName, unread ? QStringLiteral("_t") : QString()));
}

void HomePageCell::needShowIsNew(bool show)
{
    m_isNewImageView->setVisible(show);
}

void HomePageCell::setDraggingType(quint64 type)
{
    switch (type) {
    case DraggingNone:
        m_borderColor = RQColor::clearColor();
        // A width of 0 is what makes paintEvent skip the border.
        m_borderWidth = 0;
        m_badgeImageView->hide();
        break;
    case DraggingArrange:
    case DraggingDelete:
    case DraggingAdd:
        m_borderColor = RQColor::colorFromHexCode(QStringLiteral("e2e2e2"));
        m_borderWidth = 0.5;
        // Arranging shares the border with the other two modes but offers no badge to tap.
        if (type == DraggingArrange) {
            m_badgeImageView->hide();
        } else {
            m_badgeImageView->setImageName(type == DraggingDelete ? QStringLiteral("home_delete")
                                                                  : QStringLiteral("home_add"));
            m_badgeImageView->show();
            m_badgeImageView->raise();
        }
        break;
    default:
        // An unlisted type leaves border and badge as they were, yet is still stored below.
        break;
    }
    m_draggingType = type;
    // The border is painted by the cell itself, so a new colour or width shows only after a
    // repaint.
    update();
}

void HomePageCell::badgeImageViewTapped()
{
    // True asks to add and false to delete. The stored type is enough to tell them apart, since
    // the badge is shown only in those two modes.
    emit addOrDeleteButtonPressed(this, m_draggingType == DraggingAdd);
}

bool HomePageCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_badgeImageView && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Qt sends the release to the widget that took the press, even if the pointer has left it.
        // The position test lets the user slide off the badge to call the tap off.
        if (mouse->button() == Qt::LeftButton && m_badgeImageView->rect().contains(mouse->position().toPoint())) {
            badgeImageViewTapped();
            return true;
        }
    }
    // Consumed here so that a press on the badge does not travel on to the cell and its parents as
    // a press of their own.
    if (watched == m_badgeImageView && event->type() == QEvent::MouseButtonPress)
        return true;
    return QWidget::eventFilter(watched, event);
}

void HomePageCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void HomePageCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    const int icon = 40;
    // At a height of 100 the icon starts at 16 and the title runs from 66 to 86. Below a height of
    // 84 the minimum of 8 takes over, so the icon never moves closer to the top edge.
    const int top = qMax(8, h / 2 - 34);
    m_imageView->setGeometry((w - icon) / 2, top, icon, icon);
    m_titleLabel->setGeometry(4, top + icon + 10, w - 8, 20);
    m_isNewImageView->setGeometry((w + icon) / 2 - 6, top - 6, 24, 12);
    m_badgeImageView->setGeometry(w - 24, 4, 20, 20);
}

void HomePageCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_borderWidth > 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        // The inset is half of the 0.5 pen width, which keeps the whole line inside the widget
        // instead of having its outer half cut off.
        painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
    }
}

#include "moc_HomePageCell.cpp"
