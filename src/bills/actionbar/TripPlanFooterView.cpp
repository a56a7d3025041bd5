/*
 * Builds four fixed rows once and leaves them hidden, then decides from the mode and the bill's
 * data which of them to show. The setters only store their values, so layoutBottomView has to run
 * after the data, mode or display style changes. It fills the rows and ends in layoutAllSubviews,
 * which stacks the shown ones and fixes the height of the view. That pass also records in
 * m_relatedIsReversal which bill the link stands for, and a later tap relies on it.
 */
#include "TripPlanFooterView.h"

#include "BaseImageView.h"
#include "BaseViewController.h"
#include "RQBillScreenRoute.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The explicit hide matters: the layout asks isHidden(), which reads this flag, while isVisible()
// would also be false for a shown row whose window is not on screen yet.
QWidget *footerRow(QWidget *parent, const QString &name)
{
    QWidget *row = BaseView::whiteView(parent, name);
    row->hide();
    return row;
}

QLabel *caption(QWidget *row, const QString &text)
{
    auto *label = new QLabel(text, row);
    label->setFont(RQFont::systemFontOfSize(15));
    label->setGeometry(15, 0, 90, TripPlanFooterView::kRowHeight);
    return label;
}

void setTextColor(QWidget *widget, const QColor &color, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace

TripPlanFooterView::TripPlanFooterView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripPlanFooterView"));
    const int width = int(RQScreen::mainScreenBounds().width());

    m_firstBackgroundView = footerRow(this, QStringLiteral("footerStatusRow"));
    m_firstLeftButton = new QPushButton(m_firstBackgroundView);
    m_firstLeftButton->setObjectName(QStringLiteral("footerStatusButton"));
    m_firstLeftButton->setFlat(true);
    m_firstLeftButton->setStyleSheet(QStringLiteral("text-align: left; border: none;"));
    // Ends at width - 55, ten short of the image. At a width of 375 the button spans 15 to 320 and
    // the image 330 to 354.
    m_firstLeftButton->setGeometry(15, 0, width - 70, kRowHeight);
    m_firstRightImageView = new BaseImageView(m_firstBackgroundView);
    m_firstRightImageView->setGeometry(width - 45, 10, 24, 24);
    connect(m_firstLeftButton, &QPushButton::clicked, this, [this] { pressLookApprovalingButton(); });

    m_secondBackgroundView = footerRow(this, QStringLiteral("footerOpinionRow"));
    m_secondLeftLabel = caption(m_secondBackgroundView, QStringLiteral("审批意见"));
    m_secondMiddleTextFiled = new QLineEdit(m_secondBackgroundView);
    m_secondMiddleTextFiled->setObjectName(QStringLiteral("footerOpinionField"));
    m_secondMiddleTextFiled->setPlaceholderText(QStringLiteral("请输入审批意见(选填)"));
    m_secondMiddleTextFiled->setFrame(false);
    m_secondMiddleTextFiled->setGeometry(105, 0, width - 120, kRowHeight);
    // Return ends the typing, and the keyboard's bar goes with it; the opinion is kept.
    connect(m_secondMiddleTextFiled, &QLineEdit::returnPressed, m_secondMiddleTextFiled, &QWidget::clearFocus);
    // textChanged also fires when code sets the text, so the host's block hears of those changes
    // as well as of typing.
    connect(m_secondMiddleTextFiled, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_textDidChangeBlock)
            m_textDidChangeBlock(text);
    });

    m_thirdBackgroundView = footerRow(this, QStringLiteral("footerRelatedBillRow"));
    m_thirdBaoxiaoDanhaoLeftLabel = caption(m_thirdBackgroundView, QStringLiteral("报销单号"));
    m_thirdBaoxiaoDanhaoButton = new QPushButton(m_thirdBackgroundView);
    m_thirdBaoxiaoDanhaoButton->setObjectName(QStringLiteral("footerRelatedBillButton"));
    m_thirdBaoxiaoDanhaoButton->setFlat(true);
    m_thirdBaoxiaoDanhaoButton->setStyleSheet(QStringLiteral("text-align: left; border: none; color: #1E7DE6;"));
    m_thirdBaoxiaoDanhaoButton->setGeometry(105, 0, width - 120, kRowHeight);
    connect(m_thirdBaoxiaoDanhaoButton, &QPushButton::clicked, this, [this] { pressRelatedBillButton(); });

    m_fourBackgroundView = footerRow(this, QStringLiteral("footerVoucherRow"));
    m_fourLeftLabel = caption(m_fourBackgroundView, QStringLiteral("凭证日期"));
    m_fourRightLabel = new QLabel(m_fourBackgroundView);
    m_fourRightLabel->setObjectName(QStringLiteral("footerVoucherLabel"));
    m_fourRightLabel->setGeometry(105, 0, width - 120, kRowHeight);
    resize(width, 0);
}

