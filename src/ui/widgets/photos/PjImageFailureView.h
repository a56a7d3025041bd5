#pragma once

#include <QLabel>

// The broken-picture sign a photo's page or grid cell shows where its image could not load,
// at the picture's own size, letting touches through.
class PjImageFailureView : public QLabel
{
    Q_OBJECT
public:
    explicit PjImageFailureView(QWidget *parent);
};
