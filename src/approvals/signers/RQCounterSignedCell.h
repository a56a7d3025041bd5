#pragma once

#include "BaseTableViewCell.h"
#include "RQTextFieldDelegate.h"

#include <functional>

class BaseImageView;
class QLabel;
class RQTextField;

// A signer row: style 1 a title with a mark, style 2 adds the department line, style 3 is a
// title with a text field and no mark. The field's text goes to callBack when editing ends.
class RQCounterSignedCell : public BaseTableViewCell, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    enum ShowStyle { StyleMark = 1, StyleContent = 2, StyleField = 3 };

    explicit RQCounterSignedCell(QWidget *parent = nullptr);

    void setContent(const QString &content, qint64 showStyle);
    void setIsSelect(bool select);
    bool isSelect() const { return m_isSelect; }
    void setCallBack(std::function<void(const QString &text)> callBack) { m_callBack = std::move(callBack); }

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *contentLable() const { return m_contentLable; }
    RQTextField *contentTextfield() const { return m_contentTextfield; }
    BaseImageView *tailImageView() const { return m_tailImageView; }

    // Return ends the edit; the end of an edit hands the text to callBack.
    bool textFieldShouldReturn(RQTextField *textField) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_contentLable = nullptr;
    RQTextField *m_contentTextfield = nullptr;
    BaseImageView *m_tailImageView = nullptr;
    bool m_isSelect = false;
    qint64 m_showStyle = StyleMark;
    std::function<void(const QString &)> m_callBack;
};
