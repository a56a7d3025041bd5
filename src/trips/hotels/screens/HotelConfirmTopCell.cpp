/*
 * Builds the stay card once from its own copy of the booking data and then only folds, unfolds and
 * repositions it. The constructor adds captioned lines in display order, each flagged as always
 * shown or as a detail, then the buttons, and ends by folding. Folding changes which lines are
 * hidden, and the layout step stacks those left, so lines and buttons must all exist before the
 * first fold. A resize runs the same layout again. Button presses leave the card as one signal
 * carrying the button's tag; the card does not fold itself.
 */
#include "HotelConfirmTopCell.h"

#include "HotelConfirmTopCellBgView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QPushButton>
#include <QTransform>

namespace {

constexpr int kCardMargin = 15;
constexpr int kCardLineHeight = 22;
constexpr int kCardCaptionWidth = 70;

// QColor::name() gives "#rrggbb", so any alpha in the colour is dropped.
QString cardColourStyle(const QColor &colour)
{
    return QStringLiteral("color: %1;").arg(colour.name());
}

} // namespace

HotelConfirmTopCell::HotelConfirmTopCell(const HotelPushInformation &pushInfo, QWidget *parent)
    : CommonTableViewCell(QStringLiteral("HotelConfirmTopCell"), parent), m_pushInfo(pushInfo)
{
    setObjectName(QStringLiteral("hotelConfirmTopCell"));
    setSelectionStyle(SelectionStyleNone);
    setLineStyle(LineStyleInset);
    m_background = new HotelConfirmTopCellBgView(this);
    // Keeps the background beneath its sibling widgets, so it cannot cover the labels and buttons.
    m_background->lower();

    const SingleHotel &hotel = m_pushInfo.singleHotelInfo;
    const RoomPrices &prices = m_pushInfo.fillOrdersInfo.roomPrices;
    m_hotelNameLabel = new QLabel(hotel.hotelname, this);
    m_hotelNameLabel->setObjectName(QStringLiteral("hotelNameLabel"));
    m_hotelNameLabel->setFont(RQFont::systemFontOfSize(17));
    m_hotelNameLabel->setStyleSheet(cardColourStyle(RQColor::importantBlackColor()));
    m_addressLabel = new QLabel(hotel.hoteladdr, this);
    m_addressLabel->setObjectName(QStringLiteral("addressLabel"));
    m_addressLabel->setFont(RQFont::systemFontOfSize(12));
    m_addressLabel->setStyleSheet(cardColourStyle(RQColor::ordinaryMiddlingColor()));

    // The last argument marks a detail line: the four lines passing false stay visible when
    // folded. The order of these calls is the order on the card.
    addLine(QStringLiteral("roomStyleLabel"), QStringLiteral("房型"), prices.roomtypename, false);
    addLine(QStringLiteral("breakfastLabel"), QStringLiteral("早餐"), prices.rateplanname, false);
    QLabel *price = addLine(QStringLiteral("priceLabel"), QStringLiteral("房费"), QStringLiteral("¥ ") + m_pushInfo.fillOrdersInfo.price, false);
    // Replaces the black style addLine has just set, so it has to come after that call.
    price->setStyleSheet(cardColourStyle(RQColor::importantOrangeColor()));
    // Two guests A and B give "A , B"; with no guests the line stays, with an empty value.
    QStringList guests;
    for (const PassengerEntity &guest : m_pushInfo.fillOrdersInfo.guestinfoarray)
        guests << guest.passengerName();
    addLine(QStringLiteral("nameLabel"), QStringLiteral("入住人"), guests.join(QStringLiteral(" , ")), false);
    addLine(QStringLiteral("roomNumberLabel"), QStringLiteral("房间数"), prices.roomnum, true);
    addLine(QStringLiteral("bedStyleLabel"), QStringLiteral("床型"), prices.bedtype, true);
    addLine(QStringLiteral("contactLabel"), QStringLiteral("联系人"), m_pushInfo.fillOrdersInfo.contact.passengerName(), true);
    addLine(QStringLiteral("phoneLabel"), QStringLiteral("联系电话"), m_pushInfo.fillOrdersInfo.contact.mobilenumber(), true);
    QLabel *in = addLine(QStringLiteral("indateLabel"), QStringLiteral("入住"),
                         m_pushInfo.checkInDate.dateStringWithDateFormat(QStringLiteral("MM月dd日")), true);
    QLabel *out = addLine(QStringLiteral("outDateLabe"), QStringLiteral("离店"),
                          m_pushInfo.checkOutDate.dateStringWithDateFormat(QStringLiteral("MM月dd日")), true);
    // Names the captions of the two date lines by position, so this must run while they are still
    // the last two entries. setShowDetail relies on the same position.
    m_lines[m_lines.size() - 2].first->setObjectName(QStringLiteral("placeholderLabel1"));
    m_lines.last().first->setObjectName(QStringLiteral("placeholderLabel2"));
    Q_UNUSED(in)
    Q_UNUSED(out)

    const auto makeButton = [this](int tag, const QString &name, const QString &title) {
        auto *button = new QPushButton(title, this);
        button->setObjectName(name);
        button->setFlat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFont(RQFont::systemFontOfSize(14));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; }")
                                  .arg(RQColor::importantBlueColor().name()));
        // The tag is kept as a property for functionButton() to search by, while the click handler
        // captures its own copy for the signal.
        button->setProperty("tag", tag);
        connect(button, &QPushButton::clicked, this, [this, tag] { emit didPressFunctionButton(tag); });
        m_functionButtons << button;
        return button;
    };
    m_moreButton = makeButton(MoreButton, QStringLiteral("moreButton"), QStringLiteral("查看更多"));
    // Right-to-left direction puts the arrow icon to the right of the text.
    m_moreButton->setLayoutDirection(Qt::RightToLeft);
    makeButton(CallButton, QStringLiteral("callHotelButton"), QStringLiteral("电话"));
    makeButton(MapButton, QStringLiteral("mapButton"), QStringLiteral("地图"));
    makeButton(IntroductionButton, QStringLiteral("introButton"), QStringLiteral("详情"));
    makeButton(CancelRulesButton, QStringLiteral("cancelRulesButton"), QStringLiteral("退订规则"));
    setShowDetail(false);
}

