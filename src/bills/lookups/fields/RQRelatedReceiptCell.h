#pragma once

#include "BaseTableViewCell.h"

#include <QJsonArray>
#include <QJsonObject>

class QLabel;
class BaseImageView;

// A row of server-named fields: one line per descriptor ("fieldName" label, the row's value under
// "fieldId"), numbers as amounts.
class RQRelatedReceiptCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    static constexpr double kLabelWidth = 90;
    // The value takes the row width less this.
    static constexpr double kValueRoom = 130;
    static constexpr double kFontSize = 15;
    // Room the open/closed arrow of a header row takes at the right, kept clear of the values.
    static constexpr double kArrowRoom = 20;

    explicit RQRelatedReceiptCell(QWidget *parent = nullptr);

    const QJsonArray &headArray() const { return m_headArray; }
    const QJsonObject &tailDictionary() const { return m_tailDictionary; }
    void setHeadArray(const QJsonArray &headArray, const QJsonObject &tailDictionary);
    // The labels and values shown, in order.
    QList<QLabel *> headLabels() const { return m_headLabels; }
    QList<QLabel *> tailLabels() const { return m_tailLabels; }
    void updateUIWithOpen(bool open);
    BaseImageView *arrowImageView() const { return m_arrow; }

    // 10 points plus the height of each field line, at the given row width (the screen's when
    // none is given).
    static double cellHeightWithArray(const QJsonArray &headArray, const QJsonObject &info, double width = -1);
    // A field line is as tall as a bill's two-label row: the name wrapped in 90 points, the value
    // in the row width less 130, an empty text counting 0, the taller plus 10.
    static double cellHeightWithHeadData(const QJsonObject &head, const QJsonObject &info, double width = -1);

    // Puts the field lines' labels of a cell in place of its old ones: per descriptor a grey name
    // (under nameKey) and its grey value (the row's entry under the descriptor's idKey), aligned right.
    static void replaceFieldLabels(QWidget *cell, const QJsonArray &headArray, const QJsonObject &tailDictionary,
                                   const QString &nameKey, const QString &idKey, QList<QLabel *> &headLabels,
                                   QList<QLabel *> &tailLabels);

protected:
    void layoutSubviews() override;

private:
    QJsonArray m_headArray;
    QJsonObject m_tailDictionary;
    QList<QLabel *> m_headLabels;
    QList<QLabel *> m_tailLabels;
    BaseImageView *m_arrow = nullptr;
};
