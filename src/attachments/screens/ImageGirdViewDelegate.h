#pragma once

class ImageGirdView;
class RQProgressImageView;

// The owner of a compact image grid: how many tiles make a row, and which tile was tapped (the
// add tile has tag -1, a picture tile its place in the list).
class ImageGirdViewDelegate
{
public:
    virtual ~ImageGirdViewDelegate() = default;
    virtual int numberOfItemsPerRowInImageGirdView(ImageGirdView *view) = 0;
    virtual void imageGirdViewDidSelectImageView(ImageGirdView *view, RQProgressImageView *imageView) = 0;
};
