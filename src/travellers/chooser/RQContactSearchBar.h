#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The search bar on top of the traveller and nationality lists: a rounded field on a grey band
// with a "取消" button that shows while the field edits, and a small spinner near the field's
// right end for a search under way.
class RQContactSearchBar : public QWidget
{
    Q_OBJECT
public:
    explicit RQContactSearchBar(QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_field; }
    QPushButton *cancelButton() const { return m_cancel; }
    void setPlaceholder(const QString &text);
    QString text() const;
    // Empties the field without telling textChanged listeners twice.
    void clearText();
    void endEditing();

    // The spinner 100 points from the right edge.
    void startSpinner();
    void stopSpinner();
    bool isSpinning() const { return m_spinning; }

signals:
    void beganEditing();
    void textChanged(const QString &text);
    void endedEditing();
    void cancelled();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutParts();

    QLineEdit *m_field = nullptr;
    QPushButton *m_cancel = nullptr;
    QWidget *m_spinner = nullptr;
    bool m_spinning = false;
    bool m_editing = false;
};
