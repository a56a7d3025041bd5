#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

// An image view over the application's named icons (":/icons/<name>.svg"), drawn sharp at
// any size; it can turn its image (the loading circle) and fade it (the logo while pulling).
class BaseImageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal rotation READ rotation WRITE setRotation)
public:
    enum ContentMode { ScaleToFill, AspectFit };
    // A named icon as the views share it (defined with the view's code).
    struct Icon;

    explicit BaseImageView(QWidget *parent = nullptr);

    // A missing image leaves the view empty.
    void setImageName(const QString &name);
    QString imageName() const { return m_imageName; }
    // Whether the name stands for an icon whose SVG parses. Drawing parses the SVG only when the
    // view's picture is not kept already.
    bool hasImage() const;

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_contentMode; }

    // Degrees clockwise around the centre.
    void setRotation(qreal degrees);
    qreal rotation() const { return m_rotation; }

    void setAlpha(qreal alpha);
    qreal alpha() const { return m_alpha; }

    // Path of the resource a name stands for.
    static QString resourcePath(const QString &name);
    static bool imageExists(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_imageName;
    // Shared by every view of the same name: a list shows the same icons row after row.
    std::shared_ptr<Icon> m_icon;
    ContentMode m_contentMode = ScaleToFill;
    qreal m_rotation = 0;
    qreal m_alpha = 1;
};
