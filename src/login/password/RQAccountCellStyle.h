#pragma once

class QLabel;
class QWidget;
class RQTextField;

// The caption and input look shared by the account cells: UIFontSizeOften1, the caption in
// ordinaryMiddlingColor and the input in importantBlackColor.
class RQAccountCellStyle
{
public:
    static QLabel *makeHeadLabel(QWidget *cell);
    static RQTextField *makeTextField(QWidget *cell);
};
