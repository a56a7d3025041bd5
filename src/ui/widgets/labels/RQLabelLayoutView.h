#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;

// A row of small tag labels, each sized to its text and 5 points apart, laid left to right or
// right to left (the first text then sits at the right edge).
class RQLabelLayoutView : public QWidget
{
    Q_OBJECT
public:
    enum LayoutDirection : quint64 { LeftToRight = 0, RightToLeft = 1 };

    explicit RQLabelLayoutView(QWidget *parent = nullptr);

    QList<QLabel *> labelArray() const { return m_labelArray; }
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    QFont textFont() const { return m_textFont; }
    void setTextFont(const QFont &font) { m_textFont = font; }
    quint64 layoutDirection() const { return m_layoutDirection; }
    void setLayoutDirection(quint64 direction);
    bool isEnabled() const { return m_enabled; }
    // Orange (enabled) or dark grey tags from now on, in the system font of 11 points; tags
    // already shown keep their look.
    void setEnabled(bool enabled);

    void setTextArray(const QStringList &texts);
    // Style per text: 0 (or none) a bordered tag in the text colour, 1 a light grey word 2 points
    // larger, any other number a plain label.
    void setTextArray(const QStringList &texts, const std::optional<QList<int>> &styles);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTags();

    QList<QLabel *> m_labelArray;
    QColor m_textColor;
    QFont m_textFont;
    quint64 m_layoutDirection = LeftToRight;
    bool m_enabled = true;
};
