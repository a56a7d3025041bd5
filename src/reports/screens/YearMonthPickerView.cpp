/*
 * Places an AnalysisPickerView under a bar with a cancel and a confirm button and passes the
 * picked value to a single handler.
 */
#include "YearMonthPickerView.h"

#include "RQColor.h"

#include <QPushButton>

YearMonthPickerView::YearMonthPickerView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("yearMonthPicker"));
    resize(width(), 260);
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_okButton = new QPushButton(QStringLiteral("确定"), this);
    for (QPushButton *button : {m_cancelButton, m_okButton})
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; color: %1; font-size: 16px; }").arg(RQColor::navigationBarColor().name()));
    m_datePicker = new AnalysisPickerView(this);
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        // The handler runs before the panel closes, so it still finds the panel and its wheels as
        // the user left them.
        if (m_handler)
            m_handler(this, information());
        disMiss();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { disMiss(); });
}

void YearMonthPickerView::resizeEvent(QResizeEvent *event)
{
    PresentView::resizeEvent(event);
    const int w = width();
    m_cancelButton->setGeometry(0, 0, 80, 44);
    m_okButton->setGeometry(w - 80, 0, 80, 44);
    // At the height of 260 set in the constructor, the wheels get 216 below the bar of 44.
    m_datePicker->setGeometry(0, 44, w, height() - 44);
}
