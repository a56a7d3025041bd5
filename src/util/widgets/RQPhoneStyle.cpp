/*
 * Draws and measures controls in a phone's manner on top of the platform style, passing on
 * whatever it does not handle. An event filter on the application notes the time of the user's
 * last drag or wheel turn in one shared clock. A handler that polish attaches to each scroll bar
 * reads that clock when the bar's value changes, and raises a property on the bar which a timer
 * lowers again. drawComplexControl reads the property to decide whether to paint the thumb.
 * Geometry and hit testing share sliderRect with the painting, so the thumb is grabbed where it is
 * drawn.
 */
#include "RQPhoneStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QStyleOptionSlider>

namespace {
constexpr int kSliderMinimum = 24;
// Dynamic property on each scroll bar, true while its indicator is up. The handlers set in polish
// write it; drawComplexControl and isIndicatorShown read it.
constexpr char kShownProperty[] = "rqIndicatorShown";

// One observer serves every instance of the style, which lets the static setter work before or
// after install. It starts out empty, and reportDesktopPiece then does nothing.
RQPhoneStyle::DesktopPieceObserver &desktopPieceObserver()
{
    static RQPhoneStyle::DesktopPieceObserver observer;
    return observer;
}

void reportDesktopPiece(const QWidget *widget, const char *piece)
{
    if (const RQPhoneStyle::DesktopPieceObserver &observer = desktopPieceObserver())
        observer(widget, QString::fromLatin1(piece));
}

// The name of a primitive that is a desktop piece when the platform's style draws it, or null.
const char *desktopPrimitive(QStyle::PrimitiveElement element, const QStyleOption *option)
{
    switch (element) {
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_PanelButtonBevel:
    case QStyle::PE_FrameButtonBevel:
    case QStyle::PE_FrameDefaultButton:
        return "a button's bevel";
    case QStyle::PE_FrameLineEdit:
        return "a text field's frame";
    case QStyle::PE_PanelLineEdit:
        // A field without a frame has line width 0 and is only a filled background, so it does not
        // count as a desktop piece.
        if (const auto *field = qstyleoption_cast<const QStyleOptionFrame *>(option); field && field->lineWidth > 0)
            return "a text field's frame";
        return nullptr;
    case QStyle::PE_FrameFocusRect:
        return "a focus ring";
    default:
        return nullptr;
    }
}

// When the user last dragged (a move with a button or finger down) or turned the wheel.
QElapsedTimer &userMotionClock()
{
    static QElapsedTimer clock;
    return clock;
}

// The clock is invalid until the first drag or wheel turn and again after forgetUserMotion; both
// count as no recent motion. With the limit at 1000 ms, a move 900 ms after the last drag is the
// user's and one at 1100 ms is not.
bool userMovedLately()
{
    const QElapsedTimer &clock = userMotionClock();
    return clock.isValid() && clock.elapsed() <= RQPhoneStyle::kUserMotionMs;
}

// Watches the application's input for the user's drags, and text fields coming into focus.
class PhoneInputWatcher : public QObject
{
public:
    using QObject::QObject;

    // Installed on the application, this sees the events of its objects before they do, so it must
    // stay cheap and return false for whatever it only observes. The one event it may swallow is a
    // line edit's focus-in.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            // A move with no button held is mere hovering and must not count as a drag.
            if (static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton)
                userMotionClock().start();
            break;
        case QEvent::Wheel:
        case QEvent::TouchUpdate:
            userMotionClock().start();
            break;
        case QEvent::FocusIn:
            return refocusWithoutSelecting(watched, static_cast<QFocusEvent *>(event));
        default:
            break;
        }
        return false;
    }

