#pragma once

#include "BaseTableViewCell.h"
#include "RQTextFieldDelegate.h"

#include <functional>
#include <QPointer>

#include <QLineEdit>
#include <QPushButton>

class XKeyboardTextField;

// One typed field of a bill: its name and an input line. Plain text is handed on at every
// change; amounts and numbers when editing ends, rounded to two decimals (numbers to whole ones;
// an empty or unreadable amount ends as zero).
// Amounts and numbers type on the application's number keypad; a minus sign only while an
// adjustment bill is open (the keypad then offers it too).
class RQBillTailTextFieldCell : public BaseTableViewCell, private RQTextFieldDelegate
{
    Q_OBJECT
public:
    using ChangeText = std::function<void(RQBillTailTextFieldCell *cell, const QString &text)>;
    // The same report with its moment: 1 while typing (plain text only), 2 when editing ends.
    using ChangeTextStatus = std::function<void(RQBillTailTextFieldCell *cell, const QString &text, qint64 status)>;
    enum ChangeStatus : qint64 { StatusTyping = 1, StatusEnded = 2 };

    explicit RQBillTailTextFieldCell(QWidget *parent = nullptr);
    ~RQBillTailTextFieldCell() override;

    void setLeftContent(const QString &name);
    void setTailContent(const QString &text);
    // A non-empty hint replaces the field's own and is drawn in the name's colour; an empty one
    // leaves the hint as it is.
    void setPlaceholder(const QString &placeholder);
    // 0: plain text; 1: decimal amount; 2: whole number.
    void setShowDecimalPad(bool show, bool wholeNumber = false);
    void setFillLength(qint64 length);
    void setChangeText(ChangeText changeText) { m_changeText = std::move(changeText); }
    void setChangeTextStatus(ChangeTextStatus changeText) { m_changeTextStatus = std::move(changeText); }
    void setColumnCode(const QString &code) { m_columnCode = code; }
    QString columnCode() const { return m_columnCode; }

    // The scan button beside the field (the invoice code of a bill line).
    void setScanHandler(std::function<void(RQBillTailTextFieldCell *cell)> handler);
    QPushButton *scanButton() const { return m_scanButton; }

    QLineEdit *tailTextFiled() const;
    QString leftContent() const;
    // Where the field's hint text stands, in the field's coordinates: while the field is edited
    // it ends short of the cursor, which stands where a typed value ends.
    QRect placeholderRect() const;

    // The text the field hands on when editing ends: amounts rounded to two decimals.
    static QString normalizedText(const QString &text, bool decimal, bool wholeNumber);

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A text too long for the field shows its start ending in "…" while it is not edited.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutFields();
    void paintPlaceholder();
    void setHintDrawnByCell(bool drawn);
    QRect placeholderArea() const;
    Qt::Alignment hintAlignment() const;
    bool textFieldShouldReturn(RQTextField *textField) override;
    void beginEditing();
    void updateValidator();
    void report(const QString &text, qint64 status);

    QPointer<QLabel> m_headLabel;
    QPointer<XKeyboardTextField> m_field;
    QPointer<QPushButton> m_scanButton;
    // The zero the field showed before editing cleared it, put back when nothing is typed.
    QString m_clearedZero;
    ChangeText m_changeText;
    ChangeTextStatus m_changeTextStatus;
    // The length of the text before the change being typed: a plain text already past its limit
    // stays until the user shortens it.
    qsizetype m_shownLength = 0;
    QString m_columnCode;
    bool m_decimal = false;
    bool m_wholeNumber = false;
    bool m_filling = false;
    // A hint the owner gave reads in the name's colour.
    bool m_placeholderInNameColour = false;
    // While the field is edited the cell draws its hint (the line edit's own would lie under
    // the cursor), in the colour the line edit would use.
    bool m_hintDrawnByCell = false;
    bool m_hintPaletteWasSet = false;
    bool m_composing = false;
    QColor m_hintColour;
    // Until the owner sets its own, a field takes 9 characters (an amount 9 digits before its point).
    qint64 m_fillLength = 9;
};
