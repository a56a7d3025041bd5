#pragma once

#include "RQAttributedString.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class LayoutLeftRightLabelViewDelegate;
class QLabel;

// A column of caption-value rows: a short caption spread across a fixed caption column and a
// wrapping value (or a tappable text button) beside it. Rows are stacked, each as tall as its
// text, and the view takes the height the rows need.
class LayoutLeftRightLabelView : public QWidget
{
    Q_OBJECT
public:
    explicit LayoutLeftRightLabelView(QWidget *parent = nullptr);

    using Row = std::pair<QWidget *, QWidget *>;

    void addLeftLabelText(const QString &left, const QString &right);
    void addLeftLabelText(const QString &left, const QString &right, const std::optional<QColor> &rightColor);
    void addLeftLabelText(const QString &left, const QString &right, const std::optional<QFont> &rightFont,
                          const std::optional<QColor> &rightColor);
    // The full form: the added (caption, value) pair, or nothing when no row was added.
    std::optional<Row> addLeftLabelText(const QString &left, const QString &right, const std::optional<QFont> &leftFont,
                                        const std::optional<QColor> &leftColor, const std::optional<QFont> &rightFont,
                                        const std::optional<QColor> &rightColor);
    void addLeftLabelAttributedText(const QString &left, const RQAttributedString &right);

    // A value that is a text button calling the action (in the target's context) when tapped.
    void addLeftLabelText(const QString &left, const QString &buttonText, QObject *target, std::function<void()> action);
    void addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QColor> &rightColor,
                          QObject *target, std::function<void()> action);
    void addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QFont> &rightFont,
                          const std::optional<QColor> &rightColor, QObject *target, std::function<void()> action);
    void addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QFont> &leftFont,
                          const std::optional<QColor> &leftColor, const std::optional<QFont> &rightFont,
                          const std::optional<QColor> &rightColor, QObject *target, std::function<void()> action);

    // true: lay the rows out now; false: at the next layout pass.
    void setNeedsLayoutUI(bool now);
    void layoutSubviewsUI();

    void removeLeftViewsAndRightViews();
    void removeLeftView(QWidget *view);
    void removeRightView(QWidget *view);
    QList<QWidget *> leftViews() const { return m_leftViewList; }
    QList<QWidget *> rightViews() const { return m_rightViewList; }
    bool isEmptyLabelView() const { return m_leftViewList.isEmpty() && m_rightViewList.isEmpty(); }

    LayoutLeftRightLabelViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(LayoutLeftRightLabelViewDelegate *delegate) { m_delegate = delegate; }

    bool isHiddenCurrentViewWhenRightViewNoText = true;
    bool leftDispersionAlign = true;
    QFont leftTextFont;
    QFont rightTextFont;
    QColor leftTextColor;
    QColor rightTextColor;
    double verticalSpacing = 5;
    double leftViewOriginX = 15;
    double leftViewWidth = 70;
    double rightViewOriginX = 100;
    double rightViewRightMargin = 15;

    void setLeftTextFont(const QFont &font) { leftTextFont = font; }
    void setRightTextFont(const QFont &font) { rightTextFont = font; }

signals:
    void didEndLayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initilizer();
    QLabel *addCaption(const QString &left, const std::optional<QFont> &font, const std::optional<QColor> &color);

    QList<QWidget *> m_leftViewList;
    QList<QWidget *> m_rightViewList;
    LayoutLeftRightLabelViewDelegate *m_delegate = nullptr;
    bool m_layoutPending = false;
    bool m_inLayout = false;
};
