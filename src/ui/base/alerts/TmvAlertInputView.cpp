#include "TmvAlertInputView.h"

#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQKeyWindow.h"
#include "RQScreen.h"
#include "RQTextField.h"
#include "TmvPlacehoderTextView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextDocument>
#include <cfloat>

namespace {
constexpr double kInputBackdropAlpha = 0.4;
constexpr double kInputCornerRadius = 8;
constexpr double kFadeSeconds = 0.3;

// The platform's named orange.
QColor orangeColor()
{
    return QColor(255, 127, 0);
}

QPushButton *orangeButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    // The platform button's own title font, system 15: the widget default is far smaller.
    button->setFont(RQFont::systemFontOfSize(15));
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoFillBackground(true);
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, orangeColor());
    palette.setColor(QPalette::Window, orangeColor());
    palette.setColor(QPalette::ButtonText, RQColor::whiteColor());
    button->setPalette(palette);
    return button;
}

// Edges rounded to whole points, so neighbours keep their exact gaps.
QRect pixelFrame(const QRectF &frame)
{
    const int left = qRound(frame.left());
    const int top = qRound(frame.top());
    return QRect(left, top, qRound(frame.right()) - left, qRound(frame.bottom()) - top);
}
} // namespace

TmvAlertInputView::TmvAlertInputView(const QString &title, const QString &placeholderText, qint64 type,
                                     const DoneBlock &block)
    : m_title(title)
    , m_placeholderText(placeholderText)
    , m_type(type)
{
    setObjectName(QStringLiteral("TmvAlertInputView"));
    setProperty("tag", kTag);
    hide();
    const QRectF screen = RQScreen::mainScreenBounds();
    setGeometry(0, 0, qRound(screen.width()), qRound(screen.height()));
    shadowView();
    CreatUI();
    if (block)
        m_doneBlock = [block](const QString &text) { block(text); };
}

QWidget *TmvAlertInputView::shadowView()
{
    if (!m_shadowView) {
        auto *view = new QWidget(this);
        view->setObjectName(QStringLiteral("shadowView"));
        view->setGeometry(RQScreen::mainScreenBounds().toRect());
        view->installEventFilter(this);
        m_shadowView = view;
    }
    return m_shadowView;
}

void TmvAlertInputView::CreatUI()
{
    m_alertView = new QWidget(shadowView());
    m_alertView->setObjectName(QStringLiteral("alertView"));
    m_alertView->installEventFilter(this);

    m_titLa = new QLabel(m_title, m_alertView);
    m_titLa->setObjectName(QStringLiteral("titLa"));
    m_titLa->setAlignment(Qt::AlignCenter);
    m_titLa->setFont(RQFont::systemFontOfSize(17));

    m_textView = new TmvPlacehoderTextView(m_alertView);
    m_textView->setObjectName(QStringLiteral("textView"));
    m_textView->setKeyboardType(keyboardTypeForChoice(m_type));
    m_textView->setFont(RQFont::systemFontOfSize(15));
    m_textView->setPlaceholder(m_placeholderText);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setDelegate(this);
    connect(m_textView, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { textViewDidChangeSelection(m_textView); });

    m_qxbtn = orangeButton(QStringLiteral("取消"), m_alertView);
    m_qxbtn->setObjectName(QStringLiteral("qxbtn"));
    connect(m_qxbtn, &QPushButton::clicked, this, &TmvAlertInputView::qxTap);
    m_okbtn = orangeButton(QStringLiteral("确定"), m_alertView);
    m_okbtn->setObjectName(QStringLiteral("okbtn"));
    connect(m_okbtn, &QPushButton::clicked, this, &TmvAlertInputView::okTap);

    updateViewsFrame();
}

qint64 TmvAlertInputView::keyboardTypeForChoice(qint64 type)
{
    switch (type) {
    case 0:
        return RQTextField::KeyboardTypeDefault;
    case 1:
        return RQTextField::KeyboardTypeURL;
    case 2:
        return RQTextField::KeyboardTypeNumberPad;
    case 3:
        return RQTextField::KeyboardTypePhonePad;
    default:
        return RQTextField::KeyboardTypeNamePhonePad;
    }
}

void TmvAlertInputView::show()
{
    if (m_shown)
        return;
    QWidget *window = RQKeyWindow::keyWindow();
    if (!window)
        return;
    m_shown = true;
    setParent(window);
    setGeometry(RQScreen::mainScreenBounds().toRect());
    QWidget::show();
    raise();
}

