#include "CopyableLabel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

CopyableLabel::CopyableLabel(QWidget *parent) : QLabel(parent)
{
    initilizer();
}

CopyableLabel::CopyableLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    initilizer();
}

void CopyableLabel::initilizer()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_textColor = palette().color(QPalette::WindowText);
}

QMenu *CopyableLabel::copyMenu() const
{
    return m_menu && m_menu->isVisible() ? m_menu.data() : nullptr;
}

bool CopyableLabel::becomeFirstResponder()
{
    m_firstResponder = true;
    setHighlighted(true);
    return true;
}

void CopyableLabel::resignFirstResponder()
{
    m_firstResponder = false;
    setHighlighted(false);
}

void CopyableLabel::setHighlighted(bool highlighted)
{
    if (highlighted && !m_highlighted)
        m_textColor = palette().color(QPalette::WindowText);
    m_highlighted = highlighted;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, highlighted ? m_highlightedTextColor : m_textColor);
    setPalette(p);
}

void CopyableLabel::notificationMenuWillHide()
{
    // The menu went away (a tap elsewhere, or a choice): the label lets go of it.
    resignFirstResponder();
}

void CopyableLabel::copy()
{
    QGuiApplication::clipboard()->setText(text());
    resignFirstResponder();
}

void CopyableLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void CopyableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!rect().contains(event->position().toPoint()))
        return;
    if (m_firstResponder) {
        if (m_menu)
            m_menu->hide();
        resignFirstResponder();
        return;
    }
    if (!becomeFirstResponder())
        return;
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("copyMenu"));
        QAction *action = m_menu->addAction(QStringLiteral("拷贝"));
        action->setObjectName(QStringLiteral("copyAction"));
        connect(action, &QAction::triggered, this, &CopyableLabel::copy);
        connect(m_menu, &QMenu::aboutToHide, this, &CopyableLabel::notificationMenuWillHide);
    }
    // The menu points at the label, its box less 5 points above and below.
    const QRect target = rect().adjusted(0, 5, 0, -5);
    m_menu->popup(mapToGlobal(QPoint(target.center().x(), target.top())));
}

#include "moc_CopyableLabel.cpp"
