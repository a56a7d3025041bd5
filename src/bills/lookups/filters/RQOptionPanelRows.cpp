#include "RQOptionPanelRows.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

namespace {
constexpr int kOptionPanelHead = 50;
constexpr int kOptionPanelFoot = 50;
constexpr int kOptionPanelGap = 15;
} // namespace

RQOptionPanelRows::RQOptionPanelRows(double rowHeight, QWidget *parent) : QWidget(parent), m_rowHeight(rowHeight)
{
    m_titleLabel = new QLabel(this);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(RQFont::boldSystemFontOfSize(16));
    m_canceButton = new RQBaseButton(this);
    m_canceButton->setObjectName(QStringLiteral("optionPanelCancel"));
    m_canceButton->setTitle(QStringLiteral("取消"));
    m_canceButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_canceButton->setTitleColor(RQColor::importantBlackColor());
    m_confirmButton = new RQBaseButton(this);
    m_confirmButton->setObjectName(QStringLiteral("optionPanelConfirm"));
    m_confirmButton->setTitle(QStringLiteral("确定"));
    m_confirmButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_confirmButton->setTitleColor(Qt::white);
    m_confirmButton->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(RQColor::blueFillColor().name()));
    m_canceButton->setStyleSheet(QStringLiteral("background: white; border-radius: 4px;"));
    m_rowsArea = new QScrollArea(this);
    m_rowsArea->setObjectName(QStringLiteral("optionPanelRowsArea"));
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_rowsHolder = new QWidget();
    m_rowsHolder->setAutoFillBackground(true);
    QPalette white = m_rowsHolder->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_rowsHolder->setPalette(white);
    m_rowsArea->setWidget(m_rowsHolder);
    m_rowsArea->viewport()->setAutoFillBackground(true);
    m_rowsArea->viewport()->setPalette(white);
}

void RQOptionPanelRows::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), parentWidget() ? parentWidget()->palette().color(QPalette::Window) : QColor(Qt::white));
}

void RQOptionPanelRows::setRows(const QStringList &names, const QList<bool> &checked)
{
    while (m_rows.size() > names.size())
        delete m_rows.takeLast();
    while (m_rows.size() < names.size()) {
        auto *row = new RQBaseButton(m_rowsHolder);
        row->setObjectName(QStringLiteral("optionRow%1").arg(m_rows.size()));
        row->setTitleFont(RQFont::systemFontOfSize(15));
        const int index = int(m_rows.size());
        connect(row, &QAbstractButton::clicked, this, [this, index] { emit rowTapped(index); });
        row->show();
        m_rows.append(row);
    }
    for (int i = 0; i < names.size(); ++i) {
        const bool on = checked.value(i);
        m_rows.at(i)->setTitle(names.at(i));
        m_rows.at(i)->setTitleColor(on ? RQColor::blueFillColor() : QColor(Qt::black));
        m_rows.at(i)->setImage(on ? RQImage::pixmapNamed(QStringLiteral("selectYES")) : QPixmap());
        m_rows.at(i)->setProperty("checked", on);
    }
    resizeEvent(nullptr);
}

void RQOptionPanelRows::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_titleLabel->setGeometry(0, 0, w, kOptionPanelHead);
    const int footTop = height() - kOptionPanelFoot;
    m_rowsArea->setGeometry(0, kOptionPanelHead, w, qMax(0, footTop - kOptionPanelHead));
    const int rowsHeight = int(m_rows.size() * m_rowHeight);
    const bool scrolls = rowsHeight > m_rowsArea->height();
    const int rowWidth = w - (scrolls ? m_rowsArea->verticalScrollBar()->sizeHint().width() : 0);
    m_rowsHolder->resize(rowWidth, rowsHeight);
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setGeometry(0, int(i * m_rowHeight), rowWidth, int(m_rowHeight));
    const int buttonWidth = (w - 3 * kOptionPanelGap) / 2;
    m_canceButton->setGeometry(kOptionPanelGap, footTop + 5, buttonWidth, kOptionPanelFoot - 10);
    m_confirmButton->setGeometry(2 * kOptionPanelGap + buttonWidth, footTop + 5, buttonWidth, kOptionPanelFoot - 10);
}

#include "moc_RQOptionPanelRows.cpp"
