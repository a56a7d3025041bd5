#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QString>
#include <functional>

class QScrollBar;

// The application's style over the platform's: scroll bars are a phone's thin indicator laid over
// the content's right (or bottom) edge, shown while the user moves the content and hidden at rest, with
// no arrows, groove or context menu. A line of text too long for its place ends in an ellipsis,
// as a phone's labels and buttons do, instead of being cut. Push buttons a screen does not paint
// itself are a phone's flat buttons (a title in the tint colour, dimmed while pressed; no bevel,
// border or focus frame), check boxes are a phone's round check mark, and lists have no frame
// and no hover or focus box. Text fields are a phone's rounded fields: a hairline round the
// white field, no focus ring, and a field coming into focus keeps its caret where it was
// instead of selecting its text.
class RQPhoneStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Thickness of the band a scroll bar takes over the content, and of the bar drawn in it.
    static constexpr int kBandWidth = 6;
    static constexpr int kIndicatorWidth = 3;
    // How long the indicator stays after the content last moved.
    static constexpr int kShownMs = 700;
    // A move of the content this long after the user last dragged or turned the wheel counts as
    // the user's; other moves (a list laid out anew, a screen scrolling a field into view) show
    // no indicator.
    static constexpr int kUserMotionMs = 1000;
    // The corner radius of a text field.
    static constexpr int kFieldRadius = 5;
    // The title colour of a flat button whose colour no one set.
    static QColor tintColor() { return QColor(0, 122, 255); }

    RQPhoneStyle();

    // The round check mark into `rect`: a grey ring, or a tint-filled disc with a white tick when
    // ticked. Also for controls that draw their box themselves.
    static void drawCheckMark(QPainter *painter, const QRectF &rect, bool ticked, bool enabled = true);

    // The rounded text field into `rect`: white (grey when disabled) with a hairline round it.
    static void drawTextField(QPainter *painter, const QRectF &rect, bool enabled = true);

    // Makes this the application's style (once; the application owns it).
    static void install();
    // Whether the bar's indicator is on show.
    static bool isIndicatorShown(const QScrollBar *bar);
    // Forgets the user's last drag or wheel turn: what moves next is the screen's own doing
    // until the user moves something again (tests start from rest with it).
    static void forgetUserMotion();
    // Told of every part of a control left to the platform's desktop style (a button's bevel, a
    // text field's frame, a focus ring, a combo or spin box): a phone screen shows none. An
    // empty function: nobody is told.
    using DesktopPieceObserver = std::function<void(const QWidget *widget, const QString &piece)>;
    static void setDesktopPieceObserver(DesktopPieceObserver observer);

    void polish(QWidget *widget) override;
    using QProxyStyle::polish;
    void unpolish(QWidget *widget) override;
    using QProxyStyle::unpolish;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &pos,
                                     const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    QObject *m_inputWatcher = nullptr;
};