void TmvAlertInputView::dismiss()
{
    if (m_dismissing)
        return;
    m_dismissing = true;
    RQAlertAnimation::after(kFadeSeconds, this, [this] {
        // The alert leaves the window with all its parts.
        hide();
        setParent(nullptr);
        deleteLater();
    });
}

void TmvAlertInputView::qxTap()
{
    dismiss();
}

void TmvAlertInputView::okTap()
{
    // A second tap while the alert closes must not hand the text over again.
    if (m_dismissing)
        return;
    if (m_doneBlock)
        m_doneBlock(m_textView->text());
    dismiss();
}

bool TmvAlertInputView::textViewShouldChangeTextInRange(RQTextView *, int, int, const QString &)
{
    textChanged();
    return true;
}

void TmvAlertInputView::textViewDidChange(RQTextView *textView)
{
    textViewDidChangeSelection(textView);
}

void TmvAlertInputView::textViewDidChangeSelection(RQTextView *textView)
{
    if (!textView)
        return;
    const QString text = textView->text();
    if (m_num >= 1 && text.size() > m_num) {
        int keep = m_num;
        // Never leave half of a character that takes two UTF-16 units.
        if (text.at(keep - 1).isHighSurrogate())
            --keep;
        textView->setText(text.left(keep));
    }
    textChanged();
}

double TmvAlertInputView::fittedTextHeight() const
{
    // The height the text needs at the field's width, with no limit, as the field draws it.
    QTextDocument document;
    document.setDefaultFont(m_textView->font());
    document.setDocumentMargin(m_textView->document()->documentMargin());
    document.setDefaultTextOption(m_textView->document()->defaultTextOption());
    document.setTextWidth(m_textView->viewport()->width());
    document.setPlainText(m_textView->text());
    const QMargins margins = m_textView->contentsMargins();
    const double height = std::min<double>(document.size().height() + margins.top() + margins.bottom(), FLT_MAX);
    return height;
}

void TmvAlertInputView::textChanged()
{
    m_noteTextHeight = float(std::max(fittedTextHeight() + 5, 40.0));
    updateViewsFrame();
}

void TmvAlertInputView::updateViewsFrame()
{
    if (m_noteTextHeight == 0)
        m_noteTextHeight = 35;
    const double W = RQScreen::mainScreenBounds().width();
    const double boxWidth = W - 80;
    Frames f;
    f.titLa = QRectF(0, 20, boxWidth, 20);
    f.textView = QRectF(15, f.titLa.bottom() + 15, boxWidth - 30, m_noteTextHeight);
    f.qxbtn = QRectF(0, f.textView.bottom() + 25, boxWidth / 2 - 1, 40);
    f.okbtn = QRectF(f.qxbtn.right() + 1, f.qxbtn.top(), boxWidth - f.qxbtn.width() - 1, 40);
    const double boxHeight = f.okbtn.bottom();
    const QPointF centre(width() / 2.0, height() / 2.0 - 60);
    f.alertView = QRectF(centre.x() - boxWidth / 2, centre.y() - boxHeight / 2, boxWidth, boxHeight);
    m_frames = f;

    m_alertView->setGeometry(pixelFrame(f.alertView));
    m_titLa->setGeometry(pixelFrame(f.titLa));
    m_textView->setGeometry(pixelFrame(f.textView));
    m_qxbtn->setGeometry(pixelFrame(f.qxbtn));
    m_okbtn->setGeometry(pixelFrame(f.okbtn));
}

bool TmvAlertInputView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_shadowView && event->type() == QEvent::Paint) {
        QPainter painter(m_shadowView);
        QColor dim = RQColor::blackColor();
        dim.setAlphaF(kInputBackdropAlpha);
        painter.fillRect(m_shadowView->rect(), dim);
    } else if (watched == m_alertView && event->type() == QEvent::Paint) {
        QPainter painter(m_alertView);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(RQColor::whiteColor());
        painter.drawRoundedRect(QRectF(m_alertView->rect()), kInputCornerRadius, kInputCornerRadius);
        // The field's hairline border.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(RQColor::colorWithHexString(QStringLiteral("#E3E3E5")), 0.5));
        painter.drawRect(QRectF(m_textView->geometry()).adjusted(-0.25, -0.25, 0.25, 0.25));
    } else if ((watched == m_shadowView || watched == m_alertView)
               && event->type() == QEvent::MouseButtonRelease) {
        // A tap beside the buttons sends the keyboard away; the alert stays.
        m_textView->resignFirstResponder();
        return true;
    } else if ((watched == m_shadowView || watched == m_alertView) && event->type() == QEvent::MouseButtonPress) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_TmvAlertInputView.cpp"
