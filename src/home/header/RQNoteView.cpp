#include "RQNoteView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQNoteViewDelegate.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "RQStringSize.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>

namespace {
constexpr int kNoteDragThreshold = 8;
constexpr double kNoteTextTop = 12;
constexpr double kNoteTextGap = 8;

QFont noteTextFont()
{
    return RQFont::systemFontOfSize(13);
}
} // namespace

RQNoteView::RQNoteView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("noteView"));
    m_topImageView = new QLabel(this);
    m_topImageView->setObjectName(QStringLiteral("topImageView"));
    m_topImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("note_handle")));
    m_topImageView->setScaledContents(true);
    auto makeLabel = [this](const QString &name) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setFont(noteTextFont());
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, RQColor::importantBlackColor());
        label->setPalette(p);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_label1 = makeLabel(QStringLiteral("label1"));
    m_label2 = makeLabel(QStringLiteral("label2"));
    m_label2->setWordWrap(true);
    m_bottomBtn = new RQBaseButton(this);
    m_bottomBtn->setObjectName(QStringLiteral("bottomBtn"));
    m_bottomBtn->setTitle(QStringLiteral("查看全部消息"));
    m_bottomBtn->setTitleFont(RQFont::systemFontOfSize(13));
    m_bottomBtn->setTitleColor(RQColor::whiteColor());
    m_bottomBtn->setFillColor(RQColor::navigationBarColor());
    m_bottomBtn->setCornerRadius(3);
    m_bottomBtn->setMasksToBounds(true);
    connect(m_bottomBtn, &RQBaseButton::clicked, this, &RQNoteView::bottomBtnClick);
    // Until it has texts the panel has no size.
    resize(0, 0);
    setIsOpen(false);
}

double RQNoteView::textHeight(const QString &text) const
{
    const double width = RQScreen::mainScreenBounds().width() - 30;
    return std::ceil(RQStringSize::heightWithFont(text, noteTextFont(), width)) + 1;
}

void RQNoteView::setNoteList(const QStringList &noteList)
{
    m_noteList = noteList;
    reloadBounds();
}

void RQNoteView::reloadBounds()
{
    const int w = int(RQScreen::mainScreenBounds().width());
    if (m_noteList.isEmpty()) {
        m_height1 = m_height2 = 0;
        resize(0, 0);
    } else if (m_noteList.size() == 1) {
        m_height1 = textHeight(m_noteList.at(0));
        m_height2 = 0;
        m_label1Height = m_height1;
        m_label2Height = 0;
        m_label1->setText(m_noteList.at(0));
        m_label2->setText(QString());
        resize(w, int(std::lround(m_height1 + kOneTextChrome)));
    } else {
        m_height1 = textHeight(m_noteList.at(0));
        m_height2 = textHeight(m_noteList.at(1));
        m_label1Height = m_height1;
        m_label2Height = m_height2;
        m_label1->setText(m_noteList.at(0));
        m_label2->setText(m_noteList.at(1));
        resize(w, int(std::lround(m_height1 + kTwoTextChrome + m_height2)));
    }
    if (!m_isOpen && !m_label1->wordWrap())
        m_label1Height = 16;
    const double holder = parentWidget() ? parentWidget()->height() : 0;
    m_originY = holder - kFoldedStrip;
    m_minY = holder - height();
    layoutLabels();
}

void RQNoteView::setIsOpen(bool open)
{
    m_isOpen = open;
    m_label1->setWordWrap(open);
    m_label1Height = open ? m_height1 : 16;
    layoutLabels();
}

void RQNoteView::layoutLabels()
{
    const int w = width();
    // Folded, the strip shows the first notice alone: the second, a line below it, would show
    // its upper half in the strip when the first notice is short.
    m_label2->setVisible(m_label1->wordWrap());
    m_topImageView->setGeometry(w / 2 - 15, 4, 30, 4);
    m_label1->setGeometry(15, int(kNoteTextTop), std::max(0, w - 30), int(std::lround(m_label1Height)));
    m_label2->setGeometry(15, int(std::lround(kNoteTextTop + m_height1 + kNoteTextGap)), std::max(0, w - 30),
                          int(std::lround(m_label2Height)));
    m_bottomBtn->setGeometry(w / 2 - 55, height() - 42, 110, 28);
}

void RQNoteView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    layoutLabels();
}

void RQNoteView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 8), 8, 8);
    // Opaque: the carousel's dots below it must not show through the notice's text.
    painter.fillPath(card, RQColor::whiteColor());
}

void RQNoteView::bottomBtnClick()
{
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeNoteBtnClickNote));
}

void RQNoteView::selfViewTap()
{
    setIsOpen(!m_isOpen);
    if (m_delegate)
        m_delegate->noteViewTopClick();
}

void RQNoteView::doNoteViewEndToOpen(bool open)
{
    setIsOpen(open);
    if (m_delegate)
        m_delegate->noteViewTopClick();
}

void RQNoteView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragging = false;
    m_pressGlobal = m_lastGlobal = event->globalPosition().toPoint();
    m_startY = y();
}

void RQNoteView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (!m_dragging) {
        const QPoint moved = global - m_pressGlobal;
        if (std::abs(moved.y()) <= kNoteDragThreshold || std::abs(moved.y()) < std::abs(moved.x()))
            return;
        m_dragging = true;
    }
    const int dy = global.y() - m_lastGlobal.y();
    m_lastGlobal = global;
    const double top = y() + dy;
    if (top < m_minY || top > m_originY) {
        // Pushed past a resting place: the drag ends here and decides at once.
        m_pressed = false;
        m_dragging = false;
        doNoteViewEndToOpen(top < m_startY);
        return;
    }
    if (!m_label1->wordWrap()) {
        // The first text unfolds as soon as the drag moves, measured afresh.
        m_label1->setWordWrap(true);
        reloadBounds();
    }
    move(x(), int(std::lround(top)));
}

void RQNoteView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        doNoteViewEndToOpen(y() < m_startY);
        return;
    }
    if (rect().contains(event->position().toPoint()))
        selfViewTap();
}

#include "moc_RQNoteView.cpp"
