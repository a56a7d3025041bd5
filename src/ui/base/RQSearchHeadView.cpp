#include "RQSearchHeadView.h"

#include "RQClearButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQScreen.h"
#include "RQTextInputCheck.h"

#include <QLineEdit>
#include <QPalette>
#include <algorithm>

namespace {
constexpr int kSearchHeadHeight = 44;
constexpr int kSearchFieldInset = 8;
} // namespace

RQSearchHeadView::RQSearchHeadView(QWidget *parent) : BaseView(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(p);

    m_searchBar = new QLineEdit(this);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    RQTextInputCheck::setSearchBarField(m_searchBar);
    m_searchBar->setFont(RQFont::systemFontOfSize(14));
    RQClearButton::setMode(m_searchBar, RQClearButton::WhileEditing);
    // Return ends the typing as well as sending the search, so the keyboard's bar goes with it.
    connect(m_searchBar, &QLineEdit::returnPressed, m_searchBar, &QWidget::clearFocus);
    // Screens name what they search; an empty box still says what it is for.
    m_searchBar->setPlaceholderText(QStringLiteral("搜索"));
    m_searchBar->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; border-radius: 5px;"
                                              " padding: 0 6px; }"));
    resize(sizeHint());
}

QSize RQSearchHeadView::sizeHint() const
{
    return QSize(int(RQScreen::mainScreenBounds().width()), kSearchHeadHeight);
}

void RQSearchHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_searchBar->setGeometry(kSearchFieldInset, kSearchFieldInset, std::max(0, width() - 2 * kSearchFieldInset),
                             std::max(0, height() - 2 * kSearchFieldInset));
}

#include "moc_RQSearchHeadView.cpp"
