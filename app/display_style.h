#pragma once

namespace Ui {
class MainWindow;
}

namespace fieldsmith {

struct ScanBuffers;

// Chooses how the live scan is drawn: 0 graph, 1 cloud, 2 line. The chosen display action is
// the only checkable one, and checked; the scan items read the style at their next repaint.
void showDisplayStyle(Ui::MainWindow &form, ScanBuffers &scan, int style);

} // namespace fieldsmith
