#include "RQRelatedReceiptCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLookupText.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <QLabel>
#include <cmath>

namespace {
constexpr double kRelatedLineInset = 15;
constexpr double kRelatedLineGap = 10;

double relatedValueWidth(double width)
{
    return qMax(0.0, width - RQRelatedReceiptCell::kValueRoom);
}

double rowWidth(double width)
{
    return width >= 0 ? width : RQScreen::mainScreenBounds().width();
}
} // namespace

RQRelatedReceiptCell::RQRelatedReceiptCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(palette);
    m_arrow = new BaseImageView(this);
    m_arrow->hide();
}

void RQRelatedReceiptCell::setHeadArray(const QJsonArray &headArray, const QJsonObject &tailDictionary)
{
    m_headArray = headArray;
    m_tailDictionary = tailDictionary;
    replaceFieldLabels(this, headArray, tailDictionary, QStringLiteral("fieldName"), QStringLiteral("fieldId"), m_headLabels,
                       m_tailLabels);
    for (QLabel *label : std::as_const(m_headLabels))
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layoutSubviews();
}

void RQRelatedReceiptCell::replaceFieldLabels(QWidget *cell, const QJsonArray &headArray, const QJsonObject &tailDictionary,
                                              const QString &nameKey, const QString &idKey, QList<QLabel *> &headLabels,
                                              QList<QLabel *> &tailLabels)
{
    qDeleteAll(headLabels);
    qDeleteAll(tailLabels);
    headLabels.clear();
    tailLabels.clear();
    const QString style = QStringLiteral("color: %1;").arg(RQColor::grayTextColor().name());
    for (const QJsonValue &entry : headArray) {
        const QJsonObject head = entry.toObject();
        auto *label = new QLabel(head.value(nameKey).toString(), cell);
        auto *value = new QLabel(RQLookupText::valueText(tailDictionary, head.value(idKey).toString()), cell);
        for (QLabel *each : {label, value}) {
            each->setFont(RQFont::UIFontOfSize(kFontSize));
            each->setStyleSheet(style);
            each->setWordWrap(true);
            each->setAttribute(Qt::WA_TransparentForMouseEvents);
            each->show();
        }
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        headLabels.append(label);
        tailLabels.append(value);
    }
}

void RQRelatedReceiptCell::updateUIWithOpen(bool open)
{
    m_arrow->setImageName(open ? QStringLiteral("arrow_down_blue") : QStringLiteral("arrow_right_blue"));
    m_arrow->show();
    layoutSubviews();
}

double RQRelatedReceiptCell::cellHeightWithHeadData(const QJsonObject &head, const QJsonObject &info, double width)
{
    const QFont font = RQFont::UIFontOfSize(kFontSize);
    const QString label = head.value(QLatin1String("fieldName")).toString();
    const QString value = RQLookupText::valueText(info, head.value(QLatin1String("fieldId")).toString());
    const double labelHeight = label.isEmpty() ? 0 : RQStringSize::heightWithFont(label, font, kLabelWidth);
    const double valueHeight = value.isEmpty() ? 0 : RQStringSize::heightWithFont(value, font, relatedValueWidth(rowWidth(width)));
    return qMax(labelHeight, valueHeight) + kRelatedLineGap;
}

double RQRelatedReceiptCell::cellHeightWithArray(const QJsonArray &headArray, const QJsonObject &info, double width)
{
    width = rowWidth(width);
    double height = 10;
    for (const QJsonValue &entry : headArray)
        height += cellHeightWithHeadData(entry.toObject(), info, width);
    return height;
}

void RQRelatedReceiptCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    double y = 5;
    // With the arrow shown the values end before it.
    const double w = (width() > 0 ? width() : 375) - (m_arrow->isHidden() ? 0 : kArrowRoom);
    for (qsizetype i = 0; i < m_headLabels.size() && i < m_headArray.size(); ++i) {
        const double line = cellHeightWithHeadData(m_headArray.at(i).toObject(), m_tailDictionary, w);
        m_headLabels.at(i)->setGeometry(int(kRelatedLineInset), int(y + kRelatedLineGap / 2), int(kLabelWidth),
                                        int(line - kRelatedLineGap));
        m_tailLabels.at(i)->setGeometry(int(kRelatedLineInset + kLabelWidth + kRelatedLineGap), int(y + kRelatedLineGap / 2),
                                        int(relatedValueWidth(w)), int(line - kRelatedLineGap));
        y += line;
    }
    m_arrow->setGeometry(width() - 25, (height() - 12) / 2, 12, 12);
}

#include "moc_RQRelatedReceiptCell.cpp"