void TripPlanFooterView::layoutBottomView()
{
    // Start from nothing shown, so that a row left over from the previous bill or mode cannot stay
    // in the stack.
    for (QWidget *row : {m_firstBackgroundView, m_secondBackgroundView, m_thirdBackgroundView, m_fourBackgroundView})
        row->hide();
    const TripPlanBottomData &data = m_dataSource;
    // Modes 0 and 3 show the state, plus the opinion field for an approver while finishflag is 1.
    // Mode 1 shows the state alone, and other modes show neither. The related-bill and voucher
    // rows below do not depend on the mode.
    if (m_mode == 0 || m_mode == 3) {
        m_firstBackgroundView->show();
        if (data.finishflag == 1 && data.isApprover())
            m_secondBackgroundView->show();
    } else if (m_mode == 1) {
        m_firstBackgroundView->show();
    }
    if (!m_firstBackgroundView->isHidden()) {
        const auto [text, image] = data.statusTextAndImage();
        m_firstLeftButton->setText(text);
        setTextColor(m_firstLeftButton, RQColor::blueFillColor(), QPalette::ButtonText);
        m_firstRightImageView->setVisible(!image.isEmpty());
        if (!image.isEmpty())
            m_firstRightImageView->setImageName(image);
        // A plan still on the device has no workflow to show.
        if (data.finishflag == 0 && data.isLocalData)
            m_firstBackgroundView->hide();
    }
    // Cleared before the branches, so a trip shown after a reversal bill links to its own
    // reimbursement again.
    m_relatedIsReversal = false;
    if (data.dataType == TripPlanBottomData::TripPlan) {
        // Both values are needed: the number is the text of the link and the id is what openBill
        // opens.
        if ((data.finishflag == 4 || data.finishflag == 5) && !data.itineraryEntity.billId.isEmpty()
            && !data.itineraryEntity.billNo.isEmpty()) {
            m_thirdBaoxiaoDanhaoLeftLabel->setText(QStringLiteral("报销单号"));
            m_thirdBaoxiaoDanhaoButton->setText(data.itineraryEntity.billNo);
            m_thirdBackgroundView->show();
        }
    } else {
        const TripPlanBottomData::BillForm &form = data.billFormEntity;
        // Either sign of a reversal is enough for the link. The number comes from the form but the
        // id from receiptEntity, and pressRelatedBillButton reads the same pair.
        if ((form.main_redStatus != 0 || form.billredflag) && !form.redbillnumber.isEmpty()
            && !data.receiptEntity.billId.isEmpty()) {
            m_relatedIsReversal = true;
            m_thirdBaoxiaoDanhaoLeftLabel->setText(QStringLiteral("关联单据号"));
            m_thirdBaoxiaoDanhaoButton->setText(form.redbillnumber);
            m_thirdBackgroundView->show();
        }
        // Narrower than the test above: a bill with main_redStatus set but no billredflag gets the
        // link without a voucher date.
        if (form.billredflag) {
            m_fourRightLabel->setText(form.voucherDate.isEmpty() ? QStringLiteral("默认") : form.voucherDate);
            m_fourBackgroundView->show();
        }
    }
    layoutAllSubviews();
}

void TripPlanFooterView::layoutAllSubviews()
{
    const int width = int(RQScreen::mainScreenBounds().width());
    QList<QWidget *> visible;
    for (QWidget *row : {m_firstBackgroundView, m_secondBackgroundView, m_thirdBackgroundView, m_fourBackgroundView}) {
        if (!row->isHidden())
            visible << row;
    }
    // In display style 0 two rows sit at 10 and 55 and the height is 10 + 44 + 1 + 44 + 10 = 109.
    // In another style they sit at 0 and 45 and the height is 89.
    int y = visible.isEmpty() || m_displayStyle != 0 ? 0 : kSpacerHeight;
    for (QWidget *row : visible) {
        row->setGeometry(0, y, width, kRowHeight);
        y += kRowHeight;
        if (row != visible.last())
            y += 1; // the separator line between rows
    }
    if (!visible.isEmpty() && m_displayStyle == 0)
        y += kSpacerHeight;
    setFixedSize(width, visible.isEmpty() ? 0 : y);
}

void TripPlanFooterView::openBill(const QString &billId, const QString &billNo)
{
    BaseViewController::resignViewFirstResponder();
    RQBillScreenRoute::pushToInvoiceEntity(m_navigationController, billId, billNo);
}

void TripPlanFooterView::pressRelatedBillButton()
{
    if (m_relatedIsReversal)
        openBill(m_dataSource.receiptEntity.billId, m_dataSource.billFormEntity.redbillnumber);
    else
        openBill(m_dataSource.itineraryEntity.billId, m_dataSource.itineraryEntity.billNo);
}

void TripPlanFooterView::pressLookApprovalingButton()
{
    BaseViewController::resignViewFirstResponder();
    const QString mainId = m_dataSource.approvalHistoryMainId();
    // The controller is held by a QPointer and reads as null once it is destroyed, so a late tap
    // does nothing.
    if (mainId.isEmpty() || !m_navigationController)
        return;
    RQScreenRegistry::pushScreen(m_navigationController, QStringLiteral("RQApprovalProcessViewController"),
                                 {{QStringLiteral("mainId"), mainId}});
}

#include "moc_TripPlanFooterView.cpp"
