#pragma once

#include <QWidget>

namespace fieldsmith {
struct AreaModel;
}

// The picture of one group's three areas in its row of the area list, scaled so that the
// farthest vertex lies 50 pixels from the centre. Keeps no state between paints.
class PAINT_TABLE : public QWidget {
    Q_OBJECT
public:
    PAINT_TABLE(int group, fieldsmith::AreaModel *model, QWidget *parent = nullptr);

    int group() const { return group_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const int group_;
    fieldsmith::AreaModel *const model_;
};
