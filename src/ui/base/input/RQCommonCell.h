#pragma once

#include "CommonTableViewCell.h"
#include "RQTextFieldDelegate.h"
#include "RQTextViewDelegate.h"

#include <QPointer>

class DispersionAlignLabel;
class PlaceholderTextView;
class QLabel;
class RQCommonCellDelegate;
class XKeyboardTextField;

// A form row built from a preset number: a caption on the left and, on the right, a value label
// (a choice made elsewhere), a single-line input, a multi-line input with a counter, or a value
// that the keyboard icon turns into typing (a city typed by hand). The row applies its field's
// input rules (amounts, flight and train numbers, lengths) to every key and reports every change.
class RQCommonCell : public CommonTableViewCell, public RQTextFieldDelegate, public RQTextViewDelegate
{
    Q_OBJECT
public:
    enum CellType : quint64 {
        CellTypePlain = 0,
        CellTypeChoice = 1,
        CellTypeChoice2 = 2,
        CellTypeChoiceWithIndicator = 3,
        CellTypeLongText = 4,
        CellTypeTextInput = 5,
        CellTypeValueWithKeyboard = 6,
        CellTypeTypingValue = 7,
    };

    explicit RQCommonCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);

    QLabel *leftImageView() const { return m_leftImageView; }
    QLabel *rightImageView() const { return m_rightImageView; }
    DispersionAlignLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }
    XKeyboardTextField *textField() const { return m_textField; }
    PlaceholderTextView *textView() const { return m_textView; }
    QLabel *wordCountLabel() const { return m_wordCountLabel; }

    quint64 cellType() const { return m_cellType; }
    void setCellType(quint64 type);
    qint64 initializationType() const { return m_initializationType; }
    void setInitializationType(qint64 type);

    QString content() const { return m_content; }
    void setContent(const QString &content);
    QString leftContent() const { return m_leftContent; }
    void setLeftContent(const QString &content);
    QString rightContent() const { return m_rightContent; }
    void setRightContent(const QString &content);
    QString rightPlaceholder() const { return m_rightPlaceholder; }
    void setRightPlaceholder(const QString &placeholder);
    void textFieldPlaceholder(const QString &placeholder);

    double cellHeight() const { return m_cellHeight; }
    quint64 maxLength() const { return m_maxLength; }
    void setMaxLength(quint64 maxLength) { m_maxLength = maxLength; }
    RQCommonCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQCommonCellDelegate *delegate) { m_delegate = delegate; }
    bool didUpdateConstraints() const { return m_didUpdateConstraints; }

    void caculateNumberOfWordsWithText(const QString &text);
    void updateConstraints();

    // The right image is tappable in kinds 6 and 7.
    bool isRightImageTappable() const { return m_rightImageTappable; }
    // Whether the value side shows the value (dark) or the placeholder (grey).
    QColor rightLabelColor() const;

    // RQTextFieldDelegate
    bool textFieldShouldChangeCharactersInRange(RQTextField *textField, int location, int length,
                                                const QString &replacement) override;
    bool textFieldShouldReturn(RQTextField *textField) override;
    void textFieldDidEndEditing(RQTextField *textField) override;
    // RQTextViewDelegate
    bool textViewShouldChangeTextInRange(RQTextView *textView, int location, int length, const QString &text) override;
    void textViewDidChange(RQTextView *textView) override;

    QSize sizeHint() const override { return QSize(375, 44); }

public slots:
    void rightImageViewTapped();

protected:
    void layoutSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void textFieldTextChanged();
    bool isMoneyPreset() const;
    void setRightImage(const QString &name);
    void setLeftImage(const QString &name);
    void setRightLabelColor(const QColor &color);

    QLabel *m_leftImageView = nullptr;
    QLabel *m_rightImageView = nullptr;
    DispersionAlignLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
    XKeyboardTextField *m_textField = nullptr;
    PlaceholderTextView *m_textView = nullptr;
    QLabel *m_wordCountLabel = nullptr;

    quint64 m_cellType = 0;
    qint64 m_initializationType = 0;
    QString m_content;
    QString m_leftContent;
    QString m_rightContent;
    QString m_rightPlaceholder;
    double m_cellHeight = 0;
    quint64 m_maxLength = 0;
    RQCommonCellDelegate *m_delegate = nullptr;
    bool m_didUpdateConstraints = false;
    bool m_rightImageTappable = false;

    // The layout rules fixed by the first constraint update.
    bool m_captionInBand = false;
    double m_leftImageWidth = 0;
    double m_leftImageHeight = 0;
    int m_captionGap = 15;
};
