/*
 * Draws one row that serves as a choice, a person or a search field, depending on the style. All
 * the child widgets are made once, and setContent shows those the style needs and sends the text
 * to the field or the label. The mark is set separately through setIsSelect. The cell is the
 * field's delegate, so the end of an edit passes through it to the callback.
 */
#include "RQCounterSignedCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQTextField.h"

#include <QLabel>
#include <QPainter>

RQCounterSignedCell::RQCounterSignedCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("signerHeadLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_contentLable = new QLabel(this);
    m_contentLable->setObjectName(QStringLiteral("signerContentLabel"));
    m_contentLable->setFont(RQFont::UIFontOfSize(13));
    m_contentLable->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::leftGrayTextColor().name()));
    m_contentTextfield = new RQTextField(this);
    m_contentTextfield->setObjectName(QStringLiteral("signerTextField"));
    m_contentTextfield->setFont(RQFont::UIFontOfSize(15));
    m_contentTextfield->setPlaceholderText(QStringLiteral("请输入姓名搜索"));
    m_contentTextfield->setFrame(false);
    m_tailImageView = new BaseImageView(this);
    m_tailImageView->setObjectName(QStringLiteral("signerMark"));
    // Labels and mark let mouse events through, so a tap on them reaches the row and can select
    // it. The text field is left out because it needs the taps for editing.
    for (QWidget *each : {static_cast<QWidget *>(m_headLabel), static_cast<QWidget *>(m_contentLable),
                          static_cast<QWidget *>(m_tailImageView)})
        each->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_contentTextfield->setDelegate(this);
    // Starts as a plain unmarked title row, so no field shows before the owner sets a style.
    setContent(QString(), StyleMark);
    setIsSelect(false);
}

void RQCounterSignedCell::setContent(const QString &content, qint64 showStyle)
{
    m_showStyle = showStyle;
    m_tailImageView->setVisible(showStyle != StyleField);
    m_contentLable->setVisible(showStyle == StyleContent);
    m_contentTextfield->setVisible(showStyle == StyleField);
    // In StyleMark the text still goes to the label, but the label stays hidden.
    if (showStyle == StyleField)
        m_contentTextfield->setText(content);
    else
        m_contentLable->setText(content);
    layoutSubviews();
}

void RQCounterSignedCell::setIsSelect(bool select)
{
    m_isSelect = select;
    m_tailImageView->setImageName(select ? QStringLiteral("selectYES") : QStringLiteral("contact_def"));
}

bool RQCounterSignedCell::textFieldShouldReturn(RQTextField *textField)
{
    textField->resignFirstResponder();
    return true;
}

void RQCounterSignedCell::textFieldDidEndEditing(RQTextField *textField)
{
    if (m_callBack)
        m_callBack(textField->text());
}

void RQCounterSignedCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    // The members start as null, so a layout that comes before the title label is made stops here.
    if (!m_headLabel)
        return;
    const int w = width();
    const int h = height();
    m_headLabel->setGeometry(15, 0, 90, h);
    // The text ends 13 before the mark: at width 375 it covers 110 to 325 and the mark 338 to 360.
    // The field has no mark beside it and runs on to 360.
    m_contentLable->setGeometry(110, 0, w - 160, h);
    m_contentTextfield->setGeometry(110, 4, w - 125, h - 8);
    m_tailImageView->setGeometry(w - 37, (h - 22) / 2, 22, 22);
}

void RQCounterSignedCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The row draws its own separator, starting at 15 in line with the title.
    painter.fillRect(15, height() - 1, width() - 15, 1, RQColor::separatorColor());
}

#include "moc_RQCounterSignedCell.cpp"
