#include "RQAlertPopSingleView.h"

#include "RQAlertPopViewData.h"
#include "RQColor.h"
#include "RQFont.h"
#include "SeparatorLineView.h"

#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRegion>

namespace {
constexpr double kPopCornerRadius = 3;
}

RQAlertPopSingleView::RQAlertPopSingleView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQAlertPopSingleView"));
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("button"));
    m_button->setFlat(true);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setFont(RQFont::UIFontSizeOften2());
    QPalette palette = m_button->palette();
    palette.setColor(QPalette::ButtonText, RQColor::importantBlackColor());
    m_button->setPalette(palette);
    m_lineView = new SeparatorLineView(QRect(0, 0, 0, 0), this);
    m_lineView->setObjectName(QStringLiteral("lineView"));
    m_lineView->setLineColor(RQColor::separatorColor());
    resize(defaultSize());
}

RQAlertPopSingleView *RQAlertPopSingleView::popSingleViewWithTitle(const QString &title, const QImage &image,
                                                                   quint64 location, QObject *target,
                                                                   const Action &selector)
{
    auto *view = BaseView::xibView<RQAlertPopSingleView>();
    view->m_lineView->setHidden(location == 1);
    if (target && selector) {
        QPushButton *button = view->m_button;
        QObject::connect(button, &QPushButton::clicked, target, [button, selector] { selector(button); });
    }
    view->m_button->setText(title);
    view->m_button->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
    if (!image.isNull())
        view->m_button->setIconSize(image.deviceIndependentSize().toSize());
    return view;
}

RQAlertPopSingleView *RQAlertPopSingleView::popSingleViewWithData(const RQAlertPopViewData &data, QObject *target,
                                                                  const Action &selector)
{
    return popSingleViewWithTitle(data.title(), data.image(), data.location(), target, selector);
}

void RQAlertPopSingleView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_button->setGeometry(rect());
    // The separator's line runs along its top edge: put it at the entry's bottom.
    m_lineView->setGeometry(0, height() - 1, width(), 1);
    m_lineView->raise();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kPopCornerRadius, kPopCornerRadius);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

#include "moc_RQAlertPopSingleView.cpp"
