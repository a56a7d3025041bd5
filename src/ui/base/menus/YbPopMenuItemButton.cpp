#include "YbPopMenuItemButton.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQScreen.h"

#include <QLabel>

namespace {
// The phone's default label font.
constexpr double kTitleFontSize = 17;
} // namespace

YbPopMenuItemButton::YbPopMenuItemButton(const QString &title, const QString &icon, const Block &selectedBlock,
                                         QWidget *parent)
    : QAbstractButton(parent)
    , m_iconView(new QLabel(this))
    , m_titleLabel(new QLabel(title, this))
    , m_selectedBlock(selectedBlock)
{
    setObjectName(QStringLiteral("YbPopMenuItemButton"));
    setFocusPolicy(Qt::NoFocus);
    m_iconView->setObjectName(QStringLiteral("iconView"));
    m_iconView->setScaledContents(true);
    m_iconView->setPixmap(RQImage::pixmapNamed(icon));
    m_iconView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A phone label's own font and colour: white on the dark veil. Inside a button a label would
    // take the button's text colour, so it keeps its own.
    m_titleLabel->setFont(RQFont::systemFontOfSize(kTitleFontSize));
    m_titleLabel->setForegroundRole(QPalette::WindowText);
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::whiteColor());
    m_titleLabel->setPalette(palette);
}

YbPopMenuItemButton *YbPopMenuItemButton::initWithTitle(const QString &title, const QString &icon,
                                                        const Block &selectedBlock)
{
    return new YbPopMenuItemButton(title, icon, selectedBlock);
}

double YbPopMenuItemButton::iconSide()
{
    return RQScreen::mainScreenBounds().width() / 6;
}

double YbPopMenuItemButton::itemWidth()
{
    return RQScreen::mainScreenBounds().width() / 3.5;
}

void YbPopMenuItemButton::setFrame(const QRectF &frame)
{
    setGeometry(frame.toRect());
    const double S = iconSide();
    const double x0 = (itemWidth() - S) / 2;
    m_iconView->setGeometry(QRectF(x0, 0, S, S).toRect());
    m_titleLabel->setGeometry(QRectF(x0, S, S, 20).toRect());
}

void YbPopMenuItemButton::paintEvent(QPaintEvent *)
{
    // The icon and title draw themselves; the item has no look of its own.
}

#include "moc_YbPopMenuItemButton.cpp"
