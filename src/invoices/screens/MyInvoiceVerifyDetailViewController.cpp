#include "MyInvoiceVerifyDetailViewController.h"

#include "BaseImageView.h"
#include "LayoutLeftRightLabelView.h"
#include "RQHTTPManager.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

namespace {

// The grey margin around the card, the same on each side.
constexpr int kCardMargin = 10;

// The dashed rule under a group of rows.
const QString kDashLineName = QStringLiteral("invoiceDetailDashLine");

QFont lightFont()
{
    QFont font;
    font.setPixelSize(14);
    font.setWeight(QFont::Light);
    return font;
}

} // namespace

MyInvoiceVerifyDetailViewController::MyInvoiceVerifyDetailViewController(const QString &invoiceId, QWidget *parent)
    : BaseViewController(parent), m_invoiceId(invoiceId)
{
    setObjectName(QStringLiteral("MyInvoiceVerifyDetailViewController"));
}

MyInvoiceVerifyDetailViewController::MyInvoiceVerifyDetailViewController(const MyInvoiceEntity &invoice, QWidget *parent)
    : BaseViewController(parent), m_invoiceId(invoice.invoice_id), m_invoice(invoice), m_requests(false)
{
}

void MyInvoiceVerifyDetailViewController::addDashLine(LayoutLeftRightLabelView *view)
{
    auto *line = new BaseImageView(view);
    line->setObjectName(kDashLineName);
    line->setImageName(QStringLiteral("line"));
    line->show();
}

void MyInvoiceVerifyDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发票详情"));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF2, 0xF2, 0xF2));
    setPalette(p);
    m_scrollerView = new QScrollArea(this);
    m_scrollerView->setObjectName(QStringLiteral("invoiceDetailScroll"));
    m_scrollerView->setFrameShape(QFrame::NoFrame);
    m_scrollerView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollerView->setWidgetResizable(false);
    // The scroll area keeps its widget at its own top left: the card sits inside a see-through
    // page, so it keeps the same margin on every side.
    m_scrolledView = new QWidget();
    m_scrolledView->setObjectName(QStringLiteral("invoiceDetailPage"));
    m_layoutView = new QWidget(m_scrolledView);
    m_layoutView->setObjectName(QStringLiteral("invoiceDetailCard"));
    m_layoutView->setAutoFillBackground(true);
    m_layoutView->setStyleSheet(QStringLiteral("#invoiceDetailCard { background: white; border-radius: 5px; }"));
    m_invoiceTitleLabel = new QLabel(m_layoutView);
    m_invoiceTitleLabel->setObjectName(QStringLiteral("invoiceDetailHeading"));
    m_invoiceTitleLabel->setAlignment(Qt::AlignCenter);
    QFont heading;
    heading.setPixelSize(18);
    heading.setBold(true);
    m_invoiceTitleLabel->setFont(heading);
    for (int i = 0; i < 4; ++i) {
        m_groups[i] = new LayoutLeftRightLabelView(m_layoutView);
        m_groups[i]->setObjectName(QStringLiteral("invoiceDetailGroup%1").arg(i + 1));
        m_groups[i]->isHiddenCurrentViewWhenRightViewNoText = false;
    }
    m_showAllButton = new QPushButton(m_layoutView);
    m_showAllButton->setObjectName(QStringLiteral("invoiceDetailShowAll"));
    m_showAllButton->setCheckable(true);
    m_showAllButton->setFlat(true);
    m_showAllButton->setStyleSheet(QStringLiteral("color: rgb(0,167,231); font-size: 14px;"));
    connect(m_showAllButton, &QPushButton::clicked, this, [this] { reloadDetailView(); });
    m_scrollerView->setWidget(m_scrolledView);
    reloadDetailView();
    if (!m_requests)
        return;

    QPointer<MyInvoiceVerifyDetailViewController> self(this);
    RQProgressHUB::showLoadingWithText(QString());
    RQHTTPManager::postURL(QStringLiteral("qryInvoiceInfoById"), {{QStringLiteral("main_id"), m_invoiceId}}, this,
                           [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!self)
                                   return;
                               if (!RQProgressHUB::endRequest(success, error))
                                   return;
                               QJsonValue data = response.rspData;
                               if (data.isArray())
                                   data = data.toArray().first();
                               MyInvoiceEntity invoice;
                               invoice.mapJsonDictionary(data.toObject());
                               self->m_invoice = invoice;
                               self->reloadDetailView();
                           });
}

void MyInvoiceVerifyDetailViewController::pressShowDetailButton()
{
    m_showAllButton->setChecked(!m_showAllButton->isChecked());
    reloadDetailView();
}

int MyInvoiceVerifyDetailViewController::cardWidth() const
{
    // Before the screen has its size (the page is first built while it loads) the card takes
    // the screen's width, so that its rows are laid out for the width they are shown at.
    const int pageWidth = testAttribute(Qt::WA_Resized) ? width() : int(RQScreen::mainScreenBounds().width());
    return qMax(0, pageWidth - 2 * kCardMargin);
}

