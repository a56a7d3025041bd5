#include "RQRelatedHeaderView.h"

#include "BaseImageView.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLookupText.h"
#include "SeparatorLineView.h"

#include <QLabel>

RQRelatedHeaderView::RQRelatedHeaderView(QWidget *parent) : BaseView(parent)
{
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // The open/close button lies under the bill number, which keeps its own taps.
    m_button = new RQBaseButton(this);
    m_button->setObjectName(QStringLiteral("relatedHeaderOpenButton"));
    m_headTopButton = new RQBaseButton(this);
    m_headTopButton->setObjectName(QStringLiteral("relatedHeaderBillNumber"));
    m_headTopButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_headTopButton->setTitleColor(RQColor::importantBlueColor());
    m_tailTopLabel = new QLabel(this);
    m_headBottomLabel = new QLabel(this);
    m_tailBottomLabel = new QLabel(this);
    for (QLabel *label : {m_tailTopLabel, m_headBottomLabel, m_tailBottomLabel}) {
        label->setFont(RQFont::systemFontOfSize(15));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_tailTopLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tailBottomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_headBottomLabel->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::grayTextColor().name()));
    m_tailImageView = new BaseImageView(this);
    m_tailImageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lineView = new SeparatorLineView(this);
    connect(m_headTopButton, &QAbstractButton::clicked, this, [this] { emit didSelectedRelatedHeaderView(this); });
    updateUIWithBo(false);
}

void RQRelatedHeaderView::setDataSource(const RQAssociateReceipt &receipt)
{
    m_dataSource = receipt;
    m_headTopButton->setTitle(receipt.billNo);
    m_headBottomLabel->setText(receipt.requserId);
    m_tailBottomLabel->setText(receipt.originalCurrencySum);
    updateUIWithBo(receipt.open);
}

void RQRelatedHeaderView::setDataDict(const QJsonObject &row)
{
    m_headTopButton->setTitle(row.value(QLatin1String("main_billNo")).toString());
    const QString person = row.contains(QLatin1String("seller_name"))
                               ? RQLookupText::valueText(row, QStringLiteral("seller_name"))
                               : RQLookupText::valueText(row, QStringLiteral("main_reqUser_label"));
    m_headBottomLabel->setText(person);
    m_tailBottomLabel->setText(RQLookupText::valueText(row, QStringLiteral("main_originalCurrencySum")));
    updateUIWithBo(row.contains(QLatin1String("open")));
}

void RQRelatedHeaderView::updateUIWithBo(bool open)
{
    m_tailImageView->setImageName(open ? QStringLiteral("arrow_down_blue") : QStringLiteral("arrow_right_blue"));
}

void RQRelatedHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_button->setGeometry(0, 0, w, height());
    const int numberWidth = qMin(w - 150, qMax(120, m_headTopButton->sizeHint().width()));
    m_headTopButton->setGeometry(15, 8, numberWidth, 24);
    m_tailTopLabel->setGeometry(w - 150, 8, 110, 24);
    m_headBottomLabel->setGeometry(15, 34, w - 180, 22);
    m_tailBottomLabel->setGeometry(w - 190, 34, 150, 22);
    m_tailImageView->setGeometry(w - 30, (height() - 14) / 2, 14, 14);
    m_lineView->setGeometry(0, height() - 1, w, 1);
}

#include "moc_RQRelatedHeaderView.cpp"
