#pragma once

#include "ModuleInformation.h"

#include <QColor>
#include <QWidget>
#include <optional>

class BaseImageView;
class QLabel;

// One module tile of the home grid and of module management: icon, title, new mark, a thin
// border while modules are arranged and an add or delete badge while editing. The message
// module's icon shows whether unread messages exist.
class HomePageCell : public QWidget
{
    Q_OBJECT
public:
    // Tile states: at rest, arranging, editing a removable home module, editing an addable one.
    enum DraggingType : quint64 { DraggingNone = 0, DraggingArrange = 1, DraggingDelete = 2, DraggingAdd = 3 };

    explicit HomePageCell(QWidget *parent = nullptr);

    const std::optional<ModuleInformation> &information() const { return m_information; }
    void setInformation(const std::optional<ModuleInformation> &information);
    quint64 draggingType() const { return m_draggingType; }
    // States 0 to 3 set the border and the badge; any other value changes neither.
    void setDraggingType(quint64 type);
    void needShowIsNew(bool show);
    // The message module's icon follows the unread total of the shared home data.
    void myMessageStatusRefresh();
    void badgeImageViewTapped();

    BaseImageView *imageView() const { return m_imageView; }
    BaseImageView *badgeImageView() const { return m_badgeImageView; }
    BaseImageView *isNewImageView() const { return m_isNewImageView; }
    QLabel *titleLabel() const { return m_titleLabel; }
    QColor borderColor() const { return m_borderColor; }
    double borderWidth() const { return m_borderWidth; }

    // The icon of a module image name, kept inside the icon folder whatever the name holds.
    static QString iconName(const QString &imageName, const QString &suffix = QString());

    static inline const QString kMessageModuleName = QStringLiteral("我的消息");

signals:
    // The badge was tapped: true to add the module to the home page, false to take it off.
    void addOrDeleteButtonPressed(HomePageCell *cell, bool add);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutSubviews();

    std::optional<ModuleInformation> m_information;
    quint64 m_draggingType = DraggingNone;
    bool m_observingMessages = false;
    BaseImageView *m_imageView = nullptr;
    BaseImageView *m_badgeImageView = nullptr;
    BaseImageView *m_isNewImageView = nullptr;
    QLabel *m_titleLabel = nullptr;
    QColor m_borderColor = QColor(0, 0, 0, 0);
    double m_borderWidth = 0;
};