// Creates a caption and value pair as children of the cell, so Qt deletes them with it. The pair
// gets no geometry here; layoutCard() places it. The returned value label lets the caller restyle
// it.
QLabel *HotelConfirmTopCell::addLine(const QString &name, const QString &caption, const QString &text, bool detail)
{
    auto *left = new QLabel(caption, this);
    left->setFont(RQFont::systemFontOfSize(14));
    left->setStyleSheet(cardColourStyle(RQColor::ordinaryMiddlingColor()));
    auto *right = new QLabel(text, this);
    right->setObjectName(name);
    right->setFont(RQFont::systemFontOfSize(14));
    right->setStyleSheet(cardColourStyle(RQColor::importantBlackColor()));
    // The two lists run in parallel: index i in one describes index i in the other, so they must
    // always grow together.
    m_lines.append(qMakePair(left, right));
    m_detailLines.append(detail);
    return right;
}

QPushButton *HotelConfirmTopCell::functionButton(int tag) const
{
    for (QPushButton *button : m_functionButtons) {
        if (button->property("tag").toInt() == tag)
            return button;
    }
    // layoutCard() uses the result unchecked for tags 1 to 4, so those buttons must exist before
    // it runs.
    return nullptr;
}

// Switches the lines and the fold button but leaves the cell's height alone; whoever owns the row
// has to supply the matching height.
void HotelConfirmTopCell::setShowDetail(bool show)
{
    m_showDetail = show;
    // Loaded afresh on each call, so the half turn starts from the unrotated image and never
    // accumulates.
    QPixmap arrow = RQImage::pixmapNamed(QStringLiteral("arrow_down_blue"));
    if (show && !arrow.isNull())
        arrow = arrow.transformed(QTransform().rotate(180));
    m_moreButton->setIcon(QIcon(arrow));
    m_moreButton->setText(show ? QStringLiteral("点击收起") : QStringLiteral("查看更多"));
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (!m_detailLines.at(i))
            continue;
        // With the ten lines added above, indexes 8 and 9 are the dates.
        const bool date = i >= m_lines.size() - 2;
        if (date) {
            // Folding hides the dates for good: they are the captions of the stay already shown.
            if (!show) {
                m_lines.at(i).first->hide();
                m_lines.at(i).second->hide();
            }
            continue;
        }
        m_lines.at(i).first->setVisible(show);
        m_lines.at(i).second->setVisible(show);
    }
    // Needed even if the size stays the same: lines just revealed may never have been placed, and
    // those below a hidden one must close up.
    layoutCard();
}

