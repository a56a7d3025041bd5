#pragma once

#include <QWidget>

class QTextEdit;

// One text in large bold centred type on a white page over the whole key window; a tap anywhere
// fades it out. A text taller than the screen scrolls.
class FullScreenView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kTag = 10000;

    explicit FullScreenView(QWidget *parent = nullptr);

    // The window keeps the popup while it is shown; the caller keeps nothing.
    static FullScreenView *showWithText(const QString &text);

    void initilizer();
    QString contentText() const { return m_contentText; }
    void setContentText(const QString &text);
    // Covers the key window; a second call does nothing.
    void show();
    // Fades out and leaves the window half a second later; later taps change nothing.
    void disMiss();

    QTextEdit *textView() const { return m_textView; }
    // Whether the text scrolls (it is taller than the screen allows).
    bool isScrollEnabled() const { return m_scrollEnabled; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A release ends a tap only near its press: a drag (reading down a long text, choosing
    // words) leaves the page open.
    bool endsTap(const QPointF &globalRelease) const;
    QPointF m_pressedAt;
    bool m_pressed = false;

    QTextEdit *m_textView = nullptr;
    QString m_contentText;
    bool m_scrollEnabled = false;
    bool m_shown = false;
    bool m_dismissing = false;
};