void MyInvoiceVerifyDetailViewController::resetDetailView(LayoutLeftRightLabelView *view)
{
    view->show();
    view->resize(cardWidth(), view->height());
    view->removeLeftViewsAndRightViews();
    for (QWidget *line : view->findChildren<QWidget *>(kDashLineName, Qt::FindDirectChildrenOnly))
        delete line;
    view->leftDispersionAlign = false;
    view->verticalSpacing = 10;
    view->leftViewWidth = 90;
    view->rightViewOriginX = view->leftViewOriginX + 90 + 10;
    view->setLeftTextFont(lightFont());
    view->setRightTextFont(lightFont());
}

void MyInvoiceVerifyDetailViewController::addMoneyRows(LayoutLeftRightLabelView *view, const MyInvoiceEntity &invoice)
{
    const QColor orange(255, 149, 0);
    view->addLeftLabelText(QStringLiteral("无税金额"), QStringLiteral("¥ %1").arg(invoice.tax_free_amount()), orange);
    view->addLeftLabelText(QStringLiteral("税额合计"), QStringLiteral("¥ %1").arg(invoice.tax_amount()), orange);
    view->addLeftLabelText(QStringLiteral("税价合计"), QStringLiteral("¥ %1").arg(invoice.amount()), orange);
}

void MyInvoiceVerifyDetailViewController::reloadDetailView()
{
    const MyInvoiceEntity invoice = m_invoice.value_or(MyInvoiceEntity());
    m_invoiceTitleLabel->setText(invoice.typeTitle());
    for (LayoutLeftRightLabelView *group : m_groups)
        resetDetailView(group);
    fillGroups(invoice, m_showAllButton->isChecked());
    m_showAllButton->setText(m_showAllButton->isChecked() ? QStringLiteral("收起明细") : QStringLiteral("查看明细"));
    layoutContent();
}

void MyInvoiceVerifyDetailViewController::fillGroups(const MyInvoiceEntity &invoice, bool expanded)
{
    LayoutLeftRightLabelView *first = m_groups[0];
    first->addLeftLabelText(QStringLiteral("发票类型"), invoice.invoice_type_label);
    first->addLeftLabelText(QStringLiteral("发票代码"), invoice.invoice_code);
    first->addLeftLabelText(QStringLiteral("发票号码"), invoice.invoice_num);
    first->addLeftLabelText(QStringLiteral("开票日期"), invoice.invoice_date);
    first->addLeftLabelText(QStringLiteral("检验码"), invoice.check_code);
    first->addLeftLabelText(QStringLiteral("销售方"), invoice.seller_name);
    first->addLeftLabelText(QStringLiteral(" "), QStringLiteral(" "));
    addDashLine(first);
    if (!expanded) {
        m_groups[1]->addLeftLabelText(QStringLiteral("销售方"), invoice.seller_name);
        addMoneyRows(m_groups[1], invoice);
        m_groups[2]->hide();
        m_groups[3]->hide();
    } else {
        LayoutLeftRightLabelView *rows = m_groups[3];
        for (const MyInvoiceEntity &row : invoice.detailRows()) {
            rows->addLeftLabelText(QStringLiteral("名称"), row.detail_name);
            rows->addLeftLabelText(QStringLiteral("金额"), row.tax_free_amount());
            rows->addLeftLabelText(QStringLiteral("税率"), row.tax_rate_label);
            rows->addLeftLabelText(QStringLiteral("税额"), row.tax_amount());
            rows->addLeftLabelText(QStringLiteral("税价合计"), row.amount());
            rows->addLeftLabelText(QStringLiteral("   "), QStringLiteral("   "));
        }
        addMoneyRows(rows, invoice);
        rows->addLeftLabelText(QStringLiteral(" "), QStringLiteral(" "));
    }
}

void MyInvoiceVerifyDetailViewController::layoutContent()
{
    if (!m_scrollerView)
        return;
    m_scrollerView->setGeometry(rect());
    const int cardWidth = this->cardWidth();
    m_invoiceTitleLabel->setGeometry(0, 15, cardWidth, 30);
    int y = 55;
    for (LayoutLeftRightLabelView *group : m_groups) {
        if (group->isHidden())
            continue;
        group->setGeometry(0, y, cardWidth, group->height());
        group->setNeedsLayoutUI(true);
        for (QWidget *line : group->findChildren<QWidget *>(kDashLineName, Qt::FindDirectChildrenOnly))
            line->setGeometry(13, group->height() - 12, cardWidth - 26, 1);
        y += group->height();
    }
    m_showAllButton->setGeometry(0, y + 5, cardWidth, 36);
    y += 50;
    m_layoutView->setGeometry(kCardMargin, kCardMargin, cardWidth, y);
    // Scrolls as far as the card's foot and 40 points more.
    m_scrolledView->resize(width(), kCardMargin + y + 40);
}

void MyInvoiceVerifyDetailViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutContent();
}

#include "moc_MyInvoiceVerifyDetailViewController.cpp"
