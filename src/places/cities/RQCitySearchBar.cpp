/*
 * A search field with an optional cancel button beside it, reporting to its owner through signals.
 * Text changes and cancel clicks are passed straight on, while the start and end of editing are
 * read from the field's focus events in eventFilter and sent later through the event loop. The two
 * children are placed by hand in resizeEvent, which setShowsCancelButton also calls.
 */
#include "RQCitySearchBar.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQSearchHeadView.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

RQCitySearchBar::RQCitySearchBar(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("citySearchBar"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The Window colour is painted as background only because autoFillBackground is on.
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);

    m_head = new RQSearchHeadView(this);
    QLineEdit *field = m_head->searchBar();
    field->setObjectName(QStringLiteral("citySearchField"));
    field->setPlaceholderText(kPlaceholder);
    // Focus events go to the field, not to this bar, so a filter is needed to see them.
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, this, &RQCitySearchBar::textDidChange);

    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("citySearchCancel"));
    m_cancelButton->setFlat(true);
    // Without focus of its own, a click on the button does not take it from the field, so
    // cancelling does not by itself end editing.
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->setFont(RQFont::UIFontOfSize(15));
    m_cancelButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }")
                                      .arg(RQColor::importantBlueColor().name()));
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &RQCitySearchBar::cancelButtonClicked);
    resize(375, kBarHeight);
}

QLineEdit *RQCitySearchBar::searchField() const
{
    return m_head->searchBar();
}

void RQCitySearchBar::setShowsCancelButton(bool shows)
{
    m_cancelButton->setVisible(shows);
    // Showing or hiding the button leaves the bar's size unchanged, so no resize event would come;
    // the null event asks for the layout alone.
    resizeEvent(nullptr);
}

void RQCitySearchBar::endEditing()
{
    // Losing focus leads to textDidEndEditing through the event filter, so it is emitted after
    // this call returns.
    if (searchField()->hasFocus())
        searchField()->clearFocus();
}

bool RQCitySearchBar::eventFilter(QObject *watched, QEvent *event)
{
    // Told after the focus change is over: the picker reloads its list then, which moves row
    // widgets that the focus chain may be walking.
    if (watched == searchField()) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, &RQCitySearchBar::textDidBeginEditing, Qt::QueuedConnection);
        else if (event->type() == QEvent::FocusOut)
            QMetaObject::invokeMethod(this, &RQCitySearchBar::textDidEndEditing, Qt::QueuedConnection);
    }
    // The event is passed on, not consumed, so the field still handles its own focus change.
    return BaseView::eventFilter(watched, event);
}

void RQCitySearchBar::resizeEvent(QResizeEvent *event)
{
    if (event)
        BaseView::resizeEvent(event);
    // At a width of 375 the field gets 325 beside a visible button, and all 375 without it.
    const int cancelWidth = m_cancelButton->isVisible() ? 50 : 0;
    m_head->setGeometry(0, 0, width() - cancelWidth, height());
    m_cancelButton->setGeometry(width() - cancelWidth, 0, cancelWidth, height());
}

#include "moc_RQCitySearchBar.cpp"
