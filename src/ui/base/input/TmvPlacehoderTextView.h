#pragma once

#include "RQTextView.h"

#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>


// The multi-line input of the text-input alert. Its placeholder is a second, inert text view laid
// exactly over it with the same font, insets and alignment, so the placeholder wraps and scrolls
// as typed text would. It draws no frame: its text area follows the input's, whatever frame the
// input is given. It shows exactly while the input is empty.
class TmvPlacehoderTextView : public RQTextView
{
    Q_OBJECT
public:
    explicit TmvPlacehoderTextView(QWidget *parent = nullptr);

    QPlainTextEdit *placeholderView() const { return m_placeholderView; }
    void setPlaceholderView(QPlainTextEdit *view) { m_placeholderView = view; }
    QString placeholder() const override;
    void setPlaceholder(const QString &placeholder);

    void setTextAlignment(Qt::Alignment alignment);
    // Space around the text area (both views alike).
    void setContentInset(const QMargins &inset);
    // The vertical scroll position.
    void setContentOffset(int offset);
    // Space between the text area's edge and the text.
    void setTextContainerInset(double inset);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void setUpPlaceholderView();
    void layOutPlaceholderView();
    void textDidChange();

    QPointer<QPlainTextEdit> m_placeholderView;
};
