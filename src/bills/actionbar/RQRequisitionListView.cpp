#include "RQRequisitionListView.h"

#include "RQAlertView.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

RQRequisitionListView::RQRequisitionListView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("requisitionListView"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(300, 230);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 15);
    layout->setSpacing(10);
    auto label = [&](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setFont(RQFont::systemFontOfSize(15));
        l->setWordWrap(true);
        layout->addWidget(l);
        return l;
    };
    m_memoLabel = label("requisitionMemoLabel");
    m_itemLabel = label("requisitionItemLabel");
    m_applyAmountLabel = label("requisitionApplyAmountLabel");
    m_availableAmountLabel = label("requisitionAvailableAmountLabel");
    layout->addStretch();
    m_bottomButton = new QPushButton(QStringLiteral("关闭"), this);
    m_bottomButton->setObjectName(QStringLiteral("requisitionCloseButton"));
    m_bottomButton->setFixedHeight(40);
    layout->addWidget(m_bottomButton);
    connect(m_bottomButton, &QPushButton::clicked, this, [this] { pressCloseButton(); });
}

void RQRequisitionListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, Qt::white);
}

void RQRequisitionListView::showWithBlock(std::function<void()> block)
{
    m_block = std::move(block);
    m_alertView = new RQAlertView();
    m_alertView->setContainerView(this);
    m_alertView->showInView(nullptr);
}

void RQRequisitionListView::pressCloseButton()
{
    // The container may free this popup, so the block is taken out first.
    const std::function<void()> block = m_block;
    const QPointer<RQAlertView> alert = m_alertView;
    if (block)
        block();
    if (alert)
        alert->close();
}

#include "moc_RQRequisitionListView.cpp"
