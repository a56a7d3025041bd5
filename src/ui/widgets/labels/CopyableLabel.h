#pragma once

#include <QColor>
#include <QLabel>
#include <QPointer>

#include <QMenu>

// A label that offers a copy menu when tapped; copying puts its text on the clipboard. While
// the menu shows, the text is highlighted in blue.
class CopyableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CopyableLabel(QWidget *parent = nullptr);
    CopyableLabel(const QString &text, QWidget *parent = nullptr);

    bool isFirstResponder() const { return m_firstResponder; }
    bool becomeFirstResponder();
    void resignFirstResponder();
    bool isHighlighted() const { return m_highlighted; }
    QColor highlightedTextColor() const { return m_highlightedTextColor; }
    // The copy menu while it shows, else null.
    QMenu *copyMenu() const;
    // Puts the text on the clipboard and lets go.
    void copy();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void initilizer();
    void setHighlighted(bool highlighted);
    void notificationMenuWillHide();

    bool m_firstResponder = false;
    bool m_highlighted = false;
    QColor m_textColor;
    QColor m_highlightedTextColor{0, 125, 255};
    QPointer<QMenu> m_menu;
};
