#include "AnalysisBottomView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QPushButton>

AnalysisBottomView::AnalysisBottomView(int width, QWidget *parent) : QWidget(parent)
{
    resize(width, 75);
    const QStringList titles{QStringLiteral("1年"), QStringLiteral("2年"), QStringLiteral("3年")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(titles.at(i), this);
        button->setObjectName(QStringLiteral("yearsButton%1").arg(i + 1));
        button->setCheckable(true);
        button->setFont(RQFont::systemFontOfSize(13));
        button->setGeometry(width / 2 - 22 + (i - 1) * 80, 15, 45, 45);
        button->setProperty("years", i + 1);
        connect(button, &QPushButton::clicked, this, [this, button] { buttonPressed(button); });
        m_buttons << button;
    }
    m_buttons.first()->setChecked(true);
    m_selected = m_buttons.first();
    m_buttons.first()->setAttribute(Qt::WA_TransparentForMouseEvents);
    restyle();
}

void AnalysisBottomView::buttonPressed(QPushButton *pressed)
{
    // The selected button stays selected and says nothing.
    if (pressed == m_selected) {
        pressed->setChecked(true);
        return;
    }
    m_selected = pressed;
    for (QPushButton *button : std::as_const(m_buttons)) {
        button->setChecked(button == pressed);
        button->setAttribute(Qt::WA_TransparentForMouseEvents, button == pressed);
    }
    if (m_handler)
        m_handler(pressed->property("years").toLongLong());
}

void AnalysisBottomView::setButtonsEnable(bool enable)
{
    m_enabled = enable;
    for (QPushButton *button : std::as_const(m_buttons))
        button->setEnabled(enable);
    restyle();
}

void AnalysisBottomView::restyle()
{
    const QString blue = RQColor::navigationBarColor().name();
    const QString normal = m_enabled ? QStringLiteral("white") : QStringLiteral("rgb(130,130,130)");
    const QString border = m_enabled ? QStringLiteral("1px solid %1").arg(blue) : QStringLiteral("none");
    for (QPushButton *button : std::as_const(m_buttons)) {
        button->setStyleSheet(QStringLiteral("QPushButton { border-radius: 22px; border: %1; background: %2; color: %3; }"
                                             "QPushButton:checked, QPushButton:pressed { background: %3; color: white; }"
                                             // Greyed out, a year reads in light grey rather than blue on grey.
                                             "QPushButton:disabled:!checked { color: rgb(225,225,225); }")
                                  .arg(border, normal, blue));
    }
}
