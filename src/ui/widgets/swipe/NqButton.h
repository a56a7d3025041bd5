#pragma once

#include "RQBaseButton.h"

#include <QList>
#include <QStringList>
#include <optional>

// A swipe-row button that carries an action code (`tagTag`) of the screen that builds it,
// besides the position tag the swipe row gives it. Two buttons may carry the same code.
class NqButton : public RQBaseButton
{
    Q_OBJECT
public:
    explicit NqButton(QWidget *parent = nullptr);

    qint64 tagTag() const { return m_tagTag; }
    void setTagTag(qint64 tagTag) { m_tagTag = tagTag; }

    // A grey (219, 219, 219) button showing the named picture, with the action code.
    static NqButton *buttonWithImageName(const QString &imageName, qint64 tagTag);
    static NqButton *buttonWithTitle(const QString &title, const QColor &color, qint64 tagTag);
    // A button of that background with the title and picture of the normal state; white title,
    // action code 0.
    static NqButton *buttonWithTitle(const QString &title, const QColor &color, const QPixmap &image);
    // One grey button per picture name, in order; nothing for an empty list.
    static std::optional<QList<RQBaseButton *>> buttonsWithImageNames(const QStringList &imageNames);

private:
    qint64 m_tagTag = 0;
};
