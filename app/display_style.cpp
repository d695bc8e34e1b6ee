#include "display_style.h"

#include "ui_mainwindow.h"

#include "scan_buffers.h"

namespace fieldsmith {

void showDisplayStyle(Ui::MainWindow &form, ScanBuffers &scan, int style)
{
    scan.DisplayMode = style;
    QAction *const actions[] = {form.DispGraph, form.DispCloud, form.DispLine};
    for (int i = 0; i < 3; ++i) {
        // A non-checkable action shows no check mark, which is how the other two lose theirs.
        actions[i]->setCheckable(i == style);
        actions[i]->setChecked(i == style);
    }
}

} // namespace fieldsmith
