#include "BaseTableViewCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace {
double g_cellDelayScale = 1.0;
}

BaseTableViewCell::BaseTableViewCell(QWidget *parent) : QWidget(parent)
{
    initTableViewCell();
}

BaseTableViewCell::BaseTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier)
{
    initTableViewCell();
}

void BaseTableViewCell::setDelayScale(double scale)
{
    g_cellDelayScale = scale;
}

void BaseTableViewCell::initTableViewCell()
{
    // Widgets clip their children already; the cell is white with the grey selection.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
    if (m_selectionStyle == SelectionStyleDefault)
        m_selectionStyle = SelectionStyleGray;
    resize(width(), static_cast<int>(cellHeight()));
}

QString BaseTableViewCell::reuseIdentifier() const
{
    return m_reuseIdentifier.isEmpty() ? QString::fromLatin1(metaObject()->className()) : m_reuseIdentifier;
}

QLabel *BaseTableViewCell::textLabel()
{
    if (!m_textLabel) {
        m_textLabel = new QLabel(this);
        m_textLabel->setObjectName(QStringLiteral("textLabel"));
        m_textLabel->setFont(RQFont::UIFontSizeOften1());
        m_textLabel->show();
        layoutSubviews();
    }
    return m_textLabel;
}

QLabel *BaseTableViewCell::detailTextLabel()
{
    if (!m_detailTextLabel) {
        m_detailTextLabel = new QLabel(this);
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        m_detailTextLabel->setFont(RQFont::UIFontSizeOften2());
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QPalette p = m_detailTextLabel->palette();
        p.setColor(QPalette::WindowText, RQColor::grayTextColor());
        m_detailTextLabel->setPalette(p);
        m_detailTextLabel->show();
        layoutSubviews();
    }
    return m_detailTextLabel;
}

void BaseTableViewCell::setAccessoryView(QWidget *view)
{
    if (m_accessoryView && m_accessoryView != view)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void BaseTableViewCell::setCheckmarkShown(bool shown)
{
    if (!shown) {
        setAccessoryView(nullptr);
        return;
    }
    auto *checkmark = new QLabel();
    checkmark->setObjectName(QStringLiteral("checkmark"));
    checkmark->setPixmap(RQImage::pixmapNamed(QStringLiteral("selected")));
    setAccessoryView(checkmark);
}

void BaseTableViewCell::setHidesSeparator(bool hides)
{
    if (m_hidesSeparator == hides)
        return;
    m_hidesSeparator = hides;
    // The list's separators are drawn on a layer beside the rows: it is drawn again.
    if (QWidget *content = parentWidget()) {
        if (QWidget *separators = content->findChild<QWidget *>(QStringLiteral("separatorOverlay"), Qt::FindDirectChildrenOnly))
            separators->update();
    }
}

void BaseTableViewCell::setSelectionStyle(SelectionStyle style)
{
    m_selectionStyle = style == SelectionStyleDefault ? SelectionStyleGray : style;
}

void BaseTableViewCell::setSelected(bool selected, bool)
{
    m_selected = selected;
    update();
    // Each selection clears itself; a later one schedules its own clearing.
    if (selected)
        QTimer::singleShot(static_cast<int>(800 * g_cellDelayScale), this, &BaseTableViewCell::cancelSelectedCell);
}

void BaseTableViewCell::cancelSelectedCell()
{
    m_selected = false;
    update();
}

void BaseTableViewCell::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_selected && m_selectionStyle != SelectionStyleNone) {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(217, 217, 217));
    }
}

void BaseTableViewCell::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void BaseTableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool tap = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (tap)
        emit tapped(this);
}

void BaseTableViewCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void BaseTableViewCell::layoutSubviews()
{
    const int h = height();
    int right = width() - 15;
    if (m_accessoryView) {
        // A view of a fixed size keeps it; any other takes the size it asks for.
        const bool fixed = m_accessoryView->minimumSize() == m_accessoryView->maximumSize();
        const QSize size = fixed && !m_accessoryView->minimumSize().isEmpty() ? m_accessoryView->minimumSize()
                                                                               : m_accessoryView->sizeHint();
        m_accessoryView->setGeometry(right - size.width(), (h - size.height()) / 2, size.width(), size.height());
        right -= size.width() + 8;
    }
    if (m_textLabel)
        m_textLabel->setGeometry(15, 0, std::max(0, right - 15), h);
    if (m_detailTextLabel)
        m_detailTextLabel->setGeometry(width() / 3, 0, std::max(0, right - width() / 3), h);
}

#include "moc_BaseTableViewCell.cpp"
