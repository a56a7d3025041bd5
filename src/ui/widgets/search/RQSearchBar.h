#pragma once

#include "BaseView.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class RQBaseButton;

// A search field headed by a title button and a thin divider. While the user types the title
// and the divider slide out to the left and fade, leaving the width to the field; when editing
// ends they slide back.
class RQSearchBar : public BaseView
{
    Q_OBJECT
public:
    explicit RQSearchBar(QWidget *parent = nullptr);

    RQBaseButton *titleButton() const { return m_titleButton; }
    // The title button's width as the title asks for it.
    double titleButtonWidth() const { return m_titleButtonWidth; }
    QLineEdit *searchBar() const { return m_searchBar; }
    QPushButton *cancelButton() const { return m_cancelButton; }
    QWidget *divLine() const { return m_divLine; }

    // A red title button 15 points per character (UTF-16 units) plus 5 wide, with the title.
    void changeTitle(const QString &title);

    // The field's answers: editing begins, "取消" is tapped, editing ends.
    bool searchBarShouldBeginEditing();
    void searchBarCancelButtonClicked();
    void searchBarTextDidEndEditing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutField();
    void slide(QWidget *view, const QRect &to, double opacity, bool hideAtEnd);

    RQBaseButton *m_titleButton = nullptr;
    QWidget *m_divLine = nullptr;
    QLineEdit *m_searchBar = nullptr;
    QPushButton *m_cancelButton = nullptr;
    double m_titleButtonWidth = 75;
    bool m_editing = false;
};