private:
    // A line edit reached by the keyboard's next and previous keys (or the desktop's Tab) would
    // select its whole text: a phone's field keeps its caret. The field hears the same focus
    // with a reason that selects nothing.
    bool refocusWithoutSelecting(QObject *watched, QFocusEvent *event)
    {
        // The substitute event sent below passes through this same filter, and the flag lets it go
        // straight on to the field.
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || m_refocusing)
            return false;
        const Qt::FocusReason reason = event->reason();
        // Focus given by a click or by code keeps its own reason and is delivered untouched.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return false;
        m_refocusing = true;
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        // sendEvent delivers before it returns, so the event can live on the stack and the flag
        // covers exactly this delivery. Returning true afterwards stops the original event, and
        // the field handles a single focus-in.
        QCoreApplication::sendEvent(field, &plain);
        m_refocusing = false;
        return true;
    }

    bool m_refocusing = false;
};

// Thumb rectangle in the option's coordinates, its length being the visible page's share of the
// whole content. With a 400 pixel bar, values 0 to 1200 and a page of 400, the thumb is 400 * 400
// / (1200 + 400) = 100 long. At position 600 it starts halfway along the 300 pixels left over, at
// 150. With an empty range the thumb fills the bar.
QRect sliderRect(const QStyleOptionSlider *bar)
{
    const bool vertical = bar->orientation == Qt::Vertical;
    const int length = vertical ? bar->rect.height() : bar->rect.width();
    const int range = bar->maximum - bar->minimum;
    int sliderLength = length;
    if (range > 0) {
        const qint64 page = qMax(1, bar->pageStep);
        // The product is taken in 64 bits because a long document's page times the bar length can
        // exceed an int.
        sliderLength = int(qint64(length) * page / (range + page));
        // A range of 40000 in the example above would give a 3 pixel thumb, which is raised to 24.
        // The inner qMin keeps the lower bound from passing the upper one on a bar shorter than 24
        // pixels.
        sliderLength = qBound(qMin(kSliderMinimum, length), sliderLength, length);
    }
    const int start = QStyle::sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      length - sliderLength, bar->upsideDown);
    return vertical ? QRect(bar->rect.x(), bar->rect.y() + start, bar->rect.width(), sliderLength)
                    : QRect(bar->rect.x() + start, bar->rect.y(), sliderLength, bar->rect.height());
}
} // namespace

void RQPhoneStyle::forgetUserMotion()
{
    userMotionClock().invalidate();
}

RQPhoneStyle::RQPhoneStyle()
    : m_inputWatcher(new PhoneInputWatcher(this))
{
    // The watcher needs an application object to listen to. It is a child of the style, so it is
    // destroyed with it, and Qt then drops it from the application's filters.
    if (qApp)
        qApp->installEventFilter(m_inputWatcher);
}

void RQPhoneStyle::install()
{
    // The check keeps repeated calls from replacing the style and its input watcher.
    if (!qobject_cast<RQPhoneStyle *>(QApplication::style()))
        QApplication::setStyle(new RQPhoneStyle);
}

void RQPhoneStyle::setDesktopPieceObserver(DesktopPieceObserver observer)
{
    desktopPieceObserver() = std::move(observer);
}

bool RQPhoneStyle::isIndicatorShown(const QScrollBar *bar)
{
    return bar && bar->property(kShownProperty).toBool();
}

void RQPhoneStyle::drawTextField(QPainter *painter, const QRectF &rect, bool enabled)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(QColor(204, 204, 204), 1));
    painter->setBrush(enabled ? QColor(Qt::white) : QColor(242, 242, 242));
    // Half a pixel of inset centres the 1 pixel pen on the outermost pixels, so the hairline stays
    // inside the rectangle and is not clipped.
    painter->drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kFieldRadius, kFieldRadius);
    painter->restore();
}

void RQPhoneStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    // A tap on a scrolling view (a list, a sheet) never takes the keyboard focus from the field
    // being typed, nor hands it to the next field when the view goes away.
    if (auto *scroll = qobject_cast<QScrollArea *>(widget))
        scroll->setFocusPolicy(Qt::NoFocus);
    // A phone's lists and scrolling views have no frame around them (a text view's frame is
    // its field, drawn as one).
    if (auto *view = qobject_cast<QAbstractScrollArea *>(widget)) {
        const bool textView = qobject_cast<QTextEdit *>(widget) || qobject_cast<QPlainTextEdit *>(widget);
        // Only the default styled panel is removed; another frame shape chosen by a screen stays.
        if (!textView && view->frameShape() == QFrame::StyledPanel)
            view->setFrameShape(QFrame::NoFrame);
    }
    auto *bar = qobject_cast<QScrollBar *>(widget);
    // A widget can be polished more than once. The named timer marks a bar that is already wired,
    // and without this check each polish would add another timer and another pair of handlers.
    if (!bar || bar->findChild<QTimer *>(QStringLiteral("indicatorTimer"), Qt::FindDirectChildrenOnly))
        return;
    // The indicator shows while the user moves the content and goes a moment after it stops; a
    // move the screen makes by itself (a list laid out anew, a field scrolled into view) shows
    // nothing, unless the indicator is up already.
    auto *timer = new QTimer(bar);
    timer->setObjectName(QStringLiteral("indicatorTimer"));
    timer->setSingleShot(true);
    timer->setInterval(kShownMs);
    QObject::connect(timer, &QTimer::timeout, bar, [bar] {
        bar->setProperty(kShownProperty, false);
        bar->update();
    });
    QObject::connect(bar, &QAbstractSlider::valueChanged, timer, [bar, timer] {
        // A change is ignored only when all three hold: the thumb is not held, the indicator is
        // not already up, and the user has not moved anything lately.
        if (!bar->isSliderDown() && !bar->property(kShownProperty).toBool() && !userMovedLately())
            return;
        bar->setProperty(kShownProperty, true);
        // Starting a running timer begins its interval again, so the 700 ms count from the last
        // move: changes at 0 and 500 ms hide the indicator at 1200 ms.
        timer->start();
        bar->update();
    });
}

void RQPhoneStyle::unpolish(QWidget *widget)
{
    // Only the shown mark is cleared. The timer and its handlers stay on the bar, and a later
    // polish finds them and adds none.
    if (auto *bar = qobject_cast<QScrollBar *>(widget))
        bar->setProperty(kShownProperty, false);
    QProxyStyle::unpolish(widget);
}

int RQPhoneStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarExtent:
        return kBandWidth;
    // The bar lies over the content instead of taking a strip beside it.
    case PM_ScrollView_ScrollBarOverlap:
        // The overlap equals the extent, so the strip taken from the content is 6 - 6 = 0 pixels.
        // Change the two together.
        return kBandWidth;
    case PM_ScrollView_ScrollBarSpacing:
        return 0;
    case PM_ScrollBarSliderMin:
        return kSliderMinimum;
    // A pressed or ticked flat button keeps its title where it is.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 0;
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return 20;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int RQPhoneStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_ScrollBar_Transient:
        return 1;
    case SH_ScrollBar_ContextMenu:
        return 0;
    case SH_ScrollBar_LeftClickAbsolutePosition:
        // A press beside the thumb moves by a page instead of jumping to the pressed place.
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

QRect RQPhoneStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                                   const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, sub, widget);
    // The thumb and the two page areas divide the bar without gap or overlap. For a vertical bar
    // of 400 pixels with the thumb on rows 150 to 249, the page areas are rows 0 to 149 and 250 to
    // 399. With the thumb at an end, the area on that side is empty.
    const QRect slider = sliderRect(bar);
    const bool vertical = bar->orientation == Qt::Vertical;
    switch (sub) {
    case SC_ScrollBarSlider:
        return slider;
    case SC_ScrollBarGroove:
        return bar->rect;
    case SC_ScrollBarSubPage:
        return vertical ? QRect(bar->rect.topLeft(), QPoint(bar->rect.right(), slider.top() - 1))
                        : QRect(bar->rect.topLeft(), QPoint(slider.left() - 1, bar->rect.bottom()));
    case SC_ScrollBarAddPage:
        return vertical ? QRect(QPoint(bar->rect.left(), slider.bottom() + 1), bar->rect.bottomRight())
                        : QRect(QPoint(slider.right() + 1, bar->rect.top()), bar->rect.bottomRight());
    default:
        // No arrow buttons at either end.
        return {};
    }
}

