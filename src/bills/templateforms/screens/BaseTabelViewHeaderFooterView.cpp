/*
 * Draws the header bar of a bill section and passes its clicks on to callbacks. Setting a section
 * model fills in the title, the background and arrow for the open state and, for travel sections,
 * the total and a save button; the children are then placed by hand. A tap on the bar and a change
 * of the switch both end in the same tap completion, while the save button has its own. The bar
 * does not open or close the section itself: it shows the state the model had when it was set.
 */
#include "BaseTabelViewHeaderFooterView.h"

#include "RQAreasEntity.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQSwitchControl.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>

BaseTabelViewHeaderFooterView::BaseTabelViewHeaderFooterView(QWidget *parent) : BaseTableViewHeaderFooterView(parent)
{
    setObjectName(QStringLiteral("BaseTabelViewHeaderView"));
    // Without this a child widget does not paint the Window colour of its palette, and the open
    // and closed backgrounds would not show.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("sectionTitle"));
    m_label->setFont(RQFont::UIFontOfSize(15));
    QPalette lp = m_label->palette();
    lp.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    m_label->setPalette(lp);

    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("sectionArrow"));
    m_imageView->setAlignment(Qt::AlignCenter);

    m_tailSwitch = new RQSwitchControl(this);
    m_tailSwitch->setObjectName(QStringLiteral("sectionSwitch"));
    m_tailSwitch->setCheckable(true);
    m_tailSwitch->hide();
    // The toggled signal also fires when code changes the checked state, not just on a user's
    // click, so such a change reaches the tap completion too.
    connect(m_tailSwitch, &QAbstractButton::toggled, this, [this] { onSwitch(); });

    m_labMoney = new QLabel(QStringLiteral("金额:0.00"), this);
    m_labMoney->setObjectName(QStringLiteral("sectionMoney"));
    m_labMoney->setFont(RQFont::UIFontOfSize(15));
    QPalette mp = m_labMoney->palette();
    mp.setColor(QPalette::WindowText, RQColor::blueFillColor());
    m_labMoney->setPalette(mp);
    m_labMoney->hide();

    m_btnSave = new QPushButton(QStringLiteral("保存"), this);
    m_btnSave->setObjectName(QStringLiteral("sectionSave"));
    m_btnSave->setFlat(true);
    m_btnSave->setFont(RQFont::UIFontOfSize(15));
    m_btnSave->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; } QPushButton:pressed { color: gray; }")
                                 .arg(RQColor::blueFillColor().name()));
    m_btnSave->hide();
    connect(m_btnSave, &QPushButton::clicked, this, [this] { clickSaveBtn(); });
    resize(375, 44);
}

void BaseTabelViewHeaderFooterView::setSectionModel(const std::shared_ptr<BaseSectionModel> &model)
{
    // A null model is stored, but the bar keeps the look of the previous one.
    m_sectionModel = model;
    if (!model)
        return;
    QPalette p = palette();
    p.setColor(QPalette::Window, model->isOpen() ? RQColor::grayCellBgColor() : QColor(Qt::white));
    setPalette(p);
    m_imageView->setPixmap(RQImage::pixmapNamed(model->isOpen() ? QStringLiteral("arrow_down_blue") : QStringLiteral("arrow_right_blue")));
    m_label->setText(model->headerTitle);
    // The title text alone decides whether the total and the save button appear, so rewording a
    // section title can hide them.
    const bool travel = model->headerTitle.contains(QStringLiteral("差旅"));
    m_btnSave->setVisible(travel);
    m_labMoney->setVisible(travel);
    if (travel && model->areasEntity) {
        // The total has to be recalculated before totalCurrency is read, or the label could show a
        // sum from before the last row change.
        model->areasEntity->calculateTotalOriginalCurrency();
        m_labMoney->setText(QStringLiteral("金额：%1").arg(model->areasEntity->totalCurrency.toText()));
    }
    // An area section's bar opens and closes with its arrow.
    if (!model->cellArray.isEmpty() && model->cellArray.first()->cellType == BaseViewModel::CellArea) {
        m_tailSwitch->hide();
        m_imageView->show();
    }
    // New texts and pictures change the children's widths without a resize event, so the layout is
    // redone here.
    layoutHeader();
}

void BaseTabelViewHeaderFooterView::onSwitch()
{
    // Set before the shared completion runs, so the flag is already true when the receiver looks
    // at this header.
    m_ifSwitchControl = true;
    if (m_tapCompletion)
        m_tapCompletion(this);
}

void BaseTabelViewHeaderFooterView::clickSaveBtn()
{
    if (m_saveCompletion)
        m_saveCompletion(this);
}

void BaseTabelViewHeaderFooterView::onTap()
{
    // A hidden arrow turns tapping off. isHidden is true only after an explicit hide, so a parent
    // that is not yet shown does not block the tap.
    if (m_tapCompletion && !m_imageView->isHidden())
        m_tapCompletion(this);
}

void BaseTabelViewHeaderFooterView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the bar does not count, so dragging off it cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        onTap();
}

void BaseTabelViewHeaderFooterView::resizeEvent(QResizeEvent *event)
{
    BaseTableViewHeaderFooterView::resizeEvent(event);
    layoutHeader();
}

void BaseTabelViewHeaderFooterView::layoutHeader()
{
    m_label->adjustSize();
    m_label->setGeometry(25, 0, m_label->width(), height());
    // The arrow is as wide as its picture.
    const qreal ratio = m_imageView->pixmap().isNull() ? 1.0 : m_imageView->pixmap().devicePixelRatio();
    // Pixmap width is in device pixels: 32 at ratio 2 takes 16 here, the same as the width used
    // when there is no picture.
    const int arrowWidth = m_imageView->pixmap().isNull() ? 16 : qRound(m_imageView->pixmap().width() / ratio);
    m_imageView->setGeometry(width() - 25 - arrowWidth, 0, arrowWidth, height());
    m_labMoney->adjustSize();
    // Laid out from the right edge: in a bar 375 wide the total ends at 331, and the save button
    // takes the 64 before it, so the total must be placed first.
    m_labMoney->setGeometry(width() - 44 - m_labMoney->width(), 0, m_labMoney->width(), qMin(40, height()));
    m_btnSave->setGeometry(m_labMoney->x() - 64, 0, 64, qMin(40, height()));
    const QSize switchSize = m_tailSwitch->sizeHint();
    m_tailSwitch->setGeometry(width() - 25 - switchSize.width(), (height() - switchSize.height()) / 2, switchSize.width(),
                              switchSize.height());
}

#include "moc_BaseTabelViewHeaderFooterView.cpp"
