#pragma once

#include "CommonTableViewCell.h"

class QPushButton;

// The keyword row of the hotel search form: the chosen keyword in black with a clear button, or
// the grey prompt "酒店名/商圈" without one.
class HotelKeywordsCell : public CommonTableViewCell
{
    Q_OBJECT
public:
    static inline const QString kPlaceholder = QStringLiteral("酒店名/商圈");
    static double contentWidth(double screenWidth) { return screenWidth - 186; }
    static double heightForRowWithContent(const QString &content, double screenWidth);

    explicit HotelKeywordsCell(QWidget *parent = nullptr);

    QLabel *contentLabel() { return detailTextLabel(); }
    QPushButton *deleteButton() const { return m_deleteButton; }
    void setContent(const QString &content);

signals:
    // The clear button was tapped.
    void didPressDeleteButton();

protected:
    void layoutSubviews() override;

private:
    QPushButton *m_deleteButton = nullptr;
};
