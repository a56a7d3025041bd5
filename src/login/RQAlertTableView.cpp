#include "RQAlertTableView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kTitleHeight = 60;
constexpr int kButtonHeight = 50;
} // namespace

RQAlertTableView::RQAlertTableView(QWidget *parent) : QWidget(parent)
{
    auto *title = new QLabel(QStringLiteral("请选择登录公司"), this);
    title->setObjectName(QStringLiteral("titleLabel"));
    title->setAlignment(Qt::AlignCenter);
    QFont titleFont = RQFont::UIFontSizeOften1();
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_titleLabel = title;

    m_tableView = new QListWidget(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFont(RQFont::UIFontSizeOften2());
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid #EEEEEE; }"
                                              "QListWidget::item:selected { background: #E8F5FF; color: #25A9FF; }"));

    const QString buttonStyle = QStringLiteral("QPushButton { border: none; border-top: 1px solid #EEEEEE; color: %1; }");
    m_cancleBtn = new QPushButton(QStringLiteral("取消"), this);
    m_cancleBtn->setObjectName(QStringLiteral("cancleBtn"));
    m_cancleBtn->setFont(RQFont::UIFontSizeOften1());
    m_cancleBtn->setStyleSheet(buttonStyle.arg(QStringLiteral("#999999")));
    m_confirmBtn = new QPushButton(QStringLiteral("确定"), this);
    m_confirmBtn->setObjectName(QStringLiteral("confirmBtn"));
    m_confirmBtn->setFont(RQFont::UIFontSizeOften1());
    m_confirmBtn->setStyleSheet(buttonStyle.arg(RQColor::importantBlueColor().name()));
}

void RQAlertTableView::setDataSource(const QStringList &titles)
{
    m_dataSource = titles;
    m_tableView->clear();
    for (const QString &title : titles) {
        auto *item = new QListWidgetItem(title, m_tableView);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    if (!titles.isEmpty())
        m_tableView->setCurrentRow(0);
}

int RQAlertTableView::selectIndex() const
{
    return m_tableView->currentRow();
}

void RQAlertTableView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_titleLabel->setGeometry(0, 0, w, kTitleHeight);
    m_tableView->setGeometry(0, kTitleHeight, w, qMax(0, h - kTitleHeight - kButtonHeight));
    m_cancleBtn->setGeometry(0, h - kButtonHeight, w / 2, kButtonHeight);
    m_confirmBtn->setGeometry(w / 2, h - kButtonHeight, w - w / 2, kButtonHeight);
}

void RQAlertTableView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(rect(), 6, 6);
}
