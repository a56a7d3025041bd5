#include "CommonTableViewCell.h"

#include "BaseImageView.h"
#include "RQScreen.h"
#include "RQStringSize.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

CommonTableViewCell::CommonTableViewCell(QWidget *parent) : BaseTableViewCell(parent)
{
    makeLine();
}

CommonTableViewCell::CommonTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : BaseTableViewCell(reuseIdentifier, parent)
{
    makeLine();
}

void CommonTableViewCell::makeLine()
{
    m_line = new SeparatorLineView(QRect(), this);
    m_line->setObjectName(QStringLiteral("line"));
    layoutSubviews();
}

void CommonTableViewCell::setLineStyle(qint64 style)
{
    m_lineStyle = style;
    layoutSubviews();
}

void CommonTableViewCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_line)
        return;
    const double H = height();
    const double W = RQScreen::mainScreenBounds().width();

    QRectF lineFrame;
    if (m_lineStyle == LineStyleInset)
        lineFrame = QRectF(15, H - 1, W - 30, 1);
    else if (m_lineStyle == LineStyleMargins)
        lineFrame = QRectF(m_leftMagin, H - 1, W - m_rightMagin - m_leftMagin, 1);
    m_line->setGeometry(lineFrame.toRect());
    m_line->raise();

    auto *title = findChild<QLabel *>(QStringLiteral("textLabel"), Qt::FindDirectChildrenOnly);
    if (!title)
        return;
    const double x = title->x();
    const QSizeF text = RQStringSize::textSizeWithFont(title->text(), title->font(), W - 50 - x);
    // The row's own layout gives the title the full height and centres the text in it; the
    // title's top edge is where that text begins.
    const double top = title->y() + std::max(0.0, (title->height() - text.height()) / 2);

    QRectF titleFrame;
    switch (m_textLabelStyle) {
    case TextLabelStyleWide:
        title->setGeometry(10, title->y(), int(W - 20), title->height());
        return;
    case TextLabelStyleCentred:
        titleFrame = QRectF(10, (H - text.height()) / 2, text.width(), text.height());
        break;
    case TextLabelStyleBand:
        titleFrame = QRectF(10, (50 - text.height()) / 2, text.width(), text.height());
        break;
    default:
        titleFrame = QRectF(10, top, text.width(), text.height());
        break;
    }
    // Whole points up, so the measured text is never cut by a rounding.
    title->setGeometry(QRect(qRound(titleFrame.x()), qRound(titleFrame.y()), int(std::ceil(titleFrame.width())),
                             int(std::ceil(titleFrame.height()))));

    QWidget *accessory = accessoryView();
    if (auto *detail = findChild<QLabel *>(QStringLiteral("detailTextLabel"), Qt::FindDirectChildrenOnly)) {
        const bool imageAccessory = qobject_cast<BaseImageView *>(accessory) != nullptr;
        detail->setGeometry(110, detail->y(), int(W - (imageAccessory ? 140 : 120)), detail->height());
    }
    const bool textView = qobject_cast<QPlainTextEdit *>(accessory) || qobject_cast<QTextEdit *>(accessory);
    const bool textField = qobject_cast<QLineEdit *>(accessory) != nullptr;
    if (textView || textField) {
        const int y = title->y() - 8;
        accessory->setGeometry(textView ? 105 : 110, y, int(W - 120), int(H) - 2 * y);
    }
}

#include "moc_CommonTableViewCell.cpp"
