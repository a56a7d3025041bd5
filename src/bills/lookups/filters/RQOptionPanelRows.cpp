#include "RQOptionPanelRows.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

namespace {
constexpr int kOptionPanelHead = 50;
constexpr int kOptionPanelFoot = 50;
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
    m_confirmButton->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::blueFillColor().name()));
}

void RQOptionPanelRows::setRows(const QStringList &names, const QList<bool> &checked)
{
    while (m_rows.size() > names.size())
        delete m_rows.takeLast();
    while (m_rows.size() < names.size()) {
        auto *row = new RQBaseButton(this);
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
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setGeometry(0, kOptionPanelHead + int(i * m_rowHeight), w, int(m_rowHeight));
    const int footTop = height() - kOptionPanelFoot;
    m_canceButton->setGeometry(0, footTop, w / 2, kOptionPanelFoot);
    m_confirmButton->setGeometry(w / 2, footTop, w - w / 2, kOptionPanelFoot);
}

#include "moc_RQOptionPanelRows.cpp"
