#include "RQAlertPopViewController.h"

#include "QrnOverlay.h"
#include "RQProgressHUB.h"
#include "RQAlertPopMainView.h"
#include "RQAlertPopSingleView.h"
#include "RQKeyWindow.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPushButton>

RQAlertPopViewController::RQAlertPopViewController(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RQAlertPopViewController"));
    setTag(kTag);
}

RQAlertPopMainView *RQAlertPopViewController::mainView() const
{
    return m_mainView;
}

RQAlertPopViewController *RQAlertPopViewController::popView()
{
    auto *view = new RQAlertPopViewController;
    if (QWidget *window = RQProgressHUB::keyWindow())
        view->setGeometry(window->rect());
    return view;
}

RQAlertPopViewController *RQAlertPopViewController::showPopViewWithTag(quint64 flags, const ResponseBlock &block)
{
    RQAlertPopViewController *view = popView();
    if (flags & FlagCopyTo)
        view->addTitle(QStringLiteral("抄送"), QImage(), FlagCopyTo);
    if (flags & FlagAddSigner)
        view->addTitle(QStringLiteral("加签"), QImage(), FlagAddSigner);
    if (flags & FlagWithdraw)
        view->addTitle(QStringLiteral("撤回"), QImage(), FlagWithdraw);
    if (view->m_dataArray.isEmpty()) {
        delete view;
        return nullptr;
    }
    view->setResponseBlock(block);
    view->showAtPoint(QPointF(view->width() - 60, view->height() - 55));
    return view;
}

void RQAlertPopViewController::addTitle(const QString &title, const QImage &image)
{
    addTitle(title, image, 0);
}

void RQAlertPopViewController::addTitle(const QString &title, const QImage &image, quint64 tag)
{
    m_dataArray.append(RQAlertPopViewData::dataWithTitle(title, image, tag));
}

void RQAlertPopViewController::show()
{
    showAtPoint(QRectF(rect()).center());
}

void RQAlertPopViewController::showAtPoint(const QPointF &point)
{
    // An empty balloon offers nothing to choose, and one overlay is shown once.
    if (m_shown || m_removed || m_dataArray.isEmpty())
        return;
    m_shown = true;
    _layoutAllSubviews();
    const QSize size = m_mainView->size();
    m_mainView->setGeometry(qRound(point.x() - size.width() / 2.0), qRound(point.y() - size.height()),
                            size.width(), size.height());
    RQKeyWindow::endEditing();
    QrnOverlay::attachToKeyWindow(this);
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    QPointer<RQAlertPopViewController> self(this);
    QrnOverlay::animate(
        this, kFadeMs,
        [self](double t) {
            if (!self)
                return;
            if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(self->graphicsEffect()))
                fade->setOpacity(t);
        },
        [self] {
            // Fully shown, it draws without the effect.
            if (self)
                self->setGraphicsEffect(nullptr);
        });
}

void RQAlertPopViewController::_layoutAllSubviews()
{
    if (m_mainView) {
        m_mainView->hide();
        m_mainView->deleteLater();
    }
    m_mainView = RQAlertPopMainView::popMainViewWithRowCount(m_dataArray.size());
    const QSize rowSize = RQAlertPopSingleView::defaultSize();
    for (int i = 0; i < m_dataArray.size(); ++i) {
        RQAlertPopViewData &entry = m_dataArray[i];
        entry.setLocation(i == m_dataArray.size() - 1 ? 1 : 0);
        auto *row = RQAlertPopSingleView::popSingleViewWithData(
            entry, this, [this](QPushButton *button) { pressSingleViewButton(button); });
        row->setObjectName(QStringLiteral("RQAlertPopSingleView_%1").arg(i));
        row->setProperty("tag", qint64(i));
        row->setParent(m_mainView);
        row->setGeometry(0, i * rowSize.height(), rowSize.width(), rowSize.height());
        row->show();
    }
    m_mainView->setParent(this);
    m_mainView->show();
}

void RQAlertPopViewController::pressSingleViewButton(QPushButton *button)
{
    // Only the first tap answers; the overlay is already leaving after it.
    if (m_removed || m_answered)
        return;
    m_answered = true;
    auto *row = button ? qobject_cast<RQAlertPopSingleView *>(button->parentWidget()) : nullptr;
    QPointer<RQAlertPopViewController> self(this);
    const qint64 index = row ? row->property("tag").toLongLong() : -1;
    if (m_responseBlock && index >= 0 && index < m_dataArray.size()) {
        const ResponseBlock block = m_responseBlock;
        block(this, index, m_dataArray.at(index).tag());
    }
    if (self)
        handleTapGesture();
}

void RQAlertPopViewController::handleTapGesture()
{
    if (m_removed)
        return;
    m_removed = true;
    hide();
    setParent(nullptr);
    deleteLater();
}

void RQAlertPopViewController::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void RQAlertPopViewController::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (m_pressed)
        handleTapGesture();
    m_pressed = false;
}

#include "moc_RQAlertPopViewController.cpp"
