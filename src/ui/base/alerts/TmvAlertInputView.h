#pragma once

#include "RQTextViewDelegate.h"

#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class TmvPlacehoderTextView;

// Asks for a free text in a white box above a dimmed backdrop: a title, a multi-line field with a
// placeholder whose height follows the text, and "取消" and "确定". "确定" hands the text to the
// completion block once; both buttons close the alert, which then deletes itself. An optional
// maximum length cuts longer text.
class TmvAlertInputView : public QWidget, public RQTextViewDelegate
{
    Q_OBJECT
public:
    using DoneBlock = std::function<void(const QString &text)>;
    // The alerts' tag: a forced navigation sweeps the alert away unanswered, so its answer never
    // reaches a screen the user has left.
    static constexpr qint64 kTag = 12345;

    // Where the parts lie, in points of the alert (the box) or of the box (its parts).
    struct Frames
    {
        QRectF alertView, titLa, textView, qxbtn, okbtn;
    };

    // Keyboard choice: 0 default, 1 URL, 2 number pad, 3 phone pad, anything else name and phone.
    TmvAlertInputView(const QString &title, const QString &placeholderText, qint64 type, const DoneBlock &block);

    // Covers the key window at once; a second call does nothing.
    void show();
    // Closes 0.3 s later (on the alerts' timing); later taps do nothing.
    void dismiss();
    void qxTap();
    void okTap();

    void textChanged();
    void updateViewsFrame();
    void textViewDidChangeSelection(RQTextView *textView);

    bool textViewShouldChangeTextInRange(RQTextView *textView, int location, int length, const QString &text) override;
    void textViewDidChange(RQTextView *textView) override;

    // The maximum number of characters; 0 or less: no maximum.
    int num() const { return m_num; }
    void setNum(int num) { m_num = num; }
    QWidget *shadowView();
    DoneBlock doneBlock() const { return m_doneBlock; }
    void setDoneBlock(const DoneBlock &block) { m_doneBlock = block; }

    double noteTextHeight() const { return m_noteTextHeight; }
    QString title() const { return m_title; }
    QString placeholderText() const { return m_placeholderText; }
    qint64 type() const { return m_type; }
    QWidget *alertView() const { return m_alertView; }
    QLabel *titLa() const { return m_titLa; }
    TmvPlacehoderTextView *textView() const { return m_textView; }
    QPushButton *qxbtn() const { return m_qxbtn; }
    QPushButton *okbtn() const { return m_okbtn; }
    Frames frames() const { return m_frames; }

    // The system keyboard type the choice gives (the values of RQTextField::KeyboardType).
    static qint64 keyboardTypeForChoice(qint64 type);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreatUI();
    double fittedTextHeight() const;

    float m_noteTextHeight = 0;
    QString m_title;
    QString m_placeholderText;
    qint64 m_type = 0;
    QPointer<QWidget> m_alertView;
    QLabel *m_titLa = nullptr;
    TmvPlacehoderTextView *m_textView = nullptr;
    QPushButton *m_qxbtn = nullptr;
    QPushButton *m_okbtn = nullptr;
    int m_num = 0;
    QPointer<QWidget> m_shadowView;
    DoneBlock m_doneBlock;
    Frames m_frames;
    bool m_shown = false;
    bool m_dismissing = false;
};
