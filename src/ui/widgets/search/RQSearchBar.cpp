#include "RQSearchBar.h"

#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTextInputCheck.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVariantAnimation>
#include <cmath>

RQSearchBar::RQSearchBar(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQSearchBar"));
    resize(375, 44);
    m_titleButton = new RQBaseButton(this);
    m_titleButton->setObjectName(QStringLiteral("titleButton"));
    m_titleButton->setTitleFont(RQFont::systemFontOfSize(15));
    m_titleButton->setTitleColor(RQColor::importantBlackColor());
    m_titleButton->setGeometry(10, 10, 75, 24);

    m_divLine = new QWidget(this);
    m_divLine->setObjectName(QStringLiteral("divLine"));
    m_divLine->setAutoFillBackground(true);
    QPalette line = m_divLine->palette();
    line.setColor(QPalette::Window, RQColor::separatorColor());
    m_divLine->setPalette(line);
    m_divLine->setGeometry(87, 10, 1, 24);

    m_searchBar = new QLineEdit(this);
    m_searchBar->setObjectName(QStringLiteral("searchBar"));
    RQTextInputCheck::setSearchBarField(m_searchBar);
    m_searchBar->setFrame(false);
    m_searchBar->setFont(RQFont::systemFontOfSize(14));
    m_searchBar->installEventFilter(this);

    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("searchCancelButton"));
    m_cancelButton->setFlat(true);
    m_cancelButton->setFocusPolicy(Qt::NoFocus);
    m_cancelButton->hide();
    connect(m_cancelButton, &QPushButton::clicked, this, &RQSearchBar::searchBarCancelButtonClicked);
    layoutField();
}

void RQSearchBar::changeTitle(const QString &title)
{
    m_titleButton->setFillColor(QColor(255, 0, 0));
    m_titleButtonWidth = 15.0 * double(title.size()) + 5;
    m_titleButton->resize(int(std::lround(m_titleButtonWidth)), m_titleButton->height());
    m_titleButton->setTitle(title);
}

void RQSearchBar::slide(QWidget *view, const QRect &to, double opacity, bool hideAtEnd)
{
    const QRect from = view->geometry();
    const double startOpacity = RQAlertAnimation::opacity(view);
    QPointer<QWidget> guard(view);
    auto apply = [guard, from, to, startOpacity, opacity](double progress) {
        if (!guard)
            return;
        auto mix = [progress](double a, double b) { return a + (b - a) * progress; };
        guard->setGeometry(int(std::lround(mix(from.x(), to.x()))), int(std::lround(mix(from.y(), to.y()))),
                           int(std::lround(mix(from.width(), to.width()))), int(std::lround(mix(from.height(), to.height()))));
        const double alpha = mix(startOpacity, opacity);
        if (alpha >= 1.0) {
            guard->setGraphicsEffect(nullptr);
        } else {
            auto *effect = qobject_cast<QGraphicsOpacityEffect *>(guard->graphicsEffect());
            if (!effect) {
                effect = new QGraphicsOpacityEffect(guard);
                guard->setGraphicsEffect(effect);
            }
            effect->setOpacity(alpha);
        }
    };
    auto finish = [guard, hideAtEnd] {
        if (guard && hideAtEnd)
            guard->hide();
    };
    const int ms = RQAlertAnimation::durationMs(0.25);
    if (ms <= 0) {
        apply(1.0);
        finish();
        return;
    }
    auto *animation = new QVariantAnimation(view);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setDuration(ms);
    connect(animation, &QVariantAnimation::valueChanged, view, [apply](const QVariant &value) { apply(value.toDouble()); });
    connect(animation, &QVariantAnimation::finished, view, finish);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool RQSearchBar::searchBarShouldBeginEditing()
{
    m_editing = true;
    m_cancelButton->show();
    layoutField();
    slide(m_titleButton, QRect(-75, 10, 75, 24), 0, true);
    slide(m_divLine, QRect(-1, 10, 1, 24), 0, true);
    return true;
}

void RQSearchBar::searchBarCancelButtonClicked()
{
    m_cancelButton->hide();
    m_searchBar->clearFocus();
}

void RQSearchBar::searchBarTextDidEndEditing()
{
    m_editing = false;
    m_cancelButton->hide();
    layoutField();
    m_titleButton->show();
    m_divLine->show();
    slide(m_titleButton, QRect(10, 10, 75, 24), 1, false);
    slide(m_divLine, QRect(87, 10, 1, 24), 1, false);
}

bool RQSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_searchBar) {
        if (event->type() == QEvent::FocusIn && !m_editing)
            searchBarShouldBeginEditing();
        else if (event->type() == QEvent::FocusOut && m_editing)
            searchBarTextDidEndEditing();
    }
    return BaseView::eventFilter(watched, event);
}

void RQSearchBar::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutField();
}

void RQSearchBar::layoutField()
{
    const int cancelWidth = 50;
    if (m_editing) {
        m_cancelButton->setGeometry(width() - cancelWidth - 5, 7, cancelWidth, 30);
        m_searchBar->setGeometry(10, 7, width() - cancelWidth - 20, 30);
    } else {
        m_searchBar->setGeometry(95, 7, std::max(0, width() - 105), 30);
    }
}

#include "moc_RQSearchBar.cpp"