void HotelConfirmTopCell::resizeEvent(QResizeEvent *event)
{
    CommonTableViewCell::resizeEvent(event);
    layoutCard();
}

void HotelConfirmTopCell::layoutCard()
{
    // The fallback sizes apply only while the cell has a zero width or height.
    const int w = width() > 0 ? width() : 375;
    const int h = height() > 0 ? height() : (m_showDetail ? kUnfoldedHeight : kFoldedHeight);
    m_background->setGeometry(0, 0, w, h);
    int y = 12;
    m_hotelNameLabel->setGeometry(kCardMargin, y, w - 2 * kCardMargin, 24);
    y += 26;
    QPushButton *rules = functionButton(CancelRulesButton);
    // The rules button is measured first because the address gets what is left. At width 375 with
    // a 56 wide button, the address is 281 wide and ends at 296, 8 before the button at 304.
    const int rulesWidth = rules->sizeHint().width();
    m_addressLabel->setGeometry(kCardMargin, y, w - 2 * kCardMargin - rulesWidth - 8, 20);
    // Shortened from the stored address rather than the label's text, so a wider cell brings back
    // characters cut earlier.
    m_addressLabel->setText(m_addressLabel->fontMetrics().elidedText(m_pushInfo.singleHotelInfo.hoteladdr, Qt::ElideRight,
                                                                     m_addressLabel->width()));
    rules->setGeometry(w - kCardMargin - rulesWidth, y - 2, rulesWidth, 24);
    y += 26;
    // Lines start at y 64. The four folded ones end at 152; with the four details shown they end
    // at 240.
    for (const auto &[caption, value] : std::as_const(m_lines)) {
        // isHidden() rather than !isVisible(): before the cell is first shown no child is visible,
        // yet the lines still need placing.
        if (caption->isHidden())
            continue;
        caption->setGeometry(kCardMargin, y, kCardCaptionWidth, kCardLineHeight);
        value->setGeometry(kCardMargin + kCardCaptionWidth, y, w - 2 * kCardMargin - kCardCaptionWidth, kCardLineHeight);
        y += kCardLineHeight;
    }
    // The strip and the fold button hang from the bottom edge, not from the last line, so the
    // height must leave room for the lines above them.
    const int stripTop = h - HotelConfirmTopCellBgView::kStripHeight;
    m_moreButton->setGeometry(kCardMargin, stripTop - 34, w - 2 * kCardMargin, 30);
    const int third = w / 3;
    functionButton(CallButton)->setGeometry(0, stripTop, third, HotelConfirmTopCellBgView::kStripHeight);
    functionButton(MapButton)->setGeometry(third, stripTop, third, HotelConfirmTopCellBgView::kStripHeight);
    // The last button takes the remainder of the integer division: width 376 gives 125, 125 and
    // 126.
    functionButton(IntroductionButton)->setGeometry(2 * third, stripTop, w - 2 * third, HotelConfirmTopCellBgView::kStripHeight);
}

#include "moc_HotelConfirmTopCell.cpp"
