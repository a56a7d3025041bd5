#pragma once

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

// The base of every list row: clipped, white, with a brief grey highlight when selected that
// clears itself 0.8 seconds later. Rows are widgets laid out by the list (RQTableView).
class BaseTableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum SelectionStyle { SelectionStyleNone = 0, SelectionStyleBlue = 1, SelectionStyleGray = 2, SelectionStyleDefault = 3 };

    explicit BaseTableViewCell(QWidget *parent = nullptr);
    BaseTableViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    template<class T>
    static T *xibView(QWidget *parent = nullptr)
    {
        return new T(parent);
    }
    // The reuse identifier of a cell class: its class name.
    template<class T>
    static QString identifier()
    {
        return QString::fromLatin1(T::staticMetaObject.className());
    }
    QString reuseIdentifier() const;
    void setReuseIdentifier(const QString &identifier) { m_reuseIdentifier = identifier; }
    // The default row height.
    static double cellHeight() { return 44.0; }

    QLabel *textLabel();
    QLabel *detailTextLabel();
    QWidget *accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget *view);
    // The blue tick of a chosen row ("checkmark") as the accessory, or no accessory.
    void setCheckmarkShown(bool shown);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    void cancelSelectedCell();
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    // The list draws no separator under this row (the row reads as one with the next).
    bool hidesSeparator() const { return m_hidesSeparator; }
    void setHidesSeparator(bool hides);

    QVariant columnEntity() const { return m_columnEntity; }
    void setColumnEntity(const QVariant &entity) { m_columnEntity = entity; }

    // Scales the selection's self-clearing delay; tests shorten it.
    static void setDelayScale(double scale);

signals:
    // A tap on the row (not on a control inside it).
    void tapped(BaseTableViewCell *cell);

protected:
    virtual void initTableViewCell();
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Places the default labels; subclasses with their own layout override it.
    virtual void layoutSubviews();

private:
    QString m_reuseIdentifier;
    QPointer<QLabel> m_textLabel;
    QPointer<QLabel> m_detailTextLabel;
    QPointer<QWidget> m_accessoryView;
    bool m_selected = false;
    bool m_pressed = false;
    SelectionStyle m_selectionStyle = SelectionStyleGray;
    bool m_hidesSeparator = false;
    QVariant m_columnEntity;
};
