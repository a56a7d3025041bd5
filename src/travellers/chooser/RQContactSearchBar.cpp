#include "RQContactSearchBar.h"

#include "RQClearButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTextInputCheck.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace {

// A grey arc turning while a search runs.
class ContactSearchSpinner : public QWidget
{
public:
    explicit ContactSearchSpinner(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_timer.setInterval(80);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 30) % 360;
            update();
        });
    }
    void start()
    {
        show();
        m_timer.start();
    }
    void stop()
    {
        m_timer.stop();
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(150, 150, 150), 2));
        painter.drawArc(rect().adjusted(3, 3, -3, -3), m_angle * 16, 270 * 16);
    }

private:
    QTimer m_timer;
    int m_angle = 0;
};

} // namespace

RQContactSearchBar::RQContactSearchBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("contactSearchBar"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("contactSearchField"));
    RQTextInputCheck::setSearchBarField(m_field);
    m_field->setFont(RQFont::UIFontOfSize(14));
    RQClearButton::setMode(m_field, RQClearButton::WhileEditing);
    m_field->setStyleSheet(QStringLiteral("QLineEdit{background:#ffffff;border:none;border-radius:5px;padding:0 8px;}"));
    m_field->installEventFilter(this);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("contactSearchCancel"));
    m_cancel->setFlat(true);
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_cancel->setFont(RQFont::UIFontOfSize(15));
    m_cancel->hide();
    m_spinner = new ContactSearchSpinner(this);
    m_spinner->resize(20, 20);
    m_spinner->hide();
    connect(m_field, &QLineEdit::textChanged, this, &RQContactSearchBar::textChanged);
    connect(m_field, &QLineEdit::returnPressed, this, &RQContactSearchBar::endEditing);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // The listener forgets the text before editing ends, so the end asks nothing again.
        clearText();
        emit cancelled();
        endEditing();
    });
    resize(375, 44);
}

void RQContactSearchBar::setPlaceholder(const QString &text)
{
    m_field->setPlaceholderText(text);
}

QString RQContactSearchBar::text() const
{
    return m_field->text();
}

void RQContactSearchBar::clearText()
{
    const QSignalBlocker blocker(m_field);
    m_field->clear();
}

void RQContactSearchBar::endEditing()
{
    if (m_field->hasFocus())
        m_field->clearFocus();
    else if (m_editing) {
        m_editing = false;
        m_cancel->hide();
        layoutParts();
        emit endedEditing();
    }
}

void RQContactSearchBar::startSpinner()
{
    m_spinning = true;
    static_cast<ContactSearchSpinner *>(m_spinner)->start();
}

void RQContactSearchBar::stopSpinner()
{
    m_spinning = false;
    static_cast<ContactSearchSpinner *>(m_spinner)->stop();
}

bool RQContactSearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::FocusIn && !m_editing) {
        m_editing = true;
        m_cancel->show();
        layoutParts();
        emit beganEditing();
    } else if (watched == m_field && event->type() == QEvent::FocusOut && m_editing) {
        m_editing = false;
        m_cancel->hide();
        layoutParts();
        emit endedEditing();
    }
    return QWidget::eventFilter(watched, event);
}

void RQContactSearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void RQContactSearchBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), RQColor::weakMiddlingColor());
}

void RQContactSearchBar::layoutParts()
{
    const int cancelWidth = m_cancel->isVisible() ? 50 : 0;
    m_field->setGeometry(8, 7, width() - 16 - cancelWidth, height() - 14);
    m_cancel->setGeometry(width() - cancelWidth - 4, 0, cancelWidth, height());
    m_spinner->move(width() - 100, 12);
}

#include "moc_RQContactSearchBar.cpp"