QStyle::SubControl RQPhoneStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                       const QPoint &pos, const QWidget *widget) const
{
    if (control != CC_ScrollBar)
        return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    // Tests the same rectangles that subControlRect reports, so presses agree with the layout. An
    // empty page area contains no point and cannot be hit.
    for (SubControl sub : {SC_ScrollBarSlider, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
        if (subControlRect(control, option, sub, widget).contains(pos))
            return sub;
    }
    return SC_None;
}

void RQPhoneStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                                const QString &text, QPalette::ColorRole textRole) const
{
    QString shown = text;
    // Text that wraps or already has line breaks is left alone, since shortening it as one line
    // would lose the later lines. The width is measured in the painter's current font, so the font
    // must be set before this call.
    if (!(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n')) && rect.width() > 0) {
        const QFontMetrics metrics(painter->font());
        if (metrics.horizontalAdvance(text) > rect.width())
            shown = metrics.elidedText(text, Qt::ElideRight, rect.width(), flags & Qt::TextShowMnemonic);
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, shown, textRole);
}

void RQPhoneStyle::drawCheckMark(QPainter *painter, const QRectF &box, bool ticked, bool enabled)
{
    // The disc takes the shorter side and is centred, so a box that is not square still gets a
    // circle.
    const double side = qMin(box.width(), box.height());
    const QRectF disc(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor tint = tintColor();
    if (!enabled)
        tint.setAlphaF(0.4);
    if (ticked) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawEllipse(disc);
        QPainterPath tick;
        // The tick's points are fractions of the side, so it scales with the disc. For a side of
        // 18 it starts about 4.9 across and 9.4 down, and the pen is 18 / 10 = 1.8 wide; below a
        // side of 15 the pen stays at 1.5.
        tick.moveTo(disc.left() + side * 0.27, disc.top() + side * 0.52);
        tick.lineTo(disc.left() + side * 0.44, disc.top() + side * 0.68);
        tick.lineTo(disc.left() + side * 0.74, disc.top() + side * 0.35);
        painter->setPen(QPen(Qt::white, qMax(1.5, side / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(tick);
    } else {
        painter->setPen(QPen(QColor(199, 199, 204), 1.2));
        painter->setBrush(Qt::white);
        // The inset is half the 1.2 pen, which keeps the ring's outer edge on the disc's edge.
        painter->drawEllipse(disc.adjusted(0.6, 0.6, -0.6, -0.6));
    }
    painter->restore();
}

void RQPhoneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    switch (element) {
    // Flat buttons: no panel, bevel, default frame or focus frame.
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_FrameButtonBevel:
    case PE_FrameDefaultButton:
    case PE_FrameFocusRect:
        // The focus frame is dropped for every widget, but bevels only for push buttons. Another
        // widget's bevel goes on to the platform style and is reported to the observer first.
        if (qobject_cast<const QPushButton *>(widget) || element == PE_FrameFocusRect)
            return;
        break;
    // Tool buttons are flat tiles: no raised box under the pointer.
    case PE_PanelButtonTool:
    case PE_FrameButtonTool:
        return;
    case PE_PanelItemViewItem: {
        // Lists show the chosen row, never a hover or focus box.
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            // The option is const and belongs to the caller, so the states are cleared on a copy.
            QStyleOptionViewItem plain(*item);
            plain.state &= ~(State_MouseOver | State_HasFocus);
            QProxyStyle::drawPrimitive(element, &plain, painter, widget);
            return;
        }
        break;
    }
    // A text field: the rounded field (nothing more when the field has no frame); no focus ring.
    case PE_PanelLineEdit:
        if (const auto *field = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            if (field->lineWidth > 0)
                drawTextField(painter, field->rect, field->state & State_Enabled);
            else
                painter->fillRect(field->rect, field->palette.brush(QPalette::Base));
            return;
        }
        break;
    case PE_FrameLineEdit:
        // The panel case above already draws the hairline together with the background; a frame
        // drawn here would double it.
        return;
    case PE_IndicatorCheckBox:
        // A partly checked box is drawn as ticked. The 1 pixel inset turns the 20 pixel indicator
        // into a disc of 18.
        drawCheckMark(painter, QRectF(option->rect).adjusted(1, 1, -1, -1), option->state & (State_On | State_NoChange),
                      option->state & State_Enabled);
        return;
    default:
        break;
    }
    if (const char *piece = desktopPrimitive(element, option))
        reportDesktopPiece(widget, piece);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void RQPhoneStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    if (element == CE_PushButtonLabel && qobject_cast<const QPushButton *>(widget)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // A title whose colour no one set takes the tint; a pressed or disabled one is dimmed.
            QStyleOptionButton flat(*button);
            QColor title = flat.palette.color(QPalette::ButtonText);
            // A title counts as unset when it equals the application palette's button text colour.
            // A widget under a style sheet is left out, so a sheet that names that very colour
            // keeps it.
            if (title == QApplication::palette().color(QPalette::ButtonText) && !widget->testAttribute(Qt::WA_StyleSheet))
                title = tintColor();
            if (!(flat.state & State_Enabled))
                title = QColor(199, 199, 204);
            else if (flat.state & State_Sunken)
                title.setAlphaF(title.alphaF() * 0.3);
            // The platform style picks the colour group from the button's state, so the title is
            // set in all three. The disabled grey and the pressed dimming then come out as
            // computed above.
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                flat.palette.setColor(group, QPalette::ButtonText, title);
            // The dimming already shows the press, so the base style gets the label as not pressed
            // and adds no effect of its own.
            flat.state &= ~State_Sunken;
            QProxyStyle::drawControl(element, &flat, painter, widget);
            return;
        }
    }
    // A text view's frame is a field like a line edit's.
    if (element == CE_ShapedFrame && (qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget))) {
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            // Line shapes and frameless text views fall through to the platform style; only the
            // shapes that draw a box become a field.
            if (frame->frameShape == QFrame::StyledPanel || frame->frameShape == QFrame::Panel
                || frame->frameShape == QFrame::WinPanel || frame->frameShape == QFrame::Box) {
                drawTextField(painter, frame->rect, frame->state & State_Enabled);
                return;
            }
        }
    }
    if (element == CE_ItemViewItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
            QStyleOptionViewItem plain(*item);
            plain.state &= ~(State_MouseOver | State_HasFocus);
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void RQPhoneStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control != CC_ScrollBar || !bar) {
        // Combo and spin boxes are reported but still drawn by the platform style, so the observer
        // changes nothing on the screen.
        if (control == CC_ComboBox || control == CC_SpinBox)
            reportDesktopPiece(widget, control == CC_ComboBox ? "a combo box" : "a spin box");
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // At rest nothing is drawn; after a move, or while the thumb is held, the indicator shows.
    const bool moving = widget && widget->property(kShownProperty).toBool();
    const bool shown = moving || (bar->state & State_Sunken);
    // A bar with nothing to scroll paints no thumb even while its shown property is set.
    if (!shown || bar->maximum <= bar->minimum)
        return;
    QRectF slider = sliderRect(bar);
    // The thumb is centred in its band: (6 - 3) / 2 = 1.5 pixels are taken off each long side and
    // 2 off each end. The corner radius, half the thickness, rounds the ends fully.
    const double inset = (kBandWidth - kIndicatorWidth) / 2.0;
    slider = bar->orientation == Qt::Vertical ? slider.adjusted(inset, 2, -inset, -2) : slider.adjusted(2, inset, -2, -inset);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 90));
    painter->drawRoundedRect(slider, kIndicatorWidth / 2.0, kIndicatorWidth / 2.0);
    painter->restore();
}

#include "moc_RQPhoneStyle.cpp"
