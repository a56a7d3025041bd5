#include "RQMessageCellBottomView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"

#include <cmath>

namespace {
// The grouped-list background the bar's lines take.
QColor messageBarLineColor()
{
    return QColor(239, 239, 244);
}
} // namespace

RQMessageCellBottomView::RQMessageCellBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("messageCellBottomView"));
    auto line = [this](const QString &name) {
        auto *view = new QWidget(this);
        view->setObjectName(name);
        view->setAutoFillBackground(true);
        QPalette p = view->palette();
        p.setColor(QPalette::Window, messageBarLineColor());
        view->setPalette(p);
        return view;
    };
    m_lineView = line(QStringLiteral("lineView"));
    m_verticallineView = line(QStringLiteral("verticallineView"));
    auto button = [this](const QString &name, const QString &title, const QColor &color) {
        auto *b = new RQBaseButton(this);
        b->setObjectName(name);
        b->setTitle(title);
        b->setTitleColor(color);
        b->setTitleFont(RQFont::UIFontOfSize(15));
        return b;
    };
    m_tuihuiButton = button(QStringLiteral("tuihuiButton"), QStringLiteral("退回"), RQColor::ordinaryDeepColor());
    m_agreeButton = button(QStringLiteral("agreeButton"), QStringLiteral("同意"), RQColor::importantBlueColor());
    m_tuihuiWidth = (RQScreen::mainScreenBounds().width() - 1) * 0.5;
    resize(int(RQScreen::mainScreenBounds().width()), 45);
}

void RQMessageCellBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = int(std::lround(m_tuihuiWidth));
    m_lineView->setGeometry(0, 0, width(), 1);
    m_tuihuiButton->setGeometry(0, 1, w, height() - 1);
    m_verticallineView->setGeometry(w, 1, 1, height() - 1);
    m_agreeButton->setGeometry(w + 1, 1, std::max(0, width() - w - 1), height() - 1);
}

#include "moc_RQMessageCellBottomView.cpp"
