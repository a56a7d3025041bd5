#pragma once

#include <QObject>

class QLineEdit;

// When a line edit shows its clear mark (⊗) while it holds text, by the platform's modes: never,
// only while it is being edited (a search bar's field), only while it is not, or always.
class RQClearButton : public QObject
{
    Q_OBJECT
public:
    enum Mode : qint64 { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

    static void setMode(QLineEdit *field, qint64 mode);
    // Never for a field no mode was set on.
    static qint64 mode(const QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RQClearButton(QLineEdit *field, qint64 mode);
    void apply(bool editing);

    QLineEdit *m_field;
    qint64 m_mode;
};
