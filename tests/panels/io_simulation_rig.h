#pragma once

#include "area_model.h"
#include "io_simulation.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace fieldsmith {

// The IO simulation dock's widgets as the form makes them (checkable, unchecked, the form's
// ranges), with IO_SIMULATION driving them on an area model of its own or the one handed in.
struct IoSimulationRig {
    std::unique_ptr<AreaModel> ownModel;
    AreaModel &model;
    QWidget dock;
    IoSimulationWidgets w;
    std::unique_ptr<IO_SIMULATION> sim;

    explicit IoSimulationRig(AreaModel *shared = nullptr)
        : ownModel(shared ? nullptr : std::make_unique<AreaModel>())
        , model(shared ? *shared : *ownModel)
    {
        auto *layout = new QVBoxLayout(&dock);
        auto box = [&](const char *title) {
            auto *b = new QGroupBox(QString::fromLatin1(title), &dock);
            b->setCheckable(true);
            b->setChecked(false);
            layout->addWidget(b);
            return b;
        };
        auto button = [&](QWidget *parent) {
            auto *b = new QToolButton(parent);
            b->setCheckable(true);
            return b;
        };
        auto spin = [&](QWidget *parent, int low, int high) {
            auto *s = new QSpinBox(parent);
            s->setRange(low, high);
            return s;
        };
        w.inportBox = box("Input Simulation");
        w.outportBox = box("Output Simulation");
        w.faultBox = box("Fault Simulation");
        w.caseBox = box("Simulation CaseChannel");
        for (auto &b : w.inputButtons)
            b = button(w.inportBox);
        for (auto &b : w.outputButtons)
            b = button(w.outportBox);
        w.faultButton = button(w.faultBox);
        w.inputSpin = spin(w.inportBox, 0, 63);
        w.outputSpin = spin(w.outportBox, 0, 7);
        // Left at the spin box's default range: the controller gives the pairs theirs.
        w.degreeSpin = new QSpinBox(w.caseBox);
        w.degreeSlider = new QSlider(Qt::Horizontal, w.caseBox);
        w.speedSpin = new QSpinBox(w.caseBox);
        w.speedSlider = new QSlider(Qt::Horizontal, w.caseBox);
        w.operationMode = new QComboBox(w.caseBox);
        for (int i = 0; i < 5; ++i)
            w.operationMode->addItem(QStringLiteral("Type %1").arg(i));
        sim = std::make_unique<IO_SIMULATION>(model, w);
    }

    // What a user's click on the box's check box does: toggles it and emits clicked().
    static void clickBox(QGroupBox *box)
    {
        QTest::keyClick(box, Qt::Key_Space);
    }
};

// The picture a button shows, to compare with the one a resource path names.
inline QImage pictureOf(const QAbstractButton *button)
{
    return button->icon().pixmap(24, 24).toImage();
}

inline QImage resourcePicture(const QString &name)
{
    return QIcon(QStringLiteral(":/images/%1.png").arg(name)).pixmap(24, 24).toImage();
}

} // namespace fieldsmith
