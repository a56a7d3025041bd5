/*
 * A tappable tile that pairs a picture with a caption; its owner fills both through the accessors
 * and hands in one callback for the tap.
 */
#pragma once

#include "BaseCollectionViewCell.h"

#include <functional>

class BaseImageView;
class QLabel;

// A tile of the report menu: the report's picture (loaded by name) over its title.
class CostSelectCell : public BaseCollectionViewCell
{
    Q_OBJECT
public:
    explicit CostSelectCell(QWidget *parent = nullptr);
    CostSelectCell(const QString &title, const QString &image, QWidget *parent = nullptr);

    BaseImageView *contentImageView() const { return m_contentImageView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QString title() const;
    QString image() const;
    void setTapHandler(std::function<void()> handler) { m_tapHandler = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BaseImageView *m_contentImageView = nullptr;
    QLabel *m_contentLabel = nullptr;
    // Empty until setTapHandler is called; a later call replaces the earlier handler.
    std::function<void()> m_tapHandler;
};
